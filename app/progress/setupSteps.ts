// The setup pages in their order: each page's path, label, description and
// whether it is required. The checklist, the setup items above each setup
// page, the previous/next navigation and its labels all read this one table.

export interface SetupStep {
  to: string;
  label: string;
  desc: string;
  optional: boolean;
  /** A page outside the previous/next chain leads between these two instead. */
  beside?: { prev: string; next: string };
}

export const SETUP_STEPS = [
  { to: '/setup/basic', label: '基本設定', desc: '学校名・学年数・曜日ごとのコマ数', optional: false },
  { to: '/setup/curriculum', label: '教育課程表', desc: '科目と、学年ごとの週のコマ数', optional: false },
  { to: '/setup/classes', label: '学級', desc: '学年とクラス', optional: false },
  { to: '/setup/rooms', label: '教室', desc: '授業で使う教室', optional: false },
  { to: '/setup/teachers', label: '教員', desc: '担当の教科と、授業を入れない時間', optional: false },
  {
    to: '/setup/assignments',
    label: '授業割り当て',
    desc: 'どのクラスに、誰が、何を、週に何コマ',
    optional: false,
  },
  {
    to: '/setup/rules',
    label: '科目ごとの決まり',
    desc: '続きコマ・合同の授業・教員の人数を、科目ごとにまとめて決める',
    optional: true,
  },
  {
    to: '/setup/adjacency',
    label: '続きの決まり',
    desc: '「実習のあとに体育を続けない」のように、続けない科目・続けたい科目を決める',
    optional: true,
  },
  {
    to: '/setup/pullout',
    label: '取り出し',
    desc: '特別支援学級などに生徒を集める授業と、クラスごとの抜けてよい科目を決める',
    optional: true,
  },
  {
    to: '/setup/fixed',
    label: '先に決めるコマ',
    desc: 'HR や実習のように、動かせない授業のコマを先に決める',
    optional: true,
  },
  {
    to: '/setup/subjects',
    label: '教科',
    desc: '教科を1つずつ足す・直す（教育課程表で入れていれば不要）',
    optional: true,
    beside: { prev: '/setup/basic', next: '/setup/rooms' },
  },
] as const satisfies readonly SetupStep[];

export type SetupPath = (typeof SETUP_STEPS)[number]['to'];

/** Where the setup chain ends: the builder. */
export const BUILDER_PATH = '/timetable/';
const BUILDER_LABEL = '2 組む';

export const REQUIRED_SETUP_ITEMS = SETUP_STEPS.filter((step) => !step.optional).length;

/** The order the previous/next navigation follows, ending at the builder. */
export const SETUP_CHAIN: readonly string[] = [
  ...SETUP_STEPS.filter((step: SetupStep) => !step.beside).map((step) => step.to),
  BUILDER_PATH,
];

/** The label of a page; a path without one is shown as it is. */
export function setupPageLabel(path: string): string {
  if (path === BUILDER_PATH || path === '/timetable') return BUILDER_LABEL;
  return SETUP_STEPS.find((step) => step.to === path)?.label ?? path;
}

/** The previous and next page of a setup page. */
export function setupNeighbours(path: SetupPath): { prev?: string; next?: string } {
  const step: SetupStep | undefined = SETUP_STEPS.find((s) => s.to === path);
  if (step?.beside) return step.beside;
  const at = SETUP_CHAIN.indexOf(path);
  if (at < 0) return {};
  return { prev: SETUP_CHAIN[at - 1], next: SETUP_CHAIN[at + 1] };
}
