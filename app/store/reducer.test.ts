import { describe, expect, it, vi } from 'vitest';
import { initialStoreState } from './defaults';
import { storeReducer, type StoreAction } from './reducer';
import { sampleProject } from './sampleProject';
import type { MasterListEdit } from './listEdits';
import type {
  Assignment,
  CourseProgram,
  GenerateForStore,
  Store,
  StoreState,
  Subject,
  Teacher,
  TimetableCell,
} from './types';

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
      'applyAssignmentEdit',
      { type: 'applyAssignmentEdit', payload: { assignments: [linked('a1', '組1')] } },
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

  it('keeps the timetable on a room or assignment edit and replaces it on rule and pull-out changes', () => {
    const other: TimetableCell = { assignmentId: 'a2', slot: { day: 'tue', period: 2 } };
    const state = loadedState();
    expect(reduce(state, { type: 'applyRoomEdit', payload: { rooms: [], assignments: [] } }).timetable).toBe(
      state.timetable,
    );
    const fixedAdded = [{ ...linked('a1', ''), fixedSlots: [cell.slot] }];
    const kept = reduce(state, { type: 'applyAssignmentEdit', payload: { assignments: fixedAdded } });
    expect(kept.assignments[0].fixedSlots).toEqual([cell.slot]);
    expect(kept.timetable).toBe(state.timetable);
    expect(
      reduce(state, { type: 'applyAssignmentEdit', payload: { assignments: fixedAdded, timetable: [other] } })
        .timetable,
    ).toEqual([other]);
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

  it('takes the lessons beyond a shortened day out of the timetable, and only those', () => {
    const at = (day: 'mon' | 'tue', period: number): TimetableCell => ({
      assignmentId: 'a1',
      slot: { day, period },
    });
    const state = loadedState({ timetable: [at('mon', 5), at('mon', 6), at('tue', 6)] });
    const shortened = reduce(state, { type: 'updateSettings', payload: { periodsPerDay: { mon: 5 } } });
    expect(shortened.timetable).toEqual([at('mon', 5), at('tue', 6)]);
    // A change without periods leaves the timetable as it is.
    const renamed = reduce(state, { type: 'updateSettings', payload: { schoolName: '北高校' } });
    expect(renamed.timetable).toBe(state.timetable);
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
    const sample = sampleProject();
    const next = reduce(loadedState({ saveError: 'e', otherExtensions: { other: 1 } }), {
      type: 'loadSampleData',
      payload: { sample, result: { timetable: [cell], warnings: ['w'] } },
    });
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

describe('editing a master list', () => {
  const teacher: Teacher = {
    id: 't1',
    name: '山田 太郎',
    subjectIds: [],
    unavailableSlots: [{ day: 'mon', period: 1 }],
    maxConsecutiveLessons: 3,
  };
  const subjects: Subject[] = [
    { id: 's1', category: '国語', name: '現代の国語', shortName: '現代語', requiresSpecialRoom: false },
    { id: 's2', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false },
  ];
  const program: CourseProgram = { id: 'p1', name: '1年普通科', subjectHours: { s1: 2, s2: 3 } };
  const state = loadedState({ teachers: [teacher], subjects, coursePrograms: [program] });
  const [c1] = state.classes;

  it.each<[string, MasterListEdit, boolean]>([
    ['a class renamed', { list: 'classes', items: [{ ...c1, label: '1年A組' }] }, true],
    ['a class given a course program', { list: 'classes', items: [{ ...c1, courseProgramId: 'p1' }] }, true],
    [
      'a class added',
      { list: 'classes', items: [c1, { id: 'c2', grade: 1, classNum: 2, label: '1-2' }] },
      false,
    ],
    ['a class removed', { list: 'classes', items: [] }, false],
    ['a class moved to another grade', { list: 'classes', items: [{ ...c1, grade: 2 }] }, false],
    [
      'a teacher renamed, with a committee and linked subjects',
      { list: 'teachers', items: [{ ...teacher, name: '山田 次郎', committee: '教務', subjectIds: ['s1'] }] },
      true,
    ],
    [
      'a teacher given another unavailable period',
      { list: 'teachers', items: [{ ...teacher, unavailableSlots: [] }] },
      false,
    ],
    [
      'a teacher given another run limit',
      { list: 'teachers', items: [{ ...teacher, maxConsecutiveLessons: 4 }] },
      false,
    ],
    [
      'subjects renamed and reordered',
      {
        list: 'subjects',
        items: [subjects[1], { ...subjects[0], name: '現国', shortName: '現国', category: '国' }],
      },
      true,
    ],
    ['a program renamed', { list: 'coursePrograms', items: [{ ...program, name: '普通科（1年）' }] }, true],
    [
      'a program given other hours',
      { list: 'coursePrograms', items: [{ ...program, subjectHours: { s1: 2 } }] },
      false,
    ],
  ])('%s: the timetable stays = %s', (_name, edit, kept) => {
    const next = reduce(state, { type: 'editMasterList', payload: edit });
    expect(next[edit.list]).toEqual(edit.items);
    expect(next.timetable).toEqual(kept ? [cell] : []);
  });

  it('takes the hours of a removed subject out of every program, leaving other programs alone', () => {
    const other: CourseProgram = { id: 'p2', name: '2年', subjectHours: { s2: 4 } };
    const next = reduce(
      { ...state, coursePrograms: [program, other] },
      { type: 'editMasterList', payload: { list: 'subjects', items: [subjects[1]] } },
    );
    expect(next.coursePrograms).toEqual([{ ...program, subjectHours: { s2: 3 } }, other]);
    expect(next.coursePrograms[1]).toBe(other);
    expect(next.timetable).toEqual([]);
  });
});
