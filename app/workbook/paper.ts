// The paper a sheet or a view is printed on: the three sizes schools use,
// their measures, and the code a spreadsheet file gives each.

export type PaperSize = 'A4' | 'B4' | 'A3';
export type Orientation = 'portrait' | 'landscape';

export const PAPER_SIZES: readonly PaperSize[] = ['A4', 'B4', 'A3'];

export interface Paper {
  /** Width and height in millimetres, portrait. B4 is the JIS size, not the ISO one. */
  widthMm: number;
  heightMm: number;
  /** The spreadsheet's paper size code (its B4 is the JIS size, 257 × 364 mm). */
  sheetCode: number;
}

export const PAPERS: Record<PaperSize, Paper> = {
  A4: { widthMm: 210, heightMm: 297, sheetCode: 9 },
  B4: { widthMm: 257, heightMm: 364, sheetCode: 12 },
  A3: { widthMm: 297, heightMm: 420, sheetCode: 8 },
};

/** Width and height of the paper as it lies in the orientation, in millimetres. */
export function pageMm(paper: PaperSize, orientation: Orientation): { width: number; height: number } {
  const { widthMm, heightMm } = PAPERS[paper];
  return orientation === 'portrait'
    ? { width: widthMm, height: heightMm }
    : { width: heightMm, height: widthMm };
}

export const ORIENTATION_LABELS: Record<Orientation, string> = { portrait: '縦', landscape: '横' };

/** The printed sheets' margins in inches: room for the header at the top, narrow sides. */
export const SHEET_MARGINS = { left: 0.4, right: 0.4, top: 0.75, bottom: 0.6, header: 0.3, footer: 0.3 };

const POINTS_PER_INCH = 72;
const MM_PER_INCH = 25.4;

/** What a sheet can print on within the margins, in points. */
export function printableArea(paper: PaperSize, orientation: Orientation): { width: number; height: number } {
  const page = pageMm(paper, orientation);
  const toPoints = (mm: number) => (mm / MM_PER_INCH) * POINTS_PER_INCH;
  return {
    width: toPoints(page.width) - (SHEET_MARGINS.left + SHEET_MARGINS.right) * POINTS_PER_INCH,
    height: toPoints(page.height) - (SHEET_MARGINS.top + SHEET_MARGINS.bottom) * POINTS_PER_INCH,
  };
}

/** Pixels of a character of the sheets' type (10-point), as the spreadsheets we measured set it. */
const CHARACTER_PIXELS = 8;

/** A column width in characters that is about `points` wide (plus 5 pixels of padding). */
export function columnChars(points: number): number {
  const pixels = (points * 96) / POINTS_PER_INCH;
  return Math.floor(((pixels - 5) / CHARACTER_PIXELS) * 10) / 10;
}
