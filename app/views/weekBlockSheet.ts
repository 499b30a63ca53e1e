// A sheet of week blocks, one per class, teacher or room: the block's heading,
// the days across and the periods down, each block sized to fill one page of
// the chosen paper (portrait) and followed by a page break.

import { columnChars, PAPERS, printableArea, type PaperSize } from '../workbook/paper';
import {
  SheetBuilder,
  text,
  type LayoutCell,
  type PageSetup,
  type SheetLayout,
} from '../workbook/sheetLayout';
import { slotKey } from '../store/days';
import type { WeekGrid } from './weekGrid';

export interface WeekBlock {
  title: string;
  /** slot key → the lines of the cell; free slots have none. */
  cells: ReadonlyMap<string, readonly string[]>;
}

/** Points of the heading line and of the day row. */
const TITLE_HEIGHT = 30;
const HEAD_HEIGHT = 22;
/** Part of the page the block takes, leaving room for rounding in the spreadsheet. */
const PAGE_SHARE = 0.96;
const PERIOD_HEAD_POINTS = 40;

/** Column widths, row heights and type sizes that make one block fill the paper's page. */
export function blockSizing(paper: PaperSize, periods: number) {
  const area = printableArea(paper, 'portrait');
  const scale = PAPERS[paper].widthMm / PAPERS.A4.widthMm;
  const dayPoints = ((area.width - PERIOD_HEAD_POINTS) * PAGE_SHARE) / 7;
  const periodHeight =
    periods > 0
      ? Math.floor(((area.height * PAGE_SHARE - TITLE_HEIGHT - HEAD_HEIGHT) / periods) * 10) / 10
      : 0;
  return {
    widths: [columnChars(PERIOD_HEAD_POINTS), ...Array<number>(7).fill(columnChars(dayPoints))],
    periodHeight,
    fontSize: Math.round(11 * scale),
    headSize: Math.round(10 * scale),
    titleSize: Math.round(14 * scale),
  };
}

export function weekBlockSheet(
  sheetName: string,
  blocks: readonly WeekBlock[],
  grid: WeekGrid,
  paper: PaperSize,
  page: Omit<PageSetup, 'paper' | 'orientation'>,
  emptyText: string,
): SheetLayout {
  const size = blockSizing(paper, grid.periods.length);
  const sheet = new SheetBuilder(1 + grid.days.length);
  const head = (value: string): LayoutCell => ({ ...text(value, 'head'), fontSize: size.headSize });
  const pageBreaksAfter: number[] = [];
  if (blocks.length === 0) sheet.add([text(emptyText, 'title')], { 0: sheet.width });
  blocks.forEach((block, index) => {
    sheet.add(
      [{ ...text(block.title, 'title'), fontSize: size.titleSize }],
      { 0: sheet.width },
      TITLE_HEIGHT,
    );
    sheet.add([head('時限'), ...grid.days.map((day) => head(day.label))], {}, HEAD_HEIGHT);
    for (const period of grid.periods) {
      const last = sheet.add(
        [
          head(`${period}限`),
          ...grid.days.map((day): LayoutCell => {
            if (period > day.periods) return text('', 'outside');
            const lines = block.cells.get(slotKey({ day: day.key, period })) ?? [];
            return {
              ...text(lines.filter((line) => line !== '').join('\n'), 'slot'),
              fontSize: size.fontSize,
            };
          }),
        ],
        {},
        size.periodHeight,
      );
      if (period === grid.periods.length && index < blocks.length - 1) pageBreaksAfter.push(last);
    }
    if (grid.periods.length === 0 && index < blocks.length - 1) pageBreaksAfter.push(sheet.rows.length - 1);
  });
  return {
    sheetName,
    rows: sheet.rows,
    merges: sheet.merges,
    widths: size.widths,
    headingRows: 0,
    heights: sheet.heights,
    pageBreaksAfter,
    page: { ...page, paper, orientation: 'portrait' },
  };
}
