// The changes document for the pages, and the national holidays once their
// table has loaded.

import { useEffect, useState, useSyncExternalStore } from 'react';
import { pageChangesStore, type ChangesState, type ChangesStore } from '../changes/changesStore';
import { loadHolidays, NO_HOLIDAYS, type HolidayMap } from '../changes/holidays';

export function useChanges(): ChangesState & { store: ChangesStore } {
  const store = pageChangesStore();
  const state = useSyncExternalStore(store.subscribe, store.get, store.get);
  return { ...state, store };
}

/** The national holidays; none until the table has loaded (`loaded` says when it has). */
export function useHolidays(): { holidays: HolidayMap; loaded: boolean } {
  const [holidays, setHolidays] = useState<HolidayMap | null>(null);
  useEffect(() => {
    let live = true;
    loadHolidays()
      .then((map) => live && setHolidays(map))
      .catch((error: unknown) => console.error('The national holidays could not be loaded:', error));
    return () => {
      live = false;
    };
  }, []);
  return { holidays: holidays ?? NO_HOLIDAYS, loaded: holidays !== null };
}
