// What reading a project had to repair, counted by kind and told in the
// user's words: one line per kind, whatever the number of records.

import { MAX_PERIODS_PER_DAY, MAX_WEEKLY_PERIODS } from './limits';

export type ListName =
  'classes' | 'subjects' | 'teachers' | 'rooms' | 'assignments' | 'timetable' | 'coursePrograms';

const LIST_LABELS: Record<ListName, string> = {
  classes: 'クラス',
  subjects: '科目',
  teachers: '教員',
  rooms: '教室',
  assignments: '授業割り当て',
  timetable: '時間割のコマ',
  coursePrograms: '教育課程',
};

const TEXTS = {
  listUnreadable: (list: ListName) => `${LIST_LABELS[list]}の一覧を読めなかったので、空にしました。`,
  unreadable: (list: ListName, n: number) =>
    `${LIST_LABELS[list]}の記録のうち、読めないもの ${n} 件を外しました。`,
  repeated: (list: ListName, n: number) =>
    `${LIST_LABELS[list]}の記録のうち、id が重なっているもの ${n} 件を外しました（最初のものを残しました）。`,
  repaired: (list: ListName, n: number) =>
    `${LIST_LABELS[list]}の記録 ${n} 件で、形の正しくない値を直しました。`,
  weeklyCut: (_list: ListName, n: number) =>
    `週コマ数が ${MAX_WEEKLY_PERIODS} を超える授業割り当て ${n} 件を、${MAX_WEEKLY_PERIODS} コマにしました。`,
  settings: (_list: ListName, n: number) => `基本設定の形の正しくない値 ${n} 件を、初めの値に戻しました。`,
  periods: (_list: ListName, n: number) =>
    `1日のコマ数が 0〜${MAX_PERIODS_PER_DAY} の整数でない曜日 ${n} 件を、その範囲に直しました。`,
} as const;

export type RepairKind = keyof typeof TEXTS;

export class RepairNotes {
  private readonly counts = new Map<string, { kind: RepairKind; list: ListName; n: number }>();

  add(kind: RepairKind, list: ListName = 'assignments'): void {
    const key = `${kind}/${list}`;
    const entry = this.counts.get(key);
    if (entry) entry.n += 1;
    else this.counts.set(key, { kind, list, n: 1 });
  }

  /** The lines, in the order their kinds first arose. */
  messages(): string[] {
    return [...this.counts.values()].map(({ kind, list, n }) => TEXTS[kind](list, n));
  }
}
