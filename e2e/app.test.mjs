// The built interface in Chromium, as a user goes through it: the start page,
// the sample school, the three views and their print layout, export, clear
// everything, and importing the exported file back. Screenshots of each step
// land in build/screenshots/.
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser, storedProject } from './browser.mjs';
import { serveFolder } from './server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const built = path.join(root, 'dist');
const shots = path.join(root, 'build/screenshots');
const downloads = path.join(root, 'build/e2e-downloads');

let server;
let browser;
let page;
let log;

before(async () => {
  await mkdir(shots, { recursive: true });
  await mkdir(downloads, { recursive: true });
  server = await serveFolder(built, { spa: true });
  browser = await startBrowser();
  ({ page, log } = await openPage(browser.context, `${server.url}/`));
  await page.setViewportSize({ width: 1360, height: 900 });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const shot = (name, options = {}) => page.screenshot({ path: path.join(shots, `${name}.png`), ...options });
const stored = () => storedProject(page);
const toast = () => page.locator('.qx-toast-text');

async function fileMenu(item) {
  await page.getByRole('button', { name: 'ファイル', exact: true }).click();
  await page.getByRole('menuitem', { name: item }).click();
}

/** Chooses a file as a user does: our own Japanese button opens the browser's chooser. */
async function chooseFile(dialog, file) {
  const chooser = page.waitForEvent('filechooser');
  await dialog.getByRole('button', { name: '読み込むファイル ファイルを選ぶ' }).click();
  await (await chooser).setFiles(file);
}

async function step(name, run) {
  try {
    await run();
  } catch (error) {
    await shot(`failed-${name}`).catch(() => undefined);
    throw new Error(`${error.message}\n${log.join('\n')}`, { cause: error });
  }
}

describe('the interface in Chromium', () => {
  it('walks from the start page through the views, export, clearing and import', async () => {
    let exported;
    let before;

    await step('start', async () => {
      await page.getByRole('heading', { name: '時間割を、自動で組む' }).waitFor();
      assert.equal(await page.title(), 'Zorvan');
      assert.equal(await page.locator('html').getAttribute('lang'), 'ja');
      await shot('start-page');
    });

    await step('sample', async () => {
      await page.getByRole('button', { name: /サンプルで試す/ }).click();
      await page.waitForURL(/\/timetable$/);
      assert.equal(await toast().textContent(), 'サンプルデータを入れました。時間割も組んであります。');
      before = await stored();
      assert.equal(before.settings.schoolName, 'サンプル高校');
      assert.ok(before.timetable.length > 0);
    });

    await step('progress', async () => {
      await page.getByRole('link', { name: 'はじめに', exact: true }).click();
      await page.getByRole('heading', { name: 'サンプル高校の時間割' }).waitFor();
      await shot('start-progress');
    });

    await step('class view', async () => {
      await page.getByRole('link', { name: /見る・印刷する/ }).click();
      await page.waitForURL(/\/timetable\/class$/);
      const table = page.getByRole('table', { name: '1-1 の時間割' });
      await table.waitFor();
      // Saturday and Sunday stay as shaded columns.
      assert.equal(await table.locator('thead th').count(), 8);
      assert.ok((await table.locator('.qx-tt-outside').count()) >= 12);
      await page.getByRole('button', { name: '2-3', exact: true }).click();
      await page.getByRole('table', { name: '2-3 の時間割' }).waitFor();
      assert.equal(await page.getByRole('table', { name: '1-1 の時間割' }).isVisible(), false);
      assert.equal(await page.locator('#print-a4-override').count(), 1);
      await shot('view-class');
    });

    await step('class print', async () => {
      await page.emulateMedia({ media: 'print' });
      // Every class prints, one block each.
      assert.equal(
        await page
          .locator('.qx-print-block')
          .evaluateAll((blocks) => blocks.filter((b) => b.offsetParent !== null).length),
        24,
      );
      assert.equal(await page.locator('.qx-navbar').isVisible(), false);
      await shot('print-class', { fullPage: false });
      await page.emulateMedia({ media: 'screen' });
    });

    await step('teacher view', async () => {
      await page.getByRole('link', { name: '教員別' }).click();
      const overview = page.getByRole('table', { name: '教員別授業配当表' });
      await overview.waitFor();
      assert.equal(await page.locator('#print-a4-override').count(), 0);
      await shot('view-teacher-overview');
      // About the printable width of A3 landscape at 96 dpi.
      await page.setViewportSize({ width: 1527, height: 1060 });
      await page.emulateMedia({ media: 'print' });
      await shot('print-teacher-overview');
      await page.emulateMedia({ media: 'screen' });
      await page.setViewportSize({ width: 1360, height: 900 });
      await page.getByRole('button', { name: '1人ずつ' }).click();
      assert.equal(await page.locator('#print-a4-override').count(), 1);
      await shot('view-teacher-individual');
      await page.getByRole('button', { name: '全員の一覧' }).click();
      assert.equal(await page.locator('#print-a4-override').count(), 0);
    });

    await step('room view', async () => {
      await page.getByRole('link', { name: '教室別' }).click();
      await page.getByRole('heading', { name: '教室の一覧' }).waitFor();
      await page.getByRole('table', { name: '体育館 の1週間' }).waitFor();
      await shot('view-room');
      await page.getByRole('link', { name: '体育館', exact: true }).click();
      await page.waitForFunction(() => document.activeElement?.id?.startsWith('qx-room-block-'));
      await page
        .locator('.qx-room-block:focus')
        .screenshot({ path: path.join(shots, 'view-room-block.png') });
      // A lesson cell opens the rooms of its lessons.
      const gym = page.getByRole('region', { name: '体育館', exact: true });
      await gym
        .getByRole('button', { name: /^[月火水木金]\d限 体育 .*。教室を変える$/ })
        .first()
        .click();
      const lessonRooms = page.getByRole('dialog', { name: /^体育館\s[月火水木金]\d限$/ });
      await lessonRooms.waitFor();
      await shot('room-lesson-dialog');
      await lessonRooms.getByRole('button', { name: '閉じる' }).click();
      // Moving a room's lessons opens the move form with that room ticked and the target's list focused.
      await page
        .getByRole('row')
        .filter({ hasText: '体育館' })
        .getByRole('button', { name: '授業を移す' })
        .click();
      const moveForm = page.locator('details', { hasText: '教室の授業を、別の教室へまとめて移す' });
      assert.equal(await moveForm.getAttribute('open'), '');
      assert.equal(await moveForm.getByRole('checkbox', { name: /^体育館（/ }).isChecked(), true);
      assert.equal(await page.evaluate(() => document.activeElement?.tagName), 'SELECT');
      await moveForm.locator('summary').click();
      await page.emulateMedia({ media: 'print' });
      await shot('print-room');
      await page.emulateMedia({ media: 'screen' });
    });

    await step('room edit and undo', async () => {
      const row = page.getByRole('row').filter({ hasText: 'PC室' });
      await row.getByRole('button', { name: '直す・消す' }).click();
      const dialog = page.getByRole('dialog', { name: '「PC室」を直す' });
      await dialog.getByLabel('教室名').fill('情報室');
      await dialog.getByRole('button', { name: '保存する' }).click();
      assert.equal(await toast().textContent(), '「PC室」を「情報室」（特別教室）に直しました。');
      await page.getByRole('button', { name: '元に戻す' }).first().click();
      assert.equal(await toast().textContent(), '教室の編集を元に戻しました。');
      assert.deepEqual(await stored(), before);
    });

    await step('export', async () => {
      const download = page.waitForEvent('download');
      await fileMenu(/ファイルに書き出す/);
      const file = await download;
      const name = file.suggestedFilename();
      assert.match(name, /^サンプル高校-\d{8}\.timetable\.json$/);
      exported = path.join(downloads, name);
      await file.saveAs(exported);
      assert.equal(await toast().textContent(), `${name} を書き出しました。`);
      const document = JSON.parse(await readFile(exported, 'utf8'));
      assert.equal(document.format, 'timetable-exchange');
      assert.equal(document.exportedBy, 'zorvan');
    });

    await step('clear', async () => {
      await fileMenu('すべて消す');
      const question = page.getByRole('alertdialog', { name: 'すべて消しますか？' });
      await question.waitFor();
      // Cancel is first and has the focus.
      assert.equal(await page.evaluate(() => document.activeElement?.textContent), 'やめる');
      await shot('confirm-clear');
      await question.getByRole('button', { name: 'すべて消す' }).click();
      await page.waitForURL(`${server.url}/`);
      await page.getByRole('heading', { name: '時間割を、自動で組む' }).waitFor();
      assert.equal(await toast().textContent(), 'すべて消しました。');
      assert.equal((await stored()).classes.length, 0);
    });

    await step('import', async () => {
      await fileMenu('ファイルから読み込む');
      const dialog = page.getByRole('dialog', { name: 'ファイルから読み込む' });
      await chooseFile(dialog, exported);
      await dialog.getByText('読み込む内容').waitFor();
      assert.match(await dialog.textContent(), /書き出したアプリこのアプリ（Zorvan）/);
      await shot('import-dialog');
      await dialog.getByRole('button', { name: '上書きして読み込む' }).click();
      // The imported project is drawn as a transition: the toast comes with it, the save right after.
      await page
        .locator('.qx-toast-text', {
          hasText: `「サンプル高校」を読み込みました（配置済み ${before.timetable.length} コマ）。`,
        })
        .waitFor();
      await page.waitForFunction(() => JSON.parse(localStorage.getItem('zorvan-store')).classes.length > 0);
      assert.deepEqual(await stored(), before);
    });

    await step('import refuses a broken file', async () => {
      await fileMenu('ファイルから読み込む');
      const dialog = page.getByRole('dialog', { name: 'ファイルから読み込む' });
      await chooseFile(dialog, {
        name: 'broken.timetable.json',
        mimeType: 'application/json',
        buffer: Buffer.from('{"format":"timetable-exchange"'),
      });
      await dialog.getByText(/エラー: このファイルは読み込めません（\d+ 件）/).waitFor();
      assert.equal(await dialog.getByRole('button', { name: '上書きして読み込む' }).count(), 0);
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
      assert.deepEqual(await stored(), before);
    });

    await step('dark theme', async () => {
      await page.getByRole('button', { name: '暗くする' }).click();
      assert.equal(await page.evaluate(() => localStorage.getItem('theme')), 'dark');
      await page.goto(`${server.url}/timetable/class`);
      await page.getByRole('table', { name: '1-1 の時間割' }).waitFor();
      assert.equal(await page.locator('html').getAttribute('class'), 'dark');
      await shot('view-class-dark');
      await page.emulateMedia({ media: 'print' });
      // Paper uses the light colours whatever the screen shows.
      const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      assert.equal(background, 'rgb(255, 255, 255)');
      await page.emulateMedia({ media: 'screen' });
      await page.getByRole('button', { name: '明るくする' }).click();
    });

    await step('setup redirect', async () => {
      await page.goto(`${server.url}/`);
      await page.goto(`${server.url}/setup/`);
      await page.waitForURL(/\/setup\/basic$/);
      await page.goBack();
      await page.waitForURL(`${server.url}/`);
    });
  });
});
