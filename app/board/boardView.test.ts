import { describe, expect, it } from 'vitest';
import { adjacencyEvaluation } from '../evaluation/adjacency';
import { conflictMap } from '../evaluation/conflictMap';
import { pulloutHits } from '../evaluation/pullout';
import { cell, lesson, tinyProject } from '../evaluation/testProject';
import type { Assignment, NormalizedStore, SchoolClass, TimetableCell } from '../store/types';
import {
  boardCell,
  boardCells,
  boardContext,
  boardRows,
  conflictsPerGrade,
  currentLessons,
  defaultGradeFilter,
  differingCells,
  nextConflict,
  replacementOptions,
  resolveGradeFilter,
  type BoardCell,
} from './boardView';
import { moveInGrid } from './boardSelection';
import { patternText } from './lessons';

function contextFor(project: NormalizedStore, timetable: TimetableCell[], diff?: Set<string>) {
  return boardContext({
    ...project,
    timetable,
    conflicts: conflictMap(project, timetable),
    adjacencyHits: adjacencyEvaluation(project, timetable).hits,
    pulloutBreaches: pulloutHits(project, timetable).hits,
    diff,
  });
}

function classes(spec: [number, number][]): SchoolClass[] {
  return spec.map(([grade, classNum]) => ({
    id: `c${grade}${classNum}`,
    grade,
    classNum,
    label: `${grade}-${classNum}`,
  }));
}

describe('layout', () => {
  it('rows follow the days in order and skip days without periods', () => {
    const rows = boardRows({ mon: 2, tue: 0, wed: 1, thu: 0, fri: 0, sat: 0, sun: 0 });
    expect(rows.map((r) => r.label)).toEqual(['月 1限', '月 2限', '水 1限']);
  });

  it.each([
    [
      'one grade, many classes',
      classes([
        [1, 1],
        [1, 2],
        [1, 3],
        [1, 4],
        [1, 5],
        [1, 6],
        [1, 7],
        [1, 8],
        [1, 9],
      ]),
      'all',
    ],
    [
      'two grades, few classes',
      classes([
        [2, 1],
        [1, 1],
      ]),
      'all',
    ],
    [
      'two grades, nine classes',
      classes([
        [2, 1],
        [2, 2],
        [2, 3],
        [2, 4],
        [3, 1],
        [3, 2],
        [3, 3],
        [3, 4],
        [3, 5],
      ]),
      2,
    ],
  ])('default grade filter: %s', (_name, list, expected) => {
    expect(defaultGradeFilter(list)).toBe(expected);
  });

  it('a filter on a grade that is gone falls back to the default', () => {
    expect(
      resolveGradeFilter(
        4,
        classes([
          [1, 1],
          [2, 1],
        ]),
      ),
    ).toBe('all');
    expect(
      resolveGradeFilter(
        2,
        classes([
          [1, 1],
          [2, 1],
        ]),
      ),
    ).toBe(2);
  });
});

describe('cells', () => {
  it('groups linked lessons in one chip and tells rooms, fixing and the link in the tooltip', () => {
    const project = tinyProject({
      assignments: [
        lesson('a', { linkGroup: '組1', roomId: 'r1', fixedSlots: [{ day: 'mon', period: 1 }] }),
        lesson('b', { subjectId: 'pe', teacherIds: ['t2'], linkGroup: '組1', roomId: 'gym' }),
      ],
    });
    const view = boardCell(contextFor(project, [cell('a', 'mon', 1), cell('b', 'mon', 1)]), 'c1', {
      day: 'mon',
      period: 1,
    });
    expect(view.chips).toHaveLength(1);
    expect(view.chips[0]).toMatchObject({
      subjectText: '数I',
      roomText: '1-1教室',
      more: 1,
      fixed: true,
      linked: true,
      conflict: false,
    });
    expect(view.chips[0].tooltip).toBe('同時に動かす授業（2つ）: 数学I（1-1教室）、体育（体育館）');
    expect(view.ariaLabel).toBe('月 1限 / 1-1 数学I（固定）、体育');
  });

  it('marks conflicts, rooms that are gone and several rooms', () => {
    const project = tinyProject({
      assignments: [
        lesson('a', { roomIds: ['r1', 'gym'], roomId: 'r1' }),
        lesson('b', { subjectId: 'jp', roomId: 'lost' }),
      ],
    });
    const ctx = contextFor(project, [cell('a', 'tue', 1), cell('b', 'tue', 1)]);
    const view = boardCell(ctx, 'c1', { day: 'tue', period: 1 });
    expect(view.chips.map((c) => c.roomText)).toEqual(['1-1教室 ほか1', '教室未設定']);
    expect(view.chips[0].tooltip).toBe(
      '教室: 1-1教室・体育館 ／ 授業不可スロット: 青木 / クラス重複: 1-1 / 教員重複: 青木',
    );
    expect(view.ariaLabel).toBe('火 1限 / 1-1 数学I（衝突）、国語（衝突）');
  });

  it('an empty cell reads 空き with its marks', () => {
    const project = tinyProject({ assignments: [] });
    const view = boardCell(contextFor(project, [], new Set(['c1:mon-2'])), 'c1', { day: 'mon', period: 2 });
    expect(view.chips).toEqual([]);
    expect(view.ariaLabel).toBe('月 2限 / 1-1 空き（違う所）');
  });

  it('a pull-out breach marks the source class and the class of the pull-out', () => {
    const project = tinyProject({
      classes: [...tinyProject().classes, { id: 'sp', grade: 1, classNum: 9, label: '特支' }],
      assignments: [
        lesson('po', {
          classIds: ['sp'],
          teacherIds: ['t3'],
          pulloutSources: [{ classId: 'c1', subjectIds: ['jp'] }],
        }),
        lesson('m', { teacherIds: ['t1'] }),
      ],
    });
    const ctx = contextFor(project, [cell('po', 'wed', 2), cell('m', 'wed', 2)]);
    for (const classId of ['c1', 'sp'])
      expect(boardCell(ctx, classId, { day: 'wed', period: 2 }).marks.pullout).toBe(true);
    expect(boardCell(ctx, 'c2', { day: 'wed', period: 2 }).marks.pullout).toBe(false);
  });

  it('lists current lessons with teachers, rooms, pattern and link', () => {
    const project = tinyProject({
      assignments: [
        lesson('d', { weeklyPeriods: 3, sessionLengths: [2, 1], teacherIds: ['t1', 't2'], linkGroup: '組1' }),
        lesson('e', { linkGroup: '組1' }),
      ],
    });
    const [current] = currentLessons(contextFor(project, [cell('d', 'mon', 1)]), 'c1', {
      day: 'mon',
      period: 1,
    });
    expect(current.meta).toBe('青木・石田 ／ 教室未設定 ／ 2コマ続き 1回 ＋ 1コマ 1回 ／ 同時に動かす授業');
  });
});

describe('cells kept across a hand move', () => {
  it('keeps the objects of unchanged cells and renews those the move touches, clashes included', () => {
    const project = tinyProject({
      assignments: [lesson('a'), lesson('x', { classIds: ['c2'], subjectId: 'jp' })],
    });
    const rows = boardRows(project.settings.periodsPerDay);
    const grid = (timetable: TimetableCell[], earlier: Map<string, BoardCell>) =>
      boardCells(contextFor(project, timetable), rows, project.classes, earlier);
    const byKey = (cells: BoardCell[][]) => new Map(cells.flat().map((c) => [c.key, c]));

    const before = grid([cell('a', 'mon', 1), cell('x', 'mon', 3)], new Map());
    // a's teacher now teaches at mon 3 in both classes: 1-2's cell there clashes though its lessons stay.
    const after = grid([cell('a', 'mon', 3), cell('x', 'mon', 3)], byKey(before));
    const renewed = after
      .flat()
      .filter((c) => byKey(before).get(c.key) !== c)
      .map((c) => c.key);
    expect(renewed.sort()).toEqual(['c1:mon-1', 'c1:mon-3', 'c2:mon-3']);
    expect(byKey(after).get('c2:mon-3')!.chips[0].conflict).toBe(true);
    const again = grid([cell('a', 'mon', 3), cell('x', 'mon', 3)], byKey(after)).flat();
    expect(again.every((c, i) => c === after.flat()[i])).toBe(true);
  });
});

describe('swap panel and conflicts', () => {
  it('replacement options count placed entries', () => {
    const project = tinyProject({
      assignments: [lesson('a', { weeklyPeriods: 3 }), lesson('b', { classIds: ['c2'] })],
    });
    const options = replacementOptions(
      project.assignments,
      new Map(project.subjects.map((s) => [s.id, s])),
      [cell('a', 'mon', 1)],
      'c1',
    );
    expect(options).toEqual([{ assignmentId: 'a', label: '数学I（週 3 コマ・配置 1）' }]);
  });

  it('walks through the conflicts and counts them per grade', () => {
    const list: Assignment[] = [lesson('a', { classIds: ['c1', 'c2'] }), lesson('b', { classIds: ['c2'] })];
    const project = tinyProject({ assignments: list });
    const timetable = [cell('a', 'mon', 3), cell('b', 'mon', 3)];
    const conflicts = conflictMap(project, timetable);
    const byId = new Map(list.map((a) => [a.id, a]));
    expect(nextConflict(conflicts, timetable, byId, 0)).toMatchObject({
      classId: 'c1',
      assignmentId: 'a',
      nextCursor: 1,
    });
    expect(nextConflict(conflicts, timetable, byId, 3)).toMatchObject({
      classId: 'c2',
      assignmentId: 'b',
      nextCursor: 2,
    });
    expect(nextConflict(new Map(), [], byId, 0)).toBeNull();
    expect(conflictsPerGrade(conflicts, timetable, list, project.classes)).toEqual(new Map([[1, 2]]));
  });

  it('cells differ when the sorted lessons of a class and slot differ', () => {
    const list = [lesson('a'), lesson('b', { classIds: ['c1', 'c2'] })];
    const diff = differingCells(
      [cell('a', 'mon', 1), cell('b', 'mon', 2)],
      [cell('b', 'mon', 2), cell('a', 'mon', 3)],
      list,
    );
    expect([...diff].sort()).toEqual(['c1:mon-1', 'c1:mon-3']);
  });
});

describe('patternText', () => {
  it.each([
    [[1, 1, 1], '1コマずつ 3回'],
    [[2, 1, 2, 3], '3コマ続き 1回 ＋ 2コマ続き 2回 ＋ 1コマ 1回'],
  ])('%o', (pattern, text) => expect(patternText(pattern)).toBe(text));
});

describe('keyboard moves', () => {
  it.each([
    ['ArrowUp', { row: 0, column: 2 }, { row: 0, column: 2 }],
    ['ArrowDown', { row: 0, column: 2 }, { row: 1, column: 2 }],
    ['ArrowRight', { row: 3, column: 4 }, { row: 3, column: 4 }],
    ['ArrowLeft', { row: 3, column: 4 }, { row: 3, column: 3 }],
    ['Home', { row: 3, column: 4 }, { row: 3, column: 0 }],
    ['End', { row: 3, column: 1 }, { row: 3, column: 4 }],
    ['PageDown', { row: 8, column: 1 }, { row: 9, column: 1 }],
    ['a', { row: 3, column: 1 }, null],
  ])('%s from %o', (key, from, to) => {
    expect(moveInGrid(key, from, { rows: 10, columns: 5 })).toEqual(to);
  });
});
