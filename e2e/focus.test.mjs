// Where the keyboard continues after each action that closes, removes or
// replaces the focused control, walked by keyboard on the built interface
// with the sample school at 1024×700; also equal names told apart, and the
// fixed-lessons overview that does not fit the width.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { dismissToast, screenshots as shots, storedProject } from './browser.mjs';
import { ensureSample, openInterface } from './interface.mjs';

let app;
let page;

before(async () => {
  app = await openInterface({ width: 1024, height: 700 });
  ({ page } = app);
  await ensureSample(app);
});

after(() => app?.close());

const step = (run) => app.step(run);

/** What has focus: its tag, its spoken name and its text, for messages that tell where focus went. */
const focused = () =>
  page.evaluate(() => {
    const e = document.activeElement;
    return {
      tag: e?.tagName.toLowerCase() ?? '',
      name: e?.getAttribute('aria-label') ?? '',
      text: (e?.textContent ?? '').trim().slice(0, 60),
      record: e?.closest('[data-record-id]')?.getAttribute('data-record-id') ?? '',
      id: e?.id ?? '',
    };
  });

/** Waits until focus is on an element that `test` accepts, then answers it. */
async function focusLands(test, what) {
  let last;
  for (let i = 0; i < 50; i++) {
    last = await focused();
    if (test(last)) return last;
    await page.waitForTimeout(40);
  }
  assert.fail(`focus should be on ${what}, is on ${JSON.stringify(last)}`);
}

const confirmDialog = () => page.getByRole('alertdialog');

/** Answers the open question with its confirm button, by keyboard. */
async function confirmByKeyboard(label) {
  await confirmDialog().waitFor();
  await confirmDialog().getByRole('button', { name: label }).focus();
  await page.keyboard.press('Enter');
  await confirmDialog().waitFor({ state: 'detached' });
}

describe('rooms page', () => {
  it('adding keeps the keyboard in the form, saving goes to the edited row, removing to the next row', () =>
    step(async () => {
      await app.visit('/setup/rooms');
      const name = page.getByLabel('教室名', { exact: true });
      await name.focus();
      await page.keyboard.type('視聴覚室');
      await page.keyboard.press('Enter');
      await focusLands((f) => f.tag === 'input', 'the name field, ready for the next room');
      await dismissToast(page);

      // Open the new room by keyboard, rename it, save with Enter: focus is on its row.
      const entry = page.getByRole('button', { name: /^視聴覚室.*を編集する$/ });
      await entry.focus();
      await page.keyboard.press('Enter');
      await focusLands((f) => f.tag === 'input', 'the name field of the opened room');
      await page.keyboard.press('Control+A');
      await page.keyboard.type('視聴覚室A');
      await page.keyboard.press('Enter');
      const edited = await focusLands((f) => f.text.startsWith('視聴覚室A'), 'the edited room');
      assert.ok(edited.record, 'focus is on the row of the room');

      // Open it again and leave with キャンセル: back on its row.
      await page.keyboard.press('Enter');
      await focusLands((f) => f.tag === 'input', 'the name field');
      await page.getByRole('button', { name: 'キャンセル' }).focus();
      await page.keyboard.press('Enter');
      await focusLands((f) => f.record === edited.record, 'the row that was open');

      // Remove the second-to-last room: focus goes to the row now in its place.
      const rows = page.locator('.qx-record-list > li');
      const count = await rows.count();
      const next = await rows.nth(count - 1).getAttribute('data-record-id');
      await rows
        .nth(count - 2)
        .getByRole('button', { name: /を削除$/ })
        .focus();
      await page.keyboard.press('Enter');
      if (await confirmDialog().count()) await confirmByKeyboard('授業から外して消す');
      await focusLands((f) => f.record === next, 'the row after the removed one');
    }));

  it('tells equal names apart and warns beside the name field without blocking', () =>
    step(async () => {
      await app.visit('/setup/rooms');
      const first = (await storedProject(page)).rooms[0];
      await page.getByLabel('教室名', { exact: true }).fill(first.name);
      await page.getByText('同じ名前の教室が、ほかに 1 つあります。').waitFor();
      await page.keyboard.press('Enter');
      await page.getByRole('button', { name: new RegExp(`^${first.name}（1つ目）.*を編集する$`) }).waitFor();
      await page.getByRole('button', { name: new RegExp(`^${first.name}（2つ目）.*を編集する$`) }).waitFor();
      const rooms = (await storedProject(page)).rooms.filter((r) => r.name === first.name);
      assert.equal(rooms.length, 2);
    }));
});

describe('teachers page', () => {
  it('saving an edited teacher goes back to the teacher’s row', () =>
    step(async () => {
      await app.visit('/setup/teachers');
      const firstRow = page.locator('.qx-record-list > li').first();
      const id = await firstRow.getAttribute('data-record-id');
      await firstRow.locator('.qx-entry-open').focus();
      await page.keyboard.press('Enter');
      await focusLands((f) => f.tag === 'input', 'the name field');
      await page.getByRole('button', { name: '更新' }).focus();
      await page.keyboard.press('Enter');
      await focusLands((f) => f.record === id, 'the edited teacher');
    }));
});

describe('rules page', () => {
  it('applying goes to the undo button, undoing to the open editor, closing to the button that opened it; the undo outlives a visit elsewhere', () =>
    step(async () => {
      await app.visit('/setup/rules');
      const opener = page.getByRole('button', { name: '変える: 化学', exact: true });
      await opener.focus();
      await page.keyboard.press('Enter');
      await focusLands((f) => f.tag === 'h2', 'the editor heading');
      await page.getByLabel('回の切り方').selectOption('all');
      await page.getByRole('button', { name: '確かめて、当てはめる' }).focus();
      await page.keyboard.press('Enter');
      await confirmByKeyboard('当てはめる');
      await focusLands((f) => f.text === '元に戻す', 'the undo button');

      await page.keyboard.press('Enter');
      await focusLands((f) => f.tag === 'h2', 'the open editor');
      await page.keyboard.press('Escape');
      await focusLands((f) => f.name === '変える: 化学', 'the button that opened the editor');

      // Apply again, leave the page and come back: the undo is still offered.
      await page.keyboard.press('Enter');
      await page.getByLabel('回の切り方').selectOption('all');
      await page.getByRole('button', { name: '確かめて、当てはめる' }).click();
      await confirmByKeyboard('当てはめる');
      await page.getByRole('button', { name: '元に戻す' }).waitFor();
      // Within the application, as a user leaves by a link and comes back.
      await page.getByRole('button', { name: /^準備の項目/ }).click();
      await page
        .getByRole('navigation', { name: '準備の項目' })
        .getByRole('link', { name: /先に決めるコマ/ })
        .click();
      await page.waitForURL(/\/setup\/fixed/);
      await page.goBack();
      await page.waitForURL(/\/setup\/rules/);
      await page.getByRole('button', { name: '元に戻す' }).click();
      await page.getByText('科目ごとの決まりを、当てはめる前に戻しました。').waitFor();
    }));
});

describe('fixed lessons page', () => {
  it('at 1024 px the overview scrolls by keyboard and says how many fixed lessons are out of view', () =>
    step(async () => {
      // One fixed lesson at the last slot of the week, where the table's width ends.
      await app.visit('/setup/fixed');
      const store = await storedProject(page);
      const labels = { mon: '月', tue: '火', wed: '水', thu: '木', fri: '金', sat: '土', sun: '日' };
      const [lastDay, lastPeriod] = Object.entries(store.settings.periodsPerDay)
        .filter(([, n]) => n > 0)
        .at(-1);
      await page.locator('.qx-fixed-lessons input[type="checkbox"]').first().check();
      await page.getByRole('button', { name: new RegExp(`^${labels[lastDay]} ${lastPeriod}限。`) }).click();
      await page.getByRole('button', { name: '選択をやめる' }).first().click();
      const region = page.getByRole('region', { name: '固定の様子の表' });
      await region.scrollIntoViewIfNeeded();
      const note = page.locator('.qx-fixed-overview-note');
      await note.filter({ hasText: 'いま見えていない列に、固定が' }).waitFor();
      await page.screenshot({ path: path.join(shots, 'fixed-overview-1024.png') });
      await region.focus();
      await page.keyboard.press('End');
      for (let i = 0; i < 60; i++) await page.keyboard.press('ArrowRight');
      const scrolled = await region.evaluate((e) => e.scrollLeft + e.clientWidth >= e.scrollWidth - 2);
      assert.ok(scrolled, 'the keyboard scrolls the overview to its last column');
      const lastButtons = await page
        .locator(
          `.qx-fixed-overview td:nth-child(${await page.locator('.qx-fixed-overview thead th').count()})`,
        )
        .getByRole('button')
        .count();
      assert.ok(lastButtons > 0, 'the last column holds the fixed lesson');
    }));
});
