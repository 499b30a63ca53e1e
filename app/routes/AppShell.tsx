// The frame around every page: the top bar, the storage banner, the notice of
// kept copies of the stored project and the page, with the course-program
// store, the application actions and their dialogs, and the guard of
// unsaved changes.

import { lazy, Suspense, useLayoutEffect } from 'react';
import { Outlet, useLocation, useNavigationType } from 'react-router';
import { CurriculumStoreProvider } from '../ui/CurriculumStoreProvider';
import { AppActionsProvider } from '../ui/AppActionsProvider';
import { useTimetableStore } from '../ui/TimetableStoreProvider';
import { MAIN_REGION_ID } from '../ui/focusMain';
import { NavBar } from '../ui/NavBar';
import { RouteErrorBoundary } from '../ui/RouteErrorBoundary';
import { StorageErrorBanner } from '../ui/StorageErrorBanner';
import { UnsavedChangesProvider } from '../ui/unsavedChanges';

// Shown only while copies of the stored project are kept aside; its code loads then.
const StoredCopiesNotice = lazy(() => import('../ui/StoredCopiesNotice'));

/** The notice of kept copies, when there are any. */
function KeptCopies() {
  const { held, copies } = useTimetableStore().storedCopies;
  if (!held && copies.length === 0) return null;
  return (
    <Suspense fallback={null}>
      <StoredCopiesNotice />
    </Suspense>
  );
}

export function AppShell() {
  const { key } = useLocation();
  return (
    <CurriculumStoreProvider>
      <AppActionsProvider>
        <UnsavedChangesProvider>
          <main id={MAIN_REGION_ID} tabIndex={-1} className="qx-main">
            <NavBar />
            <StorageErrorBanner />
            <KeptCopies />
            <div className="qx-content">
              {/* A page that fails shows our error screen inside the frame, with its top bar. */}
              <RouteErrorBoundary resetKey={key}>
                <Suspense fallback={<ShellLoading />}>
                  <Outlet />
                </Suspense>
              </RouteErrorBoundary>
            </div>
          </main>
        </UnsavedChangesProvider>
        <ScrollToTop />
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

/** A new page opens at its top; going back and forth leaves the browser's own scrolling. */
function ScrollToTop() {
  const { pathname } = useLocation();
  const type = useNavigationType();
  useLayoutEffect(() => {
    if (type !== 'POP') window.scrollTo(0, 0);
  }, [pathname, type]);
  return null;
}
