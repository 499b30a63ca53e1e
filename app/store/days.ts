import type { DayKey, PeriodsPerDay, TimeSlot } from './types';

export const DAY_KEYS: readonly DayKey[] = ['mon', 'tue', 'wed', 'thu', 'fri', 'sat', 'sun'];

export const DAY_LABELS: Readonly<Record<DayKey, string>> = {
  mon: '月',
  tue: '火',
  wed: '水',
  thu: '木',
  fri: '金',
  sat: '土',
  sun: '日',
};

export function isDayKey(value: unknown): value is DayKey {
  return typeof value === 'string' && (DAY_KEYS as readonly string[]).includes(value);
}

/** The day's label; a key that is not one of the seven is shown as it is. */
export function dayLabel(day: string): string {
  return isDayKey(day) ? DAY_LABELS[day] : day;
}

/** Text key of a slot: mon-3. */
export function slotKey(slot: TimeSlot): string {
  return `${slot.day}-${slot.period}`;
}

export function sameSlot(a: TimeSlot, b: TimeSlot): boolean {
  return a.day === b.day && a.period === b.period;
}

/** The periods taught on a day: a whole number from 0; anything else counts as no lessons. */
export function periodCount(periodsPerDay: Partial<PeriodsPerDay>, day: DayKey): number {
  const value = periodsPerDay[day];
  return typeof value === 'number' && Number.isInteger(value) && value > 0 ? value : 0;
}

/** The periods of the whole week: the week's capacity. */
export function weekPeriods(periodsPerDay: Partial<PeriodsPerDay>): number {
  return DAY_KEYS.reduce((sum, day) => sum + periodCount(periodsPerDay, day), 0);
}

/** The slot lies within its day's periods. */
export function slotInWeek(periodsPerDay: Partial<PeriodsPerDay>, slot: TimeSlot): boolean {
  return (
    isDayKey(slot.day) &&
    Number.isInteger(slot.period) &&
    slot.period >= 1 &&
    slot.period <= periodCount(periodsPerDay, slot.day)
  );
}
