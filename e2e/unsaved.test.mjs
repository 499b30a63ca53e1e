// Unsaved changes are never dropped without a word: on a small school, each
// form with changes is left by a link, by Back, by Escape or by choosing
// another entry, and each answer of the question — save, drop, stay — does
// what it says. A field that saves when it is left (a course program's hours,
// a document's cell) saves on Back, and the page asks before a reload only
// while something is unsaved.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { openInterface } from './interface.mjs';
import { storedProject } from './browser.mjs';

const QUESTION = '保存していない変更があります';

function smallSchool() {
  const lesson = (id, classId, subjectId, teacherId, weeklyPeriods) => ({
    id,
    classIds: [classId],
    subjectId,
    teacherIds: [teacherId],
    roomId: 'r1',
    weeklyPeriods,
    fixedSlots: [],
    avoidSameDay: false,
  });
  return {
    settings: {
      schoolName: 'みどり高校',
      grades: 1,
      periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 },
    },
    classes: [
      { id: 'c1', grade: 1, classNum: 1, label: '1-1', courseProgramId: 'p1' },
      { id: 'c2', grade: 1, classNum: 2, label: '1-2', courseProgramId: 'p1' },
    ],
    subjects: [
      { id: 'jp', category: '国語', name: '国語', shortName: '国語', requiresSpecialRoom: false },
      { id: 'math', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false },
      { id: 'pe', category: '保健体育', name: '体育', shortName: '体育', requiresSpecialRoom: false },
    ],
    teachers: [
      { id: 't1', name: '青木 一郎', subjectIds: ['jp'], unavailableSlots: [], maxConsecutiveLessons: 3 },
      {
        id: 't2',
        name: '石田 花子',
        subjectIds: ['math', 'pe'],
        unavailableSlots: [],
        maxConsecutiveLessons: 3,
      },
    ],
    rooms: [{ id: 'r1', name: '1-1教室', type: 'normal' }],
    assignments: [
      lesson('a1', 'c1', 'jp', 't1', 3),
      lesson('a2', 'c1', 'math', 't2', 4),
      lesson('a3', 'c2', 'pe', 't2', 2),
    ],
    timetable: [],
    coursePrograms: [{ id: 'p1', name: '1年普通科', subjectHours: { jp: 3, math: 4, pe: 2 } }],
  };
}

let app;
let page;

before(async () => {
  app = await openInterface({ width: 1024, height: 700, project: smallSchool() });
  page = app.page;
});

after(async () => {
  await app?.close();
});

/** Waits for the question, checks it and presses one of its answers. */
async function answer(label) {
  const dialog = page.getByRole('alertdialog');
  await dialog.waitFor();
  assert.match(await dialog.innerText(), new RegExp(QUESTION));
  await dialog.getByRole('button', { name: label, exact: true }).click();
  await dialog.waitFor({ state: 'detached' });
}

const onPath = (pathname) => page.waitForURL((url) => url.pathname === pathname);
const back = () => page.evaluate(() => history.back());

/** Whether the page would ask before a reload or close. */
const asksBeforeUnload = () =>
  page.evaluate(() => {
    const event = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(event);
    return event.defaultPrevented;
  });

const weeklyOf = async (id) => (await storedProject(page)).assignments.find((a) => a.id === id).weeklyPeriods;

/** Opens `to` from `from` by its step link, so that Back leads to `from`. */
async function arrive(from, linkName, to) {
  await app.visit(from);
  await page.getByRole('link', { name: linkName }).click();
  await onPath(to);
}

describe('leaving a form with changes asks first', () => {
  it('the assignment editor: Back, a link, another class and Escape, each answer', () =>
    app.step(async () => {
      await arrive('/setup/teachers', '次へ：授業割り当て →', '/setup/assignments');
      assert.equal(await asksBeforeUnload(), false, 'nothing unsaved yet');
      const weekly = page.getByLabel('週コマ数');
      await page.getByRole('button', { name: /^国語（.*）を編集$/ }).click();
      await weekly.press('Escape');
      await weekly.waitFor({ state: 'detached' }); // nothing changed: closed without a question
      await page.getByRole('button', { name: /^国語（.*）を編集$/ }).click();
      await weekly.fill('5');
      assert.equal(await asksBeforeUnload(), true, 'a reload asks while the editor holds changes');

      await back();
      await answer('このページに残る');
      assert.equal(new URL(page.url()).pathname, '/setup/assignments');
      assert.equal(await weekly.inputValue(), '5', 'staying keeps what was typed');

      await page.getByRole('link', { name: '← 前へ：教員' }).click();
      await answer('このページに残る');
      await page.getByRole('button', { name: '1-2', exact: true }).click();
      await answer('編集を続ける');
      assert.equal(await weekly.inputValue(), '5');

      await weekly.press('Escape');
      await answer('保存して閉じる');
      await weekly.waitFor({ state: 'detached' });
      assert.equal(await weeklyOf('a1'), 5, 'saved on closing');

      await page.getByRole('button', { name: /^国語（.*）を編集$/ }).click();
      await weekly.fill('2');
      await back();
      await answer('保存しないで移る');
      await onPath('/setup/teachers');
      assert.equal(await weeklyOf('a1'), 5, 'dropped when asked to');
      assert.equal(await asksBeforeUnload(), false, 'nothing unsaved once the page is left');

      await page.evaluate(() => history.forward());
      await onPath('/setup/assignments');
      await page.getByRole('button', { name: /^国語（.*）を編集$/ }).click();
      await weekly.fill('4');
      await page.getByRole('link', { name: '← 前へ：教員' }).click();
      await answer('保存して移る');
      await onPath('/setup/teachers');
      assert.equal(await weeklyOf('a1'), 4, 'saved before leaving');
    }));

  it('the pull-out form: a save that cannot be made stays, Escape can drop', () =>
    app.step(async () => {
      await arrive('/setup/adjacency', '次へ：取り出し →', '/setup/pullout');
      const before = (await storedProject(page)).assignments.length;
      const name = page.getByLabel('新しいクラスの名前');
      await page.getByRole('button', { name: '取り出しを作る', exact: true }).click();
      await name.press('Escape');
      await name.waitFor({ state: 'detached' }); // nothing changed: closed without a question
      await page.getByRole('button', { name: '取り出しを作る', exact: true }).click();
      await name.fill('ひまわり学級');

      await back();
      await answer('保存して移る');
      // Without a source class the form cannot be saved: the page stays and says why.
      assert.equal(new URL(page.url()).pathname, '/setup/pullout');
      assert.equal(await name.inputValue(), 'ひまわり学級');

      await page.getByRole('button', { name: 'やめる', exact: true }).click();
      await answer('編集を続ける');
      await name.press('Escape');
      await answer('保存しないで閉じる');
      await name.waitFor({ state: 'detached' });
      assert.equal((await storedProject(page)).assignments.length, before);
    }));

  it('the rule editor: Escape stays, its close button drops', () =>
    app.step(async () => {
      await app.visit('/setup/rules');
      const before = (await storedProject(page)).assignments;
      await page
        .getByRole('button', { name: /^変える: / })
        .first()
        .click();
      await page.getByLabel('回の切り方').selectOption('all');
      await page.getByLabel('回の切り方').press('Escape');
      await answer('編集を続ける');
      await page.getByRole('button', { name: '閉じる', exact: true }).click();
      await answer('保存しないで閉じる');
      await page.getByLabel('回の切り方').waitFor({ state: 'detached' });
      assert.deepEqual((await storedProject(page)).assignments, before);
    }));

  it('the group form: saved by the answer before a link is followed', () =>
    app.step(async () => {
      await app.visit('/setup/adjacency');
      await page.getByRole('button', { name: 'グループを作る', exact: true }).click();
      await page.getByLabel('グループの名前').fill('実技');
      await page.getByRole('checkbox', { name: '体育', exact: true }).check();
      await page.getByRole('link', { name: '← 前へ：科目ごとの決まり' }).click();
      await answer('保存して移る');
      await onPath('/setup/rules');
      const groups = (await storedProject(page)).settings.subjectGroups;
      assert.deepEqual(
        groups.map((g) => [g.name, g.subjectIds]),
        [['実技', ['pe']]],
      );
    }));

  it('basic settings: a stage link asks, staying keeps the text, saving stores it', () =>
    app.step(async () => {
      await app.visit('/setup/basic');
      const school = page.getByLabel('学校名');
      await school.fill('あおば高校');
      await page.getByRole('link', { name: '← はじめに' }).click();
      await answer('このページに残る');
      assert.equal(await school.inputValue(), 'あおば高校');
      await page.getByRole('link', { name: '← はじめに' }).click();
      await answer('保存して移る');
      await onPath('/');
      assert.equal((await storedProject(page)).settings.schoolName, 'あおば高校');
    }));
});

describe('a field that saves when left', () => {
  it('a course-program hours cell is saved by Back, and a reload asks only while it holds typed text', () =>
    app.step(async () => {
      await arrive('/setup/classes', '← 前へ：教育課程表', '/setup/curriculum');
      const hours = page.getByLabel('国語の週時数');
      await hours.fill('5');
      assert.equal(await asksBeforeUnload(), true);
      await back();
      await onPath('/setup/classes');
      assert.equal(await page.getByRole('alertdialog').count(), 0, 'nothing to ask: the cell saved itself');
      assert.equal((await storedProject(page)).coursePrograms[0].subjectHours.jp, 5);
      assert.equal(await asksBeforeUnload(), false);
    }));

  it('a course-program document cell is saved by Back', () =>
    app.step(async () => {
      await app.visit('/curriculum/new');
      await page.getByRole('button', { name: '作成する', exact: true }).click();
      await page.waitForURL((url) => url.pathname.startsWith('/curriculum/doc'));
      const cell = page.locator('input[aria-label^="現代の国語 "][aria-label$=" 単位数"]').first();
      await cell.fill('4');
      assert.equal(await asksBeforeUnload(), true);
      await back();
      await onPath('/curriculum/new');
      assert.equal(await page.getByRole('alertdialog').count(), 0);
      const units = await page.waitForFunction(() => {
        const stored = JSON.parse(localStorage.getItem('curriculum-store-v1') ?? 'null');
        const documents = Array.isArray(stored) ? stored : (stored?.documents ?? []);
        const row = documents[0]?.rows.find((r) => r.subject === '現代の国語');
        const values = Object.values(row?.gradeUnits ?? {});
        return values.includes(4) && values;
      });
      assert.ok(await units.jsonValue());
    }));
});
