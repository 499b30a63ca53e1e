// The school calendar: which dates are class days, why the others are not,
// which periods events take, and class days counted per weekday and term.

import { DAY_KEYS, periodCount } from '../store/days';
import type { DayKey, PeriodsPerDay } from '../store/types';
import { addDays, datesFrom, dayKeyOf } from './dates';
import type { HolidayMap } from './holidays';
import type { Calendar, IsoDate, SchoolEvent, Term } from './types';

export interface DayStatus {
  classDay: boolean;
  /** Why the date is no class day ('' for a class day). */
  why: string;
  /** The national holiday of the date, also when the school opens on it. */
  holiday: string | null;
}

export function yearIsSet(calendar: Calendar): boolean {
  return calendar.yearStart !== '' && calendar.yearEnd !== '';
}

export function inYear(calendar: Calendar, date: IsoDate): boolean {
  return !yearIsSet(calendar) || (calendar.yearStart <= date && date <= calendar.yearEnd);
}

export function termOf(calendar: Calendar, date: IsoDate): Term | null {
  return calendar.terms.find((t) => t.start <= date && date <= t.end) ?? null;
}

export function dayStatus(
  calendar: Calendar,
  holidays: HolidayMap,
  periodsPerDay: PeriodsPerDay,
  date: IsoDate,
): DayStatus {
  const holiday = holidays.get(date) ?? null;
  const no = (why: string): DayStatus => ({ classDay: false, why, holiday });
  if (!inYear(calendar, date)) return no('年度の外');
  if (calendar.terms.length > 0 && !termOf(calendar, date)) return no('学期の外（長期休業など）');
  if (periodCount(periodsPerDay, dayKeyOf(date)) === 0) return no('授業のない曜日');
  const closed = calendar.closedDays.find((d) => d.date === date);
  if (closed) return no(closed.name ? `休校日（${closed.name}）` : '休校日');
  if (holiday !== null && !calendar.openDays.some((d) => d.date === date)) return no(`祝日（${holiday}）`);
  return { classDay: true, why: '', holiday };
}

export function eventsOn(calendar: Calendar, date: IsoDate): SchoolEvent[] {
  return calendar.events.filter((e) => e.date === date);
}

/** The periods of the date that events take from lessons. */
export function takenPeriods(calendar: Calendar, date: IsoDate, periodsOfDay: number): Set<number> {
  const taken = new Set<number>();
  for (const event of eventsOn(calendar, date)) {
    const periods =
      event.periods.length > 0 ? event.periods : Array.from({ length: periodsOfDay }, (_, i) => i + 1);
    for (const p of periods) if (p <= periodsOfDay) taken.add(p);
  }
  return taken;
}

/** The next (step 1) or previous (step −1) class day after `date`, within a year's reach; null when none. */
export function nearestClassDay(
  calendar: Calendar,
  holidays: HolidayMap,
  periodsPerDay: PeriodsPerDay,
  date: IsoDate,
  step: 1 | -1,
): IsoDate | null {
  let d = date;
  for (let i = 0; i < 400; i++) {
    d = addDays(d, step);
    if (dayStatus(calendar, holidays, periodsPerDay, d).classDay) return d;
  }
  return null;
}

export interface ClassDayCount {
  name: string;
  start: IsoDate;
  end: IsoDate;
  perDay: Record<DayKey, number>;
  total: number;
}

/** Per term (or the whole year when there is no term) the class days of each weekday. */
export function classDayCounts(
  calendar: Calendar,
  holidays: HolidayMap,
  periodsPerDay: PeriodsPerDay,
): ClassDayCount[] {
  const ranges: Term[] =
    calendar.terms.length > 0
      ? calendar.terms
      : yearIsSet(calendar)
        ? [{ name: '年間', start: calendar.yearStart, end: calendar.yearEnd }]
        : [];
  return ranges.map((term) => {
    const perDay = Object.fromEntries(DAY_KEYS.map((d) => [d, 0])) as Record<DayKey, number>;
    let total = 0;
    for (const date of datesFrom(term.start, term.end)) {
      if (!dayStatus(calendar, holidays, periodsPerDay, date).classDay) continue;
      perDay[dayKeyOf(date)] += 1;
      total += 1;
    }
    return { name: term.name, start: term.start, end: term.end, perDay, total };
  });
}

/** The weeks of a month, Monday first; dates outside the month are null. */
export function monthWeeks(year: number, month: number): (IsoDate | null)[][] {
  const first = `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-01`;
  const weeks: (IsoDate | null)[][] = [];
  let week: (IsoDate | null)[] = Array(DAY_KEYS.indexOf(dayKeyOf(first))).fill(null);
  for (let d = first; d.slice(0, 7) === first.slice(0, 7); d = addDays(d, 1)) {
    week.push(d);
    if (week.length === 7) {
      weeks.push(week);
      week = [];
    }
  }
  if (week.length > 0) weeks.push([...week, ...Array(7 - week.length).fill(null)]);
  return weeks;
}
