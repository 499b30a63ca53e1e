// Writing a course-program document as an .xlsx workbook that prints like the
// paper table: thin borders, wrapped headings, A4 landscape fitted to one
// page wide, and the title and heading rows repeated on every printed page.

import writeExcelFile, {
  type Cell,
  type CellObject,
  type Feature,
  type SheetData,
} from 'write-excel-file/universal';
import { safeFileBaseName } from '../exchange/writeExchangeFile';
import type { CurriculumDocument } from './types';
import { workbookLayout, type CellKind, type LayoutCell, type WorkbookLayout } from './workbookLayout';

export const WORKBOOK_MEDIA_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/** Saves a file through the desktop host, or as a download; true when written. */
export type SaveBytes = (fileName: string, contents: Uint8Array, mimeType: string) => Promise<boolean>;

/** The document name made safe for a file, with ".xlsx". */
export function workbookFileName(doc: Pick<CurriculumDocument, 'name'>): string {
  return `${safeFileBaseName(doc.name, '教育課程表')}.xlsx`;
}

const BORDER = { borderStyle: 'thin', borderColor: '#000000' } as const;
const LINE_HEIGHT = 15;

const STYLES: Record<CellKind, Omit<CellObject, 'value' | 'type'>> = {
  title: { fontWeight: 'bold', fontSize: 14, alignVertical: 'center', height: 24 },
  head: {
    ...BORDER,
    fontWeight: 'bold',
    align: 'center',
    alignVertical: 'center',
    wrap: true,
    backgroundColor: '#F2F2F2',
  },
  category: { ...BORDER, align: 'center', alignVertical: 'center', wrap: true },
  text: { ...BORDER, alignVertical: 'center', wrap: true },
  number: { ...BORDER, align: 'center', alignVertical: 'center' },
  totalLabel: { ...BORDER, fontWeight: 'bold', align: 'center', alignVertical: 'center' },
  total: { ...BORDER, fontWeight: 'bold', align: 'center', alignVertical: 'center' },
};

/** A number format that shows the elective mark before the number while the cell stays a number. */
function markFormat(mark: string): string {
  return `"${mark.replace(/["\\]/g, '')}"General`;
}

function sheetCell(cell: LayoutCell | null, span: { rows: number; columns: number } | undefined): Cell {
  if (!cell) return null;
  const object: CellObject = { ...STYLES[cell.kind] };
  if (typeof cell.value === 'number') {
    object.type = Number;
    object.value = cell.value;
    if (cell.mark) object.format = markFormat(cell.mark);
  } else if (cell.value !== null && cell.value !== '') {
    object.type = String;
    object.value = cell.value;
  }
  if (span && span.rows > 1) object.rowSpan = span.rows;
  if (span && span.columns > 1) object.columnSpan = span.columns;
  return object;
}

/** The library's rows: cells with their styles and spans; heading rows tall enough for their lines. */
export function sheetData(layout: WorkbookLayout): SheetData {
  const spans = new Map(layout.merges.map((merge) => [`${merge.row}:${merge.column}`, merge]));
  return layout.rows.map((row, rowIndex) => {
    const cells = row.map((cell, column) => sheetCell(cell, spans.get(`${rowIndex}:${column}`)));
    const lines = Math.max(
      1,
      ...row.map((cell) =>
        cell?.kind === 'head' && typeof cell.value === 'string' ? cell.value.split('\n').length : 1,
      ),
    );
    const first = cells[0];
    if (lines > 1 && first && typeof first === 'object')
      (first as CellObject).height = lines * LINE_HEIGHT + 6;
    return cells;
  });
}

function escapeXml(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

/**
 * Page setup the library does not write itself: fit to one page wide (as many
 * pages tall as needed) and the heading rows printed on every page.
 */
export function printSetupFeature(sheetName: string, headingRows: number): Feature<Blob> {
  const titles = `'${escapeXml(sheetName.replace(/'/g, "''"))}'!$1:$${headingRows}`;
  return {
    files: {
      transform: {
        'xl/worksheets/sheet{id}.xml': {
          transform: (xml) =>
            xml
              .replace(/<worksheet([^>]*)>/, '<worksheet$1><sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>')
              .replace(/<pageSetup /, '<pageSetup fitToWidth="1" fitToHeight="0" '),
        },
        'xl/workbook.xml': {
          transform: (xml) => {
            const names = `<definedNames><definedName name="_xlnm.Print_Titles" localSheetId="0">${titles}</definedName></definedNames>`;
            if (xml.includes('<definedNames/>')) return xml.replace('<definedNames/>', names);
            return xml.replace('</sheets>', `</sheets>${names}`);
          },
        },
      },
    },
  };
}

/** The workbook's bytes. */
export async function buildWorkbook(doc: CurriculumDocument): Promise<Uint8Array> {
  const layout = workbookLayout(doc);
  const blob = await writeExcelFile(
    sheetData(layout),
    {
      sheet: layout.sheetName,
      columns: layout.widths.map((width) => ({ width })),
      orientation: 'landscape',
    },
    {
      fontFamily: '游ゴシック',
      fontSize: 10,
      features: [printSetupFeature(layout.sheetName, layout.headingRows)],
    },
  ).toBlob();
  return new Uint8Array(await blob.arrayBuffer());
}

/** Builds the workbook and saves it; answers the file name when saved, else null. */
export async function exportWorkbook(doc: CurriculumDocument, saveFile: SaveBytes): Promise<string | null> {
  const fileName = workbookFileName(doc);
  const saved = await saveFile(fileName, await buildWorkbook(doc), WORKBOOK_MEDIA_TYPE);
  return saved ? fileName : null;
}
