// Calendar dates as ISO text (2025-04-07), computed in UTC so that the
// machine's time zone never moves a day.

import { DAY_KEYS, DAY_LABELS } from '../store/days';
import type { DayKey } from '../store/types';
import type { IsoDate } from './types';

const ISO = /^(\d{4})-(\d{2})-(\d{2})$/;
const DAY_MS = 86_400_000;

/** A real calendar date written as YYYY-MM-DD. */
export function isIsoDate(value: unknown): value is IsoDate {
  if (typeof value !== 'string') return false;
  const match = ISO.exec(value);
  if (!match) return false;
  const [, y, m, d] = match.map(Number) as [number, number, number, number];
  const date = new Date(Date.UTC(y, m - 1, d));
  return date.getUTCFullYear() === y && date.getUTCMonth() === m - 1 && date.getUTCDate() === d;
}

function toTime(date: IsoDate): number {
  return Date.parse(`${date}T00:00:00Z`);
}

function fromTime(time: number): IsoDate {
  return new Date(time).toISOString().slice(0, 10);
}

export function addDays(date: IsoDate, days: number): IsoDate {
  return fromTime(toTime(date) + days * DAY_MS);
}

/** Whole days from `a` to `b`. */
export function daysBetween(a: IsoDate, b: IsoDate): number {
  return Math.round((toTime(b) - toTime(a)) / DAY_MS);
}

/** The weekday of a date as the project's day key. */
export function dayKeyOf(date: IsoDate): DayKey {
  return DAY_KEYS[(new Date(toTime(date)).getUTCDay() + 6) % 7]!;
}

/** The Monday of the date's week. */
export function weekStart(date: IsoDate): IsoDate {
  return addDays(date, -DAY_KEYS.indexOf(dayKeyOf(date)));
}

/** Every date from `from` to `to`, both included; none when `to` comes first. */
export function datesFrom(from: IsoDate, to: IsoDate): IsoDate[] {
  const dates: IsoDate[] = [];
  for (let d = from; d <= to; d = addDays(d, 1)) dates.push(d);
  return dates;
}

/** The local date of a moment as ISO text (today, for the pages). */
export function localIsoDate(now: Date): IsoDate {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${String(now.getFullYear()).padStart(4, '0')}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

/** 4/7（月）. */
export function shortDateLabel(date: IsoDate): string {
  const [, m, d] = date.split('-').map(Number);
  return `${m}/${d}（${DAY_LABELS[dayKeyOf(date)]}）`;
}

/** 2025年4月7日（月）. */
export function longDateLabel(date: IsoDate): string {
  const [y, m, d] = date.split('-').map(Number);
  return `${y}年${m}月${d}日（${DAY_LABELS[dayKeyOf(date)]}）`;
}

/**
 * A date typed by hand: 2025-04-07, 2025/4/7 or 2025.4.7, full-width digits
 * allowed; null when it is no real date.
 */
export function readDateText(text: string): IsoDate | null {
  const plain = text.normalize('NFKC').trim();
  const match = /^(\d{4})[-/.年](\d{1,2})[-/.月](\d{1,2})日?$/.exec(plain);
  if (!match) return null;
  const iso = `${match[1]}-${match[2]!.padStart(2, '0')}-${match[3]!.padStart(2, '0')}`;
  return isIsoDate(iso) ? iso : null;
}
