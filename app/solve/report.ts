// The texts of a solve report: the precheck's findings, the sessions left
// unplaced, the score lines and what became of the pull-out lessons.

import { effectiveSources, pulloutDiagnostics } from '../evaluation/pullout';
import { indexProject, lessonLabel, subjectNames, type ProjectIndex } from '../evaluation/project';
import { slotKey } from '../store/days';
import type { Store, TimetableCell } from '../store/types';
import type { PrecheckIssue, ProblemDay, ProblemEvent, ScoreReport, Unplaced } from './problem';
import { slotText } from '../school/slots';
import { eventLabel, resourceLabel } from './labels';
import { SCORE_KEYS, type PulloutReport, type ScoreKey, type ScoreLine } from './types';
import { isPullout } from '../school/pullouts';

export const SCORE_LABELS: Readonly<Record<ScoreKey, string>> = {
  unplaced: '置けなかったコマ',
  sameDay: '同じクラス・同じ科目が、同じ日に2回以上',
  classHole: 'クラスの空きコマ（授業のあいだの空き）',
  adjacentAvoid: '続けない決まりに当たる所',
  adjacentPrefer: '続けたいのに離れている所',
  teacherConsecutive: '教員の連続コマ数が上限を超えた分',
  teacherDayBalance: '教員の、1日のコマ数の偏り',
  groupDayBalance: '教科の、曜日ごとのコマ数の偏り',
  edgePeriod: '同じ授業が、1限や最後の時限に2回以上',
  acrossLunch: '昼休みをまたぐ続きコマ',
  teacherGap: '教員の空きコマ',
  moved: 'いまの時間割から動いた回',
};

/** Labels of events and resources for the report's texts. */
export interface ReportContext {
  index: ProjectIndex;
  events: ReadonlyMap<string, ProblemEvent>;
}

function numberOr(value: unknown): string {
  return typeof value === 'number' ? String(value) : '?';
}

export function precheckText(ctx: ReportContext, issue: PrecheckIssue): string {
  const event = eventLabel(ctx.index, ctx.events, issue.eventId);
  const resource = issue.resourceId !== undefined ? resourceLabel(ctx.index, issue.resourceId) : undefined;
  const slot =
    issue.day !== undefined && typeof issue.period === 'number'
      ? `（${slotText({ day: issue.day, period: issue.period })}）`
      : '';
  const have = numberOr(issue.have);
  const need = numberOr(issue.need);
  const res = resource ?? '?';
  switch (issue.kind) {
    case 'resourceOverload':
      return `${res} は、使えるコマが ${have} コマなのに、授業が ${need} コマあります。`;
    case 'fixedOutOfRange':
      return `固定のコマ「${event}」が、時限の枠の外にあります。`;
    case 'fixedUnavailable':
      return `固定のコマ「${event}」が、${res} の授業を入れない時間に入っています${slot}。`;
    case 'fixedConflict':
      return `固定のコマどうしが重なっています: 「${event}」${slot}${resource !== undefined ? `で、${resource} が重なります` : ''}。どちらかの固定を外してください。`;
    case 'noPlace':
      return `「${event}」は、授業を入れない時間をよけると、置ける場所がありません。`;
    case 'noPlaceAfterFixed':
      return `「${event}」は、固定のコマを置くと、置ける場所がなくなります。`;
    case 'pulloutNoAllowed':
      return `取り出し「${event}」の対象の${res}に、抜けてよい科目の授業が1つもありません。準備の「取り出し」で、抜けてよい科目を見直してください。`;
    case 'pulloutShort':
      return `取り出し「${event}」は週 ${need} コマですが、対象の${res}の抜けてよい科目の授業は週 ${have} コマしかありません。置けるのは ${have} コマまでです。`;
    case 'pulloutFixedConflict':
      return `固定した取り出し「${event}」のコマ${slot}に、対象の${res}の、抜けてよい科目でない授業が固定されています。どちらかの固定を外してください。`;
    default:
      return `「${event}」${resource !== undefined ? `（${resource}）` : ''}に、組めない理由があります。`;
  }
}

const UNPLACED_REASONS: Readonly<Record<string, string>> = {
  noPlace: '授業を入れない時間をよけると、置ける場所がありません。',
  blockedByFixed: '固定のコマに、場所をふさがれています。',
  resourceFull: '空きコマが足りない教員・クラス・教室があります。',
  pulloutNoCover:
    '取り出しの決まり: 対象のクラスがすべて抜けてよい科目の授業になるコマを、作れませんでした。',
};

export function unplacedText(ctx: ReportContext, entry: Unplaced): string {
  const event = eventLabel(ctx.index, ctx.events, entry.eventId);
  const length = typeof entry.length === 'number' ? entry.length : 1;
  const lengthText = length > 1 ? `の${length}コマ続き` : 'の1コマ';
  const reason = Object.hasOwn(UNPLACED_REASONS, entry.reason)
    ? UNPLACED_REASONS[entry.reason]
    : '教員・クラス・教室が同時に空くコマがありません。';
  const tightest =
    Array.isArray(entry.tightest) && entry.tightest.length
      ? ' 空きが少ない: ' +
        entry.tightest
          .slice(0, 3)
          .map((r) => `${resourceLabel(ctx.index, r.resourceId)}（空き ${r.free} コマ）`)
          .join('、')
      : '';
  return `「${event}」${lengthText}を置けませんでした。${reason}${tightest}`;
}

export function scoreCounts(score: ScoreReport | undefined): Record<ScoreKey, number> {
  const counts = {} as Record<ScoreKey, number>;
  for (const key of SCORE_KEYS) {
    const count = score?.items?.[key]?.count;
    counts[key] = typeof count === 'number' ? count : 0;
  }
  return counts;
}

/** The score items with a cost above 0, in the report's order. */
export function scoreLines(score: ScoreReport | undefined): ScoreLine[] {
  const lines: ScoreLine[] = [];
  for (const key of SCORE_KEYS) {
    const item = score?.items?.[key];
    if (!item || !(typeof item.cost === 'number' && item.cost > 0)) continue;
    lines.push({
      key,
      label: SCORE_LABELS[key],
      count: typeof item.count === 'number' ? item.count : 0,
      cost: item.cost,
    });
  }
  return lines;
}

/** Cells of `after` missing from `before`, each assignment-and-slot pair once. */
export function cellsOnlyIn(
  after: readonly TimetableCell[],
  before: readonly TimetableCell[],
): TimetableCell[] {
  const key = (c: TimetableCell) => `${slotKey(c.slot)}\n${c.assignmentId}`;
  const known = new Set(before.map(key));
  const result: TimetableCell[] = [];
  for (const c of after) {
    const k = key(c);
    if (known.has(k)) continue;
    known.add(k);
    result.push(c);
  }
  return result;
}

/**
 * What became of the pull-out lessons: periods left unplaced and, for each
 * pull-out short of periods, why — the slots where its source classes would
 * all sit in lessons they may leave, or the one that came closest.
 */
export function pulloutReport(
  store: Store,
  days: readonly ProblemDay[],
  cells: readonly TimetableCell[],
  rules: number,
): PulloutReport {
  const index = indexProject(store);
  const diagnoses = new Map(pulloutDiagnostics(store).map((d) => [d.assignmentId, d.problems] as const));
  const byClassAndSlot = new Map<string, Set<string>>();
  const placedOf = new Map<string, Set<string>>();
  for (const c of cells) {
    const key = slotKey(c.slot);
    let placed = placedOf.get(c.assignmentId);
    if (!placed) placedOf.set(c.assignmentId, (placed = new Set()));
    placed.add(key);
    for (const classId of index.assignments.get(c.assignmentId)?.classIds ?? []) {
      const k = `${classId}|${key}`;
      let lessons = byClassAndSlot.get(k);
      if (!lessons) byClassAndSlot.set(k, (lessons = new Set()));
      lessons.add(c.assignmentId);
    }
  }

  let unplacedPeriods = 0;
  const reasons: string[] = [];
  for (const p of store.assignments.filter(isPullout)) {
    const placed = placedOf.get(p.id) ?? new Set<string>();
    const r = p.weeklyPeriods - placed.size;
    if (!(r > 0)) continue;
    unplacedPeriods += r;
    const label = lessonLabel(index, p);
    const sources = effectiveSources(index, p);
    if (sources.length) {
      let coveredSlots = 0;
      let closest: { slot: string; notes: string[] } | undefined;
      for (const day of days) {
        for (let period = 1; period <= day.periods; period++) {
          const key = `${day.id}-${period}`;
          if (placed.has(key)) continue;
          const notes: string[] = [];
          for (const source of sources) {
            const allowed = new Set(source.subjectIds);
            const lessons = [...(byClassAndSlot.get(`${source.classId}|${key}`) ?? [])]
              .filter((id) => id !== p.id)
              .map((id) => index.assignments.get(id)!);
            if (lessons.length && lessons.every((a) => allowed.has(a.subjectId))) continue;
            const what = lessons.length
              ? `「${[...new Set(lessons.map((a) => index.subjects.get(a.subjectId)?.name ?? '授業'))].join('・')}」`
              : '授業なし';
            const names = subjectNames(index, source.subjectIds);
            notes.push(
              `${index.classes.get(source.classId)!.label} が${what}（抜けてよい科目: ${names.length ? names.join('・') : 'なし'}）`,
            );
          }
          if (!notes.length) coveredSlots += 1;
          else if (!closest || notes.length < closest.notes.length)
            closest = { slot: slotText({ day: day.id, period }), notes };
        }
      }
      reasons.push(
        coveredSlots === 0
          ? `取り出し「${label}」を ${r} コマ置けませんでした。対象のクラスがすべて抜けてよい科目の授業になるコマを、作れませんでした。` +
              (closest ? `いちばん近いのは ${closest.slot} で、${closest.notes.join('、')}です。` : '')
          : `取り出し「${label}」を ${r} コマ置けませんでした。対象のクラスがすべて抜けてよい科目になるコマは、ほかに ${coveredSlots} コマありますが、そのコマでは、取り出しの教員・教室・クラスが空いていません。`,
      );
    }
    for (const problem of diagnoses.get(p.id) ?? []) reasons.push(problem.message);
  }
  return { rules, unplacedPeriods, reasons };
}
