// A project whose assignment id repeats: every reader must take the same
// record, or the board shows one lesson and a hand edit changes another.
import { describe, expect, it } from 'vitest';
import { boardCell, boardContext } from '../board/boardView';
import { placeLesson } from '../board/handEdits';
import { roomUsage } from '../board/roomUsage';
import { indexProject } from '../evaluation/project';
import { cell, lesson, tinyProject } from '../evaluation/testProject';
import { buildExchangeFile } from '../exchange/writeExchangeFile';
import { slotKey } from './days';
import { normalizeStore } from './normalize';

// 'a' is first 数学I, one period in room r1; then 国語, a two-period run in the gym.
const first = lesson('a', { subjectId: 'math', roomId: 'r1' });
const second = lesson('a', { subjectId: 'jp', roomId: 'gym', weeklyPeriods: 2, sessionLengths: [2] });
const other = lesson('b', { classIds: ['c2'], subjectId: 'pe', roomId: 'gym' });
const project = tinyProject({ assignments: [first, second, other] });
const timetable = [cell('a', 'mon', 1), cell('b', 'mon', 1)];
const mon1 = { day: 'mon', period: 1 } as const;

describe('a repeated id', () => {
  it.each<[string, () => unknown, unknown]>([
    ['the evaluations', () => indexProject(project).assignments.get('a')?.subjectId, 'math'],
    [
      'the board',
      () =>
        boardCell(
          boardContext({
            ...project,
            timetable,
            conflicts: new Map(),
            adjacencyHits: [],
            pulloutBreaches: [],
          }),
          'c1',
          mon1,
        ).chips.map((chip) => chip.subjectText),
      ['数I'],
    ],
    [
      'a hand edit',
      () => {
        const result = placeLesson({
          assignments: project.assignments,
          timetable: [cell('b', 'mon', 1)],
          classId: 'c1',
          target: { day: 'tue', period: 3 },
          assignmentId: 'a',
          periodsPerDay: project.settings.periodsPerDay,
        });
        return (
          result.ok && result.timetable.filter((c) => c.assignmentId === 'a').map((c) => slotKey(c.slot))
        );
      },
      ['tue-3'],
    ],
    [
      'the rooms busy beside another lesson',
      () => [...roomUsage(other, project.assignments, timetable).keys()],
      ['r1'],
    ],
    [
      'the exchange file',
      () => buildExchangeFile({ ...project, timetable }, new Date(0), {}).lessons.map((l) => l.subjectId),
      ['math', 'pe'],
    ],
  ])('is read as its first record by %s', (_, read, want) => {
    expect(read()).toEqual(want);
  });

  it('is dropped by the store normalisation, keeping the first record', () => {
    const store = normalizeStore({ ...project, timetable });
    expect(store.assignments).toEqual([first, other]);
    expect(store.timetable).toEqual(timetable);
  });
});
