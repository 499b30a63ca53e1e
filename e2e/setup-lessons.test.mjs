// The lesson setup pages in a real browser, on a small school entered
// through the store: a joint lesson in two double periods with one fixed,
// built with the new method; a pull-out placed only where its sources may
// leave; LHR fixed for every class by keyboard on the week grid and kept by a
// rebuild; and linked lessons of different weekly counts refused by the
// builder. Every page is photographed in both themes at 1024×700.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { dismissToast, openBuiltInterface, storedProject } from './browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const shots = path.join(repo, 'build/screenshots');
const SOLVE_TIMEOUT = 240_000;

const slot = (day, period) => ({ day, period });
const lesson = (id, classId, subjectId, teacherId, roomId, weeklyPeriods) => ({
  id,
  classIds: [classId],
  subjectId,
  teacherIds: [teacherId],
  roomId,
  weeklyPeriods,
  fixedSlots: [],
  avoidSameDay: weeklyPeriods >= 3,
});
const teacher = (id, name, subject, subjectIds) => ({
  id,
  name,
  subject,
  subjectIds,
  unavailableSlots: [],
  maxConsecutiveLessons: 3,
});

/** Three classes of one grade with their ordinary lessons; no timetable yet. */
function smallSchool() {
  const classes = ['c1', 'c2', 'c3'].map((id, i) => ({
    id,
    grade: 1,
    classNum: i + 1,
    label: `1-${i + 1}`,
    courseProgramId: 'p1',
  }));
  const home = { c1: 'r1', c2: 'r2', c3: 'r3' };
  const homeroom = { c1: 't-h1', c2: 't-h2', c3: 't-h3' };
  const maths = { c1: 't-m1', c2: 't-m2', c3: 't-m1' };
  const english = { c1: 't-e1', c2: 't-e2', c3: 't-e2' };
  return {
    settings: {
      schoolName: 'みどり高校',
      grades: 1,
      periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 },
      generationOptions: { balanceWeeklyLoad: true },
    },
    classes,
    subjects: [
      { id: 'jp', category: '国語', name: '国語', shortName: '国語', requiresSpecialRoom: false },
      { id: 'math', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false },
      { id: 'en', category: '外国語', name: '英語', shortName: '英語', requiresSpecialRoom: false },
      { id: 'sci', category: '理科', name: '化学基礎', shortName: '化基', requiresSpecialRoom: true },
      { id: 'pe', category: '保健体育', name: '体育', shortName: '体育', requiresSpecialRoom: true },
      { id: 'lhr', category: '特別活動', name: 'LHR', shortName: 'LHR', requiresSpecialRoom: false },
    ],
    teachers: [
      teacher('t-jp', '青木 一郎', '国語', ['jp']),
      teacher('t-m1', '石田 花子', '数学', ['math']),
      teacher('t-m2', '上野 次郎', '数学', ['math']),
      teacher('t-e1', '江口 三郎', '英語', ['en']),
      teacher('t-e2', '大塚 和子', '英語', ['en']),
      teacher('t-sci', '加藤 直子', '理科', ['sci']),
      teacher('t-pe', '木村 健', '体育', ['pe']),
      teacher('t-h1', '久保 良子', '国語', ['lhr']),
      teacher('t-h2', '小林 誠', '数学', ['lhr']),
      teacher('t-h3', '佐藤 茂', '英語', ['lhr']),
      teacher('t-sp', '鈴木 悠', '特別支援', []),
    ],
    rooms: [
      { id: 'r1', name: '1-1教室', type: 'normal' },
      { id: 'r2', name: '1-2教室', type: 'normal' },
      { id: 'r3', name: '1-3教室', type: 'normal' },
      { id: 'gym', name: '体育館', type: 'special' },
      { id: 'lab', name: '理科室', type: 'special' },
    ],
    assignments: classes.flatMap(({ id }) => [
      lesson(`${id}-jp`, id, 'jp', 't-jp', home[id], 4),
      lesson(`${id}-math`, id, 'math', maths[id], home[id], 4),
      lesson(`${id}-en`, id, 'en', english[id], home[id], 4),
      lesson(`${id}-sci`, id, 'sci', 't-sci', 'lab', 2),
      lesson(`${id}-lhr`, id, 'lhr', homeroom[id], home[id], 1),
    ]),
    timetable: [],
    coursePrograms: [
      { id: 'p1', name: '普通科（1年）', subjectHours: { jp: 4, math: 4, en: 4, sci: 2, pe: 2, lhr: 1 } },
    ],
  };
}

let app;
let server;
let page;

before(async () => {
  app = await openBuiltInterface({ width: 1024, height: 700, project: smallSchool() });
  ({ server, page } = app);
});

after(() => app?.close());

/** Runs a step, adding the page's console to a failure. */
const step = (run) => app.step(run);

const stored = () => storedProject(page);
const toast = () => page.locator('.qx-toast-text');
const cellsOf = (store, id) => store.timetable.filter((c) => c.assignmentId === id).map((c) => c.slot);
const key = (s) => `${s.day}-${s.period}`;

/** The page as it stands, in the light and the dark theme, with `target` scrolled into view. */
async function shoot(name, target) {
  await dismissToast(page);
  if (target) await target.scrollIntoViewIfNeeded();
  await page.screenshot({ path: path.join(shots, `${name}-light.png`) });
  await page.getByRole('button', { name: '暗くする' }).click();
  if (target) await target.scrollIntoViewIfNeeded();
  // Let the colours finish their transition.
  await page.waitForTimeout(400);
  await page.screenshot({ path: path.join(shots, `${name}-dark.png`) });
  await page.getByRole('button', { name: '明るくする' }).click();
}

async function open(pathname) {
  await page.goto(`${server.url}${pathname}`);
  await page.locator('.qx-page-title').waitFor();
}

/** Builds with the new method: applied at once on an empty timetable, else adopted from the proposal. */
async function build() {
  await open('/timetable');
  await dismissToast(page);
  const rebuild = page.getByRole('button', { name: 'もう一度、自動で組む' });
  if (await rebuild.count()) {
    await page.getByRole('button', { name: '手で直したところを残して組み直す' }).waitFor();
    await rebuild.click();
    await page
      .getByText('組み直した案ができました（まだ採っていません）')
      .waitFor({ timeout: SOLVE_TIMEOUT });
    await page.getByRole('button', { name: 'この案を採る' }).click();
  } else {
    await page.getByRole('button', { name: '自動で組む', exact: true }).click();
  }
  await toast().filter({ hasText: '時間割を組みました（' }).waitFor({ timeout: SOLVE_TIMEOUT });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ttSolver), 'v2');
  return stored();
}

/** The subjects placed in a class at a slot. */
function subjectsAt(store, classId, s) {
  return store.timetable
    .filter((c) => key(c.slot) === key(s))
    .map((c) => store.assignments.find((a) => a.id === c.assignmentId))
    .filter((a) => a?.classIds.includes(classId))
    .map((a) => a.subjectId);
}

describe('the lesson setup pages', { timeout: 900_000 }, () => {
  it('quick assignment puts a new lesson in the class’s own room', () =>
    step(async () => {
      await open('/setup/assignments');
      await page.getByRole('button', { name: 'クイック割り当て' }).click();
      await page.getByRole('navigation', { name: '学級' }).getByRole('button', { name: '1-3' }).click();
      await page.getByLabel('保健体育 / 体育の担当教員: 未設定').click();
      await page.getByRole('group', { name: '保健体育 / 体育の担当教員' }).getByLabel('木村 健').check();
      await page.getByLabel('保健体育 / 体育の担当教員: 木村 健').waitFor();
      const made = (await stored()).assignments.find((a) => a.subjectId === 'pe');
      assert.deepEqual(made.classIds, ['c3']);
      assert.equal(made.roomId, 'r3');
      assert.equal(made.weeklyPeriods, 2);
      await shoot('assignments-quick', page.locator('.qx-quick-table'));
      await page.getByRole('button', { name: '教員別' }).click();
      await page.getByRole('navigation', { name: '教員' }).getByRole('button', { name: '木村 健' }).click();
      await page.getByText('担当合計').waitFor();
      await shoot('assignments-teacher');
    }));

  it('assigns a joint lesson in two double periods, one fixed at Thursday 1–2, and the builder keeps it', () =>
    step(async () => {
      await page.getByRole('button', { name: '学級別' }).click();
      await page.getByRole('navigation', { name: '学級' }).getByRole('button', { name: '1-1' }).click();
      await page.getByRole('button', { name: '授業を追加' }).click();
      const editor = page.locator('.qx-lesson-editor');
      await editor.getByLabel('対象教科').selectOption({ label: '保健体育 / 体育' });
      // Without a class the lesson cannot be saved, and the page says why.
      const classes = editor.getByRole('group', { name: '対象クラス' });
      await classes.getByLabel('1-1').uncheck();
      await editor.getByText('対象クラスを1つ以上選ぶと、保存できます。').waitFor();
      assert.equal(await editor.getByRole('button', { name: '保存' }).isDisabled(), true);
      await classes.getByLabel('1-1').check();
      await classes.getByLabel('1-2').check();
      await editor.getByRole('group', { name: '担当教員' }).getByLabel('木村 健').check();
      await editor.getByLabel('教室', { exact: true }).selectOption({ label: '体育館' });
      // The weekly count typed with the input method's full-width digit.
      await editor.getByLabel('週コマ数').fill('４');
      await editor.locator('summary', { hasText: 'くわしい設定' }).click();
      await editor.getByLabel('回の切り方').selectOption('2+2');
      await editor.locator('summary', { hasText: 'いま: 2コマ続き 2回' }).waitFor();
      await editor.getByRole('button', { name: '木 1限' }).click();
      await editor.getByRole('button', { name: '木 2限' }).click();
      await shoot('assignments-editor', editor.getByText('先に決めるコマ（固定）', { exact: true }));
      await editor.getByRole('button', { name: '保存' }).click();
      await toast().filter({ hasText: '「1-1・1-2 体育」を保存しました。' }).waitFor();
      await page.getByText('合同: 1-1, 1-2').first().waitFor();
      await shoot('assignments-class');

      const joint = (await stored()).assignments.find((a) => a.classIds.length === 2);
      assert.deepEqual(joint.sessionLengths, [2, 2]);
      assert.deepEqual(joint.fixedSlots, [slot('thu', 1), slot('thu', 2)]);

      const store = await build();
      const placed = cellsOf(store, joint.id);
      assert.equal(placed.length, 4);
      const byDay = new Map();
      for (const s of placed)
        byDay.set(
          s.day,
          [...(byDay.get(s.day) ?? []), s.period].sort((a, b) => a - b),
        );
      assert.deepEqual(byDay.get('thu')?.slice(0, 2), [1, 2]);
      for (const periods of byDay.values()) {
        assert.equal(periods.length % 2, 0, `runs of two: ${JSON.stringify([...byDay])}`);
        for (let i = 0; i < periods.length; i += 2) assert.equal(periods[i + 1], periods[i] + 1);
      }
      // Both classes show the lesson at every one of its slots on the board.
      for (const s of placed) {
        for (const classId of ['c1', 'c2']) {
          const label = await page.locator(`[data-cell="${classId}:${key(s)}"]`).getAttribute('aria-label');
          assert.match(label, /体育/);
        }
      }
    }));

  it('creates a pull-out from two classes, placed only where their allowed subjects are', () =>
    step(async () => {
      await open('/setup/pullout');
      await page.getByRole('button', { name: '取り出しを作る' }).click();
      const form = page.locator('.qx-lesson-editor');
      await form.getByLabel('新しいクラスの名前').fill('ひまわり学級');
      await form.getByLabel('週コマ数').fill('2');
      await form.getByLabel('担当の教員', { exact: true }).selectOption({ label: '鈴木 悠' });
      for (const [label, subject] of [
        ['1-1', '数学I'],
        ['1-2', '英語'],
      ]) {
        await form.getByLabel('対象のクラスを足す').selectOption({ label });
        await form.getByRole('button', { name: 'このクラスを対象に足す' }).click();
        await form
          .getByRole('group', { name: `${label} の抜けてよい科目` })
          .getByLabel(new RegExp(`^${subject}`))
          .check();
      }
      await form
        .getByText('保存する決まり: 週2コマ。置くコマでは、1-1（数学I）、1-2（英語） になっていること。')
        .waitFor();
      await shoot('pullout-form', form.getByRole('button', { name: 'この取り出しを作る' }));
      await form.getByRole('button', { name: 'この取り出しを作る' }).click();
      await toast().filter({ hasText: '取り出しを作りました。' }).waitFor();
      await page.getByText('ひまわり学級 取り出し・週 2 コマ').waitFor();

      const store = await build();
      const pullout = store.assignments.find((a) => a.pulloutSources);
      const placed = cellsOf(store, pullout.id);
      assert.equal(placed.length, 2);
      for (const s of placed) {
        assert.deepEqual(subjectsAt(store, 'c1', s), ['math'], `1-1 at ${key(s)}`);
        assert.deepEqual(subjectsAt(store, 'c2', s), ['en'], `1-2 at ${key(s)}`);
      }
      await open('/setup/pullout');
      await page
        .getByText('いまの時間割: 2 コマを置いてあります（週 2 コマ）。決まりは守れています。')
        .waitFor();
      await shoot('pullout-list');
    }));

  it('fixes LHR for every class at Thursday 6 by keyboard, and a rebuild keeps it there', () =>
    step(async () => {
      await open('/setup/fixed');
      const placedBefore = (await stored()).timetable;
      await page.getByLabel('科目', { exact: true }).selectOption({ label: 'LHR' });
      await page.getByRole('button', { name: '絞り込んだ授業をすべて選ぶ（3 件）' }).click();
      await page.locator('.qx-fixed-slot[tabindex="0"]').focus();
      for (const key of [
        'ArrowRight',
        'ArrowRight',
        'ArrowRight',
        'ArrowDown',
        'ArrowDown',
        'ArrowDown',
        'ArrowDown',
        'ArrowDown',
      ])
        await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => document.activeElement.dataset.slot), 'thu-6');
      await page.keyboard.press('Enter');
      await page
        .getByRole('status')
        .filter({ hasText: '3 件の授業に、木 6限を固定として足しました。' })
        .waitFor();
      const thu6 = page.locator('[data-slot="thu-6"]');
      assert.equal(await thu6.getAttribute('aria-pressed'), 'true');
      // With one more lesson selected, the slot is fixed for some of them only.
      await page.getByLabel('科目', { exact: true }).selectOption({ label: '国語' });
      await page.getByLabel('1-1 国語').check();
      assert.equal(await thu6.getAttribute('aria-pressed'), 'mixed');
      assert.match(await thu6.getAttribute('aria-label'), /選んだ 4 件のうち 3 件が固定/);
      await shoot('fixed-grid', page.locator('.qx-fixed-grid'));
      await page.getByRole('button', { name: '教員別' }).click();
      await shoot('fixed-overview', page.locator('.qx-fixed-overview'));

      const lhr = (await stored()).assignments.filter((a) => a.subjectId === 'lhr');
      assert.equal(lhr.length, 3);
      for (const a of lhr) assert.deepEqual(a.fixedSlots, [slot('thu', 6)]);
      // Fixing lessons leaves the built timetable as it was.
      assert.deepEqual((await stored()).timetable, placedBefore);
      const store = await build();
      for (const a of lhr) assert.deepEqual(cellsOf(store, a.id), [slot('thu', 6)]);
    }));

  it('links two lessons of different weekly counts, and the builder refuses with the reason', () =>
    step(async () => {
      await open('/setup/assignments');
      await page.getByRole('navigation', { name: '学級' }).getByRole('button', { name: '1-3' }).click();
      await page.getByRole('button', { name: /^国語（4コマ.*を編集$/ }).click();
      const editor = page.locator('.qx-lesson-editor');
      await editor.locator('summary', { hasText: 'くわしい設定' }).click();
      await editor.getByLabel(/^1-3 化学基礎（週 2 コマ/).check();
      await editor
        .getByText('「1-3 化学基礎」は週 2 コマです。この授業（週 4 コマ）と同じにしてください。')
        .waitFor();
      await shoot('assignments-partners', editor.locator('.qx-lesson-warnings'));
      await editor.getByRole('button', { name: '更新' }).click();
      // Storing assignments empties the built timetable: the page asks first.
      await page.getByRole('alertdialog').getByRole('button', { name: '時間割を空にして続ける' }).click();
      await page.getByText('同時に動かす授業に、そろっていない所があります').waitFor();
      await shoot(
        'assignments-link-problem',
        page.getByText('同時に動かす授業に、そろっていない所があります'),
      );
      // 教員別 has no edit buttons: the alert leads back to 学級別, where they are.
      await page.getByRole('button', { name: '教員別' }).click();
      const alert = page.getByRole('alert').filter({ hasText: 'そろっていない所があります' });
      await alert.getByText('「学級別」に切り替えて授業を「編集」で開き').waitFor();
      await alert.getByRole('button', { name: '学級別にする' }).press('Enter');
      await alert.getByText('下の授業を「編集」で開いて').waitFor();
      assert.equal(await page.evaluate(() => document.activeElement?.textContent), '学級別');

      await open('/timetable');
      await page.getByRole('button', { name: '自動で組む', exact: true }).click();
      await page
        .getByText(
          '同時に動かす授業の組に、そろっていない所があります。準備の「授業割り当て」で直してから、組んでください。',
        )
        .waitFor({ timeout: SOLVE_TIMEOUT });
      await page
        .getByText(
          '同時に動かす授業（「1-3 国語」、「1-3 化学基礎」）の週コマ数がそろっていません。同じコマに置くので、週コマ数を同じにしてください。',
        )
        .waitFor();
      assert.equal((await stored()).timetable.length, 0);
    }));
});
