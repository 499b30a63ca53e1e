// The timetable leaves the views as files, with the sample school: the
// workbook on the paper chosen for printing, written in its worker and
// downloaded, and the two overviews as CSV. Screenshots of the views' bar
// (light and dark, 1024×700) go to build/screenshots/views-export-*.png.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import ExcelJS from 'exceljs';
import { screenshots } from './browser.mjs';
import { chooseTheme, ensureSample, openInterface, repo } from './interface.mjs';

const downloads = path.join(repo, 'build/e2e-downloads');

let app;
let page;

before(async () => {
  mkdirSync(downloads, { recursive: true });
  app = await openInterface({ width: 1024, height: 700 });
  page = app.page;
  await ensureSample(app);
});

after(() => app?.close());

async function download(buttonName) {
  const [file] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: buttonName }).click(),
  ]);
  const saved = path.join(downloads, file.suggestedFilename());
  await file.saveAs(saved);
  await page.getByText(`${file.suggestedFilename()} を書き出しました。`).waitFor();
  return { name: file.suggestedFilename(), bytes: readFileSync(saved) };
}

describe('the timetable as files', () => {
  it('writes the workbook on the chosen paper from any view, and keeps the focus on its button', () =>
    app.step(async () => {
      await app.visit('/timetable/teacher');
      await page.getByRole('group', { name: '用紙' }).getByRole('button', { name: 'B4' }).click();
      assert.equal(await page.locator('.qx-print-note').first().textContent(), 'B4 横');
      const { name, bytes } = await download('Excelに書き出す');
      assert.match(name, /^サンプル高校-時間割-\d{8}\.xlsx$/);
      assert.equal(await page.evaluate(() => document.activeElement?.textContent), 'Excelに書き出す');
      const workbook = new ExcelJS.Workbook();
      await workbook.xlsx.load(bytes);
      assert.deepEqual(
        workbook.worksheets.map((sheet) => [
          sheet.name,
          sheet.pageSetup.paperSize,
          sheet.pageSetup.orientation,
        ]),
        [
          ['クラス別', 12, 'portrait'],
          ['教員別', 12, 'portrait'],
          ['教室別', 12, 'portrait'],
          ['全体（教員）', 12, 'landscape'],
          ['全体（クラス）', 12, 'landscape'],
        ],
      );
      const classes = workbook.getWorksheet('全体（クラス）');
      assert.equal(classes.rowCount, 1 + 24);
    }));

  it('keeps a paper choice per teacher form, so the overview returns to A3 landscape', () =>
    app.step(async () => {
      await app.visit('/timetable/teacher');
      const styles = () =>
        page.evaluate(() =>
          [...document.querySelectorAll('head style[id^="print-"]')].map((style) => style.id),
        );
      await page.getByRole('button', { name: '1人ずつ' }).click();
      assert.deepEqual(await styles(), ['print-a4-override']);
      await page.getByRole('group', { name: '用紙' }).getByRole('button', { name: 'B4' }).click();
      assert.deepEqual(await styles(), ['print-paper-override']);
      await page.getByRole('button', { name: '全員の一覧' }).click();
      assert.deepEqual(await styles(), []);
      assert.equal(await page.locator('.qx-print-note').first().textContent(), 'A3 横がおすすめ');
    }));

  it('writes each overview as CSV with a byte-order mark', () =>
    app.step(async () => {
      await app.visit('/timetable/class');
      for (const [button, what, first] of [
        ['CSV（教員の一覧）', '教員一覧', '氏名'],
        ['CSV（クラスの一覧）', 'クラス一覧', 'クラス'],
      ]) {
        const { name, bytes } = await download(button);
        assert.match(name, new RegExp(`^サンプル高校-${what}-\\d{8}\\.csv$`));
        assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
        assert.ok(bytes.toString('utf8', 3).startsWith(`${first},月1,`));
      }
    }));

  for (const theme of ['light', 'dark'])
    it(`shows the paper choice and the export buttons in the ${theme} theme`, () =>
      app.step(async () => {
        await chooseTheme(page, theme);
        await app.visit('/timetable/class');
        await page.screenshot({ path: path.join(screenshots, `views-export-${theme}.png`) });
      }));
});
