import { describe, expect, it } from 'vitest';
import { cell, cells, lesson, tinyProject } from '../evaluation/testProject';
import { newProject } from '../store/defaults';
import { sampleProject } from '../store/sampleProject';
import { progressSummary, sharedProgressSummary } from './progressSummary';
import { hasProjectData, setupChecklist, setupRedirectTarget } from './setupChecklist';

const ready = (project: Parameters<typeof setupChecklist>[0]) =>
  Object.fromEntries(setupChecklist(project).map((item) => [item.to, item.ready]));

describe('setup checklist', () => {
  it('lists the eleven items, six required, with counts written against the words', () => {
    const project = {
      ...tinyProject({
        assignments: [
          lesson('a1', { sessionLengths: [2], weeklyPeriods: 2 }),
          lesson('a2', { classIds: ['c1', 'c2'] }),
        ],
      }),
      coursePrograms: [{ id: 'p1', name: '普通科', subjectHours: {} }],
    };
    const items = setupChecklist(project);
    expect(items.map((i) => i.label)).toEqual([
      '基本設定',
      '教育課程表',
      '学級',
      '教室',
      '教員',
      '授業割り当て',
      '科目ごとの決まり',
      '続きの決まり',
      '取り出し',
      '先に決めるコマ',
      '教科',
    ]);
    expect(items.map((i) => i.optional)).toEqual([
      false,
      false,
      false,
      false,
      false,
      false,
      true,
      true,
      true,
      true,
      true,
    ]);
    expect(items.map((i) => i.count)).toEqual([
      '小さな高校 / 3学年',
      '1課程 / 教科3件',
      '2件',
      '2件',
      '3件',
      '2件',
      '続き1・合同1',
      '決まり0・グループ0',
      '取り出し0',
      '固定0コマ',
      '3件',
    ]);
    expect(
      items.every((i) => i.ready === !['/setup/adjacency', '/setup/pullout', '/setup/fixed'].includes(i.to)),
    ).toBe(true);
  });

  it('marks each item ready by its own condition', () => {
    const empty = newProject();
    expect(ready(empty)).toMatchObject({
      '/setup/basic': true,
      '/setup/curriculum': false,
      '/setup/rules': false,
    });
    expect(setupChecklist(empty)[1]!.count).toBe('教科0件');

    const noName = { ...empty, settings: { ...empty.settings, schoolName: '' } };
    expect(setupChecklist(noName)[0]).toMatchObject({ ready: false, count: '未設定 / 3学年' });
    const noPeriods = {
      ...empty,
      settings: {
        ...empty.settings,
        periodsPerDay: { mon: 0, tue: 0, wed: 0, thu: 0, fri: 0, sat: 0, sun: 0 },
      },
    };
    expect(ready(noPeriods)['/setup/basic']).toBe(false);

    // Subjects without a course program are not yet a curriculum.
    expect(ready(tinyProject())['/setup/curriculum']).toBe(false);
    // Team teaching alone makes the rules item ready.
    expect(
      ready(tinyProject({ assignments: [lesson('a', { teacherIds: ['t1', 't2'] })] }))['/setup/rules'],
    ).toBe(true);
    const fixedAndPullout = tinyProject({
      assignments: [
        lesson('a', {
          fixedSlots: [
            { day: 'mon', period: 1 },
            { day: 'tue', period: 2 },
          ],
        }),
        lesson('p', { classIds: ['c2'], pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }] }),
      ],
    });
    const items = setupChecklist(fixedAndPullout);
    expect(items[8]).toMatchObject({ ready: true, count: '取り出し1' });
    expect(items[9]).toMatchObject({ ready: true, count: '固定2コマ' });
  });

  it('counts a course program alone as project data', () => {
    expect(hasProjectData(newProject())).toBe(false);
    expect(
      hasProjectData({ ...newProject(), coursePrograms: [{ id: 'p', name: 'x', subjectHours: {} }] }),
    ).toBe(true);
    expect(hasProjectData({ ...newProject(), timetable: [cell('gone', 'mon', 1)] })).toBe(true);
  });

  it('redirects "/setup/" to item 1 without data, else the first unfinished required item', () => {
    expect(setupRedirectTarget(newProject())).toBe('/setup/basic');
    expect(setupRedirectTarget(tinyProject())).toBe('/setup/curriculum');
    const done = {
      ...tinyProject({ assignments: [lesson('a')] }),
      coursePrograms: [{ id: 'p', name: 'x', subjectHours: {} }],
    };
    expect(setupRedirectTarget(done)).toBe('/setup/basic');
    expect(setupRedirectTarget({ ...done, rooms: [] })).toBe('/setup/rooms');
  });
});

describe('progress summary', () => {
  const complete = (extra: Parameters<typeof tinyProject>[0] = {}) => ({
    ...tinyProject(extra),
    coursePrograms: [{ id: 'p', name: '普通科', subjectHours: {} }],
  });

  it('sends an empty project to basic settings', () => {
    const summary = progressSummary(newProject());
    expect(summary).toMatchObject({
      setupDone: 1,
      setupTotal: 6,
      setupReady: false,
      hasTimetable: false,
      buildReady: false,
    });
    expect(summary.next).toEqual({
      label: '「基本設定」を入れる',
      to: '/setup/basic',
      hint: '準備は 6 項目のうち 1 項目が済んでいます。',
    });
  });

  it('points at the first missing required item once there is data', () => {
    expect(progressSummary(tinyProject()).next).toMatchObject({
      label: '「教育課程表」を入れる',
      to: '/setup/curriculum',
    });
  });

  it('asks to build when setup is complete and nothing is placed', () => {
    const summary = progressSummary(complete({ assignments: [lesson('a', { weeklyPeriods: 3 })] }));
    expect(summary).toMatchObject({ setupReady: true, requiredCount: 3, unplacedCount: 0, conflictCount: 0 });
    expect(summary.next).toEqual({
      label: '時間割を自動で組む',
      to: '/timetable',
      hint: '準備がそろいました。次は時間割を組みます。',
    });
  });

  it('lists conflicts, pull-out breaches and unplaced lessons in that order', () => {
    const project = complete({
      assignments: [lesson('a', { weeklyPeriods: 3 }), lesson('b', { teacherIds: ['t1'], classIds: ['c2'] })],
      timetable: [cell('a', 'mon', 1), cell('b', 'mon', 1)],
    });
    const summary = progressSummary(project);
    expect(summary).toMatchObject({ placedCount: 2, unplacedCount: 2, conflictCount: 2, buildReady: false });
    expect(summary.next).toEqual({
      label: '時間割を直す',
      to: '/timetable',
      hint: '衝突が 2 件、置けなかったコマが 2 コマあります。',
    });
  });

  it('is computed once for the same records, and again when any of them changes', () => {
    const project = complete({
      assignments: [lesson('a', { weeklyPeriods: 3 }), lesson('b', { teacherIds: ['t1'], classIds: ['c2'] })],
      timetable: [cell('a', 'mon', 1), cell('b', 'mon', 1)],
    });
    const first = sharedProgressSummary(project);
    expect(sharedProgressSummary({ ...project })).toBe(first);
    const moved = { ...project, timetable: [cell('a', 'mon', 1), cell('b', 'mon', 2)] };
    const afterMove = sharedProgressSummary(moved);
    expect(afterMove.conflictCount).toBe(0);
    const renamed = { ...moved, classes: moved.classes.map((c) => ({ ...c })) };
    expect(sharedProgressSummary(renamed)).not.toBe(afterMove);
    expect(sharedProgressSummary(project)).toEqual(first);
  });

  it('counts pull-out breaches', () => {
    const project = complete({
      assignments: [
        lesson('own', { classIds: ['c1'], subjectId: 'jp', teacherIds: ['t2'] }),
        lesson('p', {
          classIds: ['c2'],
          teacherIds: ['t3'],
          pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }],
        }),
      ],
      timetable: [cell('own', 'mon', 1), cell('p', 'mon', 1)],
    });
    const summary = progressSummary(project);
    expect(summary.pulloutBrokenCount).toBe(1);
    expect(summary.next.hint).toBe('取り出しの決まりを破っている所が 1 か所あります。');
    // The checks are kept while only names change, and made again when a source class goes.
    const renamed = { ...project, classes: project.classes.map((c) => ({ ...c, label: `${c.label}組` })) };
    expect(sharedProgressSummary(renamed).pulloutBrokenCount).toBe(1);
    const gone = { ...project, classes: project.classes.filter((c) => c.id !== 'c1') };
    expect(sharedProgressSummary(gone).pulloutBrokenCount).toBe(0);
  });

  it('offers the views when every lesson is placed without a problem', () => {
    const project = complete({
      assignments: [lesson('a', { weeklyPeriods: 2 })],
      timetable: cells('a', 'mon', 1, 2),
    });
    const summary = progressSummary(project);
    expect(summary.buildReady).toBe(true);
    expect(summary.next).toEqual({
      label: 'クラス別・教員別・教室別に見て印刷する',
      to: '/timetable/class',
      hint: '2 コマをすべて置けました。衝突もありません。',
    });
  });

  it('finds the generated sample complete', () => {
    const summary = progressSummary(sampleProject());
    expect(summary.setupReady).toBe(true);
    expect(summary.requiredCount).toBe(24 * 30);
  });
});
