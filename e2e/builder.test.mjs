// The builder page and the board in a real browser, on the built interface:
// sample data, the new method with its proposal, a hand edit that clashes,
// the keyboard on the board, the old method, the `auto` parameter, and the
// page without its engine.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import {
  dismissToast,
  openBuiltInterface,
  openPage,
  screenshots as shots,
  startBrowser,
  storedProject,
} from './browser.mjs';

const SOLVE_TIMEOUT = 240_000;

let app;
let server;
let page;

before(async () => {
  app = await openBuiltInterface({ width: 1400, height: 1000 });
  ({ server, page } = app);
});

after(() => app?.close());

/** Runs a step, adding the page's console to a failure. */
const step = (run) => app.step(run);

const toast = () => page.locator('.qx-toast-text');

/** Closes the toast still shown from an earlier step, so that the next one is really new. */
const root = (name) => page.evaluate((key) => document.documentElement.dataset[key], name);
const stored = () => storedProject(page);

/** A lesson of class 1-1 and a slot where its teacher already teaches another class, neither fixed there. */
function clashingMove(store) {
  const c11 = store.classes.find((c) => c.label === '1-1');
  const at = (a, s) =>
    store.timetable.some(
      (c) => c.assignmentId === a.id && c.slot.day === s.day && c.slot.period === s.period,
    );
  const fixedAt = (a, s) => a.fixedSlots.some((f) => f.day === s.day && f.period === s.period);
  const own = store.assignments.filter(
    (a) => a.classIds.includes(c11.id) && a.teacherIds.length === 1 && !a.sessionLengths,
  );
  for (const lesson of own) {
    if (!store.timetable.some((c) => c.assignmentId === lesson.id && !fixedAt(lesson, c.slot))) continue;
    for (const cell of store.timetable) {
      const other = store.assignments.find((a) => a.id === cell.assignmentId);
      if (!other || other.classIds.includes(c11.id) || !other.teacherIds.includes(lesson.teacherIds[0]))
        continue;
      const slot = cell.slot;
      const mine = store.timetable
        .filter((c) => c.slot.day === slot.day && c.slot.period === slot.period)
        .map((c) => store.assignments.find((a) => a.id === c.assignmentId))
        .filter((a) => a?.classIds.includes(c11.id));
      if (at(lesson, slot) || mine.some((a) => fixedAt(a, slot))) continue;
      return { classId: c11.id, lesson, slot };
    }
  }
  throw new Error('no lesson of 1-1 can be moved into a clash');
}

describe('the builder with the new method', { timeout: 600_000 }, () => {
  it('loads the sample, builds a proposal and adopts it', () =>
    step(async () => {
      await page.getByRole('button', { name: /試してみる/ }).click();
      await page.waitForURL('**/timetable');
      // The second build button appears once the engine is known to offer the solver.
      await page.getByRole('button', { name: '手で直したところを残して組み直す' }).waitFor();
      await page.getByRole('button', { name: 'もう一度、自動で組む' }).click();
      await page.getByText('時間割を組んでいます', { exact: true }).waitFor();
      await page.screenshot({ path: path.join(shots, 'builder-busy.png') });
      await page
        .getByText('組み直した案ができました（まだ採っていません）')
        .waitFor({ timeout: SOLVE_TIMEOUT });
      assert.equal(await root('ttSolver'), 'v2');
      await page.locator('.qx-proposal').screenshot({ path: path.join(shots, 'builder-proposal.png') });
      const before = await stored();
      await page.getByRole('button', { name: 'この案を採る' }).click();
      await toast().filter({ hasText: '時間割を組みました（' }).waitFor();
      const adopted = await stored();
      assert.notDeepEqual(adopted.timetable, before.timetable);
      const report = page.locator('summary', { hasText: '新しい組み方の結果（' });
      await report.click();
      await page.getByRole('button', { name: '組む前の時間割に戻す' }).waitFor();
      await page.screenshot({ path: path.join(shots, 'builder-result.png') });
    }));

  it('moves a lesson by hand into a clash, marks it, and no longer offers undo', () =>
    step(async () => {
      const { classId, lesson, slot } = clashingMove(await stored());
      const key = `${classId}:${slot.day}-${slot.period}`;
      const cell = page.locator(`[data-cell="${key}"]`);
      await cell.click();
      assert.equal(await cell.getAttribute('aria-pressed'), 'true');
      await page.getByLabel('このコマに入れる授業').selectOption(lesson.id);
      await page.getByRole('button', { name: 'この授業を入れる' }).click();
      await page.locator('.qx-swap-message', { hasText: '」を入れました。' }).waitFor();
      assert.match(await cell.getAttribute('aria-label'), /（衝突）/);
      assert.equal((await cell.locator('.qx-lesson-chip-conflict').count()) > 0, true);
      await page.locator('.qx-build-status', { hasText: '衝突が' }).waitFor();
      assert.equal(await page.getByRole('button', { name: '組む前の時間割に戻す' }).count(), 0);
      const after = await stored();
      assert.ok(
        after.timetable.some(
          (c) => c.assignmentId === lesson.id && c.slot.day === slot.day && c.slot.period === slot.period,
        ),
      );
      await cell.scrollIntoViewIfNeeded();
      await page.screenshot({ path: path.join(shots, 'board-conflict.png') });
    }));

  it('walks to the next conflict and works the grid from the keyboard', () =>
    step(async () => {
      await page.getByRole('button', { name: 'コマの選択をやめる' }).click();
      await page.locator('.qx-build-conflicts').getByRole('button', { name: '次の衝突へ' }).click();
      await page.waitForFunction(() => document.activeElement?.getAttribute('aria-pressed') === 'true');
      const first = await page.evaluate(() => document.activeElement.dataset.cell);
      await page.keyboard.press('ArrowDown');
      const moved = await page.evaluate(() => document.activeElement.dataset.cell);
      assert.notEqual(moved, first);
      assert.equal(await page.locator(`[data-cell="${moved}"]`).getAttribute('tabindex'), '0');
      assert.equal(await page.locator('.qx-board [tabindex="0"]').count(), 1);
      await page.keyboard.press('Enter');
      assert.equal(await page.locator(`[data-cell="${moved}"]`).getAttribute('aria-pressed'), 'true');
      await page.keyboard.press('Escape');
      await page.getByRole('heading', { name: 'コマを入れ替える' }).waitFor();
      // The same board in the dark theme, with a cell selected.
      await page.getByRole('button', { name: '暗くする' }).click();
      await page.locator('.qx-build-conflicts').getByRole('button', { name: '次の衝突へ' }).click();
      await page.waitForTimeout(600);
      await page.screenshot({ path: path.join(shots, 'board-dark.png') });
      await page.getByRole('button', { name: '明るくする' }).click();
    }));

  it('fixes a lesson and changes its rooms from the swap panel, with undo of the room edit', () =>
    step(async () => {
      await page.locator('.qx-build-conflicts').getByRole('button', { name: '次の衝突へ' }).click();
      const lesson = page.locator('.qx-swap-lesson').first();
      await lesson.getByRole('button', { name: 'このコマを固定する' }).click();
      await page.locator('.qx-swap-message', { hasText: 'を、固定しました。' }).waitFor();
      await lesson.getByRole('button', { name: 'このコマの固定を外す' }).waitFor();
      await lesson.locator('summary', { hasText: '教室を変える' }).click();
      const editor = lesson.locator('.qx-room-editor');
      const before = await editor.getByLabel('使う教室').inputValue();
      const other = await editor
        .getByLabel('使う教室')
        .locator('option')
        .evaluateAll(
          (options, current) => options.map((o) => o.value).find((v) => v && v !== current),
          before,
        );
      await editor.getByLabel('使う教室').selectOption(other);
      await editor.getByRole('button', { name: '教室を変える' }).click();
      await toast().filter({ hasText: 'の教室を「' }).waitFor();
      await page.locator('.qx-room-undo').getByRole('button', { name: '元に戻す' }).click();
      await toast().filter({ hasText: '教室の編集を元に戻しました。' }).waitFor();
      assert.equal(await editor.getByLabel('使う教室').inputValue(), before);
      assert.equal(await page.locator('.qx-room-undo').count(), 0);
    }));

  it('builds at once on an empty timetable when asked by ?auto=1, and drops the parameter', () =>
    step(async () => {
      await page.evaluate(() => {
        const store = JSON.parse(localStorage.getItem('zorvan-store'));
        localStorage.setItem('zorvan-store', JSON.stringify({ ...store, timetable: [] }));
      });
      await page.goto(`${server.url}/timetable?auto=1`);
      await toast().filter({ hasText: '時間割を組みました（' }).waitFor({ timeout: SOLVE_TIMEOUT });
      assert.equal(new URL(page.url()).search, '');
      assert.equal(await page.getByText('組み直した案ができました').count(), 0);
      assert.ok((await stored()).timetable.length > 0);
    }));

  it('runs the old method when it is chosen, and remembers the choice', () =>
    step(async () => {
      await page.locator('summary', { hasText: '組み方の設定' }).click();
      await page.getByLabel('いままでの組み方').check();
      assert.equal(await page.evaluate(() => localStorage.getItem('zorvan-solver-method')), 'old');
      await dismissToast(page);
      await page.getByRole('button', { name: 'もう一度、自動で組む' }).click();
      await page.getByRole('alertdialog').getByRole('button', { name: '組み直す' }).click();
      await toast().filter({ hasText: '時間割を組みました（' }).waitFor({ timeout: SOLVE_TIMEOUT });
      assert.equal(await root('ttSolver'), 'v1');
      assert.equal(await root('ttCore'), 'wasm');
      await page.reload();
      await page.locator('summary', { hasText: '組み方の設定' }).click();
      assert.equal(await page.getByLabel('いままでの組み方').isChecked(), true);
    }));
});

describe('the builder without its engine', { timeout: 300_000 }, () => {
  it('offers only the old method and still builds with it', async () => {
    const project = await stored();
    const offline = await startBrowser();
    try {
      await offline.context.route('**/*.wasm', (route) => route.abort());
      await offline.context.addInitScript((text) => {
        if (!sessionStorage.getItem('seeded')) {
          localStorage.setItem('zorvan-store', text);
          sessionStorage.setItem('seeded', '1');
        }
      }, JSON.stringify(project));
      const { page: p, log: offlineLog } = await openPage(offline.context, `${server.url}/timetable`);
      try {
        await p.locator('summary', { hasText: '組み方の設定' }).click();
        await p
          .getByText(
            'この環境では、新しい組み方の計算（WebAssembly）を読み込めなかったので、いままでの組み方で組みます。',
          )
          .waitFor();
        assert.equal(await p.getByLabel(/^新しい組み方/).isDisabled(), true);
        assert.equal(await p.getByLabel('いままでの組み方').isChecked(), true);
        assert.equal(await p.getByRole('button', { name: '手で直したところを残して組み直す' }).count(), 0);
        await p.getByRole('button', { name: 'もう一度、自動で組む' }).click();
        await p.getByRole('alertdialog').getByRole('button', { name: '組み直す' }).click();
        // The interface's own generator answers; where it is missing, the page says why.
        const done = p.locator('.qx-toast-text', { hasText: '時間割を組みました（' });
        const failed = p
          .getByRole('alert')
          .filter({ hasText: 'エラー: 時間割を組む計算（WebAssembly）を使えず' });
        await done.or(failed).first().waitFor({ timeout: SOLVE_TIMEOUT });
        assert.equal(await p.evaluate(() => document.documentElement.dataset.ttSolver), 'v1');
      } catch (error) {
        error.message += `\n--- page console ---\n${offlineLog.join('\n')}`;
        throw error;
      }
    } finally {
      await offline.close();
    }
  });
});
