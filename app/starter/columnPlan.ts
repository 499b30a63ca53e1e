// Every column of the merged table planned against the week: its subjects as
// whole weekly periods, the homeroom periods in place of 特別活動, the
// elective groups counted once, and how far the column is over or under the
// periods of the week.

import { isJuniorHigh, type CurriculumDocument } from '../curriculum/types';
import {
  columnGroups,
  columnLabel,
  documentRows,
  isHomeroomActivity,
  type DocumentRow,
  isHomeroomTaught,
  rowGroup,
  rowValue,
  weeklyPeriodsOf,
} from './documentRows';
import { CLASSES_PER_COLUMN, clampCount, optionsOf, type StartOptions } from './startOptions';
import { weekPeriods } from '../store/days';

/** One subject of one column. */
export interface PlanItem {
  name: string;
  category: string;
  /** Units, or yearly hours for junior high. */
  raw: number;
  weekly: number;
  /** Taught by the class's homeroom teacher (special rows, 総合, 道徳, the homeroom item). */
  homeroom: boolean;
  /** A 選択 row outside any group. */
  elective: boolean;
  /** The elective group of this column, when the item stays in one. */
  group?: string;
}

export interface PlanGroup {
  name: string;
  weekly: number;
  members: string[];
}

export interface ColumnPlan {
  columnId: string;
  label: string;
  grade: number;
  classCount: number;
  items: PlanItem[];
  groups: PlanGroup[];
  weeklyTotal: number;
  /** weeklyTotal − capacity. */
  diff: number;
}

export interface FractionalItem {
  columnLabel: string;
  name: string;
  raw: number;
  exact: number;
  weekly: number;
}

export interface GroupIssue {
  columnLabel: string;
  group: string;
  members: { name: string; weekly: number }[];
}

export interface CurriculumPlan {
  capacity: number;
  juniorHigh: boolean;
  columns: ColumnPlan[];
  classCount: number;
  fractional: FractionalItem[];
  electiveSubjects: string[];
  groupIssues: GroupIssue[];
  homeroomSubjectName: string;
}

/**
 * Step 2: every column's items by name in row order, homeroom activities left
 * out — in one pass over the values the rows hold, not over every column of
 * every row.
 */
function itemsByColumn(rows: readonly DocumentRow[], columnIds: readonly string[]) {
  const byColumn = new Map(columnIds.map((id) => [id, new Map<string, PlanItem>()]));
  for (const row of rows) {
    if (row.name === '' || isHomeroomActivity(row.name)) continue;
    for (const columnId of Object.keys(row.values)) {
      const items = byColumn.get(columnId);
      const raw = rowValue(row, columnId);
      if (!items || !(raw > 0)) continue;
      const known = items.get(row.name);
      if (known) {
        known.raw += raw;
        known.elective ||= row.elective;
        continue;
      }
      const item: PlanItem = {
        name: row.name,
        category: row.category,
        raw,
        weekly: 0,
        homeroom: row.special || isHomeroomTaught(row.name),
        elective: row.elective,
      };
      const group = rowGroup(row, columnId);
      if (group !== '') item.group = group;
      items.set(row.name, item);
    }
  }
  // Each column its own items, also where two columns share an id.
  return (columnId: string): PlanItem[] =>
    [...(byColumn.get(columnId)?.values() ?? [])].map((item) => ({ ...item }));
}

/** Plans every column of the merged document against the week of the options. */
export function planCurriculumColumns(doc: CurriculumDocument, options: StartOptions): CurriculumPlan {
  const o = optionsOf(options);
  const capacity = weekPeriods(o.periodsPerDay);
  const juniorHigh = isJuniorHigh(doc);
  const homeroomSubjectName = juniorHigh ? '学級活動' : 'LHR';
  const fractional: FractionalItem[] = [];
  const electiveSubjects: string[] = [];
  const groupIssues: GroupIssue[] = [];
  const columnItems = itemsByColumn(
    documentRows(doc),
    doc.gradeColumns.map((column) => column.id),
  );
  const electiveNames = new Set<string>();

  const columns = doc.gradeColumns.map((column): ColumnPlan => {
    const label = columnLabel(column);
    // Step 3: weekly periods; fractional ones listed, those of 0 dropped.
    const items = columnItems(column.id).filter((item) => {
      const value = weeklyPeriodsOf(item.raw, juniorHigh);
      item.weekly = value.weekly;
      if (value.fractional)
        fractional.push({
          columnLabel: label,
          name: item.name,
          raw: item.raw,
          exact: value.exact,
          weekly: value.weekly,
        });
      return item.weekly > 0;
    });
    for (const item of items)
      if (item.elective && !electiveNames.has(item.name)) {
        electiveNames.add(item.name);
        electiveSubjects.push(item.name);
      }
    // Step 4: the homeroom periods in place of 特別活動.
    if (o.lhrPerWeek > 0)
      items.push({
        name: homeroomSubjectName,
        category: '特別活動',
        raw: o.lhrPerWeek,
        weekly: o.lhrPerWeek,
        homeroom: true,
        elective: false,
      });
    // Step 5: groups by weekly value; a member of a mismatched or lone group is an ordinary item.
    const found = columnGroups(
      items.map((item) => ({ name: item.name, value: item.weekly, group: item.group ?? '' })),
    );
    items.forEach((item, index) => {
      if (!found.grouped[index]) delete item.group;
    });
    for (const issue of found.mismatched)
      groupIssues.push({
        columnLabel: label,
        group: issue.name,
        members: issue.members.map((member) => ({ name: member.name, weekly: member.value })),
      });
    return {
      columnId: column.id,
      label,
      grade: column.grade,
      classCount: clampCount(o.classCounts[column.id] ?? 1, CLASSES_PER_COLUMN.min, CLASSES_PER_COLUMN.max),
      items,
      groups: found.groups.map((group) => ({
        name: group.name,
        weekly: group.value,
        members: group.members,
      })),
      weeklyTotal: found.total,
      diff: found.total - capacity,
    };
  });

  return {
    capacity,
    juniorHigh,
    columns,
    classCount: columns.reduce((sum, column) => sum + column.classCount, 0),
    fractional,
    electiveSubjects,
    groupIssues,
    homeroomSubjectName,
  };
}
