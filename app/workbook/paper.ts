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
