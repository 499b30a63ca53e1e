import type { NormalizedStore, Settings, StoreState } from './types';

export const DEFAULT_SCHOOL_NAME = '新規高校';
export const DEFAULT_GRADES = 3;
export const DEFAULT_MAX_CONSECUTIVE_LESSONS = 3;

export function defaultSettings(): Settings {
  return {
    schoolName: DEFAULT_SCHOOL_NAME,
    grades: DEFAULT_GRADES,
    periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 },
    generationOptions: { balanceWeeklyLoad: true },
  };
}

/** The record of a new, empty project. */
export function newProject(): NormalizedStore {
  return {
    settings: defaultSettings(),
    classes: [],
    subjects: [],
    teachers: [],
    rooms: [],
    assignments: [],
    timetable: [],
    coursePrograms: [],
    otherExtensions: {},
  };
}

/** The state before the stored project has been read. */
export function initialStoreState(): StoreState {
  return { ...newProject(), generationWarnings: [], hydrated: false, saveError: null };
}
