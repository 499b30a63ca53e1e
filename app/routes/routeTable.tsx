// Every path of the interface and the page module that shows it. Pages are
// loaded on demand; links preload a page's code on hover and focus.

import { lazy, type ComponentType } from 'react';
import { Navigate, Route, Routes, useLocation } from 'react-router';
import { registerPageLoader } from '../ui/preload';
import { RouteErrorBoundary } from '../ui/RouteErrorBoundary';
import { AppShell } from './AppShell';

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
  { path: '/changes', load: () => import('./changes/index') },
  { path: '/changes/calendar', load: () => import('./changes/calendar') },
  { path: '/changes/counts', load: () => import('./changes/counts') },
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

// Each page's component, loaded by React when first shown (the same module a link preloads).
const pages = pageRoutes.map((route) => ({ path: route.path, Page: lazy(route.load) }));
const NotFound = lazy(notFound);

/** The shell with every page inside it; our own error screen, alone, should the shell itself fail. */
export function AppRoutes() {
  const { key } = useLocation();
  return (
    <RouteErrorBoundary resetKey={key}>
      <Routes>
        <Route path="/" element={<AppShell />}>
          {pages.map(({ path, Page }) =>
            path === '/' ? (
              <Route key={path} index element={<Page />} />
            ) : (
              <Route key={path} path={path} element={<Page />} />
            ),
          )}
          {/* The desktop window opens the entry page by its file name. */}
          <Route path="index.html" element={<Navigate to="/" replace />} />
          <Route path="*" element={<NotFound />} />
        </Route>
      </Routes>
    </RouteErrorBoundary>
  );
}
