// The national holidays, from a maintained library. Its table is large, so
// it is loaded when a page first needs it; the computations take the map.

import type { IsoDate } from './types';

/** Date → the holiday's name. */
export type HolidayMap = ReadonlyMap<IsoDate, string>;

export const NO_HOLIDAYS: HolidayMap = new Map();

let loading: Promise<HolidayMap> | null = null;

/** The national holidays the library knows (once loaded, always the same map). */
export function loadHolidays(): Promise<HolidayMap> {
  loading ??= import('@holiday-jp/holiday_jp').then((module) => {
    const library = (module as { default?: unknown }).default ?? module;
    const table = (library as { holidays: Record<string, { date: string; name: string }> }).holidays;
    return new Map(Object.values(table).map((h) => [h.date, h.name]));
  });
  return loading;
}
