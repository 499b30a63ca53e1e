import ExcelJS from 'exceljs';
import { parse } from 'csv-parse/sync';
import { strFromU8, unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { cell, lesson, tinyProject } from '../evaluation/testProject';
import { generateTimetable } from '../generator/generateTimetable';
import { DAY_KEYS, DAY_LABELS } from '../store/days';
import { sampleProject } from '../store/sampleProject';
import type { NormalizedStore, TimetableCell } from '../store/types';
import type { PaperSize } from '../workbook/paper';
import { exportTimetableWorkbook } from './exportTimetable';
import { exportOverviewCsv, overviewCsv } from './overviewCsv';
import { classOverviewTable, teacherOverviewTable } from './overviewTable';
import { timetableWorkbook } from './timetableWorkbook';
import { buildTimetableWorkbook } from './timetableWorkbookBytes';

const NOW = new Date(2026, 4, 11);
const SHEETS = ['クラス別', '教員別', '教室別', '全体（教員）', '全体（クラス）'];

/**
 * A small school with what the views show in particular ways: a fixed
 * lesson, a joint class, two linked lessons, a pull-out, a day shorter than
 * the others, and names a spreadsheet or a CSV reader could misread.
 */
function school(): NormalizedStore {
  const base = tinyProject();
  return {
    ...base,
    settings: {
      ...base.settings,
      schoolName: 'A&B高校',
      periodsPerDay: { mon: 3, tue: 3, wed: 2, thu: 0, fri: 0, sat: 0, sun: 0 },
    },
    classes: [base.classes[0]!, { ...base.classes[1]!, label: '+2組' }],
    subjects: base.subjects.map((s) => (s.id === 'jp' ? { ...s, shortName: '<script>' } : s)),
    teachers: [
      { ...base.teachers[0]!, name: '=1+1' },
      { ...base.teachers[1]!, name: 'Smith, "J"\n二行目' },
      { ...base.teachers[2]!, homeroomClassId: 'c1' },
    ],
    rooms: [
      { id: 'r1', name: '@SUM(A1)', type: 'normal' },
      { id: 'gym', name: '体育館', type: 'special' },
    ],
    assignments: [
      lesson('math', { roomId: 'r1', weeklyPeriods: 2, fixedSlots: [{ day: 'mon', period: 1 }] }),
      lesson('pe', { subjectId: 'pe', classIds: ['c1', 'c2'], teacherIds: ['t3'], roomId: 'gym' }),
      lesson('jp1', { subjectId: 'jp', teacherIds: ['t2'], linkGroup: 'G' }),
      lesson('jp2', { subjectId: 'jp', classIds: ['c2'], teacherIds: ['t1'], linkGroup: 'G' }),
      lesson('sup', {
        subjectId: 'math',
        classIds: ['c2'],
        teacherIds: ['t3'],
        pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }],
      }),
    ],
    timetable: [
      cell('math', 'mon', 1),
      cell('math', 'tue', 2),
      cell('pe', 'mon', 2),
      cell('jp1', 'tue', 1),
      cell('jp2', 'tue', 1),
      cell('sup', 'wed', 1),
    ],
  };
}

async function readBack(store: NormalizedStore, paper: PaperSize = 'A4') {
  const bytes = await buildTimetableWorkbook({ project: store, timetable: store.timetable, paper, now: NOW });
  const workbook = new ExcelJS.Workbook();
  await workbook.xlsx.load(bytes.buffer as ArrayBuffer);
  return { workbook, files: unzipSync(bytes) };
}

const text = (sheet: ExcelJS.Worksheet, row: number, column: number) => {
  const value = sheet.getCell(row, column).value;
  return value === null || value === undefined ? '' : String(value);
};

/** The row of a block's heading: the first cell of column A that starts with the title. */
function blockRow(sheet: ExcelJS.Worksheet, title: string): number {
  for (let row = 1; row <= sheet.rowCount; row += 1) {
    const head = text(sheet, row, 1);
    if (head === title || head.startsWith(`${title}\u3000`)) return row;
  }
  throw new Error(`no block ${title} in ${sheet.name}`);
}

/** A slot's cell in a block: the days from column B, the periods from two rows under the heading. */
function blockCell(sheet: ExcelJS.Worksheet, title: string, slot: TimetableCell['slot']): string {
  return text(sheet, blockRow(sheet, title) + 1 + slot.period, 2 + DAY_KEYS.indexOf(slot.day));
}

/** A slot's cell in an overview: the row whose first cell is the name, the column headed 月1. */
function overviewCell(sheet: ExcelJS.Worksheet, name: string, slot: TimetableCell['slot']): string {
  const head = sheet.getRow(1).values as unknown[];
  const column = head.indexOf(`${DAY_LABELS[slot.day]}${slot.period}`);
  for (let row = 2; row <= sheet.rowCount; row += 1)
    if (text(sheet, row, 1) === name) return text(sheet, row, column);
  throw new Error(`no row ${name} in ${sheet.name}`);
}

function eachCell(sheet: ExcelJS.Worksheet, visit: (cell: ExcelJS.Cell) => void): void {
  sheet.eachRow({ includeEmpty: false }, (row) => row.eachCell({ includeEmpty: false }, visit));
}

describe('the timetable workbook read back', () => {
  it('shows every lesson of the small school in its cell, as the views show it', async () => {
    const { workbook } = await readBack(school());
    expect(workbook.worksheets.map((sheet) => sheet.name)).toEqual(SHEETS);
    const [classes, teachers, rooms, teacherOverview, classOverview] = workbook.worksheets as [
      ExcelJS.Worksheet,
      ExcelJS.Worksheet,
      ExcelJS.Worksheet,
      ExcelJS.Worksheet,
      ExcelJS.Worksheet,
    ];
    const mon1 = { day: 'mon', period: 1 } as const;
    const mon2 = { day: 'mon', period: 2 } as const;
    const tue1 = { day: 'tue', period: 1 } as const;
    const wed1 = { day: 'wed', period: 1 } as const;

    // The class's heading names its homeroom teacher; a fixed lesson reads like any other.
    expect(text(classes, blockRow(classes, '1-1'), 1)).toBe('1-1\u3000担任 上野');
    expect(blockCell(classes, '1-1', mon1)).toBe('数I\n=1+1\n@SUM(A1)');
    // The joint class stands in both classes' blocks; the linked lessons each in its own class.
    expect(blockCell(classes, '1-1', mon2)).toBe('体育\n上野\n体育館');
    expect(blockCell(classes, '+2組', mon2)).toBe('体育\n上野\n体育館');
    expect(blockCell(classes, '1-1', tue1)).toBe('<script>\nSmith, "J"\n二行目');
    expect(blockCell(classes, '+2組', tue1)).toBe('<script>\n=1+1');
    // The pull-out is the lesson of its own class.
    expect(blockCell(classes, '+2組', wed1)).toBe('数I\n上野');
    expect(blockCell(classes, '1-1', wed1)).toBe('');

    expect(blockCell(teachers, '上野', mon2)).toBe('体育\n+2組 / 1-1');
    expect(blockCell(teachers, '=1+1', tue1)).toBe('<script>\n+2組');
    expect(text(rooms, blockRow(rooms, '体育館'), 1)).toBe('体育館\u3000特別教室・週 1 コマ／全 8 コマ');
    expect(blockCell(rooms, '@SUM(A1)', mon1)).toBe('数I\n1-1\n=1+1');

    expect(overviewCell(teacherOverview, '上野', mon2)).toBe('体育\n+2組 1-1');
    expect(overviewCell(classOverview, '+2組', tue1)).toBe('<script>');
    expect(teacherOverview.getRow(1).values).toEqual([
      undefined,
      '氏名',
      ...['月1', '月2', '月3', '火1', '火2', '火3', '水1', '水2'],
      '持時間',
    ]);
    expect(
      [2, 3, 4].map((row) => [text(teacherOverview, row, 1), teacherOverview.getCell(row, 10).value]),
    ).toEqual([
      ['=1+1', 3],
      ['Smith, "J"\n二行目', 1],
      ['上野', 2],
    ]);
  });

  it('marks the periods outside a day as the views do, and leaves free ones empty', async () => {
    const { workbook } = await readBack(school());
    const classes = workbook.getWorksheet('クラス別')!;
    const row = blockRow(classes, '1-1');
    const fill = (r: number, c: number) =>
      (classes.getCell(r, c).fill as ExcelJS.FillPattern | undefined)?.fgColor;
    expect(fill(row + 4, 4)).toEqual({ argb: 'FFD9D9D9' }); // 水 3限
    expect(fill(row + 2, 7)).toEqual({ argb: 'FFD9D9D9' }); // 土 1限
    expect(fill(row + 4, 3)).toBeUndefined(); // 火 3限: free
    expect(text(classes, row + 4, 3)).toBe('');
  });

  it('writes values only: no formula, every text kept as text, a hostile name as it stands', async () => {
    const { workbook, files } = await readBack(school());
    for (const sheet of workbook.worksheets)
      eachCell(sheet, (cell) => {
        expect(cell.formula).toBeUndefined();
        expect(cell.type).not.toBe(ExcelJS.ValueType.Formula);
        // A merged range reads its first cell's value in every cell; that cell carries the format.
        if (typeof cell.value === 'string' && cell.master === cell) expect(cell.numFmt).toBe('@');
      });
    const teachers = workbook.getWorksheet('教員別')!;
    const hostile = teachers.getCell(blockRow(teachers, '=1+1'), 1);
    expect([hostile.value, hostile.type]).toEqual(['=1+1', ExcelJS.ValueType.String]);
    for (const [name, xml] of Object.entries(files))
      if (name.startsWith('xl/worksheets/')) expect(strFromU8(xml)).not.toMatch(/<f[ >]/);
    // The header's "&" is a literal one, not a code.
    expect(teachers.headerFooter.oddHeader).toBe('&LA&&B高校\u30002026年度&R教員別');
  });

  it.each([
    ['A4', 9],
    ['B4', 12],
    ['A3', 8],
  ] as const)('sets up every sheet for %s paper (code %i)', async (paper, code) => {
    const { workbook, files } = await readBack(school(), paper);
    for (const sheet of workbook.worksheets) {
      const overview = sheet.name.startsWith('全体');
      expect(sheet.pageSetup).toMatchObject({
        paperSize: code,
        orientation: overview ? 'landscape' : 'portrait',
        fitToPage: true,
        fitToWidth: 1,
        fitToHeight: 0,
      });
      expect(sheet.pageSetup.printTitlesRow).toBe(overview ? '1:1' : undefined);
    }
    // Each block starts a page: a break after every block but the last.
    const breaks = (id: number) =>
      [...strFromU8(files[`xl/worksheets/sheet${id}.xml`]!).matchAll(/<brk id="(\d+)"/g)].map((m) =>
        Number(m[1]),
      );
    const blockRows = 2 + 3; // heading, days, three periods
    expect(breaks(1)).toEqual([blockRows]);
    expect(breaks(2)).toEqual([blockRows, 2 * blockRows]);
  });

  it("puts every lesson of the sample school in its cell on every sheet, and counts each teacher's week", async () => {
    const store = sampleProject();
    store.timetable = generateTimetable(store, 1).timetable as TimetableCell[];
    const { workbook } = await readBack(store, 'B4');
    const sheet = (name: string) => workbook.getWorksheet(name)!;
    const byId = <T extends { id: string }>(list: T[]) => new Map(list.map((item) => [item.id, item]));
    const assignments = byId(store.assignments);
    const [classes, teachers, rooms, subjects] = [
      byId(store.classes),
      byId(store.teachers),
      byId(store.rooms),
      byId(store.subjects),
    ];
    const taught = new Map<string, Set<string>>();
    expect(store.timetable.length).toBeGreaterThan(500);
    for (const placed of store.timetable) {
      const a = assignments.get(placed.assignmentId)!;
      const short = subjects.get(a.subjectId)!.shortName;
      const first = (cell: string) => cell.split('\n')[0]!;
      const slotName = `${placed.slot.day}-${placed.slot.period}`;
      for (const classId of a.classIds) {
        const label = classes.get(classId)!.label;
        expect(first(blockCell(sheet('クラス別'), label, placed.slot))).toMatch(new RegExp(`${short}|ほか`));
        expect(overviewCell(sheet('全体（クラス）'), label, placed.slot)).toMatch(
          new RegExp(`${short}|ほか`),
        );
      }
      for (const teacherId of a.teacherIds) {
        const name = teachers.get(teacherId)!.name;
        const labels = a.classIds.map((id) => classes.get(id)!.label);
        for (const label of labels) {
          expect(blockCell(sheet('教員別'), name, placed.slot).split('\n')[1]).toContain(label);
          expect(overviewCell(sheet('全体（教員）'), name, placed.slot).split('\n')[1]).toContain(label);
        }
        taught.set(name, (taught.get(name) ?? new Set()).add(slotName));
      }
      for (const roomId of a.roomIds ?? (a.roomId ? [a.roomId] : [])) {
        const room = rooms.get(roomId)!.name;
        expect(first(blockCell(sheet('教室別'), room, placed.slot))).toMatch(new RegExp(`${short}|ほか`));
      }
    }
    const overview = sheet('全体（教員）');
    const countColumn = overview.getRow(1).cellCount;
    for (let row = 2; row <= overview.rowCount; row += 1)
      expect(overview.getCell(row, countColumn).value).toBe(taught.get(text(overview, row, 1))?.size ?? 0);
    expect(overview.rowCount - 1).toBe(store.teachers.length);
  }, 60_000);
});

describe('the workbook file', () => {
  it('is named after the school as the exchange file is, and saved as a workbook', async () => {
    const store = school();
    const saved: [string, string][] = [];
    const name = await exportTimetableWorkbook(
      {
        project: { ...store, settings: { ...store.settings, schoolName: 'a/b:c. ' } },
        timetable: store.timetable,
        paper: 'B4',
        now: NOW,
      },
      async (fileName, _bytes, type) => {
        saved.push([fileName, type]);
        return true;
      },
      async () => new Uint8Array([1]),
    );
    expect(name).toBe('a_b_c-時間割-20260511.xlsx');
    expect(saved).toEqual([[name, 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet']]);
    expect(
      await exportTimetableWorkbook(
        { project: store, timetable: [], paper: 'A4', now: NOW },
        async () => false,
        async () => new Uint8Array(),
      ),
    ).toBeNull();
  });

  it('has a block sheet that says so when there is nothing to show', () => {
    const store = school();
    const layouts = timetableWorkbook({ ...store, rooms: [] }, store.timetable, 'A4', NOW);
    expect(layouts[2]!.rows).toEqual([
      [{ value: '教室がありません。', kind: 'title' }, ...Array(7).fill(null)],
    ]);
  });
});

describe('the overview CSV', () => {
  it.each([
    ['全体（教員）', teacherOverviewTable],
    ['全体（クラス）', classOverviewTable],
  ] as const)(
    'reads back as the values of the sheet %s, with a guard before formula-like texts',
    async (name, table) => {
      const store = school();
      const csv = overviewCsv(table(store, store.timetable));
      expect(csv.startsWith('\uFEFF')).toBe(true);
      expect(csv.endsWith('\r\n')).toBe(true);
      const records: string[][] = parse(csv.slice(1), { record_delimiter: '\r\n' });
      const sheet = (await readBack(store)).workbook.getWorksheet(name)!;
      const values: string[][] = [];
      sheet.eachRow({ includeEmpty: true }, (row) => {
        const cells: string[] = [];
        for (let column = 1; column <= sheet.columnCount; column += 1)
          cells.push(text(sheet, row.number, column));
        values.push(cells);
      });
      // The same values, except that a text a spreadsheet would run as a formula starts with an apostrophe.
      expect(records).toEqual(
        values.map((row) => row.map((value) => (/^[=+\-@]/.test(value) ? `'${value}` : value))),
      );
      expect(records.flat()).toEqual(
        expect.arrayContaining(name === '全体（教員）' ? ["'=1+1", 'Smith, "J"\n二行目'] : ["'+2組"]),
      );
    },
  );

  it('quotes a field only where RFC 4180 asks, doubling its quotes', () => {
    const csv = overviewCsv({ head: ['a', 'b,c', 'd"e', 'f\ng'], rows: [[1, '@x', '']] });
    expect(csv).toBe('\uFEFFa,"b,c","d""e","f\ng"\r\n1,\'@x,\r\n');
  });

  it('is saved as text/csv under the school name, what it holds and the date', async () => {
    const store = school();
    const saved: [string, string, string][] = [];
    const name = await exportOverviewCsv(
      'class',
      store,
      store.timetable,
      NOW,
      async (fileName, contents, type) => {
        saved.push([fileName, contents.slice(0, 4), type]);
        return true;
      },
    );
    expect(name).toBe('A&B高校-クラス一覧-20260511.csv');
    expect(saved).toEqual([[name, '\uFEFFクラス', 'text/csv']]);
  });
});
