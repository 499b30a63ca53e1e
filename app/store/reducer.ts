// Every change of the project is one of these actions, applied by storeReducer.

import { initialStoreState } from './defaults';
import { normalizeAssignments, normalizeStore } from './normalize';
import { projectRecord } from './persistence';
import { sampleProject } from './sampleProject';
import type {
  Assignment,
  CourseProgram,
  Extensions,
  GenerateForStore,
  GenerationOptions,
  PeriodsPerDay,
  Room,
  SchoolClass,
  Settings,
  Store,
  StoreState,
  Subject,
  Teacher,
  TimetableCell,
} from './types';

/** A partial settings change; periods per day and generation options merge key by key. */
export type SettingsPatch = Partial<Omit<Settings, 'periodsPerDay' | 'generationOptions'>> & {
  periodsPerDay?: Partial<PeriodsPerDay>;
  generationOptions?: Partial<GenerationOptions>;
};

export type StoreAction =
  | { type: 'hydrate'; payload: Store }
  | { type: 'replaceStore'; payload: { store: unknown; otherExtensions: Extensions } }
  | { type: 'setSaveError'; payload: string | null }
  | { type: 'updateSettings'; payload: SettingsPatch }
  | { type: 'setSubjects'; payload: Subject[] }
  | { type: 'setRooms'; payload: Room[] }
  | { type: 'setTeachers'; payload: Teacher[] }
  | { type: 'setClasses'; payload: SchoolClass[] }
  | { type: 'setCoursePrograms'; payload: CourseProgram[] }
  | { type: 'setAssignments'; payload: Assignment[] }
  | { type: 'setTimetable'; payload: TimetableCell[] }
  | { type: 'applyRoomEdit'; payload: { rooms: Room[]; assignments: Assignment[] } }
  | {
      type: 'applySubjectRules';
      payload: { teachers: Teacher[]; assignments: Assignment[]; timetable: TimetableCell[] };
    }
  | {
      type: 'applyPullout';
      payload: {
        classes: SchoolClass[];
        subjects: Subject[];
        assignments: Assignment[];
        timetable: TimetableCell[];
      };
    }
  | { type: 'applyGeneratedResult'; payload: { timetable: TimetableCell[]; warnings: string[] } }
  | { type: 'generateTimetable' }
  | { type: 'loadSampleData' }
  | { type: 'reset' };

export type StoreActionType = StoreAction['type'];

/**
 * Applies one action. `generate` runs the timetable generator synchronously;
 * only "generateTimetable" and "loadSampleData" call it.
 */
export function storeReducer(state: StoreState, action: StoreAction, generate: GenerateForStore): StoreState {
  switch (action.type) {
    case 'hydrate':
      return {
        ...state,
        ...action.payload,
        otherExtensions: action.payload.otherExtensions ?? {},
        generationWarnings: [],
        hydrated: true,
      };
    case 'replaceStore':
      return {
        ...state,
        ...normalizeStore(action.payload.store),
        otherExtensions: action.payload.otherExtensions,
        generationWarnings: [],
        hydrated: true,
      };
    case 'setSaveError':
      return state.saveError === action.payload ? state : { ...state, saveError: action.payload };
    case 'updateSettings':
      return { ...state, settings: mergeSettings(state.settings, action.payload) };
    case 'setSubjects':
      return { ...state, subjects: action.payload, timetable: [] };
    case 'setRooms':
      return { ...state, rooms: action.payload, timetable: [] };
    case 'setTeachers':
      return { ...state, teachers: action.payload, timetable: [] };
    case 'setClasses':
      return { ...state, classes: action.payload, timetable: [] };
    case 'setCoursePrograms':
      return { ...state, coursePrograms: action.payload, timetable: [] };
    case 'setAssignments':
      return { ...state, assignments: normalizeAssignments(action.payload), timetable: [] };
    case 'setTimetable':
      return { ...state, timetable: action.payload };
    case 'applyRoomEdit':
      return {
        ...state,
        rooms: action.payload.rooms,
        assignments: normalizeAssignments(action.payload.assignments),
      };
    case 'applySubjectRules':
      return {
        ...state,
        teachers: action.payload.teachers,
        assignments: normalizeAssignments(action.payload.assignments),
        timetable: action.payload.timetable,
      };
    case 'applyPullout':
      return {
        ...state,
        classes: action.payload.classes,
        subjects: action.payload.subjects,
        assignments: normalizeAssignments(action.payload.assignments),
        timetable: action.payload.timetable,
      };
    case 'applyGeneratedResult':
      return {
        ...state,
        timetable: action.payload.timetable,
        generationWarnings: action.payload.warnings,
      };
    case 'generateTimetable': {
      const result = generate(projectRecord(state));
      return { ...state, timetable: result.timetable, generationWarnings: result.warnings };
    }
    case 'loadSampleData': {
      const sample = sampleProject();
      const result = generate(sample);
      return {
        ...sample,
        timetable: result.timetable,
        otherExtensions: {},
        generationWarnings: result.warnings,
        hydrated: true,
        saveError: state.saveError,
      };
    }
    case 'reset':
      return { ...initialStoreState(), hydrated: true, saveError: state.saveError };
    default:
      return state;
  }
}

function mergeSettings(settings: Settings, patch: SettingsPatch): Settings {
  return {
    ...settings,
    ...patch,
    periodsPerDay: { ...settings.periodsPerDay, ...patch.periodsPerDay },
    generationOptions: { ...settings.generationOptions, ...patch.generationOptions },
  };
}
