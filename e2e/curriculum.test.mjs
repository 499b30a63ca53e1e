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
import { dismissToast, openBuiltInterface } from './browser.mjs';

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

  it('keeps プレビュー in view with the prompt open, at 1024×700 and 1440×900', () =>
    step(async () => {
      await page.getByRole('button', { name: 'JSON から読み込む' }).first().click();
      const dialog = page.getByRole('dialog', { name: 'JSON から読み込む' });
      await dialog.getByText('AIプロンプトを表示').click();
      await dialog.getByRole('textbox', { name: 'JSONテキスト' }).fill('x\n'.repeat(60));
      for (const [width, height] of [
        [1024, 700],
        [1440, 900],
      ]) {
        await page.setViewportSize({ width, height });
        const box = await dialog.getByRole('button', { name: 'プレビュー' }).boundingBox();
        assert.ok(
          box && box.y >= 0 && box.y + box.height <= height,
          `${width}×${height}: ${JSON.stringify(box)}`,
        );
        // The body scrolls to its end within the dialog, the buttons staying where they are.
        await dialog.locator('.qx-dialog-body').evaluate((body) => body.scrollTo(0, body.scrollHeight));
        await dialog.getByRole('button', { name: 'コピー' }).waitFor();
        assert.deepEqual(await dialog.getByRole('button', { name: 'プレビュー' }).boundingBox(), box);
        await shoot(`import-prompt-${width}`);
      }
      await page.setViewportSize({ width: 1024, height: 700 });
      await dialog.getByRole('button', { name: '閉じる' }).click();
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

  it('says beside a units cell what it stored when that is not what was typed', () =>
    step(async () => {
      const field = unitsField('言語文化', '1年 普通科');
      const before = await field.inputValue();
      for (const [typed, shown, note] of [
        [
          '99999999999999999999',
          before,
          `「99999999999999999999」は大きすぎます（99 まで）。前の値（${before}）のままです。`,
        ],
        ['2.5', '2', '「2.5」は整数ではないので、2 にしました。'],
        ['abc', '2', '「abc」は数ではありません。前の値（2）のままです。'],
        ['３', '3', null],
      ]) {
        await field.fill(typed);
        await field.press('Tab');
        assert.equal(await field.inputValue(), shown, typed);
        const described = await field.getAttribute('aria-describedby');
        if (note === null) assert.equal(described, null, typed);
        else assert.equal(await page.locator(`[id="${described}"]`).textContent(), note);
        if (typed === '2.5') await shoot('cell-note');
      }
      const [doc] = await storedDocuments();
      assert.equal(doc.rows.find((row) => row.subject === '言語文化').gradeUnits[doc.gradeColumns[0].id], 3);
    }));

  it('trims a category and spreads a pasted spreadsheet row across the cells, or refuses it whole', () =>
    step(async () => {
      await page.getByRole('button', { name: '新しい教科・科目を追加' }).click();
      const added = page.getByRole('textbox', { name: '教科', exact: true }).last();
      assert.equal(await added.inputValue(), '新しい教科');
      await added.fill('国語 ');
      await added.press('Tab');
      // One 国語 group, now with the new row in it.
      const categories = await page
        .getByRole('textbox', { name: '教科', exact: true })
        .evaluateAll((fields) => fields.map((field) => field.value));
      assert.equal(categories.filter((name) => name.trim() === '国語').length, 1);
      assert.ok(!categories.includes('新しい教科'));
      const pasteInto = (locator, text) =>
        locator.evaluate((input, pasted) => {
          input.focus();
          const data = new DataTransfer();
          data.setData('text/plain', pasted);
          input.dispatchEvent(
            new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }),
          );
        }, text);
      const newSubject = page.getByRole('textbox', { name: '国語 の科目', exact: true }).last();
      assert.equal(await newSubject.inputValue(), '');
      await pasteInto(newSubject, '現代の国語Ⅱ\t2\t0\t1\n');
      await unitsField('現代の国語Ⅱ', '1年 普通科').waitFor();
      assert.deepEqual(
        [
          await unitsField('現代の国語Ⅱ', '1年 普通科').inputValue(),
          await unitsField('現代の国語Ⅱ', '2年 普通科 文系').inputValue(),
        ],
        ['2', ''],
      );
      const alert = page.locator('.qx-toast-text');
      for (const [text, message] of [
        ['a\t1\t2\t3\t4\t5\t6\t必修\t内容\t余り', /値が 10 個あり、この欄から右の 9 個の欄に収まりません/],
        ['a\t1\nb\t2', /2 行あります。表には1行ずつ貼り付けてください。/],
        ['a\t2.5', /「2.5」は、1年 普通科 の単位数に入りません（0〜99 の整数）/],
      ]) {
        await pasteInto(page.getByRole('textbox', { name: '国語 の科目', exact: true }).last(), text);
        await alert.filter({ hasText: message }).waitFor();
        assert.equal(await unitsField('現代の国語Ⅱ', '1年 普通科').inputValue(), '2');
      }
      await shoot('paste-refused');
      await dismissToast(page);
    }));

  it('undoes a deleted row and a deleted course, the focus where the school goes on', () =>
    step(async () => {
      const documentBefore = (await storedDocuments())[0];
      await page.getByRole('button', { name: '現代の国語Ⅱ の行を削除' }).click();
      await page.getByRole('button', { name: '現代の国語Ⅱ の行を削除' }).waitFor({ state: 'detached' });
      const undoBar = page.locator('.qx-undo-bar');
      await undoBar.getByText('「現代の国語Ⅱ」の行を消しました。').waitFor();
      // The focus is on the row that took the deleted one's place.
      const focused = () =>
        page.evaluate(
          () => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent,
        );
      assert.match(await focused(), / の行を削除$/);
      await shoot('row-deleted');
      await undoBar.getByRole('button', { name: '元に戻す' }).click();
      await page.getByRole('button', { name: '現代の国語Ⅱ の行を削除' }).waitFor();
      assert.equal(await focused(), '現代の国語Ⅱ の行を削除');
      assert.deepEqual((await storedDocuments())[0].rows, documentBefore.rows);

      await page.getByRole('button', { name: '2年 普通科 コース を削除' }).click();
      await undoBar.getByText('「2年 普通科 文系」の列を消しました。').waitFor();
      assert.equal((await storedDocuments())[0].gradeColumns.length, documentBefore.gradeColumns.length - 1);
      assert.equal(await focused(), 'コースを追加');
      await undoBar.getByRole('button', { name: '元に戻す' }).click();
      await undoBar.waitFor({ state: 'detached' });
      const after = (await storedDocuments())[0];
      assert.deepEqual(after.gradeColumns, documentBefore.gradeColumns);
      assert.deepEqual(after.rows, documentBefore.rows);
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
