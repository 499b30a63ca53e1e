// The option comparison's page state: the listed options, the base of the
// last run, the choices for the next run, the progress, the preview and its
// difference target, and the teacher compared. Nothing of it is saved.
// Also when the list is stale, when one more may be added, and which cells of
// a preview are compared with.

import type { SolveMode } from '../solve/types';
import type { Store, TimetableCell } from '../store/types';
import { sameTimetable } from './buildTexts';
import { EMPTY_OPTION_LIST, MAX_OPTIONS, type MovementDegree, type OptionList } from './optionRun';

/** The project as it was when an option run started. */
export interface OptionRunBase {
  mode: SolveMode;
  degree: MovementDegree;
  timetable: Store['timetable'];
  assignments: Store['assignments'];
  teachers: Store['teachers'];
  rooms: Store['rooms'];
  classes: Store['classes'];
  settings: Store['settings'];
}

export type DiffTarget = 'none' | 'current' | number;

export interface OptionProgress {
  done: number;
  total: number;
  made: number;
}

export interface OptionSession {
  list: OptionList;
  base: OptionRunBase | null;
  count: number;
  degree: MovementDegree;
  progress: OptionProgress | null;
  /** Milliseconds of the last option run. */
  lastRunMs: number | null;
  /** The id of the option shown on the board. */
  preview: number | null;
  diffTarget: DiffTarget;
  /** The teacher of the week comparison; "" for none. */
  teacherId: string;
}

export const initialOptionSession: OptionSession = {
  list: EMPTY_OPTION_LIST,
  base: null,
  count: 3,
  degree: 'needed',
  progress: null,
  lastRunMs: null,
  preview: null,
  diffTarget: 'none',
  teacherId: '',
};

export type OptionSessionAction =
  | { type: 'countChosen'; payload: number }
  | { type: 'degreeChosen'; payload: MovementDegree }
  /** A run starts; unless adding, the list, the preview and the difference target are emptied. */
  | { type: 'runStarted'; payload: { base: OptionRunBase; adding: boolean; total: number } }
  | { type: 'runProgressed'; payload: { list: OptionList; progress: OptionProgress } }
  | { type: 'runEnded'; payload: { ms: number } }
  | { type: 'previewed'; payload: number | null }
  | { type: 'diffTargetChosen'; payload: DiffTarget }
  | { type: 'teacherChosen'; payload: string }
  | { type: 'cleared' };

export function optionSessionReducer(state: OptionSession, action: OptionSessionAction): OptionSession {
  switch (action.type) {
    case 'countChosen':
      return { ...state, count: action.payload };
    case 'degreeChosen':
      return { ...state, degree: action.payload };
    case 'runStarted': {
      const { base, adding, total } = action.payload;
      const progress = { done: 0, total, made: 0 };
      return adding
        ? { ...state, base, progress }
        : { ...state, base, progress, list: EMPTY_OPTION_LIST, preview: null, diffTarget: 'none' };
    }
    case 'runProgressed':
      return { ...state, list: action.payload.list, progress: action.payload.progress };
    case 'runEnded':
      return { ...state, progress: null, lastRunMs: action.payload.ms };
    case 'previewed': {
      const preview = action.payload;
      // Stopping the preview, or previewing the difference target, unmarks the board.
      const diffTarget = preview === null || preview === state.diffTarget ? 'none' : state.diffTarget;
      return { ...state, preview, diffTarget };
    }
    case 'diffTargetChosen':
      return { ...state, diffTarget: action.payload };
    case 'teacherChosen':
      return { ...state, teacherId: action.payload };
    case 'cleared':
      return {
        ...state,
        list: EMPTY_OPTION_LIST,
        base: null,
        preview: null,
        diffTarget: 'none',
        lastRunMs: null,
      };
    default:
      return state;
  }
}

type ProjectState = Pick<Store, 'timetable' | 'assignments' | 'teachers' | 'rooms' | 'classes' | 'settings'>;

export function runBase(state: ProjectState, mode: SolveMode, degree: MovementDegree): OptionRunBase {
  const { timetable, assignments, teachers, rooms, classes, settings } = state;
  return { mode, degree, timetable, assignments, teachers, rooms, classes, settings };
}

/**
 * The options are stale once the set-up they were made for has changed: the
 * store hands out a new list or record on every change, so identity tells.
 */
export function optionsStale(base: OptionRunBase | null, state: ProjectState): boolean {
  if (!base) return false;
  return (
    base.assignments !== state.assignments ||
    base.teachers !== state.teachers ||
    base.rooms !== state.rooms ||
    base.classes !== state.classes ||
    base.settings !== state.settings
  );
}

export const STALE_TEXT =
  '案を作ったあとで、準備の内容（授業割り当て・固定・教員など）が変わりました。この案は、いまの条件に合うか分からないので採れません。もう一度、案を作ってください。';

export const KEEP_ADD_REFUSED =
  '案を作ったあとで時間割が変わったので、「手で直したところを残す」案は足せません。もう一度、案を作ってください。';

export const FULL_TEXT = `並べられるのは ${MAX_OPTIONS} 個までです。`;

export type AddRefusal = 'busy' | 'stale' | 'full' | 'keepChanged' | 'noRun';

/** Why one more option cannot be added now, or null when it can. */
export function addRefusal(
  session: Pick<OptionSession, 'base' | 'list'>,
  state: ProjectState,
  busy: boolean,
): AddRefusal | null {
  if (busy) return 'busy';
  if (!session.base) return 'noRun';
  if (optionsStale(session.base, state)) return 'stale';
  if (session.list.options.length >= MAX_OPTIONS) return 'full';
  if (session.base.mode === 'keep' && !sameTimetable(session.base.timetable, state.timetable))
    return 'keepChanged';
  return null;
}

/** The timetable the preview is compared with, or none. */
export function diffTimetable(
  session: Pick<OptionSession, 'list' | 'diffTarget'>,
  current: readonly TimetableCell[],
): readonly TimetableCell[] | null {
  const { diffTarget } = session;
  if (diffTarget === 'none') return null;
  if (diffTarget === 'current') return current.length > 0 ? current : null;
  return session.list.options.find((o) => o.id === diffTarget)?.timetable ?? null;
}

/** The choices of "違う所に印を付ける" for the previewed option. */
export function diffTargetChoices(
  session: Pick<OptionSession, 'list' | 'preview'>,
  hasTimetable: boolean,
): { value: DiffTarget; label: string }[] {
  return [
    { value: 'none', label: '付けない' },
    ...(hasTimetable ? [{ value: 'current' as const, label: 'いまの時間割と違う所' }] : []),
    ...session.list.options
      .filter((o) => o.id !== session.preview)
      .map((o) => ({ value: o.id, label: `案${o.id}と違う所` })),
  ];
}
