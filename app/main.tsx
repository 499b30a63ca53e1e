// The interface's entry: the project store, the router and the shell, inside
// the last guard that shows our own screen should even the store fail.

import '@fontsource/manrope/latin-400.css';
import '@fontsource/manrope/latin-600.css';
import '@fontsource/manrope/latin-700.css';
import './assets/site.css';
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router';
import { generateOnMainThread } from './engine/mainThreadGenerator';
import { AppRoutes } from './routes/routeTable';
import { TimetableStoreProvider } from './ui/TimetableStoreProvider';
import { LastResortBoundary } from './ui/LastResortBoundary';

/** How long after the first paint the engine waits, so that the first page's own code comes first. */
const ENGINE_DELAY_MS = 1500;

/**
 * The engine is fetched a while after the first paint, when the window is
 * idle; pages that need it sooner (the builder, an import) ask for it.
 */
function loadEngineAfterFirstPaint(): Promise<boolean> {
  return new Promise<void>((resolve) => {
    requestAnimationFrame(() => {
      setTimeout(() => {
        if ('requestIdleCallback' in window) requestIdleCallback(() => resolve(), { timeout: 2000 });
        else resolve();
      }, ENGINE_DELAY_MS);
    });
  })
    .then(() => import('./engine/bridge'))
    .then((bridge) => bridge.loadEngine());
}

createRoot(document.getElementById('root')!).render(
  <LastResortBoundary>
    <TimetableStoreProvider generate={generateOnMainThread} loadEngine={loadEngineAfterFirstPaint}>
      <BrowserRouter>
        <AppRoutes />
      </BrowserRouter>
    </TimetableStoreProvider>
  </LastResortBoundary>,
);
