// The start page's computations: its numeric fields, when the pasted tables
// count as the same, the grade choice, and the texts of steps 3 to 5. The
// page renders these; nothing here touches a store.

import { totalText } from '../school/electiveTotals';
import { foldedNumberText } from '../text/numberText';
import type { ParsedDocument } from '../curriculum/parseCurriculumJson';
import { isJuniorHigh, SCHOOL_TYPE_LABELS } from '../curriculum/types';
import type { ColumnTotalCheck } from './columnChecks';
import type { ColumnPlan } from './columnPlan';
import { sourceYear, yearText } from './intakeYears';
import type { ColumnOverlap } from './mergeTables';
import { columnLabel } from './documentRows';
import { numberText } from './summaryLines';
import { CLASSES_PER_COLUMN, HOMEROOM_PERIODS, TEACHER_LOAD } from './startOptions';

export interface FieldBounds {
  min: number;
  max: number;
}

/**
 * The bounds of the page's fields: those of the table's reader and of the
 * derivation, so that no value read from a table is cut by the page. Periods
 * per day keep the page's own bound of 10.
 */
export const FIELD_BOUNDS = {
  classes: CLASSES_PER_COLUMN,
  periods: { min: 0, max: 10 },
  homeroom: HOMEROOM_PERIODS,
  teacherLoad: TEACHER_LOAD,
} as const satisfies Record<string, FieldBounds>;

/** A typed entry rounded to an integer and clamped; text that is no number gives the lower bound. */
export function readField(text: string, bounds: FieldBounds): number {
  const folded = foldedNumberText(text);
  const value = /^[+-]?(\d+(\.\d*)?|\.\d+)$/.test(folded) ? Number(folded) : NaN;
  if (!Number.isFinite(value)) return bounds.min;
  return Math.min(bounds.max, Math.max(bounds.min, Math.round(value)));
}

/** What makes two pastes "the same tables": names, intake years and column labels, in order. */
export function sourcesKey(sources: readonly ParsedDocument[]): string {
  return JSON.stringify(
    sources.map((source) => [
      source.doc.name,
      source.entryYear,
      source.doc.gradeColumns.map((column) => columnLabel(column)),
    ]),
  );
}

/** The choices of "今年度の1年生の入学年度": the newest year + 1, then the years, newest first. */
export function baseYearChoices(years: readonly number[]): number[] {
  return years.length === 0 ? [] : [years[0] + 1, ...years];
}

/** "この表は使いません。" or "1年・2年の列を使います。" */
export function gradeUseText(grades: readonly number[]): string {
  if (grades.length === 0) return 'この表は使いません。';
  return `${[...grades]
    .sort((a, b) => a - b)
    .map((grade) => `${grade}年`)
    .join('・')}の列を使います。`;
}

/** The heading of a table in the grade choice: its intake, or that none was read. */
export function intakeText(source: ParsedDocument): string {
  const year = sourceYear(source);
  return year === null ? '入学年度は読めませんでした' : `${yearText(year)}入学`;
}

export interface SourceSummary {
  name: string;
  kind: string;
  subjects: string;
  totalsHeading: string;
  /** The line over the column totals, when some column states one. */
  state: { text: string; bad: boolean } | null;
  columns: { label: string; value: string; bad: boolean }[];
  /** Every column states its total and all match: the list may stay closed. */
  allMatch: boolean;
}

/** What step 3 shows of one table read. */
export function sourceSummary(source: ParsedDocument, checks: readonly ColumnTotalCheck[]): SourceSummary {
  const { doc } = source;
  const jh = isJuniorHigh(doc);
  const year = source.entryYear.trim() || doc.entryYear?.trim() || '';
  const grouped = doc.rows.filter((row) =>
    Object.entries(row.gradeGroups ?? {}).some(
      ([id, name]) => name.trim() !== '' && (row.gradeUnits[id] ?? 0) > 0,
    ),
  ).length;
  const subjects = jh
    ? `${doc.jhRows.length} 件`
    : `${doc.rows.length} 件（ほかに、総合・特別活動などの行が ${doc.specialRows.length} 件）` +
      (grouped > 0 ? `。うち、選択の群に入っている科目が ${grouped} 件` : '');
  const stated = checks.filter((check) => check.stated !== null);
  const bad = stated.filter((check) => check.matches === false);
  const unit = jh ? ' 時間' : ' 単位';
  return {
    name: doc.name,
    kind: `${SCHOOL_TYPE_LABELS[doc.schoolType]}・${year ? year : '入学年度の記載なし'}`,
    subjects,
    totalsHeading:
      `列（学年・学科・コース）と、${jh ? '年間の授業時数' : '単位数'}の合計` +
      (grouped > 0 ? '（選択の群は1回だけ数える）' : ''),
    state:
      stated.length === 0
        ? null
        : bad.length > 0
          ? {
              text: `${stated.length} 列のうち ${bad.length} 列が、表に書いてある合計と合いません。`,
              bad: true,
            }
          : { text: `表に合計のある ${stated.length} 列とも、表の合計と合っています。`, bad: false },
    columns: checks.map((check) => ({
      label: check.label,
      bad: check.matches === false,
      value:
        check.stated === null
          ? `${totalText(check.computed, numberText)}${unit}`
          : `表の合計 ${numberText(check.stated)}／読み取った合計 ${totalText(check.computed, numberText)}`,
    })),
    allMatch: checks.length > 0 && checks.every((check) => check.matches === true),
  };
}

/** The line per column whose stated total does not match, for step 3 and the request to the assistant. */
export function mismatchLine(check: ColumnTotalCheck): string {
  return `${check.label} の合計が合いません（表の合計は ${numberText(check.stated ?? 0)}、読み取った数の合計は ${totalText(check.computed, numberText)}）。この列を読み直してください。`;
}

/** "「name」: " before a table's own lines when several tables were read. */
export function sourcePrefix(name: string, several: boolean): string {
  return several ? `「${name}」: ` : '';
}

/** An overlap of step 4. */
export function overlapLine(overlap: ColumnOverlap): string {
  return `${overlap.label}: 「${overlap.used}」を使います（使わない: ${overlap.dropped.map((name) => `「${name}」`).join('、')}）`;
}

/** The live line under "列ごとのクラスの数". */
export function fitLine(columns: readonly ColumnPlan[]): string {
  const counted = columns.filter((column) => column.classCount > 0);
  const over = counted.filter((column) => column.diff > 0).length;
  const under = counted.filter((column) => column.diff < 0).length;
  if (over === 0 && under === 0) return 'どの列も、週の枠にちょうど収まります。';
  return `枠を超える列が ${over}、空きコマのできる列が ${under} あります。`;
}

/** "群: ア（2科目・週2）、イ（3科目・週3）" for a column with groups, else "". */
export function columnGroupsText(column: ColumnPlan): string {
  if (column.groups.length === 0) return '';
  return `群: ${column.groups.map((group) => `${group.name}（${group.members.length}科目・週${group.weekly}）`).join('、')}`;
}

/** The state of a column against the week: the bold part and the rest. */
export function columnStateText(
  column: ColumnPlan,
  capacity: number,
): { kind: 'over' | 'under' | 'equal'; strong: string; text: string } {
  if (column.diff > 0)
    return {
      kind: 'over',
      strong: '枠を超えています。',
      text: `週 ${column.weeklyTotal} コマ（枠は ${capacity} コマ）。${column.diff} コマは置けません。`,
    };
  if (column.diff < 0)
    return {
      kind: 'under',
      strong: '',
      text: `週 ${column.weeklyTotal} コマ。枠（${capacity} コマ）より ${-column.diff} コマ少ないので、${-column.diff} コマは空きコマになります。`,
    };
  return { kind: 'equal', strong: '', text: `週 ${column.weeklyTotal} コマ。枠にちょうど収まります。` };
}

/** The confirmation before the project is replaced. */
export function createConfirmation(args: {
  hasData: boolean;
  classCount: number;
  subjectCount: number;
  teacherCount: number;
  sameNamedDocuments: number;
}) {
  const body: string[] = [];
  if (args.hasData)
    body.push(
      'いま入っているデータ（準備の内容と時間割）は、教育課程表から作ったデータに置き換わります。',
      '残しておきたいときは、先に「ファイル」→「ファイルに書き出す」で控えを取ってください。',
    );
  body.push(
    `学級 ${args.classCount}、科目 ${args.subjectCount}、仮の教員 ${args.teacherCount} 人を作り、続けて時間割を自動で組みます。`,
  );
  if (args.sameNamedDocuments > 0)
    body.push(
      `同じ名前の教育課程表の書類（${args.sameNamedDocuments} 件）は、いま読んだものに置き換えます。`,
    );
  return {
    title: args.hasData ? 'いまのデータを置き換えて、準備データを作りますか？' : '準備データを作りますか？',
    body,
    confirmLabel: args.hasData ? '置き換えて作る' : '作って、時間割を組む',
    danger: args.hasData,
  };
}

/** Texts of chosen files, each trimmed, joined with one blank line. */
export function joinFileTexts(texts: readonly string[]): string {
  return texts.map((text) => text.trim()).join('\n\n');
}
