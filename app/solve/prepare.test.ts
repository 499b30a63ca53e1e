import { describe, expect, it } from 'vitest';
import { lesson, tinyProject } from '../evaluation/testProject';
import type { Assignment } from '../store/types';
import { linkGroupIssues } from './linkGroups';
import { adjacencyRulesFor, improveStepsFor, prepareProblem, pulloutRulesFor } from './prepare';
import type { ProblemEvent } from './problem';
import { answer, convert, fakeEngine } from './testEngine';
import type { SolveRequest } from './types';

const ev = (id: string, members: string[], sessions = [1]): ProblemEvent => ({
  id,
  resources: [],
  sessions,
  allowSameDay: false,
  members,
});

describe('linkGroupIssues', () => {
  it.each([
    {
      name: 'weekly periods that differ',
      members: [
        lesson('a', { weeklyPeriods: 2, linkGroup: '組1' }),
        lesson('b', { weeklyPeriods: 3, linkGroup: '組1', teacherIds: ['t2'] }),
      ],
      expected: [{ kind: 'weekly-mismatch', group: '組1', assignmentIds: ['a', 'b'] }],
    },
    {
      name: 'sessions cut differently (compared in normal form)',
      members: [
        lesson('a', { weeklyPeriods: 3, sessionLengths: [2, 1], linkGroup: '組1' }),
        lesson('b', { weeklyPeriods: 3, sessionLengths: [2, 2], linkGroup: '組1', teacherIds: ['t2'] }),
        lesson('c', { weeklyPeriods: 3, linkGroup: '組1', teacherIds: ['t3'] }),
      ],
      expected: [{ kind: 'sessions-mismatch', group: '組1', assignmentIds: ['a', 'b', 'c'] }],
    },
    {
      name: 'a teacher in two members, named with those members only',
      members: [
        lesson('a', { linkGroup: '組1', teacherIds: ['t1', 't2'] }),
        lesson('b', { linkGroup: '組1', teacherIds: ['t3'] }),
        lesson('c', { linkGroup: '組1', teacherIds: ['t2', 't2'] }),
      ],
      expected: [{ kind: 'teacher-shared', group: '組1', assignmentIds: ['a', 'c'], teacherId: 't2' }],
    },
    {
      name: 'sound groups and a group of one',
      members: [
        lesson('a', { weeklyPeriods: 3, sessionLengths: [2, 5], linkGroup: '組1' }),
        lesson('b', { weeklyPeriods: 3, sessionLengths: [2, 1], linkGroup: '組1', teacherIds: ['t2'] }),
        lesson('c', { linkGroup: '組2' }),
      ],
      expected: [],
    },
  ] as { name: string; members: Assignment[]; expected: unknown[] }[])('$name', ({ members, expected }) => {
    expect(linkGroupIssues(members)).toEqual(expected);
  });
});

describe('improveStepsFor', () => {
  it.each([
    [100, 200_000],
    [1000, 350_000],
    [10_000, 2_000_000],
  ])('%i sessions → %i steps', (sessions, steps) => {
    expect(improveStepsFor([{ sessions: Array(sessions).fill(1) }])).toBe(steps);
  });
});

describe('prepareProblem', () => {
  const store = tinyProject({ assignments: [lesson('a', { weeklyPeriods: 2 })] });
  const prepare = (request: Partial<SolveRequest>) => {
    const engine = fakeEngine(() => answer());
    const prepared = prepareProblem({ store, mode: 'fresh', ...request }, engine);
    return prepared!.problem.options;
  };

  it('sets the seed, the search length and keeps placements, over the converted options', () => {
    const options = prepare({ seed: 7 });
    expect(options).toMatchObject({
      seed: 7,
      improveSteps: 200_000,
      keepPlacements: true,
      constructSteps: 20000,
    });
    expect(options.adjacency).toBeUndefined();
    expect(options.pullouts).toBeUndefined();
    expect(prepare({}).seed).toBe(1);
  });

  it('weighs moves only in keep mode, 1000 by default, and merges the request weights last', () => {
    expect(prepare({ mode: 'fresh' }).weights).toEqual(convert(store).options.weights);
    expect(prepare({ mode: 'keep' }).weights.moved).toBe(1000);
    expect(prepare({ mode: 'keep', movedWeight: 50 }).weights.moved).toBe(50);
    expect(prepare({ mode: 'keep', weights: { moved: 3, classHole: 1 } }).weights).toMatchObject({
      moved: 3,
      classHole: 1,
      sameDay: 200,
    });
  });

  it('asks the engine to keep the timetable only in keep mode', () => {
    const seen: unknown[] = [];
    const engine = fakeEngine(() => answer());
    engine.problemFromStore = (request) => (seen.push(request.useTimetable), convert(store));
    prepareProblem({ store, mode: 'keep' }, engine);
    prepareProblem({ store, mode: 'fresh' }, engine);
    expect(seen).toEqual([true, false]);
  });

  it.each([
    ['a failure answer', { ok: false, error: 'settings.periodsPerDay がありません' }],
    ['no answer', undefined],
    ['an answer without events', { days: [] }],
  ])('gives nothing for %s', (_, converted) => {
    expect(
      prepareProblem(
        { store, mode: 'fresh' },
        fakeEngine(
          () => answer(),
          () => converted,
        ),
      ),
    ).toBeUndefined();
  });

  it('does not change the engine’s answer', () => {
    const problem = convert(store);
    const copy = structuredClone(problem);
    prepareProblem(
      { store, mode: 'keep', seed: 3 },
      fakeEngine(
        () => answer(),
        () => problem,
      ),
    );
    expect(problem).toEqual(copy);
  });
});

describe('adjacencyRulesFor', () => {
  it('lists the events teaching each group and drops rules with an empty side', () => {
    const base = tinyProject();
    const project = tinyProject({
      settings: {
        ...base.settings,
        subjectGroups: [
          { id: 'g1', name: '数', subjectIds: ['math'] },
          { id: 'g2', name: '語', subjectIds: [], categories: ['国語'] },
          { id: 'g3', name: '体', subjectIds: ['pe'] },
        ],
        adjacencyRules: [
          { id: 'r1', kind: 'avoid', firstGroupId: 'g1', secondGroupId: 'g2', ordered: false },
          { id: 'r2', kind: 'prefer', firstGroupId: 'g1', secondGroupId: 'g3', ordered: true },
        ],
      },
      assignments: [
        lesson('m'),
        lesson('j', { subjectId: 'jp' }),
        lesson('x', { subjectId: 'pe', linkGroup: '組1' }),
        lesson('y', { subjectId: 'jp', linkGroup: '組1' }),
      ],
    });
    // No event teaches 体 on its own but the linked group does.
    expect(adjacencyRulesFor(project, [ev('m', ['m']), ev('j', ['j']), ev('link:組1', ['x', 'y'])])).toEqual([
      { kind: 'avoid', first: ['m'], second: ['j', 'link:組1'], ordered: false },
      { kind: 'prefer', first: ['m'], second: ['link:組1'], ordered: true },
    ]);
    expect(adjacencyRulesFor(project, [ev('m', ['m']), ev('j', ['j'])])).toEqual([
      { kind: 'avoid', first: ['m'], second: ['j'], ordered: false },
    ]);
  });
});

describe('pulloutRulesFor', () => {
  it('names per source class the events it may leave, intersecting the subjects of one event’s pull-outs', () => {
    const base = tinyProject();
    const project = tinyProject({
      classes: [
        ...base.classes,
        { id: 'c3', grade: 1, classNum: 3, label: '1-3' },
        { id: 'c4', grade: 1, classNum: 4, label: '1-4' },
      ],
      assignments: [
        lesson('po1', {
          classIds: ['c3'],
          linkGroup: '組1',
          pulloutSources: [
            { classId: 'c1', subjectIds: ['math', 'jp'] },
            { classId: 'c2', subjectIds: ['math'] },
            { classId: 'c4', subjectIds: ['math'] },
            { classId: 'gone', subjectIds: ['math'] },
          ],
        }),
        lesson('po2', {
          classIds: ['c4'],
          linkGroup: '組1',
          teacherIds: ['t2'],
          pulloutSources: [{ classId: 'c1', subjectIds: ['jp', 'pe'] }],
        }),
        lesson('m1'),
        lesson('j1', { subjectId: 'jp' }),
        lesson('m2', { classIds: ['c2'] }),
        lesson('mix', { classIds: ['c1', 'c2'], subjectId: 'pe' }),
        lesson('lone', { classIds: ['c3'], pulloutSources: [] }),
      ],
    });
    const events = [
      ev('link:組1', ['po1', 'po2']),
      ev('m1', ['m1']),
      ev('j1', ['j1']),
      ev('m2', ['m2']),
      ev('mix', ['mix']),
      ev('lone', ['lone']),
    ];
    // c4 is a class of the event itself; 1-1 may leave only 国語 (the intersection).
    expect(pulloutRulesFor(project, events)).toEqual([
      {
        event: 'link:組1',
        sources: [
          { resource: 'c:c1', allowed: ['j1'] },
          { resource: 'c:c2', allowed: ['m2'] },
        ],
      },
    ]);
  });
});
