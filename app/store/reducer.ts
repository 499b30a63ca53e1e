// Every change of the project is one of these actions, applied by storeReducer.

import { slotInWeek } from './days';
import { initialStoreState } from './defaults';
import { keepsTimetable, programsWithoutRemovedSubjects, type MasterListEdit } from './listEdits';
import { normalizeAssignments, normalizeStore } from './normalize';
import { projectRecord } from './persistence';
import { buildableRecord } from '../evaluation/missingRecords';
import type {
  Assignment,
  CourseProgram,
  Extensions,
  GenerateForStore,
  GenerationOptions,
  GenerationResult,
  PeriodsPerDay,
  Room,
  SchoolClass,
  Settings,
  Store,
  StoreState,
  Subject,
  SubjectGroup,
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
  /**
   * Replaces the assignments and keeps the built timetable (fixed slots set
   * or released), or takes the timetable given with them (a hand edit that
   * moved lessons at the same time).
   */
  | { type: 'applyAssignmentEdit'; payload: { assignments: Assignment[]; timetable?: TimetableCell[] } }
  | { type: 'editMasterList'; payload: MasterListEdit }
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
  /** A record removed (or put back) with what refers to it; the rest of the timetable stays. */
  | { type: 'applyRecordRemoval'; payload: RecordLists }
  | { type: 'applyGeneratedResult'; payload: { timetable: TimetableCell[]; warnings: string[] } }
  | { type: 'generateTimetable' }
  /** The sample school with its first timetable, generated before (in the generator worker). */
  | { type: 'loadSampleData'; payload: { sample: Store; result: GenerationResult } }
  | { type: 'reset' };

/**
 * The lists a removed record touches, replaced together: the records, the
 * lessons and their placed periods, the programs' hours and the subject
 * groups (left as they are when absent).
 */
export type RecordLists = Pick<
  Store,
  'classes' | 'teachers' | 'subjects' | 'assignments' | 'timetable' | 'coursePrograms'
> & { subjectGroups?: SubjectGroup[] };

export type StoreActionType = StoreAction['type'];

/**
 * Applies one action. `generate` runs the timetable generator synchronously;
 * only "generateTimetable" calls it.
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
    case 'updateSettings': {
      const settings = mergeSettings(state.settings, action.payload);
      // A shortened day takes the lessons placed beyond it out of the timetable.
      const timetable = action.payload.periodsPerDay
        ? cellsWithinWeek(state.timetable, settings.periodsPerDay)
        : state.timetable;
      return { ...state, settings, timetable };
    }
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
    case 'applyAssignmentEdit':
      return {
        ...state,
        assignments: normalizeAssignments(action.payload.assignments),
        timetable: action.payload.timetable ?? state.timetable,
      };
    case 'editMasterList':
      return applyMasterListEdit(state, action.payload);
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
    case 'applyRecordRemoval': {
      const { subjectGroups, ...lists } = action.payload;
      return {
        ...state,
        ...lists,
        assignments: normalizeAssignments(lists.assignments),
        settings: subjectGroups ? { ...state.settings, subjectGroups } : state.settings,
      };
    }
    case 'applyGeneratedResult':
      return {
        ...state,
        timetable: action.payload.timetable,
        generationWarnings: action.payload.warnings,
      };
    case 'generateTimetable': {
      const result = generate(buildableRecord(projectRecord(state)));
      return { ...state, timetable: result.timetable, generationWarnings: result.warnings };
    }
    case 'loadSampleData': {
      const { sample, result } = action.payload;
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

/** The cells of the timetable that lie within the week; the list itself when all do. */
export function cellsWithinWeek(timetable: TimetableCell[], periodsPerDay: PeriodsPerDay): TimetableCell[] {
  const within = timetable.filter((cell) => slotInWeek(periodsPerDay, cell.slot));
  return within.length === timetable.length ? timetable : within;
}

/**
 * Replaces a master list. The timetable stays when only shown fields changed;
 * removed subjects leave every course program.
 */
function applyMasterListEdit(state: StoreState, edit: MasterListEdit): StoreState {
  const timetable = keepsTimetable(edit.list, state[edit.list], edit.items) ? state.timetable : [];
  if (edit.list === 'subjects') {
    const coursePrograms = programsWithoutRemovedSubjects(state.coursePrograms, state.subjects, edit.items);
    return { ...state, subjects: edit.items, coursePrograms, timetable };
  }
  return { ...state, [edit.list]: edit.items, timetable };
}

function mergeSettings(settings: Settings, patch: SettingsPatch): Settings {
  return {
    ...settings,
    ...patch,
    periodsPerDay: { ...settings.periodsPerDay, ...patch.periodsPerDay },
    generationOptions: { ...settings.generationOptions, ...patch.generationOptions },
  };
}
