import { describe, expect, it, vi } from 'vitest';
import { initialStoreState } from './defaults';
import { storeReducer, type StoreAction } from './reducer';
import type { Assignment, GenerateForStore, Store, StoreState, TimetableCell } from './types';

const cell: TimetableCell = { assignmentId: 'a1', slot: { day: 'mon', period: 1 } };

function loadedState(extra: Partial<StoreState> = {}): StoreState {
  return {
    ...initialStoreState(),
    hydrated: true,
    classes: [{ id: 'c1', grade: 1, classNum: 1, label: '1-1' }],
    timetable: [cell],
    generationWarnings: ['前回の注意'],
    ...extra,
  };
}

const noGenerator: GenerateForStore = () => {
  throw new Error('the generator must not run for this action');
};

const reduce = (state: StoreState, action: StoreAction, generate = noGenerator) =>
  storeReducer(state, action, generate);

const linked = (id: string, linkGroup: string) =>
  ({
    id,
    classIds: [],
    subjectId: 's',
    teacherIds: [],
    roomId: '',
    weeklyPeriods: 1,
    fixedSlots: [],
    avoidSameDay: false,
    linkGroup,
  }) as Assignment;

describe('storeReducer', () => {
  it.each([
    ['setSubjects', 'subjects'],
    ['setRooms', 'rooms'],
    ['setTeachers', 'teachers'],
    ['setClasses', 'classes'],
    ['setCoursePrograms', 'coursePrograms'],
    ['setAssignments', 'assignments'],
  ] as const)('%s replaces %s and empties the timetable, even with the same list', (type, key) => {
    const state = loadedState();
    const next = reduce(state, { type, payload: state[key] } as StoreAction);
    expect(next[key]).toEqual(state[key]);
    expect(next.timetable).toEqual([]);
  });

  it.each<[string, StoreAction, keyof StoreState]>([
    [
      'setAssignments',
      { type: 'setAssignments', payload: [linked('a1', '組1'), linked('a2', '組2'), linked('a3', '組2')] },
      'assignments',
    ],
    [
      'applyRoomEdit',
      { type: 'applyRoomEdit', payload: { rooms: [], assignments: [linked('a1', '組1')] } },
      'assignments',
    ],
    [
      'applySubjectRules',
      {
        type: 'applySubjectRules',
        payload: { teachers: [], assignments: [linked('a1', '組1')], timetable: [cell] },
      },
      'assignments',
    ],
    [
      'applyPullout',
      {
        type: 'applyPullout',
        payload: { classes: [], subjects: [], assignments: [linked('a1', '組1')], timetable: [cell] },
      },
      'assignments',
    ],
  ])('%s normalises the assignments', (_name, action) => {
    const next = reduce(loadedState(), action);
    expect(next.assignments.filter((a) => a.linkGroup).map((a) => a.id)).toEqual(
      action.type === 'setAssignments' ? ['a2', 'a3'] : [],
    );
  });

  it('keeps the timetable on a room edit and replaces it on rule and pull-out changes', () => {
    const other: TimetableCell = { assignmentId: 'a2', slot: { day: 'tue', period: 2 } };
    expect(
      reduce(loadedState(), { type: 'applyRoomEdit', payload: { rooms: [], assignments: [] } }).timetable,
    ).toEqual([cell]);
    expect(
      reduce(loadedState(), {
        type: 'applySubjectRules',
        payload: { teachers: [], assignments: [], timetable: [other] },
      }).timetable,
    ).toEqual([other]);
    expect(
      reduce(loadedState(), {
        type: 'applyPullout',
        payload: { classes: [], subjects: [], assignments: [], timetable: [other] },
      }).timetable,
    ).toEqual([other]);
  });

  it('merges settings key by key and keeps the timetable', () => {
    const next = reduce(loadedState(), {
      type: 'updateSettings',
      payload: {
        schoolName: '北高校',
        periodsPerDay: { sat: 4 },
        generationOptions: { balanceWeeklyLoad: false },
      },
    });
    expect(next.settings).toEqual({
      schoolName: '北高校',
      grades: 3,
      periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 4, sun: 0 },
      generationOptions: { balanceWeeklyLoad: false },
    });
    expect(next.timetable).toEqual([cell]);
  });

  it('returns the same state when the save error does not change', () => {
    const state = loadedState({ saveError: 'x' });
    expect(reduce(state, { type: 'setSaveError', payload: 'x' })).toBe(state);
    expect(reduce(state, { type: 'setSaveError', payload: null }).saveError).toBeNull();
    const clean = loadedState();
    expect(reduce(clean, { type: 'setSaveError', payload: null })).toBe(clean);
  });

  it('hydrates with the record and its extensions, clearing warnings', () => {
    const record: Store = { ...initialStoreState(), classes: [], otherExtensions: { other: { a: 1 } } };
    const next = reduce(initialStoreState(), { type: 'hydrate', payload: record });
    expect(next.hydrated).toBe(true);
    expect(next.otherExtensions).toEqual({ other: { a: 1 } });
    const { otherExtensions: _none, ...bare } = record;
    expect(
      reduce(loadedState({ otherExtensions: { x: 1 } }), { type: 'hydrate', payload: bare }).otherExtensions,
    ).toEqual({});
  });

  it('replaces the store with a normalised record and the given extensions', () => {
    const next = reduce(loadedState({ saveError: 'old' }), {
      type: 'replaceStore',
      payload: {
        store: { settings: { schoolName: '南高校' }, teachers: [{ id: 't1', name: '乙' }] },
        otherExtensions: { other: 1 },
      },
    });
    expect(next.settings.schoolName).toBe('南高校');
    expect(next.settings.periodsPerDay.mon).toBe(6);
    expect(next.teachers).toEqual([
      { id: 't1', name: '乙', maxConsecutiveLessons: 3, subjectIds: [], unavailableSlots: [] },
    ]);
    expect(next.classes).toEqual([]);
    expect(next.timetable).toEqual([]);
    expect(next.otherExtensions).toEqual({ other: 1 });
    expect(next.generationWarnings).toEqual([]);
    expect(next.hydrated).toBe(true);
    expect(next.saveError).toBe('old');
  });

  it('stores a generated result', () => {
    const next = reduce(loadedState(), {
      type: 'applyGeneratedResult',
      payload: { timetable: [], warnings: ['置けません'] },
    });
    expect(next.timetable).toEqual([]);
    expect(next.generationWarnings).toEqual(['置けません']);
  });

  it('generates on the project record alone', () => {
    const generate = vi.fn<GenerateForStore>(() => ({ timetable: [cell], warnings: ['w'] }));
    const state = loadedState({ timetable: [], otherExtensions: { other: 1 }, saveError: 'e' });
    const next = reduce(state, { type: 'generateTimetable' }, generate);
    expect(Object.keys(generate.mock.calls[0]![0])).toEqual([
      'settings',
      'classes',
      'subjects',
      'teachers',
      'rooms',
      'assignments',
      'timetable',
      'coursePrograms',
    ]);
    expect(next.timetable).toEqual([cell]);
    expect(next.generationWarnings).toEqual(['w']);
  });

  it('loads the sample with its generated timetable, keeping a pending save error', () => {
    const generate = vi.fn<GenerateForStore>(() => ({ timetable: [cell], warnings: ['w'] }));
    const next = reduce(
      loadedState({ saveError: 'e', otherExtensions: { other: 1 } }),
      { type: 'loadSampleData' },
      generate,
    );
    expect(generate.mock.calls[0]![0].settings.schoolName).toBe('サンプル高校');
    expect(next.settings.schoolName).toBe('サンプル高校');
    expect(next.classes).toHaveLength(24);
    expect(next.timetable).toEqual([cell]);
    expect(next.generationWarnings).toEqual(['w']);
    expect(next.otherExtensions).toEqual({});
    expect(next.hydrated).toBe(true);
    expect(next.saveError).toBe('e');
  });

  it('resets to a new project, keeping a pending save error', () => {
    const next = reduce(loadedState({ saveError: 'e', otherExtensions: { other: 1 } }), { type: 'reset' });
    expect(next).toEqual({ ...initialStoreState(), hydrated: true, saveError: 'e' });
  });

  it('ignores an unknown action', () => {
    const state = loadedState();
    expect(reduce(state, { type: 'noSuchAction' } as unknown as StoreAction)).toBe(state);
  });
});
