// Deleting what lessons name, in a real browser. A stored school whose lesson
// names a class that is gone: the builder leaves that lesson out and lists it
// as a set-up problem, as the assignments page does, and one repair removes
// it. Then the built sample school: deleting a class asks with what it
// touches, takes its lessons and their periods along, keeps the rest of the
// timetable, and the undo brings every list back.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { dismissToast, openBuiltInterface, screenshots, storedProject } from './browser.mjs';

const SOLVE_TIMEOUT = 240_000;

const lesson = (id, classIds, subjectId, teacherId, weeklyPeriods) => ({
  id,
  classIds,
  subjectId,
  teacherIds: [teacherId],
  roomId: '',
  weeklyPeriods,
  fixedSlots: [],
  avoidSameDay: false,
});
const teacher = (id, name) => ({ id, name, subjectIds: [], unavailableSlots: [], maxConsecutiveLessons: 3 });

/** Two classes with their lessons, and one lesson of a class that was deleted. */
const brokenSchool = {
  settings: {
    schoolName: 'あおば高校',
    grades: 1,
    periodsPerDay: { mon: 4, tue: 4, wed: 4, thu: 0, fri: 0, sat: 0, sun: 0 },
    generationOptions: { balanceWeeklyLoad: true },
  },
  classes: [
    { id: 'c1', grade: 1, classNum: 1, label: '1-1' },
    { id: 'c2', grade: 1, classNum: 2, label: '1-2' },
  ],
  subjects: [
    { id: 'math', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false },
    { id: 'jp', category: '国語', name: '国語', shortName: '国語', requiresSpecialRoom: false },
  ],
  teachers: [teacher('t1', '青木'), teacher('t2', '石田')],
  rooms: [],
  assignments: [
    lesson('m1', ['c1'], 'math', 't1', 3),
    lesson('m2', ['c2'], 'math', 't1', 3),
    lesson('j1', ['c1'], 'jp', 't2', 2),
    lesson('ghost', ['class-gone'], 'jp', 't2', 2),
  ],
  timetable: [],
  coursePrograms: [],
};

let app;
let page;
let server;

before(async () => {
  app = await openBuiltInterface({ width: 1024, height: 700, start: '/timetable', project: brokenSchool });
  ({ page, server } = app);
});

after(() => app?.close());

const stored = () => storedProject(page);
const toast = () => page.locator('.qx-toast-text');
const brokenNotice = () => page.getByTestId('broken-lessons');
const MISSING =
  '授業「消した学級 国語」は、消した学級（class-gone）を指しています。直すまで、時間割には置きません。';

describe('lessons and the records they name', { timeout: 900_000 }, () => {
  it('a lesson of a deleted class is listed as a set-up problem and not placed; one repair removes it', () =>
    app.step(async () => {
      await brokenNotice().getByText(MISSING).waitFor();
      await page.getByRole('button', { name: '自動で組む', exact: true }).click();
      await toast().filter({ hasText: '時間割を組みました（' }).waitFor({ timeout: SOLVE_TIMEOUT });
      const built = await stored();
      assert.equal(built.timetable.length, 8, 'every lesson of an existing class is placed');
      assert.ok(!built.timetable.some((c) => c.assignmentId === 'ghost'), 'the broken lesson is not placed');
      await brokenNotice().getByText(MISSING).waitFor();
      await dismissToast(page);
      await brokenNotice().scrollIntoViewIfNeeded();
      await page.screenshot({ path: path.join(screenshots, 'broken-lessons-builder.png') });

      await page.goto(`${server.url}/setup/assignments`);
      await brokenNotice().getByText(MISSING).waitFor();
      await brokenNotice().getByRole('button', { name: '消えたものを指す授業を直す' }).click();
      const question = page.getByRole('alertdialog', { name: '消えたものを指す授業を直しますか？' });
      await question.getByText('教科か、学級のすべてが消えている授業 1 件を消します。').waitFor();
      await question.getByRole('button', { name: '直す', exact: true }).click();
      await brokenNotice().waitFor({ state: 'detached' });
      const repaired = await stored();
      assert.deepEqual(
        repaired.assignments.map((a) => a.id),
        ['m1', 'm2', 'j1'],
      );
      assert.deepEqual(repaired.timetable, built.timetable, 'the timetable is kept');
    }));

  it('deleting a class of the built sample asks with the counts, takes its lessons along, keeps the rest, and undoes', () =>
    app.step(async () => {
      await page.getByRole('button', { name: 'ファイル', exact: true }).click();
      await page.getByRole('menuitem', { name: 'サンプルデータを入れる' }).click();
      await page.getByRole('button', { name: '置き換えてサンプルを入れる' }).click();
      await toast().filter({ hasText: 'サンプルデータを入れました' }).waitFor();
      const before = await stored();
      assert.ok(before.timetable.length > 0);

      const target = before.classes[before.classes.length - 1];
      const own = before.assignments.filter((a) => a.classIds.includes(target.id));
      const only = new Set(own.filter((a) => a.classIds.length === 1).map((a) => a.id));
      const periods = before.timetable.filter((c) => own.some((a) => a.id === c.assignmentId)).length;
      assert.ok(own.length > 0 && periods > 0);

      await page.goto(`${server.url}/setup/classes`);
      await page.getByRole('button', { name: `${target.label}を削除` }).click();
      const question = page.getByRole('alertdialog', { name: `学級「${target.label}」を消しますか？` });
      await question
        .getByText(`この学級を指している授業が ${own.length} 件あります（時間割に置いたコマ ${periods}`)
        .waitFor();
      await question.getByRole('button', { name: '学級だけ消す' }).waitFor();
      await page.screenshot({ path: path.join(screenshots, 'class-delete-question.png') });
      await question.getByRole('button', { name: '授業ごと消す' }).click();
      await toast()
        .filter({ hasText: `学級「${target.label}」を消しました。` })
        .waitFor();

      const removed = await stored();
      assert.ok(!removed.classes.some((c) => c.id === target.id));
      assert.ok(!removed.assignments.some((a) => only.has(a.id)), 'the class’s own lessons are gone');
      assert.ok(!removed.assignments.some((a) => a.classIds.includes(target.id)));
      assert.deepEqual(
        removed.timetable,
        before.timetable.filter((c) => !only.has(c.assignmentId)),
        'the rest of the timetable is kept',
      );

      await dismissToast(page);
      const undo = page.getByRole('status').getByRole('button', { name: '元に戻す' });
      await page.screenshot({ path: path.join(screenshots, 'class-deleted-undo-light.png') });
      await page.getByRole('button', { name: '暗くする' }).click();
      await page.waitForTimeout(400);
      await page.screenshot({ path: path.join(screenshots, 'class-deleted-undo-dark.png') });
      await page.getByRole('button', { name: '明るくする' }).click();
      await undo.click();
      await toast()
        .filter({ hasText: `学級「${target.label}」を消す前に戻しました。` })
        .waitFor();
      const undone = await stored();
      for (const key of ['classes', 'teachers', 'subjects', 'assignments', 'timetable', 'coursePrograms'])
        assert.deepEqual(undone[key], before[key], `${key} come back`);
    }));
});
