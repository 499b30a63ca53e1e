// The builder's figures and texts: the status line, the toasts after a build,
// the busy overlay, the proposal, the last report and the notices around them.

import { sameSlot } from '../store/days';
import type { Assignment, SchoolClass, Subject, Teacher, TimetableCell } from '../store/types';
import type { SolveFailureKind, SolveReport } from '../solve/types';
import { assignmentRooms, isLongRun } from '../board/lessons';
import { byId } from '../store/byId';
import { linkGroupOf } from '../school/linkGroups';
import { isPullout } from '../school/pullouts';

/** Up to `max` items, and how many more there are. */
export function firstOf<T>(items: readonly T[], max: number): { shown: T[]; more: number } {
  return { shown: items.slice(0, max), more: Math.max(0, items.length - max) };
}

/** " ほか 3 件", or "" when nothing is left out. */
export function moreText(more: number): string {
  return more > 0 ? `ほか ${more} 件` : '';
}

/** Seconds with one decimal: 1234 → "1.2". */
export function seconds(ms: number): string {
  return (Math.max(0, ms) / 1000).toFixed(1);
}

export interface FixedFigures {
  /** Every fixed slot of every assignment. */
  count: number;
  /** Fixed slots without an entry of their assignment in the timetable. */
  missing: number;
}

export function fixedFigures(
  assignments: readonly Assignment[],
  timetable: readonly TimetableCell[],
): FixedFigures {
  let count = 0;
  let missing = 0;
  const placed = new Map<string, TimetableCell[]>();
  for (const cell of timetable) {
    const list = placed.get(cell.assignmentId);
    if (list) list.push(cell);
    else placed.set(cell.assignmentId, [cell]);
  }
  for (const a of assignments) {
    for (const slot of a.fixedSlots ?? []) {
      count++;
      if (!(placed.get(a.id) ?? []).some((c) => sameSlot(c.slot, slot))) missing++;
    }
  }
  return { count, missing };
}

/** The toast after the old method placed `placed` lessons. */
export function oldMethodToast(placed: number, fixed: FixedFigures): string {
  if (fixed.count === 0) return `時間割を組みました（${placed} コマを配置）。`;
  if (fixed.missing === 0)
    return `時間割を組みました（${placed} コマを配置。固定の ${fixed.count} コマは、決めた場所にあります）。`;
  return `時間割を組みました（${placed} コマを配置）。固定のうち ${fixed.missing} コマは、決めた場所に置けませんでした。`;
}

/** The toast after a new-method result was applied. */
export function newMethodToast(placed: number, unplaced: number, fixed: FixedFigures): string {
  return (
    `時間割を組みました（${placed} コマを配置）。` +
    (unplaced > 0 ? `置けなかったコマが ${unplaced} コマあります。` : '') +
    (fixed.count > 0 && fixed.missing === 0 ? `固定の ${fixed.count} コマは、決めた場所にあります。` : '') +
    (fixed.missing > 0 ? `固定のうち ${fixed.missing} コマは、決めた場所に置けませんでした。` : '')
  );
}

export interface BuildFigures {
  hasTimetable: boolean;
  buildReady: boolean;
  placedCount: number;
  unplacedCount: number;
  conflictCount: number;
  /** The project has classes and assignments. */
  buildable: boolean;
}

export function statusLine(f: BuildFigures): string {
  if (f.hasTimetable && f.buildReady) return `${f.placedCount} コマをすべて置けました。衝突はありません。`;
  if (f.hasTimetable) {
    return (
      `${f.placedCount} コマを置いてあります。` +
      (f.unplacedCount > 0 ? `置けなかったコマが ${f.unplacedCount} コマあります。` : '') +
      (f.conflictCount > 0 ? `衝突が ${f.conflictCount} 件あります。` : '衝突はありません。')
    );
  }
  return f.buildable
    ? 'まだ組んでいません。「自動で組む」を押すと、時間割ができます。'
    : 'まだ組めません。先に準備を済ませてください。';
}

/** The overlay's message for the time spent so far. */
export function busyMessage(elapsedMs: number): string {
  if (elapsedMs >= 8000) return '全部のコマを置ける組み合わせを、続けて探しています。';
  if (elapsedMs >= 4000) return '重ならない置き方を試しています。';
  return '条件を確かめながら、置き方を探しています。';
}

export function elapsedText(elapsedMs: number): string {
  return `かかった時間: ${seconds(elapsedMs)}秒`;
}

export function failureTitle(kind: SolveFailureKind): string {
  return kind === 'rejected' ? '組んだ結果を採りませんでした' : '組めませんでした';
}

/** The parts of the notice on what the old method does not read; empty when nothing applies. */
export function ignoredByOldMethod(
  assignments: readonly Assignment[],
  effectiveAdjacencyRules: number,
): string[] {
  const count = (test: (a: Assignment) => boolean) => assignments.filter(test).length;
  const parts: [string, number][] = [
    ['続きコマ', count(isLongRun)],
    ['教室が複数・教室なし', count((a) => assignmentRooms(a).length !== 1)],
    ['同時に動かす授業', count((a) => linkGroupOf(a) !== undefined)],
    ['続きの決まり', effectiveAdjacencyRules],
    ['取り出しの決まり', count(isPullout)],
  ];
  return parts.filter(([, n]) => n > 0).map(([label, n]) => `${label} ${n} 件`);
}

/** "3コマ以上は続けない" or "2〜4コマ以上は続けない" from the teachers' limits. */
export function consecutiveLimitText(teachers: readonly Pick<Teacher, 'maxConsecutiveLessons'>[]): string {
  const limits = teachers.map((t) =>
    typeof t.maxConsecutiveLessons === 'number' ? t.maxConsecutiveLessons : 3,
  );
  if (limits.length === 0) return '3コマ以上は続けない';
  const low = Math.min(...limits);
  const high = Math.max(...limits);
  return low === high ? `${low}コマ以上は続けない` : `${low}〜${high}コマ以上は続けない`;
}

export interface ShortAssignment {
  assignmentId: string;
  text: string;
}

/** Assignments placed fewer times than their weekly periods: "1-1 数学I：あと 2 コマ". */
export function shortAssignments(
  assignments: readonly Assignment[],
  timetable: readonly TimetableCell[],
  classes: readonly SchoolClass[],
  subjects: readonly Subject[],
): ShortAssignment[] {
  const placed = new Map<string, number>();
  for (const cell of timetable) placed.set(cell.assignmentId, (placed.get(cell.assignmentId) ?? 0) + 1);
  const classById = byId(classes);
  const subjectById = byId(subjects);
  return assignments
    .filter((a) => (placed.get(a.id) ?? 0) < a.weeklyPeriods)
    .map((a) => ({
      assignmentId: a.id,
      text: `${a.classIds.map((id) => classById.get(id)?.label ?? id).join('・')} ${subjectById.get(a.subjectId)?.name ?? '授業'}：あと ${a.weeklyPeriods - (placed.get(a.id) ?? 0)} コマ`,
    }));
}

/** "前と変わるコマ" with the cells only removed, as the proposal shows it. */
export function changedCellsText(report: Pick<SolveReport, 'changedCells' | 'removedCells'>): string {
  const changed = report.changedCells.length;
  const removedOnly = report.removedCells.length - changed;
  return `${changed} コマ` + (removedOnly > 0 ? `（ほかに、外れるコマ ${removedOnly}）` : '');
}

export function proposalLead(mode: SolveReport['mode']): string {
  return (
    (mode === 'keep'
      ? 'いまの時間割を出発点にして、なるべく動かさずに組みました。'
      : '固定のコマだけを残して、はじめから組みました。') + 'この案を採ると、いまの時間割が置き換わります。'
  );
}

/** "新しい組み方の結果（1.2 秒・すべて置けました・知らせ 2 件）" */
export function reportSummary(
  report: Pick<SolveReport, 'unplacedPeriods' | 'precheck' | 'notes'>,
  ms: number,
): string {
  const notices = report.precheck.length + report.notes.length;
  return (
    `新しい組み方の結果（${seconds(ms)} 秒・` +
    (report.unplacedPeriods > 0 ? `置けなかった ${report.unplacedPeriods} コマ` : 'すべて置けました') +
    (notices > 0 ? `・知らせ ${notices} 件` : '') +
    '）'
  );
}

/** Two timetables hold the same lessons in the same slots (order aside). */
export function sameTimetable(a: readonly TimetableCell[], b: readonly TimetableCell[]): boolean {
  if (a.length !== b.length) return false;
  const key = (c: TimetableCell) => `${c.assignmentId}\n${c.slot.day}\n${c.slot.period}`;
  const counts = new Map<string, number>();
  for (const c of a) counts.set(key(c), (counts.get(key(c)) ?? 0) + 1);
  for (const c of b) {
    const n = counts.get(key(c));
    if (!n) return false;
    counts.set(key(c), n - 1);
  }
  return true;
}
