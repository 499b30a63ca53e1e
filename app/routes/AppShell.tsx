// The frame around every page: the top bar, the storage banner and the page,
// with the course-program store and the application actions and their dialogs.

import { Component, Suspense, useLayoutEffect, type ReactNode } from 'react';
import { Outlet, useLocation, useNavigationType } from 'react-router';
import { CurriculumStoreProvider } from '../curriculum/CurriculumStoreProvider';
import { AppActionsProvider } from '../ui/AppActionsProvider';
import { MAIN_REGION_ID } from '../ui/focusMain';
import { NavBar } from '../ui/NavBar';
import { StorageErrorBanner } from '../ui/StorageErrorBanner';

export function AppShell() {
  return (
    <CurriculumStoreProvider>
      <AppActionsProvider>
        <main id={MAIN_REGION_ID} tabIndex={-1} className="qx-main">
          <NavBar />
          <StorageErrorBanner />
          <div className="qx-content">
            <PageErrorBoundary>
              <Suspense fallback={<ShellLoading />}>
                <Outlet />
              </Suspense>
            </PageErrorBoundary>
          </div>
        </main>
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

/** A page that fails (its code cannot be loaded, or it breaks) shows this instead of a blank window. */
class PageErrorBoundary extends Component<{ children: ReactNode }, { failed: boolean }> {
  override state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  override componentDidCatch(error: unknown) {
    console.error('The page failed:', error);
  }

  override render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div className="qx-page" role="alert">
        <h1>画面を表示できませんでした</h1>
        <p>思わぬエラーが起きました。入れたデータは、このパソコンに残っています。</p>
        <p>
          <a className="qx-button qx-button-primary" href="/">
            はじめの画面を開き直す
          </a>
        </p>
      </div>
    );
  }
}
