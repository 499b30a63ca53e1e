// What the derivation reads of a course-program document: its rows as one
// list (subjects, then the special rows), the names that are no subject or
// that the homeroom teacher teaches, units or yearly hours as weekly
// periods, and the elective groups of one column.

import { columnLabelLines } from '../curriculum/columns';
import { valueOf } from '../curriculum/totals';
import {
  isJuniorHigh,
  type ColumnValues,
  type CurriculumDocument,
  type GradeColumn,
} from '../curriculum/types';

/** Yearly class hours of a junior-high table per weekly period. */
export const HOURS_PER_WEEKLY_PERIOD = 35;

/** A row of either kind of table, as the derivation reads it. */
export interface DocumentRow {
  category: string;
  name: string;
  values: ColumnValues;
  /** Column id → elective group name (high schools). */
  groups?: Record<string, string>;
  /** A 選択 row outside any group. */
  elective: boolean;
  /** A special row (総合的な探究の時間, 特別活動 …). */
  special: boolean;
}

/** The rows of a document: junior-high rows, or subject rows followed by special rows. */
export function documentRows(doc: CurriculumDocument): DocumentRow[] {
  if (isJuniorHigh(doc)) {
    return doc.jhRows.map((row) => ({
      category: row.category.trim() || row.subject.trim(),
      name: row.subject.trim() || row.category.trim(),
      values: row.gradeHours,
      elective: false,
      special: false,
    }));
  }
  const subjects = doc.rows.map((row) => {
    const hasGroups = Object.values(row.gradeGroups ?? {}).some((name) => name.trim() !== '');
    return {
      category: row.category.trim() || row.subject.trim(),
      name: row.subject.trim() || row.category.trim(),
      values: row.gradeUnits,
      groups: row.gradeGroups,
      elective: row.completionMethod.includes('選択') && !hasGroups,
      special: false,
    };
  });
  const special = doc.specialRows.map((row) => ({
    category: row.label.trim(),
    name: row.label.trim(),
    values: row.gradeUnits,
    elective: false,
    special: true,
  }));
  return [...subjects, ...special];
}

/** The row's value in a column (0 when missing or not a finite number). */
export function rowValue(row: DocumentRow, columnId: string): number {
  return valueOf(row.values, columnId);
}

/** The trimmed group name of the row in a column, "" when none. */
export function rowGroup(row: DocumentRow, columnId: string): string {
  return row.groups?.[columnId]?.trim() ?? '';
}

const HOMEROOM_ACTIVITY = /特別活動|ホームルーム|学級活動|LHR|ＬＨＲ/;
const HOMEROOM_TAUGHT = /総合的な探究の時間|総合的な学習の時間|道徳/;

/** 特別活動, HR and the like: replaced by the homeroom periods option, never a subject. */
export function isHomeroomActivity(name: string): boolean {
  return HOMEROOM_ACTIVITY.test(name) || name === 'HR' || name === 'ＨＲ';
}

/** 総合 and 道徳: taught by the class's homeroom teacher. */
export function isHomeroomTaught(name: string): boolean {
  return HOMEROOM_TAUGHT.test(name);
}

/** A column's label: "2年 普通科 文系", "1年". */
export function columnLabel(column: Pick<GradeColumn, 'grade' | 'department' | 'course'>): string {
  return columnLabelLines(column).join(' ');
}

export interface WeeklyValue {
  exact: number;
  weekly: number;
  fractional: boolean;
}

/** Units (high schools) or yearly hours ÷ 35 (junior high) as whole weekly periods, rounded half up. */
export function weeklyPeriodsOf(raw: number, juniorHigh: boolean): WeeklyValue {
  const exact = juniorHigh ? raw / HOURS_PER_WEEKLY_PERIOD : raw;
  const weekly = Number.isFinite(exact) && exact > 0 ? Math.floor(exact + 0.5) : 0;
  return { exact, weekly, fractional: Math.abs(exact - weekly) > 1e-9 };
}

/** One member of a column's groups: its name, value and group name ("" for none). */
export interface GroupMember {
  name: string;
  value: number;
  group: string;
}

export interface ColumnGroups {
  /** Groups of two or more members with one value: counted once. */
  groups: { name: string; value: number; members: string[] }[];
  /** Groups whose members differ in value. */
  mismatched: { name: string; members: { name: string; value: number }[] }[];
  /** Per member, whether it stays in a group (false for ungrouped, mismatched and lone members). */
  grouped: boolean[];
  /** Ungrouped values plus each group's value once. */
  total: number;
}

/** The elective groups among a column's members; members of mismatched or one-member groups count alone. */
export function columnGroups(members: readonly GroupMember[]): ColumnGroups {
  const byName = new Map<string, number[]>();
  members.forEach((member, index) => {
    if (member.group === '') return;
    const list = byName.get(member.group);
    if (list) list.push(index);
    else byName.set(member.group, [index]);
  });
  const grouped = members.map(() => false);
  const groups: ColumnGroups['groups'] = [];
  const mismatched: ColumnGroups['mismatched'] = [];
  for (const [name, indexes] of byName) {
    if (indexes.length < 2) continue;
    const list = indexes.map((index) => members[index]);
    if (list.every((member) => Math.abs(member.value - list[0].value) < 1e-9)) {
      indexes.forEach((index) => (grouped[index] = true));
      groups.push({ name, value: list[0].value, members: list.map((member) => member.name) });
    } else {
      mismatched.push({ name, members: list.map(({ name: member, value }) => ({ name: member, value })) });
    }
  }
  let total = groups.reduce((sum, group) => sum + group.value, 0);
  members.forEach((member, index) => {
    if (!grouped[index]) total += member.value;
  });
  return { groups, mismatched, grouped, total };
}
