// The rules per subject and the adjacency rules in a real browser, on the
// built interface with the sample school: 化学 cut into two-period runs
// (preview, apply, undo, apply again), 体育 joined two classes at a time, a
// build with the new method that follows both; an adjacency example whose
// hit count matches the board, and a group deleted with its rule.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { dismissToast, openBuiltInterface, screenshots as shots, storedProject } from './browser.mjs';

const SOLVE_TIMEOUT = 300_000;

let app;
let page;

before(async () => {
  app = await openBuiltInterface({ width: 1024, height: 700 });
  ({ page } = app);
});

after(() => app?.close());

const step = (run) => app.step(run);
const toast = () => page.locator('.qx-toast-text');
const stored = () => storedProject(page);
const subjectId = (store, name) => store.subjects.find((s) => s.name === name).id;
const confirmDialog = () => page.getByRole('alertdialog');

/** Opens a page afresh; the project stays in local storage. */
const go = (pathname) => page.goto(`${app.server.url}${pathname}`);

/** The board shows every grade (it starts with the first one only). */
const showAllGrades = () =>
  page.getByRole('group', { name: '表に出すクラス' }).getByRole('button', { name: 'すべて' }).click();

/** Both themes of the page as it stands, at 1024×700. */
async function shootBothThemes(name) {
  await page.screenshot({ path: path.join(shots, `${name}-light.png`) });
  const y = await page.evaluate(() => scrollY);
  await page.getByRole('button', { name: '暗くする' }).click();
  await page.evaluate((top) => scrollTo(0, top), y);
  await page.screenshot({ path: path.join(shots, `${name}-dark.png`) });
  await page.getByRole('button', { name: '明るくする' }).click();
  await page.evaluate((top) => scrollTo(0, top), y);
}

/** Per day, the lengths of the runs of consecutive periods in which a lesson sits. */
function runLengths(store, assignmentId) {
  const byDay = new Map();
  for (const c of store.timetable.filter((c) => c.assignmentId === assignmentId)) {
    byDay.set(c.slot.day, [...(byDay.get(c.slot.day) ?? []), c.slot.period]);
  }
  const runs = [];
  for (const periods of byDay.values()) {
    periods.sort((a, b) => a - b);
    periods.forEach((p, i) =>
      i > 0 && p === periods[i - 1] + 1 ? (runs[runs.length - 1] += 1) : runs.push(1),
    );
  }
  return runs;
}

describe('rules per subject', { timeout: 900_000 }, () => {
  it('previews 化学 in two-period runs, applies, undoes and applies again', () =>
    step(async () => {
      await page.getByRole('button', { name: /試してみる/ }).click();
      await page.waitForURL('**/timetable');
      await go('/setup/rules');
      await page.getByRole('heading', { name: '科目と、選択の群' }).waitFor();
      await shootBothThemes('rules');

      const start = await stored();
      await page.getByRole('button', { name: '変える: 化学', exact: true }).click();
      await page.getByLabel('回の切り方').selectOption('prefer2');
      const preview = page.locator('.qx-rules-preview');
      await preview.getByText('回の切り方: 週4コマ → 2+2（8件）。').waitFor();
      await page.locator('.qx-lesson-editor').scrollIntoViewIfNeeded();
      await shootBothThemes('rules-editor');
      assert.deepEqual(await stored(), start, 'the preview changes nothing');

      const previewLines = await preview.locator('li').allTextContents();
      await page.getByRole('button', { name: '確かめて、当てはめる' }).click();
      const dialog = confirmDialog();
      await dialog.getByText('「化学」の決まりを当てはめますか？').waitFor();
      // The question shows what the preview showed.
      for (const line of previewLines) await dialog.getByText(line, { exact: true }).waitFor();
      await dialog.getByRole('button', { name: '当てはめる' }).click();
      await toast()
        .filter({ hasText: '「化学」の決まりを当てはめました（授業 320 件 → 320 件）。' })
        .waitFor();
      const chem = subjectId(start, '化学');
      const applied = await stored();
      assert.ok(
        applied.assignments
          .filter((a) => a.subjectId === chem)
          .every((a) => a.sessionLengths?.join('+') === '2+2'),
      );
      // The editor's fields return to "そのまま".
      assert.equal(await page.getByLabel('回の切り方').inputValue(), 'keep');

      await dismissToast(page);
      await page.locator('.qx-undo-bar').getByRole('button', { name: '元に戻す' }).click();
      await toast().filter({ hasText: '科目ごとの決まりを、当てはめる前に戻しました。' }).waitFor();
      const undone = await stored();
      for (const key of ['teachers', 'assignments', 'timetable']) assert.deepEqual(undone[key], start[key]);
      assert.equal(await page.locator('.qx-undo-bar').count(), 0);

      await page.getByLabel('回の切り方').selectOption('prefer2');
      await page.getByRole('button', { name: '確かめて、当てはめる' }).click();
      await confirmDialog().getByRole('button', { name: '当てはめる' }).click();
      await toast().filter({ hasText: '「化学」の決まりを当てはめました' }).waitFor();
    }));

  it('joins 体育 two classes at a time', () =>
    step(async () => {
      await page.getByRole('button', { name: '閉じる: 化学', exact: true }).click();
      await page.getByRole('button', { name: '変える: 体育', exact: true }).click();
      await page.getByLabel('合同にするクラス').selectOption('pairs');
      await page.getByRole('group', { name: '合同にする組（同じ番号のクラスが、合同になります）' }).waitFor();
      await page
        .locator('.qx-rules-preview')
        .getByText('授業 320 件 → 308 件になります', { exact: false })
        .waitFor();
      await page.getByRole('button', { name: '確かめて、当てはめる' }).click();
      await confirmDialog().getByRole('button', { name: '当てはめる' }).click();
      await toast()
        .filter({ hasText: '「体育」の決まりを当てはめました（授業 320 件 → 308 件）。' })
        .waitFor();
      const store = await stored();
      const pe = store.assignments.filter((a) => a.subjectId === subjectId(store, '体育'));
      assert.equal(pe.length, 12);
      assert.ok(pe.every((a) => a.classIds.length === 2));
    }));

  it('builds with the new method: 化学 in two-period runs, joint 体育 at the same slots in both classes', () =>
    step(async () => {
      await go('/timetable');
      await page.getByRole('button', { name: '手で直したところを残して組み直す' }).waitFor();
      await page.getByRole('button', { name: 'もう一度、自動で組む' }).click();
      const adopted = toast().filter({ hasText: '時間割を組みました（' });
      const proposal = page.getByText('組み直した案ができました（まだ採っていません）');
      await adopted.or(proposal).first().waitFor({ timeout: SOLVE_TIMEOUT });
      if (await proposal.count()) {
        await page.getByRole('button', { name: 'この案を採る' }).click();
        await adopted.waitFor();
      }
      const store = await stored();
      const chem = store.assignments.filter((a) => a.subjectId === subjectId(store, '化学'));
      for (const a of chem) assert.deepEqual(runLengths(store, a.id), [2, 2], `化学 ${a.classIds}`);

      const pe = store.assignments.filter((a) => a.subjectId === subjectId(store, '体育'));
      await showAllGrades();
      for (const a of pe) {
        const cells = store.timetable.filter((c) => c.assignmentId === a.id);
        assert.equal(cells.length, a.weeklyPeriods);
        for (const { slot } of cells) {
          for (const classId of a.classIds) {
            const cell = page.locator(`[data-cell="${classId}:${slot.day}-${slot.period}"]`);
            assert.match(await cell.getAttribute('aria-label'), /体育/);
          }
        }
      }
    }));
});

describe('adjacency rules', { timeout: 300_000 }, () => {
  it('adds the example that keeps 体育 and 芸術 apart; its hit count is what the board marks', () =>
    step(async () => {
      await go('/setup/adjacency');
      await page.getByRole('heading', { name: /よくある例/ }).waitFor();
      await shootBothThemes('adjacency');
      const text = '［体育］と［芸術］を続けない（どちらの順でも）';
      await page.getByRole('button', { name: `この例を足す: ${text}` }).click();
      await toast()
        .filter({ hasText: `決まりを足しました: ${text}` })
        .waitFor();
      const count = Number(await page.locator('[data-rule-count]').getAttribute('data-rule-count'));
      await page.getByText(`いまの時間割では、当たっている所が ${count} か所あります。`).waitFor();
      await dismissToast(page);
      await page.locator('[data-rule-count]').scrollIntoViewIfNeeded();
      await page.screenshot({ path: path.join(shots, 'adjacency-rule-light.png') });

      await go('/timetable');
      const status = page.locator('.qx-build-rules');
      await status.getByText(`続けない決まりに当たる所: ${count} か所`).waitFor();
      await showAllGrades();
      const marked = await page.locator('.qx-mark-adjacency').count();
      if (count === 0) assert.equal(marked, 0);
      else {
        // Each hit marks the two lessons that follow each other; neighbouring hits may share one.
        assert.ok(marked > count && marked <= 2 * count, `${marked} marks for ${count} hits`);
        await status.locator('summary').click();
        await status.getByText(`${text}: ${count}`).waitFor();
      }
    }));

  it('deletes a group together with the rule that uses it', () =>
    step(async () => {
      await go('/setup/adjacency');
      await page.getByRole('button', { name: 'グループ「芸術」を消す' }).click();
      const dialog = confirmDialog();
      await dialog.getByText('このグループを使っている決まり 1 件も、一緒に消えます。').waitFor();
      await dialog.getByRole('button', { name: 'グループと決まりを消す' }).click();
      await toast().filter({ hasText: 'グループ「芸術」を消しました。' }).waitFor();
      await page.getByRole('heading', { name: '決まり（0 件）' }).waitFor();
      const { settings } = await stored();
      assert.deepEqual(settings.adjacencyRules, []);
      assert.deepEqual(
        settings.subjectGroups.map((g) => g.name),
        ['体育'],
      );
    }));
});
