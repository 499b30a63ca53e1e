import { describe, expect, it } from 'vitest';
import type { SubjectAdjacencyRule, TimetableCell } from '../store/types';
import { adjacencyEvaluation, adjacencyHitsByCell, effectiveAdjacencyRules } from './adjacency';
import { cell, cells, lesson, tinyProject } from './testProject';

// Groups: 数 = math, 語 = the category 国語 (so jp), 体 = pe.
function projectWith(
  rules: Omit<SubjectAdjacencyRule, 'id'>[],
  extraLessons = [lesson('x', { classIds: ['c1', 'c2'] })],
) {
  const base = tinyProject();
  return tinyProject({
    settings: {
      ...base.settings,
      subjectGroups: [
        { id: 'g-math', name: '数', subjectIds: ['math'] },
        { id: 'g-jp', name: '語', subjectIds: [], categories: ['国語'] },
        { id: 'g-pe', name: '', subjectIds: ['pe'] },
        { id: 'g-empty', name: '空', subjectIds: ['deleted-subject'] },
      ],
      adjacencyRules: rules.map((r, i) => ({ id: `rule${i + 1}`, ...r })),
    },
    assignments: [
      lesson('m', { subjectId: 'math' }),
      lesson('j', { subjectId: 'jp', teacherIds: ['t2'] }),
      lesson('p', { subjectId: 'pe', teacherIds: ['t3'] }),
      lesson('m2', { subjectId: 'math', classIds: ['c2'] }),
      lesson('j2', { subjectId: 'jp', classIds: ['c2'], teacherIds: ['t2'] }),
      ...extraLessons,
    ],
  });
}

const rule = (
  kind: 'avoid' | 'prefer',
  ordered: boolean,
  firstGroupId = 'g-math',
  secondGroupId = 'g-jp',
) => ({
  kind,
  ordered,
  firstGroupId,
  secondGroupId,
});

describe('effectiveAdjacencyRules', () => {
  it('keeps rules whose groups exist and resolve to subjects, with their texts', () => {
    const project = projectWith([
      rule('avoid', true),
      rule('avoid', false, 'g-math', 'g-empty'),
      rule('prefer', false, 'g-missing', 'g-jp'),
      rule('avoid', false, 'g-jp', 'g-pe'),
      rule('prefer', true),
      rule('prefer', false),
    ]);
    expect(effectiveAdjacencyRules(project).map((r) => [r.rule.id, r.text])).toEqual([
      ['rule1', '［数］のあとに［語］を続けない'],
      ['rule4', '［語］と［名前なし］を続けない（どちらの順でも）'],
      ['rule5', '［数］のすぐあとに［語］を続けたい'],
      ['rule6', '［数］と［語］は続けたい（どちらの順でも）'],
    ]);
  });

  it('takes at most 64 rules', () => {
    const project = projectWith(Array.from({ length: 70 }, () => rule('avoid', false)));
    expect(effectiveAdjacencyRules(project)).toHaveLength(64);
  });
});

describe('adjacencyEvaluation: avoid', () => {
  const jpThenMath: TimetableCell[] = [cell('j', 'mon', 2), cell('m', 'mon', 3)];
  const mathThenJp: TimetableCell[] = [cell('m', 'mon', 2), cell('j', 'mon', 3)];

  it.each([
    { name: 'ordered, first then second', ordered: true, timetable: mathThenJp, count: 1 },
    { name: 'ordered, second then first', ordered: true, timetable: jpThenMath, count: 0 },
    { name: 'unordered, second then first', ordered: false, timetable: jpThenMath, count: 1 },
    {
      name: 'unordered, with a free period between',
      ordered: false,
      timetable: [cell('m', 'mon', 1), cell('j', 'mon', 3)],
      count: 0,
    },
    {
      name: 'across two days',
      ordered: false,
      timetable: [cell('m', 'mon', 5), cell('j', 'tue', 1)],
      count: 0,
    },
  ])('$name: $count', ({ ordered, timetable, count }) => {
    const result = adjacencyEvaluation(projectWith([rule('avoid', ordered)]), timetable);
    expect(result.avoid).toBe(count);
    expect(result.byRule.map((r) => r.count)).toEqual([count]);
  });

  it('reports the class, the periods and the rule text of a hit', () => {
    const result = adjacencyEvaluation(projectWith([rule('avoid', false)]), [
      ...cells('m', 'mon', 2, 3),
      cell('j', 'mon', 4),
      cell('m2', 'tue', 1),
      cell('j2', 'tue', 2),
    ]);
    expect(result.hits).toEqual([
      {
        ruleId: 'rule1',
        kind: 'avoid',
        classId: 'c1',
        day: 'mon',
        periods: [3, 4],
        message: '1-1 月3限→4限: ［数］と［語］を続けない（どちらの順でも）',
      },
      {
        ruleId: 'rule1',
        kind: 'avoid',
        classId: 'c2',
        day: 'tue',
        periods: [1, 2],
        message: '1-2 火1限→2限: ［数］と［語］を続けない（どちらの順でも）',
      },
    ]);
    expect([...adjacencyHitsByCell(result.hits).keys()]).toEqual([
      'c1:mon-3',
      'c1:mon-4',
      'c2:tue-1',
      'c2:tue-2',
    ]);
  });

  it('treats linked lessons as one unit, shared by all their classes', () => {
    // x is linked with a 1-2 Japanese lesson: in 1-1 the run at mon 2 holds both subjects.
    const project = projectWith(
      [rule('avoid', true)],
      [
        lesson('x', { subjectId: 'math', linkGroup: '組1' }),
        lesson('y', { subjectId: 'jp', classIds: ['c2'], linkGroup: '組1', teacherIds: ['t3'] }),
      ],
    );
    const result = adjacencyEvaluation(project, [
      cell('x', 'mon', 2),
      cell('y', 'mon', 2),
      cell('j', 'mon', 3),
      cell('m2', 'mon', 1),
    ]);
    expect(result.hits.map((h) => h.message)).toEqual([
      '1-1 月2限→3限: ［数］のあとに［語］を続けない',
      '1-2 月1限→2限: ［数］のあとに［語］を続けない',
    ]);
  });

  it('ignores lessons of unknown assignments and has nothing to say without rules', () => {
    expect(
      adjacencyEvaluation(projectWith([rule('avoid', false)]), [cell('m', 'mon', 1), cell('gone', 'mon', 2)])
        .avoid,
    ).toBe(0);
    expect(adjacencyEvaluation(projectWith([]), [cell('m', 'mon', 1), cell('j', 'mon', 2)])).toEqual({
      avoid: 0,
      prefer: 0,
      byRule: [],
      hits: [],
    });
  });
});

describe('adjacencyEvaluation: prefer', () => {
  it('three first-group runs and one lonely second-group run count 1 and mark the second-group run', () => {
    const result = adjacencyEvaluation(projectWith([rule('prefer', false)]), [
      cell('m', 'mon', 1),
      cell('m', 'tue', 1),
      cell('m', 'wed', 1),
      ...cells('j', 'wed', 3, 4),
    ]);
    expect(result.prefer).toBe(1);
    expect(result.hits).toEqual([
      {
        ruleId: 'rule1',
        kind: 'prefer',
        classId: 'c1',
        day: 'wed',
        periods: [3, 4],
        message: '1-1 水3限: ［数］と［語］は続けたい（どちらの順でも）（となりに相手がありません）',
      },
    ]);
  });

  it('counts the pairs found against the smaller side and marks unpaired runs of the first side on a tie', () => {
    const result = adjacencyEvaluation(projectWith([rule('prefer', true)]), [
      cell('m', 'mon', 1),
      cell('j', 'mon', 2),
      cell('j', 'tue', 1),
      cell('m', 'tue', 2),
      cell('m', 'wed', 5),
      cell('j', 'wed', 1),
    ]);
    // F = 3, S = 3, one ordered pair (mon): shortfall 2, the first side's unpaired runs tue 2 and wed 5.
    expect(result.prefer).toBe(2);
    expect(result.hits.map((h) => [h.day, h.periods])).toEqual([
      ['tue', [2]],
      ['wed', [5]],
    ]);
  });
});
