import { describe, expect, it } from 'vitest';
import { indexProject } from '../evaluation/project';
import { cell, cells, lesson, tinyProject } from '../evaluation/testProject';
import { eventsById } from './labels';
import type { PrecheckIssue, ScoreReport } from './problem';
import {
  precheckText,
  pulloutReport,
  scoreCounts,
  scoreLines,
  unplacedText,
  type ReportContext,
} from './report';

const project = tinyProject({
  assignments: [lesson('a'), lesson('b', { classIds: ['c2'], subjectId: 'jp' })],
});
const ctx: ReportContext = {
  index: indexProject(project),
  events: eventsById([
    { id: 'link:組1', resources: [], sessions: [1], allowSameDay: false, members: ['a', 'b'] },
  ]),
};

describe('precheckText', () => {
  const issue = (kind: string, extra: Partial<PrecheckIssue> = {}): PrecheckIssue => ({
    kind,
    fatal: true,
    message: '',
    ...extra,
  });
  it.each([
    [
      issue('resourceOverload', { resourceId: 't:t1', need: 22, have: 20 }),
      '教員「青木」 は、使えるコマが 20 コマなのに、授業が 22 コマあります。',
    ],
    [
      issue('resourceOverload', { resourceId: 'c:c1' }),
      'クラス「1-1」 は、使えるコマが ? コマなのに、授業が ? コマあります。',
    ],
    [
      issue('fixedOutOfRange', { eventId: 'a', day: 'mon', period: 9 }),
      '固定のコマ「1-1 数学I」が、時限の枠の外にあります。',
    ],
    [
      issue('fixedUnavailable', { eventId: 'a', resourceId: 't:t1', day: 'tue', period: 1 }),
      '固定のコマ「1-1 数学I」が、教員「青木」 の授業を入れない時間に入っています（火 1限）。',
    ],
    [
      issue('fixedUnavailable', { eventId: 'a', resourceId: 'r:gym' }),
      '固定のコマ「1-1 数学I」が、教室「体育館」 の授業を入れない時間に入っています。',
    ],
    [
      issue('fixedConflict', { eventId: 'link:組1', resourceId: 't:t1', day: 'wed', period: 2 }),
      '固定のコマどうしが重なっています: 「1-1 数学I＋1-2 国語」（水 2限）で、教員「青木」 が重なります。どちらかの固定を外してください。',
    ],
    [
      issue('fixedConflict', { eventId: 'a' }),
      '固定のコマどうしが重なっています: 「1-1 数学I」。どちらかの固定を外してください。',
    ],
    [
      issue('noPlace', { eventId: 'b' }),
      '「1-2 国語」は、授業を入れない時間をよけると、置ける場所がありません。',
    ],
    [
      issue('noPlaceAfterFixed', { eventId: 'b' }),
      '「1-2 国語」は、固定のコマを置くと、置ける場所がなくなります。',
    ],
    [
      issue('pulloutNoAllowed', { eventId: 'a', resourceId: 'c:c2' }),
      '取り出し「1-1 数学I」の対象のクラス「1-2」に、抜けてよい科目の授業が1つもありません。準備の「取り出し」で、抜けてよい科目を見直してください。',
    ],
    [
      issue('pulloutShort', { eventId: 'a', resourceId: 'c:c2', need: 3, have: 2 }),
      '取り出し「1-1 数学I」は週 3 コマですが、対象のクラス「1-2」の抜けてよい科目の授業は週 2 コマしかありません。置けるのは 2 コマまでです。',
    ],
    [
      issue('pulloutFixedConflict', { eventId: 'a', resourceId: 'c:c2', day: 'mon', period: 1 }),
      '固定した取り出し「1-1 数学I」のコマ（月 1限）に、対象のクラス「1-2」の、抜けてよい科目でない授業が固定されています。どちらかの固定を外してください。',
    ],
    [
      issue('somethingNew', { eventId: 'a', resourceId: 't:t2' }),
      '「1-1 数学I」（教員「石田」）に、組めない理由があります。',
    ],
    [issue('somethingNew'), '「授業」に、組めない理由があります。'],
  ])('%o', (finding, text) => {
    expect(precheckText(ctx, finding)).toBe(text);
  });
});

describe('unplacedText', () => {
  const entry = (reason: string, length: number, tightest: { resourceId: string; free: number }[] = []) => ({
    eventId: 'link:組1',
    session: 0,
    length,
    staticStarts: 0,
    reason,
    tightest,
    message: '',
  });
  it.each([
    [
      entry('noPlace', 2),
      '「1-1 数学I＋1-2 国語」の2コマ続きを置けませんでした。授業を入れない時間をよけると、置ける場所がありません。',
    ],
    [
      entry('blockedByFixed', 1),
      '「1-1 数学I＋1-2 国語」の1コマを置けませんでした。固定のコマに、場所をふさがれています。',
    ],
    [
      entry('resourceFull', 1, [
        { resourceId: 't:t1', free: 0 },
        { resourceId: 'c:c1', free: 1 },
        { resourceId: 'r:lost', free: 2 },
        { resourceId: 'c:c2', free: 3 },
      ]),
      '「1-1 数学I＋1-2 国語」の1コマを置けませんでした。空きコマが足りない教員・クラス・教室があります。 空きが少ない: 教員「青木」（空き 0 コマ）、クラス「1-1」（空き 1 コマ）、lost（空き 2 コマ）',
    ],
    [
      entry('pulloutNoCover', 1),
      '「1-1 数学I＋1-2 国語」の1コマを置けませんでした。取り出しの決まり: 対象のクラスがすべて抜けてよい科目の授業になるコマを、作れませんでした。',
    ],
    [
      entry('noCommonSlot', 3),
      '「1-1 数学I＋1-2 国語」の3コマ続きを置けませんでした。教員・クラス・教室が同時に空くコマがありません。',
    ],
  ])('%o', (unplaced, text) => {
    expect(unplacedText(ctx, unplaced)).toBe(text);
  });
});

describe('score lines and counts', () => {
  it('lists the items with a cost in the fixed order and counts every key', () => {
    const score: ScoreReport = {
      total: 1330,
      items: {
        unplaced: { count: 0, weight: 100000, cost: 0 },
        moved: { count: 1, weight: 1000, cost: 1000 },
        classHole: { count: 1, weight: 300, cost: 300 },
        adjacentAvoid: { count: 0, weight: 200, cost: 0 },
        teacherGap: { count: 5, weight: 0, cost: 0 },
        sameDay: { count: 3, weight: 10, cost: 30 },
      },
      groups: [],
    };
    expect(scoreLines(score)).toEqual([
      { key: 'sameDay', label: '同じクラス・同じ科目が、同じ日に2回以上', count: 3, cost: 30 },
      { key: 'classHole', label: 'クラスの空きコマ（授業のあいだの空き）', count: 1, cost: 300 },
      { key: 'moved', label: 'いまの時間割から動いた回', count: 1, cost: 1000 },
    ]);
    expect(scoreCounts(score)).toEqual({
      unplaced: 0,
      sameDay: 3,
      classHole: 1,
      adjacentAvoid: 0,
      adjacentPrefer: 0,
      teacherConsecutive: 0,
      teacherDayBalance: 0,
      groupDayBalance: 0,
      edgePeriod: 0,
      acrossLunch: 0,
      teacherGap: 5,
      moved: 1,
    });
    expect(scoreLines(undefined)).toEqual([]);
  });
});

describe('pulloutReport', () => {
  const base = tinyProject();
  const store = tinyProject({
    settings: { ...base.settings, periodsPerDay: { ...base.settings.periodsPerDay, mon: 2, tue: 2, wed: 0 } },
    classes: [...base.classes, { id: 'c3', grade: 1, classNum: 3, label: '1-3' }],
    assignments: [
      lesson('po', {
        classIds: ['c3'],
        subjectId: 'jp',
        teacherIds: ['t3'],
        weeklyPeriods: 3,
        pulloutSources: [
          { classId: 'c1', subjectIds: ['math'] },
          { classId: 'c2', subjectIds: ['math', 'jp'] },
        ],
      }),
      lesson('m1', { weeklyPeriods: 3 }),
      lesson('m2', { classIds: ['c2'], teacherIds: ['t2'], weeklyPeriods: 2 }),
      lesson('p2', { classIds: ['c2'], subjectId: 'pe', teacherIds: ['t2'], weeklyPeriods: 2 }),
      lesson('lone', {
        classIds: ['c3'],
        weeklyPeriods: 1,
        pulloutSources: [{ classId: 'gone', subjectIds: [] }],
      }),
    ],
  });
  const days = [
    { id: 'mon', periods: 2 },
    { id: 'tue', periods: 2 },
  ];

  it('names the closest slot when no slot would do', () => {
    const report = pulloutReport(
      store,
      days,
      [...cells('m1', 'mon', 1, 2), cell('m1', 'tue', 1), ...cells('p2', 'mon', 1, 2), cell('m2', 'tue', 2)],
      1,
    );
    expect(report).toEqual({
      rules: 1,
      unplacedPeriods: 4,
      reasons: [
        '取り出し「1-3 国語」を 3 コマ置けませんでした。対象のクラスがすべて抜けてよい科目の授業になるコマを、作れませんでした。' +
          'いちばん近いのは 月 1限 で、1-2 が「体育」（抜けてよい科目: 数学I・国語）です。',
        '1-2 の抜けてよい科目（数学I・国語）の授業は週2コマで、取り出し「1-3 国語」の週3コマに足りません。置けるのは2コマまでです。',
        '取り出し「1-3 数学I」に、対象のクラスがありません。このままでは、ふつうの授業として置かれます。',
      ],
    });
  });

  it('counts the slots that would do but were not free', () => {
    const report = pulloutReport(
      store,
      days,
      [cell('po', 'tue', 2), cell('m1', 'tue', 1), cell('m2', 'tue', 1), cell('lone', 'mon', 1)],
      1,
    );
    expect(report.unplacedPeriods).toBe(2);
    expect(report.reasons[0]).toBe(
      '取り出し「1-3 国語」を 2 コマ置けませんでした。対象のクラスがすべて抜けてよい科目になるコマは、ほかに 1 コマありますが、そのコマでは、取り出しの教員・教室・クラスが空いていません。',
    );
  });
});
