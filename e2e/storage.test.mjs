// The project always has room in the page's storage: course-program
// documents beyond their share are refused with a message naming them, and
// when the storage is full the project comes first: loading the sample says
// exactly why it was not saved, a reload still shows the sample, the alert
// lists the documents taking room, writes one out as JSON and removes it,
// and the sample is then saved and kept over a reload. Screenshots (light and dark, 1024×700) go to build/screenshots/storage-*.png.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { screenshots } from './browser.mjs';
import { openInterface } from './interface.mjs';

const SAVE_ERROR =
  'エラー: このパソコンに保存できませんでした（容量を超えた可能性があります）。「ファイルに書き出す」で控えを残してください。';

let app;
let page;

before(async () => {
  app = await openInterface({ width: 1024, height: 700 });
  ({ page } = app);
});

after(() => app?.close());

const step = (run) => app.step(run);
const banner = () => page.locator('.qx-banner-danger');
const stored = (key) => page.evaluate((k) => localStorage.getItem(k), key);

/**
 * Stores documents as an older version could have: `sizes` characters of
 * content each, named 大きな表1, 大きな表2, …; with `fill`, the last one is
 * made as large as the storage allows, leaving `room` characters free.
 */
function storeDocuments(sizes, { fill = false, room = 0 } = {}) {
  return page.evaluate(
    ({ sizes, fill, room }) => {
      const doc = (n, size) => ({
        id: `doc-${n}`,
        name: `大きな表${n}`,
        schoolType: 'highschool_general',
        gradeColumns: [{ id: 'c1', grade: 1, department: '', course: '' }],
        rows: [
          {
            id: `row-${n}`,
            category: '国語',
            subject: '現代の国語',
            gradeUnits: { c1: 2 },
            standardUnits: 2,
            completionMethod: '必修',
            educationalContent: 'あ'.repeat(size),
          },
        ],
        specialRows: [],
        jhRows: [],
        createdAt: '2026-04-01T00:00:00.000Z',
        updatedAt: '2026-04-01T00:00:00.000Z',
      });
      const text = (last) =>
        JSON.stringify({
          documents: [
            ...sizes.map((size, i) => doc(i + 1, size)),
            ...(last ? [doc(sizes.length + 1, last)] : []),
          ],
        });
      localStorage.setItem('curriculum-store-v1', text(0));
      if (!fill) return;
      // The largest last document that still fits, less the room asked for.
      let low = 0;
      let high = 12_000_000;
      while (high - low > 1_000) {
        const middle = Math.floor((low + high) / 2);
        try {
          localStorage.setItem('curriculum-store-v1', text(middle));
          low = middle;
        } catch {
          high = middle;
        }
      }
      localStorage.setItem('curriculum-store-v1', text(Math.max(0, low - room)));
    },
    { sizes, fill, room },
  );
}

async function shoot(name) {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((dark) => {
      document.documentElement.classList.toggle('dark', dark);
      document.documentElement.classList.toggle('light', !dark);
    }, theme === 'dark');
    await page.screenshot({ path: path.join(screenshots, `${name}-${theme}.png`) });
  }
  await page.evaluate(() => document.documentElement.classList.remove('dark'));
}

describe('room in the page storage', { timeout: 600_000 }, () => {
  it('refuses a document beyond the documents’ share, naming it, and keeps the dialog as it was', () =>
    step(async () => {
      await app.visit('/');
      await storeDocuments([440_000, 440_000]);
      await app.visit('/curriculum');
      await page.getByText('大きな表2').first().waitFor();
      await page.getByRole('button', { name: 'JSON から読み込む' }).first().click();
      const dialog = page.getByRole('dialog', { name: 'JSON から読み込む' });
      const table = {
        name: '三つ目の表',
        schoolType: 'highschool_general',
        gradeColumns: [{ grade: 1 }],
        rows: [
          { category: '国語', subject: '現代の国語', units: [2], educationalContent: 'い'.repeat(150_000) },
        ],
      };
      await dialog.getByLabel('JSONテキスト').fill(JSON.stringify(table));
      await dialog.getByRole('button', { name: 'プレビュー' }).click();
      await dialog.getByRole('button', { name: '読み込む', exact: true }).click();
      const refusal = dialog.getByRole('alert').filter({ hasText: '「三つ目の表」は保存できません。' });
      await refusal.waitFor();
      assert.match(await refusal.textContent(), /合わせて 100 万文字までにしています/);
      // Nothing was added, and the preview stays on screen.
      await dialog.getByText('三つ目の表', { exact: true }).waitFor();
      assert.equal(JSON.parse(await stored('curriculum-store-v1')).documents.length, 2);
      await shoot('storage-refused');
      await dialog.getByRole('button', { name: '閉じる' }).click();
      // The alert above the page keeps the message, with the documents to write out and remove.
      await banner().getByText('「三つ目の表」は保存できません。', { exact: false }).waitFor();
      assert.equal(await banner().locator('.qx-documents-room-item').count(), 2);
      await banner().getByRole('button', { name: '閉じる' }).click();
      await banner().waitFor({ state: 'detached' });
    }));

  it('puts the project first when the storage is full: says why, frees room on request, keeps the sample over a reload', () =>
    step(async () => {
      await app.visit('/');
      await storeDocuments([400_000], { fill: true, room: 4_000 });
      await app.visit('/');
      const before = await stored('zorvan-store');
      assert.ok(before, 'a project is stored before the sample');

      await page
        .getByRole('button', { name: /試してみる/ })
        .first()
        .click();
      await page
        .locator('.qx-toast-text', {
          hasText: 'サンプルデータを入れましたが、このパソコンには保存できませんでした。',
        })
        .waitFor({ timeout: 120_000 });
      await banner().getByText(SAVE_ERROR, { exact: true }).waitFor();
      // The project stored before stays until the new one is written.
      assert.equal(await stored('zorvan-store'), before);
      // The documents taking room, largest first, each with a way out.
      const items = banner().locator('.qx-documents-room-item');
      await items.first().waitFor();
      assert.match(await items.first().textContent(), /^「大きな表2」/);
      assert.match(await items.nth(1).textContent(), /^「大きな表1」/);
      await shoot('storage-full');

      // A reload shows the sample that could not be saved (kept for the window's session), and says again why.
      await app.visit('/timetable');
      await banner().getByText(SAVE_ERROR, { exact: true }).waitFor();
      assert.equal(await stored('zorvan-store'), before);
      const unsaved = await page.evaluate(() => JSON.parse(sessionStorage.getItem('zorvan-store-unsaved')));
      assert.ok(unsaved.classes.length > 0);
      await page.getByText(/コマをすべて置けました/).waitFor();

      const [download] = await Promise.all([
        page.waitForEvent('download'),
        items.first().getByRole('button', { name: 'JSON に書き出す' }).click(),
      ]);
      assert.equal(download.suggestedFilename(), '大きな表2.json');
      const written = JSON.parse(readFileSync(await download.path(), 'utf8'));
      assert.equal(written.name, '大きな表2');

      await items.first().getByRole('button', { name: '「大きな表2」を消す' }).click();
      const question = page.getByRole('alertdialog', { name: '「大きな表2」を消しますか？' });
      await question.getByText('書き出したファイルは「JSON から読み込む」で読み込めます。').waitFor();
      await question.getByRole('button', { name: '消す' }).click();
      // Room made: the project is written at once, and the alert goes.
      await banner().waitFor({ state: 'detached', timeout: 60_000 });
      const saved = JSON.parse(await stored('zorvan-store'));
      assert.ok(saved.classes.length > 0);
      assert.deepEqual(
        JSON.parse(await stored('curriculum-store-v1')).documents.map((doc) => doc.name),
        ['大きな表1'],
      );

      await app.visit('/timetable/class');
      const after = JSON.parse(await stored('zorvan-store'));
      assert.equal(after.settings.schoolName, saved.settings.schoolName);
      assert.equal(after.classes.length, saved.classes.length);
      await page
        .getByText(saved.classes[0].label ?? '1-1')
        .first()
        .waitFor();
    }));
});
