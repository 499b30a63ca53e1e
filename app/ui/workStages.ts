// The work stages of the top bar: which one is active and which done.

export interface WorkStage {
  label: string;
  to: string;
  number: number | null;
  active: boolean;
  done: boolean;
}

const VIEW_PATHS = ['/timetable/class', '/timetable/teacher', '/timetable/room'];

export function workStages(
  pathname: string,
  progress: { hydrated: boolean; setupReady: boolean; buildReady: boolean },
): WorkStage[] {
  const inViews = VIEW_PATHS.some((path) => pathname.startsWith(path));
  return [
    {
      label: 'はじめに',
      to: '/',
      number: null,
      active: pathname === '/' || pathname.startsWith('/about') || pathname.startsWith('/start'),
      done: false,
    },
    {
      label: '準備する',
      to: '/setup',
      number: 1,
      active: pathname.startsWith('/setup') || pathname.startsWith('/curriculum'),
      done: progress.setupReady && progress.hydrated,
    },
    {
      label: '組む',
      to: '/timetable',
      number: 2,
      active: pathname.startsWith('/timetable') && !inViews,
      done: progress.buildReady && progress.hydrated,
    },
    { label: '見る・印刷する', to: '/timetable/class', number: 3, active: inViews, done: false },
    { label: '日々の変更', to: '/changes', number: 4, active: pathname.startsWith('/changes'), done: false },
  ];
}
