// Removing a class, teacher or subject: what it touches, what each answer
// stores, and that the undo puts every list back.
import { describe, expect, it } from 'vitest';
import { cell, cells, lesson, tinyProject } from '../evaluation/testProject';
import { brokenLessons } from '../evaluation/missingRecords';
import { storeReducer } from '../store/reducer';
import type { StoreState } from '../store/types';
import { answeredCommand } from './command';
import {
  recordReach,
  recordRemovalCommand,
  removeRecordAlone,
  removeRecordWithLessons,
  type RemovedKind,
} from './recordRemoval';

// 1-1 takes a (数学, 青木, fixed at Monday 1) and the joint j (国語 with 1-2,
// 石田); 1-2 takes b (数学, 青木) and gathers the pull-out p (体育, 上野) from
// 1-1 during 数学. 石田 is 1-1's homeroom teacher; 青木 is linked to 数学.
function school(): StoreState {
  const base = tinyProject({
    assignments: [
      lesson('a', { fixedSlots: [{ day: 'mon', period: 1 }] }),
      lesson('j', { classIds: ['c1', 'c2'], subjectId: 'jp', teacherIds: ['t2'] }),
      lesson('b', { classIds: ['c2'] }),
      lesson('p', {
        classIds: ['c2'],
        subjectId: 'pe',
        teacherIds: ['t3'],
        pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }],
      }),
    ],
    timetable: [...cells('a', 'mon', 1, 2), cell('j', 'tue', 1), cell('b', 'wed', 1), cell('p', 'wed', 2)],
    coursePrograms: [{ id: 'cp', name: '普通科', subjectHours: { math: 3, jp: 2 } }],
  });
  return {
    ...base,
    settings: { ...base.settings, subjectGroups: [{ id: 'g', name: '主要', subjectIds: ['math', 'jp'] }] },
    teachers: base.teachers.map((t) =>
      t.id === 't1' ? { ...t, subjectIds: ['math'] } : t.id === 't2' ? { ...t, homeroomClassId: 'c1' } : t,
    ),
    generationWarnings: [],
    hydrated: true,
    saveError: null,
  };
}

const ids = (list: readonly { id: string }[]) => list.map((x) => x.id);
const placed = (state: Pick<StoreState, 'timetable'>) =>
  state.timetable.map((c) => `${c.assignmentId}@${c.slot.day}${c.slot.period}`);

describe('what a removal touches', () => {
  it.each<[RemovedKind, string, ReturnType<typeof recordReach>]>([
    ['class', 'c1', { lessons: 2, shared: 1, periods: 3, fixedSlots: 1, pullouts: 1, rules: 0 }],
    ['class', 'c2', { lessons: 3, shared: 1, periods: 3, fixedSlots: 0, pullouts: 1, rules: 0 }],
    ['teacher', 't1', { lessons: 2, shared: 0, periods: 3, fixedSlots: 1, pullouts: 0, rules: 0 }],
    ['subject', 'math', { lessons: 2, shared: 0, periods: 3, fixedSlots: 1, pullouts: 1, rules: 1 }],
    ['subject', 'pe', { lessons: 1, shared: 0, periods: 1, fixedSlots: 0, pullouts: 1, rules: 0 }],
  ])('%s %s', (kind, id, reach) => {
    expect(recordReach(school(), kind, id)).toEqual(reach);
  });
});

describe('removing with the lessons', () => {
  it('a class takes its own lessons and their periods, leaves joint lessons to the other class, and the pull-out stops taking from it', () => {
    const after = removeRecordWithLessons(school(), 'class', 'c1');
    expect(ids(after.classes)).toEqual(['c2']);
    expect(ids(after.assignments)).toEqual(['j', 'b', 'p']);
    expect(after.assignments.find((a) => a.id === 'j')?.classIds).toEqual(['c2']);
    expect(after.assignments.find((a) => a.id === 'p')?.pulloutSources).toEqual([]);
    expect(placed(after)).toEqual(['j@tue1', 'b@wed1', 'p@wed2']);
    expect(after.teachers.find((t) => t.id === 't2')?.homeroomClassId).toBeUndefined();
    expect(brokenLessons({ ...school(), ...after })).toEqual([]);
  });

  it('a teacher is taken off its lessons, which stay placed and teacherless', () => {
    const before = school();
    const after = removeRecordWithLessons(before, 'teacher', 't1');
    expect(ids(after.teachers)).toEqual(['t2', 't3']);
    expect(after.assignments.filter((a) => a.teacherIds.length === 0).map((a) => a.id)).toEqual(['a', 'b']);
    expect(after.timetable).toBe(before.timetable);
    expect(brokenLessons({ ...before, ...after })).toEqual([]);
  });

  it('a subject takes its lessons and their periods, and leaves the programs, groups, links and pull-outs', () => {
    const after = removeRecordWithLessons(school(), 'subject', 'math');
    expect(ids(after.subjects)).toEqual(['jp', 'pe']);
    expect(ids(after.assignments)).toEqual(['j', 'p']);
    expect(placed(after)).toEqual(['j@tue1', 'p@wed2']);
    expect(after.assignments.find((a) => a.id === 'p')?.pulloutSources).toEqual([
      { classId: 'c1', subjectIds: [] },
    ]);
    expect(after.coursePrograms[0].subjectHours).toEqual({ jp: 2 });
    expect(after.subjectGroups?.[0].subjectIds).toEqual(['jp']);
    expect(after.teachers.find((t) => t.id === 't1')?.subjectIds).toEqual([]);
  });
});

describe('removing the record alone', () => {
  it.each<[RemovedKind, string]>([
    ['class', 'c1'],
    ['teacher', 't1'],
    ['subject', 'math'],
  ])('%s %s keeps every lesson and placed period, which then show as set-up problems', (kind, id) => {
    const before = school();
    const after = removeRecordAlone(before, kind, id);
    expect(after.assignments).toBe(before.assignments);
    expect(after.timetable).toBe(before.timetable);
    expect(brokenLessons({ ...before, ...after }).map((b) => b.assignmentId).length).toBeGreaterThan(0);
  });
});

describe('the removal command', () => {
  const apply = (state: StoreState, change: Parameters<typeof storeReducer>[1]) =>
    storeReducer(state, change, () => {
      throw new Error('no generator');
    });

  it('asks with the counts and both answers; each answer stores its lists and the undo brings every list back', () => {
    const before = school();
    const command = recordRemovalCommand(before, 'class', { id: 'c1', name: '1-1' });
    expect(command.question?.title).toBe('学級「1-1」を消しますか？');
    expect(command.question?.body[0]).toBe(
      'この学級を指している授業が 2 件あります（時間割に置いたコマ 3・固定 1 コマ・取り出し 1 件）。',
    );
    expect(command.question?.confirmLabel).toBe('授業ごと消す');
    expect(command.question?.alternateLabel).toBe('学級だけ消す');
    expect(answeredCommand(command, 'cancel')).toBeNull();

    for (const answer of ['confirm', 'alternate'] as const) {
      const chosen = answeredCommand(command, answer)!;
      const after = apply(before, chosen.change);
      expect(ids(after.classes)).toEqual(['c2']);
      expect(after.timetable.length).toBeGreaterThan(0);
      const undone = apply(after, chosen.undo!.change);
      for (const key of [
        'classes',
        'teachers',
        'subjects',
        'assignments',
        'timetable',
        'coursePrograms',
      ] as const)
        expect(undone[key]).toEqual(before[key]);
      expect(undone.settings).toEqual(before.settings);
    }
    expect(placed(apply(before, command.change))).toEqual(['j@tue1', 'b@wed1', 'p@wed2']);
    expect(placed(apply(before, command.alternate!.change))).toEqual(placed(before));
  });

  it('undoing a subject removal brings back its groups and program hours', () => {
    const before = school();
    const command = recordRemovalCommand(before, 'subject', { id: 'math', name: '数学I' });
    const undone = apply(apply(before, command.change), command.undo!.change);
    expect(undone.settings.subjectGroups).toEqual(before.settings.subjectGroups);
    expect(undone.coursePrograms).toEqual(before.coursePrograms);
  });

  it('says nothing of placed periods before a timetable is built', () => {
    const command = recordRemovalCommand({ ...school(), timetable: [] }, 'subject', {
      id: 'math',
      name: '数学I',
    });
    expect(command.question?.body[1]).toBe('「授業ごと消す」: この教科の授業 2 件を消します。');
    expect(command.message).toBe(
      '「数学I」を消しました。授業 2 件を消しました。1 つの課程からも外しました。',
    );
  });

  it('removes a record no lesson names at once, keeping the timetable, with an undo', () => {
    const before = {
      ...school(),
      classes: [...school().classes, { id: 'c3', grade: 1, classNum: 3, label: '1-3' }],
    };
    const command = recordRemovalCommand(before, 'class', { id: 'c3', name: '1-3' });
    expect(command.question).toBeNull();
    const after = apply(before, command.change);
    expect(ids(after.classes)).toEqual(['c1', 'c2']);
    expect(after.timetable).toBe(before.timetable);
    expect(ids(apply(after, command.undo!.change).classes)).toEqual(['c1', 'c2', 'c3']);
  });
});
