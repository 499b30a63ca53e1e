// Nothing a school enters is lost, and nothing locks it out: a stored project
// that cannot be read is kept aside and can be written to a file; an own file
// with broken records is imported with warnings and every page still opens;
// a page that fails shows our own screen, whose export works. Screenshots of
// the notice and the error screen, in both themes at 1024×700, land in
// build/screenshots/.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from './browser.mjs';
import { serveFolder } from './server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const shots = path.join(root, 'build/screenshots');
const downloads = path.join(root, 'build/e2e-downloads');

let server;
let browser;
let page;
let log;

before(async () => {
  await mkdir(shots, { recursive: true });
  await mkdir(downloads, { recursive: true });
  server = await serveFolder(path.join(root, 'dist'), { spa: true });
  browser = await startBrowser();
  ({ page, log } = await openPage(browser.context, `${server.url}/`));
  await page.setViewportSize({ width: 1024, height: 700 });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const ERROR_HEADING = '問題が起きて、この画面を表示できませんでした';

async function step(name, run) {
  try {
    await run();
  } catch (error) {
    await page.screenshot({ path: path.join(shots, `failed-safety-${name}.png`) }).catch(() => undefined);
    throw new Error(`${error.message}\n${log.join('\n')}`, { cause: error });
  }
}

/** Screenshots in the light and the dark theme. */
async function shotBothThemes(name) {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((t) => {
      document.documentElement.classList.remove('light', 'dark');
      document.documentElement.classList.add(t);
    }, theme);
    await page.screenshot({ path: path.join(shots, `${name}-${theme}.png`) });
  }
}

/** Clicks and answers the downloaded file's path and text. */
async function download(click) {
  const waiting = page.waitForEvent('download');
  await click();
  const file = await waiting;
  const saved = path.join(downloads, file.suggestedFilename());
  await file.saveAs(saved);
  return { name: file.suggestedFilename(), text: await readFile(saved, 'utf8'), saved };
}

async function fileMenu(item) {
  await page.getByRole('button', { name: 'ファイル', exact: true }).click();
  await page.getByRole('menuitem', { name: item }).click();
}

describe('nothing a school enters is lost', () => {
  it('keeps an unreadable stored project aside and writes it to a file', async () => {
    const cut = JSON.stringify({ settings: { schoolName: '東高校' }, classes: [{ id: 'c1' }] }).slice(0, -1);
    await step('unreadable', async () => {
      // The page saves what it read after its first frame (and at once when hidden): the seed goes
      // in after that save, or the reload's save would write over it.
      await page.waitForFunction(() => localStorage.getItem('zorvan-store') !== null);
      await page.evaluate((text) => localStorage.setItem('zorvan-store', text), cut);
      await page.reload();
      const notice = page.getByRole('region', { name: '保存データの控え' });
      await notice.getByText('このパソコンに保存されていたデータを読めなかったので').waitFor();
      await shotBothThemes('safety-kept-copy');
      const written = await download(() => notice.getByRole('button', { name: '控えを書き出す' }).click());
      assert.match(written.name, /^保存データの控え-\d{8}-\d{6}\.json$/);
      assert.equal(written.text, cut);

      await notice.getByRole('button', { name: '控えを消す' }).click();
      await page
        .getByRole('alertdialog', { name: '控えを消しますか？' })
        .getByRole('button', { name: '控えを消す' })
        .click();
      await notice.waitFor({ state: 'detached' });
      const keys = await page.evaluate(() =>
        Object.keys(localStorage).filter((k) => k.startsWith('zorvan-store')),
      );
      assert.deepEqual(keys, ['zorvan-store']);
    });
  });

  it('imports an own file with null records and missing references, and every page still opens', async () => {
    let file;
    await step('sample and export', async () => {
      await fileMenu('サンプルデータを入れる');
      await page.locator('.qx-toast-text').getByText('サンプルデータを入れました').waitFor();
      await page.goto(`${server.url}/`);
      const exported = await download(() => fileMenu('ファイルに書き出す'));
      const document = JSON.parse(exported.text);
      const own = document.extensions.zorvan.store;
      own.assignments.push(null);
      own.assignments[0].teacherIds = null;
      own.classes.push(null);
      own.timetable.push(null, { assignmentId: 'gone', slot: { day: 'mon', period: 1 } });
      file = path.join(downloads, 'broken-own.timetable.json');
      await writeFile(file, JSON.stringify(document));
    });

    await step('import', async () => {
      await fileMenu('ファイルから読み込む');
      const dialog = page.getByRole('dialog', { name: 'ファイルから読み込む' });
      const chooser = page.waitForEvent('filechooser');
      await dialog.getByRole('button', { name: '読み込むファイル ファイルを選ぶ' }).click();
      await (await chooser).setFiles(file);
      await dialog.getByText('授業割り当ての記録のうち、読めないもの 1 件を外しました。').waitFor();
      await dialog
        .getByText('時間割のコマ（月 1限） が、存在しない授業割り当て gone を指しています。')
        .waitFor();
      assert.equal(await dialog.getByText('注意はありません').count(), 0);
      await page.screenshot({ path: path.join(shots, 'safety-import-warnings.png') });
      await dialog.getByRole('button', { name: '上書きして読み込む' }).click();
      await page.locator('.qx-toast-text').getByText('「サンプル高校」を読み込みました').waitFor();
    });

    await step('pages', async () => {
      for (const route of [
        '/',
        '/setup/basic',
        '/setup/assignments',
        '/timetable',
        '/timetable/class',
        '/timetable/teacher',
        '/timetable/room',
      ]) {
        await page.goto(`${server.url}${route}`);
        await page.locator('.qx-content').waitFor();
        await page.waitForLoadState('networkidle');
        assert.equal(await page.getByText(ERROR_HEADING).count(), 0, route);
        assert.ok(await page.getByRole('button', { name: 'ファイル', exact: true }).isVisible(), route);
      }
      const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('zorvan-store')));
      assert.deepEqual(stored.assignments[0].teacherIds, []);
      assert.ok(!stored.assignments.includes(null) && !stored.timetable.includes(null));
    });
  });

  it("shows our own screen when a page fails, and the screen's export works", async () => {
    await step('error screen', async () => {
      // The page's code cannot be fetched, as after an update half done.
      await page.route(/\/assets\/about-[^/]*\.js$/, (route) => route.abort());
      await page.goto(`${server.url}/about`);
      await page.getByRole('heading', { name: ERROR_HEADING }).waitFor();
      assert.ok(await page.getByRole('button', { name: 'ファイル', exact: true }).isVisible());
      await shotBothThemes('safety-error-screen');
      const exported = await download(() => page.getByRole('button', { name: 'ファイルに書き出す' }).click());
      assert.match(exported.name, /^サンプル高校-\d{8}\.timetable\.json$/);
      const document = JSON.parse(exported.text);
      assert.equal(document.format, 'timetable-exchange');
      assert.ok(document.extensions.zorvan.store.timetable.length > 0);
      await page.getByRole('status').getByText(`${exported.name} を書き出しました。`).waitFor();

      await page.getByRole('button', { name: 'はじめに戻る' }).click();
      await page.getByRole('heading', { name: 'サンプル高校の時間割' }).waitFor();
      await page.unroute(/\/assets\/about-[^/]*\.js$/);
    });
  });
});
