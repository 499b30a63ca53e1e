// Every path of the interface and the page module that shows it. Pages are
// loaded on demand; links preload a page's code on hover and focus.

import { lazy, Suspense, type ComponentType } from 'react';
import { replace, type RouteObject } from 'react-router';
import { registerPageLoader } from '../ui/preload';
import { AppShell, ShellLoading } from './AppShell';

type PageModule = { default: ComponentType };

interface PageRoute {
  /** The path as the router matches it (no trailing slash; ":id" for a parameter). */
  path: string;
  load: () => Promise<PageModule>;
}

export const pageRoutes: PageRoute[] = [
  { path: '/', load: () => import('./index') },
  { path: '/about', load: () => import('./about') },
  { path: '/setup', load: () => import('./setup/index') },
  { path: '/setup/basic', load: () => import('./setup/basic') },
  { path: '/setup/teachers', load: () => import('./setup/teachers') },
  { path: '/setup/classes', load: () => import('./setup/classes') },
  { path: '/setup/rooms', load: () => import('./setup/rooms') },
  { path: '/setup/subjects', load: () => import('./setup/subjects') },
  { path: '/setup/curriculum', load: () => import('./setup/curriculum') },
  { path: '/setup/assignments', load: () => import('./setup/assignments') },
  { path: '/setup/rules', load: () => import('./setup/rules') },
  { path: '/setup/fixed', load: () => import('./setup/fixed') },
  { path: '/setup/pullout', load: () => import('./setup/pullout') },
  { path: '/setup/adjacency', load: () => import('./setup/adjacency') },
  { path: '/timetable', load: () => import('./timetable/index') },
  { path: '/timetable/class', load: () => import('./timetable/class') },
  { path: '/timetable/teacher', load: () => import('./timetable/teacher') },
  { path: '/timetable/room', load: () => import('./timetable/room/index') },
  { path: '/curriculum', load: () => import('./curriculum/index') },
  { path: '/curriculum/new', load: () => import('./curriculum/new') },
  { path: '/curriculum/:id', load: () => import('./curriculum/program') },
  { path: '/start/curriculum', load: () => import('./start/curriculum') },
];

const notFound = () => import('./notFound');

/** Whether a concrete path (trailing slash allowed) is served by the route's pattern. */
function matches(pattern: string, path: string): boolean {
  const clean = path.length > 1 ? path.replace(/\/+$/, '') : path;
  const source = pattern
    .split('/')
    .map((part) => (part.startsWith(':') ? '[^/]+' : part.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')))
    .join('/');
  return new RegExp(`^${source}$`).test(clean);
}

for (const route of pageRoutes) registerPageLoader((path) => matches(route.path, path), route.load);

// The error screen brings the file import and export; it loads when an error first needs it (if
// even that fails, the last-resort screen around everything shows).
const LoadedErrorScreen = lazy(() =>
  import('../ui/AppErrorScreen').then((m) => ({ default: m.AppErrorScreen })),
);
function AppErrorScreen() {
  return (
    <Suspense fallback={null}>
      <LoadedErrorScreen />
    </Suspense>
  );
}

const lazyPage = (load: () => Promise<PageModule>) => async () => ({ Component: (await load()).default });

export const routes: RouteObject[] = [
  {
    path: '/',
    Component: AppShell,
    HydrateFallback: ShellLoading,
    // Our own screen, never the router's: alone when the frame itself fails…
    ErrorBoundary: AppErrorScreen,
    children: [
      {
        // …and inside the frame, with its top bar, when a page fails.
        ErrorBoundary: AppErrorScreen,
        children: [
          ...pageRoutes.map((route): RouteObject =>
            route.path === '/'
              ? { index: true, lazy: lazyPage(route.load) }
              : { path: route.path, lazy: lazyPage(route.load) },
          ),
          // The desktop window opens the entry page by its file name.
          { path: 'index.html', loader: () => replace('/') },
          { path: '*', lazy: lazyPage(notFound) },
        ],
      },
    ],
  },
];
