import { strFromU8, unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { buildWorkbook, exportWorkbook, WORKBOOK_MEDIA_TYPE, workbookFileName } from './exportWorkbook';
import general from './fixtures/general.json';
import { parseCurriculumJson } from './parseCurriculumJson';
import type { CurriculumDocument } from './types';
import { workbookLayout, type LayoutCell } from './workbookLayout';

function parsedDocument(value: unknown): CurriculumDocument {
  const result = parseCurriculumJson(JSON.stringify(value), '2026-04-01T00:00:00.000Z');
  if (!result.ok) throw new Error(result.errors.join('\n'));
  return result.documents[0].doc;
}

const values = (row: (LayoutCell | null)[]) => row.map((cell) => (cell ? cell.value : null));

const juniorHigh: CurriculumDocument = {
  id: 'd',
  name: '中学校 教育課程表',
  schoolType: 'juniorhigh',
  gradeCount: 2,
  gradeColumns: [
    { id: 'b', grade: 2, department: '', course: '' },
    { id: 'a', grade: 1, department: '', course: '' },
  ],
  rows: [],
  specialRows: [],
  jhRows: [
    { id: 'r1', category: '国語', subject: '', gradeHours: { a: 140, b: 140 } },
    { id: 'r2', category: '理科', subject: '第1分野', gradeHours: { a: 50, b: 70 } },
    { id: 'r3', category: '理科', subject: '第2分野', gradeHours: { a: 55, b: 70 } },
  ],
  createdAt: '',
  updatedAt: '',
};

describe('the high-school sheet', () => {
  const layout = workbookLayout(parsedDocument(general));
  const last = layout.rows.length - 1;

  it('has the title over every column, the heading row, and the widths of the table', () => {
    expect(layout.sheetName).toBe('教育課程表');
    expect(layout.merges[0]).toEqual({ row: 0, column: 0, rows: 1, columns: 11 });
    expect(values(layout.rows[1])).toEqual([
      '教科',
      '科目',
      '第1学年\n普通科',
      '第2学年\n普通科\n文系',
      '第2学年\n普通科\n理系',
      '第3学年\n普通科\n文系',
      '第3学年\n普通科\n理系',
      '小計',
      '学習指導要領\n上の単位数',
      '履修\n方法',
      '教育内容',
    ]);
    expect(layout.widths).toEqual([12, 22, 10, 10, 10, 10, 10, 8, 12, 10, 32]);
    expect(layout.headingRows).toBe(2);
  });

  it('merges each category down over its rows and writes every value', () => {
    expect(layout.merges).toContainEqual({ row: 2, column: 0, rows: 5, columns: 1 }); // 国語: 5 subjects
    expect(values(layout.rows[2])).toEqual(['国語', '現代の国語', 2, 0, 0, 0, 0, 2, 2, '必修', '']);
    expect(layout.rows[3][0]).toBeNull();
    const world = layout.rows.find((row) => row[1]?.value === '世界史探究')!;
    expect(world.map((cell) => cell?.mark)).toEqual([
      undefined,
      undefined,
      undefined,
      'イ',
      undefined,
      'イ',
      ...Array(5).fill(undefined),
    ]);
  });

  it('merges the labels of the special and total rows over two cells and counts each elective group once', () => {
    expect(values(layout.rows[last - 1])).toEqual([
      '特別活動（ホームルーム活動）',
      null,
      1,
      1,
      1,
      1,
      1,
      5,
      '',
      '',
      '',
    ]);
    expect(values(layout.rows[last])).toEqual(['合　計', null, 28, 28, 28, 28, 28, 140, '', '', '']);
    // a group whose members differ writes its total as a range
    const doc = parsedDocument(general);
    const column = doc.gradeColumns.find((c) => c.grade === 2 && c.course === '文系')!.id;
    const rows = doc.rows.map((row) =>
      row.subject === '世界史探究' ? { ...row, gradeUnits: { ...row.gradeUnits, [column]: 4 } } : row,
    );
    const uneven = workbookLayout({ ...doc, rows }).rows;
    expect(values(uneven[uneven.length - 1]).slice(2, 8)).toEqual([28, '28〜29', 28, 28, 28, '140〜141']);
    expect(layout.merges.slice(-3).map((merge) => [merge.row, merge.columns])).toEqual([
      [last - 2, 2],
      [last - 1, 2],
      [last, 2],
    ]);
  });
});

describe('the junior-high sheet', () => {
  it('puts the columns in grade order, with their hours heading, row totals and the total row', () => {
    const layout = workbookLayout(juniorHigh);
    expect(values(layout.rows[1])).toEqual([
      '教科',
      '科目',
      '第1学年\n授業時数',
      '第2学年\n授業時数',
      '合計',
    ]);
    expect(values(layout.rows[3])).toEqual(['理科', '第1分野', 50, 70, 120]);
    expect(layout.merges).toContainEqual({ row: 3, column: 0, rows: 2, columns: 1 });
    expect(values(layout.rows[5])).toEqual(['合　計', null, 245, 280, 525]);
    expect(layout.widths).toEqual([14, 16, 12, 12, 8]);
  });
});

describe('the workbook file', () => {
  it('holds one sheet with the values, merges, widths and the print setup', async () => {
    const files = unzipSync(await buildWorkbook(parsedDocument(general)));
    const workbook = strFromU8(files['xl/workbook.xml']);
    const sheet = strFromU8(files['xl/worksheets/sheet1.xml']);
    const strings = strFromU8(files['xl/sharedStrings.xml']);
    expect(workbook.match(/<sheet /g)).toHaveLength(1);
    expect(workbook).toContain('name="教育課程表"');
    expect(workbook).toContain(
      '<definedNames><definedName name="_xlnm.Print_Titles" localSheetId="0">\'教育課程表\'!$1:$2</definedName></definedNames>',
    );
    expect(workbook.match(/<definedNames/g)).toHaveLength(1);
    expect(sheet).toContain('<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>');
    expect(sheet).toMatch(
      /<pageSetup paperSize="9" orientation="landscape" fitToWidth="1" fitToHeight="0"\/>/,
    );
    expect(sheet).toContain('<mergeCell ref="A1:K1"/>');
    expect(sheet).toContain('<mergeCell ref="A3:A7"/>');
    expect(sheet).toContain('<col min="2" max="2" width="22" customWidth="1"/>');
    expect(sheet).toContain('<col min="11" max="11" width="32" customWidth="1"/>');
    expect(sheet).not.toContain('<f>');
    expect(sheet).toMatch(/<c r="H\d+" s="\d+"><v>140<\/v><\/c><c r="I\d+"/); // the grand total as a value
    expect(strings).toContain('2025年度入学生 普通科 教育課程表');
    expect(strings).toContain('第2学年\n普通科\n文系');
    expect(strFromU8(files['xl/styles.xml'])).toContain('formatCode="&quot;ア&quot;General"');
  });

  it('is saved under the document name made safe for a file', async () => {
    const saved: [string, number, string][] = [];
    const doc = { ...juniorHigh, name: '2026/中学校:"表" ..' };
    const name = await exportWorkbook(doc, async (fileName, bytes, type) => {
      saved.push([fileName, bytes[0], type]);
      return true;
    });
    expect(name).toBe('2026_中学校__表_.xlsx');
    expect(saved).toEqual([['2026_中学校__表_.xlsx', 0x50, WORKBOOK_MEDIA_TYPE]]);
    expect(await exportWorkbook(doc, async () => false)).toBeNull();
    expect(workbookFileName({ name: ' . ' })).toBe('教育課程表.xlsx');
  });
});
