// Labels of the pages the setup step navigation leads between.

export const SETUP_PAGE_LABELS: Readonly<Record<string, string>> = {
  '/setup/basic': '基本設定',
  '/setup/curriculum': '教育課程表',
  '/setup/subjects': '教科',
  '/setup/classes': '学級',
  '/setup/rooms': '教室',
  '/setup/teachers': '教員',
  '/setup/assignments': '授業割り当て',
  '/setup/rules': '科目ごとの決まり',
  '/setup/adjacency': '続きの決まり',
  '/setup/pullout': '取り出し',
  '/setup/fixed': '先に決めるコマ',
  '/timetable/': '2 組む',
  '/timetable': '2 組む',
};

/** The label of a page; a path without one is shown as it is. */
export function setupPageLabel(path: string): string {
  return SETUP_PAGE_LABELS[path] ?? path;
}

/** The order of the setup pages; the subjects page sits outside it. */
export const SETUP_CHAIN: readonly string[] = [
  '/setup/basic',
  '/setup/curriculum',
  '/setup/classes',
  '/setup/rooms',
  '/setup/teachers',
  '/setup/assignments',
  '/setup/rules',
  '/setup/adjacency',
  '/setup/pullout',
  '/setup/fixed',
  '/timetable/',
];

/** The previous and next page of a setup page. */
export function setupNeighbours(path: string): { prev?: string; next?: string } {
  if (path === '/setup/subjects') return { prev: '/setup/basic', next: '/setup/rooms' };
  const at = SETUP_CHAIN.indexOf(path);
  if (at < 0) return {};
  return { prev: SETUP_CHAIN[at - 1], next: SETUP_CHAIN[at + 1] };
}
