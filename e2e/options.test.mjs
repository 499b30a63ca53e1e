// Comparing timetable options on the builder page, in a real browser on the
// built interface: the sample school, three options made one after another on
// the solver worker, a preview with difference marks, adopting it and undoing.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { dismissToast, openBuiltInterface, screenshots as shots, storedProject } from './browser.mjs';

const SOLVE_TIMEOUT = 400_000;

let app;
let page;

before(async () => {
  app = await openBuiltInterface({ width: 1024, height: 700 });
  ({ page } = app);
});

after(() => app?.close());

/** Runs a step, adding the page's console to a failure. */
const step = (run) => app.step(run);

const toast = (text) => page.locator('.qx-toast-text', { hasText: text });
const stored = () => storedProject(page);
const cellKeys = (timetable) =>
  timetable.map((c) => `${c.assignmentId}@${c.slot.day}-${c.slot.period}`).sort();
const panel = () => page.getByRole('region', { name: /^案を見比べる/ });

/** Screenshots of the part in view, in the light and the dark theme. */
async function shoot(name, locator) {
  await locator.scrollIntoViewIfNeeded();
  await page.screenshot({ path: path.join(shots, `${name}-light.png`) });
  await page.getByRole('button', { name: '暗くする' }).click();
  await locator.scrollIntoViewIfNeeded();
  await page.screenshot({ path: path.join(shots, `${name}-dark.png`) });
  await page.getByRole('button', { name: '明るくする' }).click();
}

describe('comparing timetable options', { timeout: 1_200_000 }, () => {
  let before;

  it('makes three options from the sample and compares them', () =>
    step(async () => {
      await page.getByRole('button', { name: /試してみる/ }).click();
      await page.waitForURL('**/timetable');
      const make = page.getByRole('button', { name: '案を3つ作る（はじめから組む）' });
      await page.locator('summary', { hasText: '案をいくつか作って、見比べて選ぶ' }).click();
      await make.waitFor();
      await shoot('options-maker', page.locator('.qx-options-maker'));
      before = await stored();
      assert.ok(before.timetable.length > 0);
      await dismissToast(page);
      await make.click();
      await page.getByText(/^案を作っています（1 つ目 ／ 3 つ）$/).waitFor();
      await toast(/^案を \d 個作りました（/).waitFor({ timeout: SOLVE_TIMEOUT });
      const made = Number(/^案を (\d) 個/.exec(await toast(/^案を/).textContent())[1]);
      // Three fresh seeds give three options, unless two happen to be equal.
      const duplicates = await panel()
        .getByText(/^前の案とまったく同じ時間割/)
        .count();
      assert.ok(made === 3 || (made >= 1 && duplicates === 1));
      await panel()
        .getByRole('heading', { name: `案を見比べる（${made} 個）` })
        .waitFor();
      assert.ok(Number(await page.evaluate(() => document.documentElement.dataset.ttOptionsMs)) > 0);
      // The timetable is untouched until an option is adopted.
      assert.deepEqual(cellKeys((await stored()).timetable), cellKeys(before.timetable));
      assert.equal(await panel().getByRole('button', { name: '下見する' }).count(), made);
      await panel()
        .getByText(/^直前に案を作るのにかかった時間: /)
        .waitFor();
      await shoot('options-comparison', panel().locator('.qx-options-table'));
    }));

  it('previews an option read-only, with the cells that differ from the current timetable marked', () =>
    step(async () => {
      await panel().getByRole('button', { name: '下見する' }).first().click();
      const banner = page.getByRole('region', { name: '下見: 案1' });
      await banner.getByText('下見: 案1（まだ採っていません）').waitFor();
      // The preview comes into view with the focus on its banner, below the comparison.
      await page.waitForFunction(() => document.activeElement?.matches('.qx-preview-banner'));
      const box = await banner.boundingBox();
      assert.ok(box.y >= 0 && box.y < 700, `the banner is in view (top at ${box.y})`);
      // The read-only grid still scrolls by keyboard: it takes the focus itself.
      await page.keyboard.press('Tab');
      await page.getByLabel('違う所に印を付ける').waitFor();
      const grid = page.getByRole('region', { name: /^下見の表/ });
      assert.equal(await grid.getAttribute('tabindex'), '0');
      assert.equal(await page.locator('.qx-board-cell').first().isDisabled(), true);
      await panel().getByText('下見中').waitFor();
      await banner.getByLabel('違う所に印を付ける').selectOption({ label: 'いまの時間割と違う所' });
      const count = banner.locator('.qx-preview-count');
      const marked = Number(/「違」の印: (\d+) か所（全クラス）/.exec(await count.textContent())[1]);
      assert.ok(marked > 0, 'a fresh option differs from the sample timetable somewhere');
      assert.equal((await page.locator('.qx-board-cell-diff').count()) > 0, true);
      await shoot('options-preview', banner);
    }));

  it("lays one teacher's week side by side for the current timetable and every option", () =>
    step(async () => {
      const section = panel().locator('details', { hasText: '教員1人の1週間を、案ごとに比べる' });
      await section.locator('summary').click();
      const select = section.getByLabel('比べる教員');
      const first = await select.locator('option').nth(1).getAttribute('value');
      await select.selectOption(first);
      const heads = await section.locator('thead th').allTextContents();
      assert.deepEqual(heads.slice(0, 2), ['時限', 'いま']);
      assert.match(heads[2], /^案1$/);
      await section.getByRole('rowheader', { name: /^月 1限/ }).waitFor();
      assert.ok((await section.getByText('＊違う').count()) > 0);
      await section.getByRole('rowheader', { name: '週のコマ数' }).waitFor();
      await shoot('options-teacher-week', section.locator('summary'));
    }));

  it('adopts the previewed option, and undoes the adoption', () =>
    step(async () => {
      await dismissToast(page);
      const banner = page.getByRole('region', { name: '下見: 案1' });
      await banner.getByRole('button', { name: 'この案を採る' }).click();
      await toast(/^時間割を組みました（/).waitFor();
      await banner.waitFor({ state: 'detached' });
      const adopted = await stored();
      assert.notDeepEqual(cellKeys(adopted.timetable), cellKeys(before.timetable));
      // The adopted option now reads as the current timetable.
      await panel().getByText('いまの時間割と同じ', { exact: true }).waitFor();
      await panel().getByRole('button', { name: '採用中' }).waitFor();
      assert.equal(await panel().getByRole('button', { name: '採用中' }).isDisabled(), true);
      await dismissToast(page);
      await panel().getByRole('button', { name: '採る前の時間割に戻す' }).click();
      await toast('組む前の時間割に戻しました。').waitFor();
      assert.deepEqual(cellKeys((await stored()).timetable), cellKeys(before.timetable));
      assert.equal(await panel().getByRole('button', { name: '採用中' }).count(), 0);
    }));

  it('marks the options stale once the set-up changes', () =>
    step(async () => {
      await page.locator('summary', { hasText: '組み方の設定' }).click();
      await page.getByLabel('授業を、週の中でできるだけ均等に散らす').click();
      await panel()
        .getByText(/^案を作ったあとで、準備の内容/)
        .waitFor();
      // Still read under the alert: the table, its lists and the teacher week; nothing to preview or adopt.
      await panel().locator('.qx-options-table:not(.qx-teacher-week-table)').waitFor();
      await panel().getByText('案どうしの違い（場所が違うコマの数）').waitFor();
      await panel().locator('summary', { hasText: '教員1人の1週間を、案ごとに比べる' }).waitFor();
      const choices = panel().locator('.qx-options-choose button');
      assert.ok((await choices.count()) >= 2);
      for (const button of await choices.all()) assert.equal(await button.isDisabled(), true);
      assert.equal(await page.getByRole('region', { name: /^下見: / }).count(), 0);
      assert.equal(await panel().getByRole('button', { name: 'もう1つ作る' }).isDisabled(), true);
    }));

  it('leaving by a link while options are being made ends the run at once, with nothing shown after', () =>
    step(async () => {
      await dismissToast(page);
      await page.getByRole('button', { name: '案を3つ作る（はじめから組む）' }).click();
      await page.getByRole('alertdialog').getByRole('button', { name: '作り直す' }).click();
      await page.getByText(/^案を作っています（1 つ目 ／ 3 つ）$/).waitFor();
      const solving = page.workers().length;
      // The overlay covers the page: the link is followed as a keyboard user would.
      await page.locator('nav a[href="/changes"]').focus();
      await page.keyboard.press('Enter');
      await page.waitForURL('**/changes');
      // The solver worker is ended rather than left to finish the run.
      const deadline = Date.now() + 5_000;
      while (page.workers().length >= solving && Date.now() < deadline) await page.waitForTimeout(100);
      assert.ok(page.workers().length < solving, 'the solver worker was ended');
      await page
        .getByRole('heading', { level: 1, name: '時間割を組む' })
        .waitFor({ state: 'detached', timeout: 20_000 });
      await page.waitForTimeout(3_000);
      assert.equal(await toast(/^案を/).count(), 0);
    }));
});
