// The frame around every page: the top bar, the storage banner, the notice of
// kept copies of the stored project and the page, with the course-program
// store and the application actions and their dialogs.

import { Outlet, ScrollRestoration } from 'react-router';
import { CurriculumStoreProvider } from '../curriculum/CurriculumStoreProvider';
import { AppActionsProvider } from '../ui/AppActionsProvider';
import { MAIN_REGION_ID } from '../ui/focusMain';
import { NavBar } from '../ui/NavBar';
import { StorageErrorBanner } from '../ui/StorageErrorBanner';
import { StoredCopiesNotice } from '../ui/StoredCopiesNotice';

export function AppShell() {
  return (
    <CurriculumStoreProvider>
      <AppActionsProvider>
        <main id={MAIN_REGION_ID} tabIndex={-1} className="qx-main">
          <NavBar />
          <StorageErrorBanner />
          <StoredCopiesNotice />
          <div className="qx-content">
            <Outlet />
          </div>
        </main>
        <ScrollRestoration />
      </AppActionsProvider>
    </CurriculumStoreProvider>
  );
}

/** Shown while the first page's code loads. */
export function ShellLoading() {
  return (
    <p className="qx-loading" role="status">
      読み込んでいます…
    </p>
  );
}
