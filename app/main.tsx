// The interface's entry: the project store, the router and the shell, inside
// the last guard that shows our own screen should even the store fail.

import '@fontsource/manrope/latin-400.css';
import '@fontsource/manrope/latin-600.css';
import '@fontsource/manrope/latin-700.css';
import './assets/site.css';
import { createRoot } from 'react-dom/client';
import { createBrowserRouter } from 'react-router';
import { RouterProvider } from 'react-router/dom';
import { generateForStore, loadEngine } from './engine/bridge';
import { routes } from './routes/routeTable';
import { TimetableStoreProvider } from './store/TimetableStoreProvider';
import { LastResortBoundary } from './ui/LastResortBoundary';

const router = createBrowserRouter(routes);

createRoot(document.getElementById('root')!).render(
  <LastResortBoundary>
    <TimetableStoreProvider generate={generateForStore} loadEngine={loadEngine}>
      <RouterProvider router={router} />
    </TimetableStoreProvider>
  </LastResortBoundary>,
);
