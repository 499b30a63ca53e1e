// The course-program pages in a real browser, on the built interface: a
// transcribed table pasted into the import dialog, previewed and read in;
// a value edited and kept over a reload; the workbook exported; a new
// document; a delete that asks first; the storage banner when saving fails.
// Screenshots of every page, light and dark, go to build/screenshots/.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { strFromU8, unzipSync } from 'fflate';
import { openBuiltInterface } from './browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const shots = path.join(repo, 'build/screenshots');
const general = readFileSync(path.join(repo, 'app/curriculum/fixtures/general.json'), 'utf8');

let app;
let server;
let page;

before(async () => {
  app = await openBuiltInterface({ width: 1024, height: 700, start: '/curriculum' });
  ({ server, page } = app);
});

after(() => app?.close());

/** Runs a step, adding the page's console to a failure. */
const step = (run) => app.step(run);

/** A screenshot of the page in both themes. */
async function shoot(name) {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((t) => {
      document.documentElement.classList.remove('light', 'dark');
      document.documentElement.classList.add(t);
    }, theme);
    await page.screenshot({ path: path.join(shots, `curriculum-${name}-${theme}.png`) });
  }
  await page.evaluate(() => document.documentElement.classList.replace('dark', 'light'));
}

const storedDocuments = () =>
  page.evaluate(() => JSON.parse(localStorage.getItem('curriculum-store-v1') ?? 'null')?.documents ?? []);
const unitsField = (subject, column) =>
  page.getByRole('textbox', { name: `${subject} ${column} 単位数`, exact: true });
const totalRow = () => page.locator('.qx-cp-total');

describe('course-program documents', () => {
  it('starts empty, with both ways to a first document', () =>
    step(async () => {
      await page.getByText('まだ書類がありません').waitFor();
      await shoot('list-empty');
    }));

  it('reads a pasted transcription after a preview, and opens it', () =>
    step(async () => {
      await page.getByRole('button', { name: 'JSON から読み込む' }).first().click();
      const dialog = page.getByRole('dialog', { name: 'JSON から読み込む' });
      await dialog.getByRole('button', { name: 'プレビュー' }).click();
      await dialog.getByText('JSONテキストを入力してください。').waitFor();
      await dialog.getByText('AIプロンプトを表示').click();
      const prompt = await dialog.getByRole('textbox', { name: 'AI に渡すプロンプトの全文' }).inputValue();
      assert.match(prompt, /^添付した教育課程表/);
      await shoot('import-prompt');
      await dialog
        .getByRole('textbox', { name: 'JSONテキスト' })
        .fill(`はい。\n\`\`\`json\n${general}\n\`\`\``);
      await dialog.getByRole('button', { name: 'プレビュー' }).click();
      await dialog.getByText('2025年度入学生 普通科 教育課程表').waitFor();
      assert.equal(
        await dialog.locator('.qx-summary-row', { hasText: '列数' }).locator('dd').textContent(),
        '5',
      );
      assert.equal(
        await dialog.locator('.qx-summary-row', { hasText: '行数' }).locator('dd').textContent(),
        '37 / 特別行 2',
      );
      await shoot('import-preview');
      await dialog.getByRole('button', { name: '読み込む', exact: true }).click();
      await page.waitForURL(/\/curriculum\/doc-/);
      await page.getByRole('button', { name: '2025年度入学生 普通科 教育課程表' }).waitFor();
      // every column holds 28 units once each elective group counts once
      await totalRow().locator('td').first().waitFor();
      assert.deepEqual((await totalRow().locator('td').allTextContents()).slice(0, 6), [
        '28',
        '28',
        '28',
        '28',
        '28',
        '140',
      ]);
      await shoot('editor');
      await page.locator('.qx-cp-table tbody tr').nth(20).scrollIntoViewIfNeeded();
      await shoot('editor-table');
      await totalRow().scrollIntoViewIfNeeded();
      await shoot('editor-total');
    }));

  it('keeps an edited value over a reload', () =>
    step(async () => {
      const field = unitsField('現代の国語', '1年 普通科');
      await field.fill('３');
      await field.press('Tab');
      assert.equal((await totalRow().locator('td').allTextContents())[0], '29');
      await page.reload();
      assert.equal(await unitsField('現代の国語', '1年 普通科').inputValue(), '3');
      const [doc] = await storedDocuments();
      const column = doc.gradeColumns[0];
      assert.equal(doc.rows.find((row) => row.subject === '現代の国語').gradeUnits[column.id], 3);
    }));

  it('renames the document from its heading', () =>
    step(async () => {
      await page.getByRole('button', { name: '2025年度入学生 普通科 教育課程表' }).click();
      const name = page.getByRole('textbox', { name: '書類名' });
      await name.fill('普通科 教育課程表');
      await name.press('Escape');
      await page.getByRole('button', { name: '2025年度入学生 普通科 教育課程表' }).click();
      await page.getByRole('textbox', { name: '書類名' }).fill('  普通科 教育課程表 ');
      await page.getByRole('textbox', { name: '書類名' }).press('Enter');
      await page.getByRole('button', { name: '普通科 教育課程表', exact: true }).waitFor();
      assert.equal((await storedDocuments())[0].name, '普通科 教育課程表');
    }));

  it('exports the workbook', () =>
    step(async () => {
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.getByRole('button', { name: 'Excelエクスポート' }).click(),
      ]);
      assert.equal(download.suggestedFilename(), '普通科 教育課程表.xlsx');
      const files = unzipSync(readFileSync(await download.path()));
      assert.match(strFromU8(files['xl/workbook.xml']), /name="教育課程表"/);
      assert.match(strFromU8(files['xl/sharedStrings.xml']), /普通科 教育課程表/);
      await page.getByText('普通科 教育課程表.xlsx を書き出しました。').waitFor();
    }));

  it('creates a junior-high document with its preset hours', () =>
    step(async () => {
      await page.goto(`${server.url}/curriculum/new`);
      await page.getByRole('radio', { name: /中学校/ }).check();
      await page.getByRole('button', { name: '学科を追加' }).nth(1).click();
      await shoot('new');
      await page.getByRole('textbox', { name: '書類名' }).fill('');
      assert.equal(await page.getByRole('button', { name: '作成する' }).isDisabled(), true);
      await page.getByRole('textbox', { name: '書類名' }).fill('中学校 教育課程表');
      await page.getByRole('button', { name: '作成する' }).click();
      await page.waitForURL(/\/curriculum\/doc-/);
      await page.getByRole('button', { name: '中学校 教育課程表' }).waitFor();
      // grade 2 has two columns now, both with the preset hours of grade 2
      assert.equal(
        await page.getByRole('textbox', { name: '国語 2年 新しい学科1 授業時数', exact: true }).inputValue(),
        '140',
      );
      await shoot('editor-junior-high');
    }));

  it('asks before deleting a document', () =>
    step(async () => {
      await page.goto(`${server.url}/curriculum`);
      await page.getByRole('button', { name: '「中学校 教育課程表」を削除' }).click();
      const question = page.getByRole('alertdialog', { name: '「中学校 教育課程表」を消しますか？' });
      await shoot('delete-question');
      await question.getByRole('button', { name: 'やめる' }).click();
      assert.equal((await storedDocuments()).length, 2);
      await page.getByRole('button', { name: '「中学校 教育課程表」を削除' }).click();
      await page.getByRole('button', { name: '消す' }).click();
      await page.getByRole('button', { name: '「中学校 教育課程表」を削除' }).waitFor({ state: 'detached' });
      assert.deepEqual(
        (await storedDocuments()).map((doc) => doc.name),
        ['普通科 教育課程表'],
      );
      await shoot('list');
    }));

  it('shows the storage banner when the documents cannot be saved', () =>
    step(async () => {
      await page.evaluate(() => {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
          if (key === 'curriculum-store-v1') throw new DOMException('full', 'QuotaExceededError');
          return setItem.call(this, key, value);
        };
      });
      await page.getByRole('link', { name: /普通科 教育課程表/ }).click();
      await page.getByRole('button', { name: '学年を追加' }).click();
      await page
        .getByRole('alert')
        .filter({ hasText: '教育課程表の書類をこのパソコンに保存できませんでした' })
        .waitFor();
      await page.evaluate(() => window.scrollTo(0, 0));
      await shoot('storage-error');
    }));
});
