// The timetable as one workbook: a sheet of week blocks per class, per
// teacher and per room, then the two overviews. Every cell holds what the
// views show there; the paper is the user's choice, the blocks print upright
// one to a page and the overviews lie across, fitted to the page's width.

import type { Project } from '../evaluation/project';
import type { TimetableCell } from '../store/types';
import type { PaperSize } from '../workbook/paper';
import { number, SheetBuilder, text, type LayoutCell, type SheetLayout } from '../workbook/sheetLayout';
import { classSchedules } from './classSchedule';
import { classOverviewTable, teacherOverviewTable, type OverviewTable } from './overviewTable';
import { roomTypeLabel } from './roomFilter';
import { roomSchedule } from './roomSchedule';
import { teacherSchedules } from './teacherSchedule';
import { weekBlockSheet, type WeekBlock } from './weekBlockSheet';
import { weekGrid } from './weekGrid';

export interface WorkbookRequest {
  project: Project;
  timetable: readonly TimetableCell[];
  paper: PaperSize;
  now: Date;
}

/** The worker's answer: the file's bytes, or why there are none. */
export type WorkbookReply = { ok: true; bytes: Uint8Array } | { ok: false; error: string };

export const TIMETABLE_SHEETS = {
  class: 'クラス別',
  teacher: '教員別',
  room: '教室別',
  teacherOverview: '全体（教員）',
  classOverview: '全体（クラス）',
} as const;

/** The wide blank between a heading's parts. */
const GAP = '\u3000';

/** The school year a date falls in: it begins in April. */
export function schoolYear(now: Date): number {
  return now.getMonth() >= 3 ? now.getFullYear() : now.getFullYear() - 1;
}

/** The header's left side: the school and its year. */
export function headerText(schoolName: string, now: Date): string {
  return [schoolName.trim(), `${schoolYear(now)}年度`].filter(Boolean).join(GAP);
}

function classBlocks(project: Project, timetable: readonly TimetableCell[]): WeekBlock[] {
  return classSchedules(project, timetable).map((row) => {
    const homeroom = project.teachers.filter((t) => t.homeroomClassId === row.classId).map((t) => t.name);
    return {
      title: homeroom.length > 0 ? `${row.label}${GAP}担任 ${homeroom.join('・')}` : row.label,
      cells: new Map(
        [...row.cells].map(([key, cell]) => [key, [cell.subject, cell.teachers.join(' / '), cell.room]]),
      ),
    };
  });
}

function teacherBlocks(project: Project, timetable: readonly TimetableCell[]): WeekBlock[] {
  return teacherSchedules(project, timetable).map((row) => ({
    title: row.name,
    cells: new Map([...row.cells].map(([key, cell]) => [key, [cell.subject, cell.classLabels.join(' / ')]])),
  }));
}

function roomBlocks(project: Project, timetable: readonly TimetableCell[]): WeekBlock[] {
  return roomSchedule(project, timetable).rows.map((row) => ({
    title: `${row.name}${GAP}${roomTypeLabel(row.type)}・週 ${row.usedPeriods} コマ／全 ${
      row.totalPeriods
    } コマ${row.assignmentCount === 0 ? '・使われていません' : ''}`,
    cells: new Map(
      [...row.cells].map(([key, cell]) => [
        key,
        [cell.shortName, cell.classText, cell.overlapping ? '重なり' : cell.teacherText],
      ]),
    ),
  }));
}

const OVERVIEW_WIDTHS = { name: 12, slot: 5.5, count: 6 };
const LINE_POINTS = 12;

/** An overview table as a sheet: the heading row repeated on every page, lying across the paper. */
export function overviewSheet(
  sheetName: string,
  table: OverviewTable,
  paper: PaperSize,
  headerLeft: string,
): SheetLayout {
  const sheet = new SheetBuilder(table.head.length);
  sheet.add(
    table.head.map((head) => text(head, 'head')),
    {},
    20,
  );
  const last = table.head.length - 1;
  for (const row of table.rows) {
    const lines = Math.max(1, ...row.map((value) => String(value).split('\n').length));
    sheet.add(
      row.map((value, column): LayoutCell => {
        if (typeof value === 'number') return number(value);
        if (column === 0) return text(value);
        return { ...text(value, 'slot'), fontSize: 9 };
      }),
      {},
      lines * LINE_POINTS + 4,
    );
  }
  return {
    sheetName,
    rows: sheet.rows,
    merges: sheet.merges,
    widths: table.head.map((_, column) =>
      column === 0 ? OVERVIEW_WIDTHS.name : column === last ? OVERVIEW_WIDTHS.count : OVERVIEW_WIDTHS.slot,
    ),
    headingRows: 1,
    heights: sheet.heights,
    page: { paper, orientation: 'landscape', headerLeft, headerRight: sheetName },
  };
}

export function timetableWorkbook(
  project: Project,
  timetable: readonly TimetableCell[],
  paper: PaperSize,
  now: Date,
): SheetLayout[] {
  const grid = weekGrid(project.settings.periodsPerDay);
  const headerLeft = headerText(project.settings.schoolName, now);
  const blocks = (name: string, list: WeekBlock[], empty: string) =>
    weekBlockSheet(name, list, grid, paper, { headerLeft, headerRight: name }, empty);
  return [
    blocks(TIMETABLE_SHEETS.class, classBlocks(project, timetable), 'クラスがありません。'),
    blocks(TIMETABLE_SHEETS.teacher, teacherBlocks(project, timetable), '教員がいません。'),
    blocks(TIMETABLE_SHEETS.room, roomBlocks(project, timetable), '教室がありません。'),
    overviewSheet(
      TIMETABLE_SHEETS.teacherOverview,
      teacherOverviewTable(project, timetable),
      paper,
      headerLeft,
    ),
    overviewSheet(TIMETABLE_SHEETS.classOverview, classOverviewTable(project, timetable), paper, headerLeft),
  ];
}
