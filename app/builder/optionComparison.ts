// The comparison of candidate timetables: one row per figure a school cares
// about, the smallest value of each row marked, rows that no option changes
// set apart, and the lists under the table (unplaced, pairwise differences,
// duplicates, rejected options).

import type { Project } from '../evaluation/project';
import type { ScoreKey, SolveReport } from '../solve/types';
import type { TimetableCell } from '../store/types';
import { firstOf, moreText, seconds } from './buildTexts';
import type { CandidateOption, DuplicateOption, RejectedOption } from './optionRun';
import {
  HEAVY_DAY_PERIODS,
  MANY_FIRST_PERIODS,
  MANY_GAPS,
  teacherFigures,
  teacherTotals,
  type TeacherTotals,
} from './teacherWeek';

export const BEST_MARK = '◎ 最小';

const cellKey = (c: TimetableCell) => `${c.assignmentId}\n${c.slot.day}\n${c.slot.period}`;

/**
 * Cells differing between two timetables: over the sets of lesson-and-slot
 * pairs, the larger of the pairs only in the first and those only in the second.
 */
export function differingCellCount(a: readonly TimetableCell[], b: readonly TimetableCell[]): number {
  return differingPairs(new Set(a.map(cellKey)), new Set(b.map(cellKey)));
}

function differingPairs(left: ReadonlySet<string>, right: ReadonlySet<string>): number {
  let onlyLeft = 0;
  for (const k of left) if (!right.has(k)) onlyLeft++;
  let onlyRight = 0;
  for (const k of right) if (!left.has(k)) onlyRight++;
  return Math.max(onlyLeft, onlyRight);
}

export type ComparisonKey = Exclude<ScoreKey, 'teacherGap' | 'moved'> | keyof TeacherTotals | 'changed';

interface RowDefinition {
  key: ComparisonKey;
  label: string;
  note: string | null;
  unit: string;
  /** Present only when some option's report passed rules of that kind. */
  shownWhen?: (report: SolveReport) => boolean;
  /** Left out when every value is 0. */
  hideWhenZero?: boolean;
}

const ROWS: readonly RowDefinition[] = [
  {
    key: 'unplaced',
    label: '置けなかったコマ',
    note: '0 でない案は、時間割が完成していません',
    unit: 'コマ',
  },
  {
    key: 'sameDay',
    label: '同じ日に、同じ授業が2回以上',
    note: '同じクラス・同じ科目の2回目からの数（続きコマは1回と数える）',
    unit: '回',
  },
  { key: 'classHole', label: 'クラスの空きコマ', note: 'その日の最後の授業より前にある空き', unit: 'コマ' },
  {
    key: 'adjacentAvoid',
    label: '続けない決まりに当たる所',
    note: '「続けない」と決めた科目のグループが、同じクラスの同じ日に、となり合う時限で続いている所',
    unit: 'か所',
    shownWhen: (r) => r.adjacencyRules.avoid > 0,
  },
  {
    key: 'adjacentPrefer',
    label: '続けたいのに離れている所',
    note: '「続けたい」と決めた科目のグループが、となり合う時限に置けなかった組の数',
    unit: '組',
    shownWhen: (r) => r.adjacencyRules.prefer > 0,
  },
  {
    key: 'gapTotal',
    label: '教員の空きコマの合計',
    note: 'その日の最初と最後の授業のあいだにある、授業のないコマ（授業を入れない時間は数えない）',
    unit: 'コマ',
  },
  {
    key: 'manyGapTeachers',
    label: `空きコマが週 ${MANY_GAPS} コマ以上の教員`,
    note: '空きコマが、特定の教員に寄っていないか',
    unit: '人',
  },
  {
    key: 'manyFirstTeachers',
    label: `1限の授業が週 ${MANY_FIRST_PERIODS} 回以上の教員`,
    note: '1限が、特定の教員に寄っていないか',
    unit: '人',
  },
  {
    key: 'heavyDays',
    label: `教員が1日 ${HEAVY_DAY_PERIODS} コマ以上持つ日`,
    note: '全教員の、のべの日数',
    unit: '日',
  },
  {
    key: 'teacherConsecutive',
    label: '教員の連続コマの超過',
    note: '続けてよいコマ数を超えた分',
    unit: 'コマ',
  },
  {
    key: 'teacherDayBalance',
    label: '教員の、1日のコマ数の偏り',
    note: '曜日でコマ数がそろうほど 0 に近い（2乗で数えた目安の数）',
    unit: '',
  },
  {
    key: 'groupDayBalance',
    label: '教科の、曜日ごとの偏り',
    note: '教科のコマが曜日でそろうほど 0 に近い（2乗で数えた目安の数）',
    unit: '',
  },
  {
    key: 'edgePeriod',
    label: '1限・最後の時限の偏り',
    note: '同じ授業が、1限や最後の時限に2回以上あるときの、2回目からの数',
    unit: '回',
  },
  { key: 'acrossLunch', label: '昼休みをまたぐ続きコマ', note: null, unit: '回', hideWhenZero: true },
  { key: 'changed', label: 'いまの時間割から変わるコマ', note: '0 の案は、いまの時間割と同じ', unit: 'コマ' },
];

export interface ComparisonRow {
  key: ComparisonKey;
  label: string;
  note: string | null;
  /** "" for a row without a unit. */
  unit: string;
  /** One value per option, in the order of the options. */
  values: number[];
  /** Per option: it has the row's smallest value ("◎ 最小"). */
  best: boolean[];
}

export interface OptionComparison {
  /** Rows whose values differ among the options (all rows with a single option). */
  rows: ComparisonRow[];
  /** Rows whose values every option shares, with two options or more. */
  sameRows: ComparisonRow[];
  /** "点数（参考）": the score less what moving lessons cost. */
  scores: number[];
  /** "計算の時間": seconds with one decimal. */
  times: string[];
  /** Per option: its timetable equals the current one. */
  current: boolean[];
}

function rowValue(
  key: ComparisonKey,
  option: CandidateOption,
  totals: TeacherTotals,
  changed: number,
): number {
  if (key === 'changed') return changed;
  if (key === 'unplaced') return option.report.unplacedPeriods;
  if (key in totals) return totals[key as keyof TeacherTotals];
  return option.report.counts[key as ScoreKey] ?? 0;
}

/** The score without the cost of moved lessons, which only "keep" options pay. */
export function scoreWithoutMoves(report: Pick<SolveReport, 'scoreTotal' | 'score'>): number {
  return report.scoreTotal - (report.score.find((line) => line.key === 'moved')?.cost ?? 0);
}

/**
 * The teacher totals of each option: the costly part of the comparison, which
 * reads only the options, the lessons and the teachers (never the live
 * timetable), so a hand move does not count them again.
 */
export function optionTeacherTotals(
  options: readonly CandidateOption[],
  project: Pick<Project, 'assignments' | 'teachers'>,
): TeacherTotals[] {
  return options.map((o) => teacherTotals(teacherFigures(project, o.timetable)));
}

/**
 * The comparison of the options, from their teacher totals
 * (`optionTeacherTotals`); "changed" is measured against the live timetable.
 */
export function compareOptions(
  options: readonly CandidateOption[],
  totals: readonly TeacherTotals[],
  current: readonly TimetableCell[],
): OptionComparison {
  const changed = changedCells(options, current);
  const rows: ComparisonRow[] = [];
  const sameRows: ComparisonRow[] = [];
  for (const def of ROWS) {
    if (def.shownWhen && !options.some((o) => def.shownWhen!(o.report))) continue;
    if (def.key === 'changed' && current.length === 0) continue;
    const values = options.map((o, i) => rowValue(def.key, o, totals[i]!, changed[i]!));
    if (def.hideWhenZero && values.every((v) => v === 0)) continue;
    const allEqual = values.every((v) => v === values[0]);
    const low = Math.min(...values);
    const marked = options.length >= 2 && !allEqual;
    const row = {
      key: def.key,
      label: def.label,
      note: def.note,
      unit: def.unit,
      values,
      best: values.map((v) => marked && v === low),
    };
    if (options.length >= 2 && allEqual) sameRows.push(row);
    else rows.push(row);
  }
  return {
    rows,
    sameRows,
    scores: options.map((o) => scoreWithoutMoves(o.report)),
    times: options.map((o) => seconds(o.ms)),
    current: changed.map((n) => current.length > 0 && n === 0),
  };
}

/** Per option, the cells that differ from the live timetable (whose pairs are gathered once). */
function changedCells(options: readonly CandidateOption[], current: readonly TimetableCell[]): number[] {
  const now = new Set(current.map(cellKey));
  return options.map((o) => differingPairs(new Set(o.timetable.map(cellKey)), now));
}

/** "置けなかったコマ: 2 コマ" and, for an unplaced row, why that matters. */
export function sameRowText(row: ComparisonRow): string {
  return (
    `${row.label}: ${row.values[0]}${row.unit ? ` ${row.unit}` : ''}` +
    (row.key === 'unplaced' && row.values[0] !== 0 ? '（どの案も、時間割が完成していません）' : '')
  );
}

export function sameRowsTitle(count: number): string {
  return `どの案も同じ数の項目（${count} 個）`;
}

/** "案1と案2は 5 コマ違う", for every pair of options. */
export function pairDifferences(options: readonly CandidateOption[]): string[] {
  const lines: string[] = [];
  for (let i = 0; i < options.length; i++)
    for (let j = i + 1; j < options.length; j++) {
      const [a, b] = [options[i]!, options[j]!];
      lines.push(`案${a.id}と案${b.id}は ${differingCellCount(a.timetable, b.timetable)} コマ違う`);
    }
  return lines;
}

export interface UnplacedEntry {
  optionId: number;
  /** "案2: 3 コマを置けませんでした。" */
  head: string;
  /** Up to three unplaced texts, "ほか N 件" for the rest, and up to two pull-out reasons. */
  lines: string[];
}

export function unplacedEntries(options: readonly CandidateOption[]): UnplacedEntry[] {
  return options
    .filter((o) => o.report.unplacedPeriods > 0)
    .map((o) => {
      const { shown, more } = firstOf(o.report.unplaced, 3);
      return {
        optionId: o.id,
        head: `案${o.id}: ${o.report.unplacedPeriods} コマを置けませんでした。`,
        lines: [
          ...shown,
          ...(more > 0 ? [moreText(more)] : []),
          ...(o.report.pullout?.reasons ?? []).slice(0, 2),
        ],
      };
    });
}

/** The line on duplicates, or "" when there are none. */
export function duplicatesLine(duplicates: readonly DuplicateOption[]): string {
  if (duplicates.length === 0) return '';
  return (
    '前の案とまったく同じ時間割になったので並べなかったもの: ' +
    duplicates.map((d) => `「${d.note}」（案${d.sameAs}と同じ）`).join('、')
  );
}

export function rejectedTitle(count: number): string {
  return `検査を通らなかったので、並べなかった案（${count} 個）`;
}

/** The reason, and in brackets up to three details with "ほか N 件" for the rest. */
export function rejectedText(rejected: RejectedOption): string {
  if (rejected.details.length === 0) return rejected.reason;
  const { shown, more } = firstOf(rejected.details, 3);
  return `${rejected.reason}（${shown.join(' ／ ')}${more > 0 ? ` ${moreText(more)}` : ''}）`;
}
