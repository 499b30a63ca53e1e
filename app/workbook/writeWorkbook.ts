// Writing sheet layouts as one .xlsx workbook with write-excel-file: thin
// borders, wrapped text, and per sheet the paper, the orientation, fit to one
// page wide, the heading rows repeated on every page, page breaks and the
// page header. Text cells carry the text number format, so a value that
// begins like a formula (=, +, -, @) stays text even when it is typed again.

import writeExcelFile, {
  type Cell,
  type CellObject,
  type Feature,
  type SheetData,
} from 'write-excel-file/universal';
import { PAPERS, SHEET_MARGINS } from './paper';
import type { CellKind, LayoutCell, SheetLayout } from './sheetLayout';

export const WORKBOOK_MEDIA_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/** Saves a file through the desktop host, or as a download; true when written. */
export type SaveBytes = (fileName: string, contents: Uint8Array, mimeType: string) => Promise<boolean>;

const BORDER = { borderStyle: 'thin', borderColor: '#000000' } as const;
const LINE_HEIGHT = 15;
/** The text number format: what is typed into the cell stays text. */
const TEXT_FORMAT = '@';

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
  slot: { ...BORDER, align: 'center', alignVertical: 'center', wrap: true },
  outside: { ...BORDER, backgroundColor: '#D9D9D9' },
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
    object.format = TEXT_FORMAT;
  }
  if (cell.fontSize) object.fontSize = cell.fontSize;
  if (span && span.rows > 1) object.rowSpan = span.rows;
  if (span && span.columns > 1) object.columnSpan = span.columns;
  return object;
}

/** The library's rows: cells with their styles and spans; rows as tall as given, or as their heading lines. */
export function sheetData(layout: SheetLayout): SheetData {
  const spans = new Map(layout.merges.map((merge) => [`${merge.row}:${merge.column}`, merge]));
  return layout.rows.map((row, rowIndex) => {
    const cells = row.map((cell, column) => sheetCell(cell, spans.get(`${rowIndex}:${column}`)));
    const lines = Math.max(
      1,
      ...row.map((cell) =>
        cell?.kind === 'head' && typeof cell.value === 'string' ? cell.value.split('\n').length : 1,
      ),
    );
    const height = layout.heights?.[rowIndex] ?? (lines > 1 ? lines * LINE_HEIGHT + 6 : undefined);
    // The library takes a row's height from a cell of the row.
    const holder = cells.find((cell) => cell !== null && typeof cell === 'object');
    if (height !== undefined && holder) (holder as CellObject).height = height;
    return cells;
  });
}

function escapeXml(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

/**
 * Header text as the header's codes read it: "&" starts a code, so a literal
 * one is written twice; control characters, which the file cannot hold, go.
 */
function headerText(text: string): string {
  // eslint-disable-next-line no-control-regex
  return text.replace(/[\u0000-\u001f\u007f]/g, '').replace(/&/g, '&&');
}

/** The page elements that close a sheet, in the order the file format fixes. */
function pageXml(layout: SheetLayout): string {
  const { paper, orientation, headerLeft, headerRight } = layout.page;
  const margins = `<pageMargins ${Object.entries(SHEET_MARGINS)
    .map(([name, value]) => `${name}="${value}"`)
    .join(' ')}/>`;
  const setup = `<pageSetup paperSize="${PAPERS[paper].sheetCode}" orientation="${orientation}" fitToWidth="1" fitToHeight="0"/>`;
  const header = escapeXml(
    (headerLeft ? `&L${headerText(headerLeft)}` : '') + (headerRight ? `&R${headerText(headerRight)}` : ''),
  );
  const headerFooter = `<headerFooter>${header ? `<oddHeader>${header}</oddHeader>` : ''}<oddFooter>&amp;C&amp;P / &amp;N</oddFooter></headerFooter>`;
  const breaks = layout.pageBreaksAfter ?? [];
  const rowBreaks =
    breaks.length > 0
      ? `<rowBreaks count="${breaks.length}" manualBreakCount="${breaks.length}">${breaks
          .map((row) => `<brk id="${row + 1}" max="16383" man="1"/>`)
          .join('')}</rowBreaks>`
      : '';
  return margins + setup + headerFooter + rowBreaks;
}

/**
 * Page setup the library does not write itself: per sheet the paper and
 * orientation, fit to one page wide (as many pages tall as needed), margins,
 * header and footer, page breaks, and the heading rows printed on every page.
 */
export function pageSetupFeature(sheets: readonly SheetLayout[]): Feature<Blob> {
  const titles = sheets.flatMap((layout, index) =>
    layout.headingRows > 0
      ? [
          `<definedName name="_xlnm.Print_Titles" localSheetId="${index}">'${escapeXml(
            layout.sheetName.replace(/'/g, "''"),
          )}'!$1:$${layout.headingRows}</definedName>`,
        ]
      : [],
  );
  return {
    files: {
      transform: {
        'xl/worksheets/sheet{id}.xml': {
          transform: (xml) =>
            xml.replace(/<worksheet([^>]*)>/, '<worksheet$1><sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>'),
          insert: (_options, { sheetIndex }) => pageXml(sheets[sheetIndex]!),
        },
        'xl/workbook.xml': {
          transform: (xml) => {
            if (titles.length === 0) return xml.replace('<definedNames/>', '');
            const names = `<definedNames>${titles.join('')}</definedNames>`;
            if (xml.includes('<definedNames/>')) return xml.replace('<definedNames/>', names);
            return xml.replace('</sheets>', `</sheets>${names}`);
          },
        },
      },
    },
  };
}

/** The workbook's bytes: one sheet per layout, in order. */
export async function writeWorkbook(sheets: readonly SheetLayout[]): Promise<Uint8Array> {
  const blob = await writeExcelFile(
    sheets.map((layout) => ({
      data: sheetData(layout),
      sheet: layout.sheetName,
      columns: layout.widths.map((width) => ({ width })),
    })),
    { fontFamily: '游ゴシック', fontSize: 10, features: [pageSetupFeature(sheets)] },
  ).toBlob();
  return new Uint8Array(await blob.arrayBuffer());
}
