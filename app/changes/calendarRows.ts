// Closed days and events pasted as rows from a spreadsheet: date, name,
// periods. Rows that cannot be read are told by their line number.

import { readDateText } from './dates';
import type { ClosedDay, IsoDate } from './types';

/**
 * Periods typed by hand: empty, 全日 or 終日 for the whole day (none listed);
 * 3,4 or 3・4 or 3-5 or 3〜5, with or without 限. Null when unreadable.
 */
export function readPeriodsText(text: string): number[] | null {
  const plain = text.normalize('NFKC').replace(/限/g, '').trim();
  if (plain === '' || plain === '全日' || plain === '終日') return [];
  const periods = new Set<number>();
  for (const part of plain.split(/[,、・\s]+/).filter(Boolean)) {
    const range = /^(\d{1,2})(?:\s*[-~〜～]\s*(\d{1,2}))?$/.exec(part);
    if (!range) return null;
    const from = Number(range[1]);
    const to = range[2] === undefined ? from : Number(range[2]);
    if (from < 1 || to < from) return null;
    for (let p = from; p <= to; p++) periods.add(p);
  }
  return [...periods].sort((a, b) => a - b);
}

export interface PastedCalendarRow {
  date: IsoDate;
  name: string;
  periods: number[];
}

/** The pasted rows read as dated entries; a first row of headings is skipped. */
export function readCalendarRows(rows: string[][]): { entries: PastedCalendarRow[]; errors: string[] } {
  const entries: PastedCalendarRow[] = [];
  const errors: string[] = [];
  rows.forEach((cells, i) => {
    const [dateText = '', name = '', periodsText = ''] = cells.map((c) => c.trim());
    const date = readDateText(dateText);
    if (date === null) {
      if (i === 0 && /日付|date/i.test(dateText)) return;
      errors.push(`${i + 1} 行目: 日付「${dateText}」が読めません（2025/4/7 のように書きます）。`);
      return;
    }
    const periods = readPeriodsText(periodsText);
    if (periods === null) {
      errors.push(
        `${i + 1} 行目: 時限「${periodsText}」が読めません（空欄で全日、3,4 や 3-5 のように書きます）。`,
      );
      return;
    }
    entries.push({ date, name, periods });
  });
  return { entries, errors };
}

/** The dates outside the year, as the message that refuses them; null when all fit. */
export function outsideYear(dates: IsoDate[], yearStart: IsoDate, yearEnd: IsoDate): string | null {
  if (!yearStart || !yearEnd) return null;
  const outside = dates.filter((d) => d < yearStart || d > yearEnd);
  return outside.length > 0
    ? `年度（${yearStart} 〜 ${yearEnd}）の外の日付があります: ${outside.join('、')}`
    : null;
}

/** Entries added to a list of dated days: one per date, the newer name wins. */
export function mergeDays(list: readonly ClosedDay[], added: readonly ClosedDay[]): ClosedDay[] {
  const byDate = new Map(list.map((d) => [d.date, d]));
  for (const day of added) byDate.set(day.date, day);
  return [...byDate.values()].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}
