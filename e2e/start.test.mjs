// Starting from a course program, as a new school would: on an empty app,
// a transcribed table pasted on "/start/curriculum" (with the assistant's
// chatter around it), the five steps, the builder reached with a timetable
// built and every lesson placed; then three options, a preview, adopting one
// and undoing. Screenshots of every step, light and dark, at 1024×700.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { dismissToast, openBuiltInterface, screenshots as shots } from './browser.mjs';

const SOLVE_TIMEOUT = 400_000;
const here = path.dirname(fileURLToPath(import.meta.url));
const table = readFileSync(path.join(here, '../app/starter/fixtures/general.json'), 'utf8');
/** The answer as an assistant gives it: a sentence, the JSON in a code fence, a closing remark. */
const answer = `教育課程表を読み取りました。\n\n\`\`\`json\n${table}\`\`\`\n\n読み取れなかった所は notes に書きました。`;

let app;
let page;

before(async () => {
  app = await openBuiltInterface({ width: 1024, height: 700 });
  ({ page } = app);
});

after(() => app?.close());

const step = (run) => app.step(run);
const toast = (text) => page.locator('.qx-toast-text', { hasText: text });
const stored = (key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);
const cellKeys = (timetable) =>
  timetable.map((c) => `${c.assignmentId}@${c.slot.day}-${c.slot.period}`).sort();
const stepSection = (name) => page.getByRole('region', { name });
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

/** A dialog in both themes: the theme button is behind it, so the root's class is switched. */
async function shootDialog(name) {
  const theme = (dark) =>
    page.evaluate((on) => {
      document.documentElement.classList.toggle('dark', on);
      document.documentElement.classList.toggle('light', !on);
    }, dark);
  await page.screenshot({ path: path.join(shots, `${name}-light.png`) });
  await theme(true);
  await page.screenshot({ path: path.join(shots, `${name}-dark.png`) });
  await theme(false);
}

describe('starting from a course program', { timeout: 1_200_000 }, () => {
  let built;
  let total;

  it('opens the five steps from the start page of an empty app', () =>
    step(async () => {
      const empty = await stored('zorvan-store');
      assert.equal(empty?.classes.length ?? 0, 0);
      await page
        .getByRole('link', { name: /教育課程表から始める/ })
        .first()
        .click();
      await page.waitForURL('**/start/curriculum');
      await page.getByRole('heading', { name: '教育課程表から始める', level: 1 }).waitFor();
      for (const title of [
        'プロンプトをコピーする',
        'AI に教育課程表と一緒に渡す',
        '返ってきた JSON を貼り付ける',
        'クラスの数などを決める',
        '準備データを作る',
      ])
        await page.getByRole('heading', { name: new RegExp(`^手順\\d ${title}$`) }).waitFor();
      await page.getByText('手順3で JSON が読めると、ここで決められます。').waitFor();
      await page.getByText('手順3で JSON が読めると、ここから作れます。').waitFor();
      await shoot('start-steps-1-2', page.getByRole('heading', { name: /プロンプトをコピーする/ }));
      await page.getByRole('button', { name: 'プロンプトをコピーする' }).click();
      await toast(/^(プロンプトをコピーしました。|コピーできませんでした。)/).waitFor();
      await dismissToast(page);
    }));

  it('reads the pasted answer and shows what it read', () =>
    step(async () => {
      await page.getByLabel('AI の返事（JSON）').fill(answer);
      const result = stepSection(/返ってきた JSON を貼り付ける/);
      await result.getByText('読めました。', { exact: true }).waitFor();
      await result.getByText('2026年度入学生 普通科 教育課程表', { exact: true }).waitFor();
      await result.getByText('高等学校（普通科）・2026年度入学生').waitFor();
      await result.getByText('表に合計のある 5 列とも、表の合計と合っています。').waitFor();
      await result.getByText('AI が読み取れなかった所・迷った所・備考').waitFor();
      await shoot('start-step-3', result.getByText('読めました。', { exact: true }));
    }));

  it('lets the school set the classes and the week, with each column against the week', () =>
    step(async () => {
      const choices = stepSection(/クラスの数などを決める/);
      assert.equal(await choices.getByLabel('学校名').inputValue(), '県立あおば高等学校');
      await choices.getByText('どの列も、週の枠にちょうど収まります。').waitFor();
      const firstYear = choices.getByLabel('1年 普通科 のクラスの数');
      assert.equal(await firstYear.inputValue(), '2');
      // Saturday lessons leave free periods; the count is kept while the table stays the same.
      await choices.getByLabel('土', { exact: true }).fill('4');
      await choices.getByText('枠を超える列が 0、空きコマのできる列が 5 あります。').waitFor();
      await choices.getByLabel('土', { exact: true }).fill('0');
      await firstYear.fill('３');
      await choices.getByText('週 30 コマ。枠にちょうど収まります。').first().waitFor();
      await page.getByText(/^学級 7、/).waitFor();
      await firstYear.fill('2');
      await choices.getByText('選択の群は、同じ時間に置く授業にします。').waitFor();
      await shoot('start-step-4', choices.getByText('列ごとのクラスの数'));
    }));

  it('makes the project after asking, stores the table and builds on the builder', () =>
    step(async () => {
      const create = stepSection(/準備データを作る/);
      const summary = create.getByText(
        /^学級 6、科目 \d+、仮の教員 \d+ 人、教室 \d+ 室、授業 \d+ 件（週 \d+ コマ）を作ります。$/,
      );
      // The total counts every lesson, each member of an elective group too: as the builder counts.
      total = Number(/（週 (\d+) コマ）/.exec(await summary.textContent())[1]);
      assert.ok(total > 180);
      await shoot('start-step-5', create.getByRole('button', { name: '準備データを作って、時間割を組む' }));
      await create.getByRole('button', { name: '準備データを作って、時間割を組む' }).click();
      const dialog = page.getByRole('alertdialog');
      await dialog.getByText('準備データを作りますか？').waitFor();
      await dialog
        .getByText(/^学級 6、科目 \d+、仮の教員 \d+ 人を作り、続けて時間割を自動で組みます。$/)
        .waitFor();
      await shootDialog('start-confirm');
      await dialog.getByRole('button', { name: '作って、時間割を組む' }).click();
      await page.waitForURL((url) => url.pathname === '/timetable' && url.search === '');
      await toast(/^時間割を組みました（/).waitFor({ timeout: SOLVE_TIMEOUT });
      await page.getByText(`${total} コマをすべて置けました。衝突はありません。`).waitFor();
      built = await stored('zorvan-store');
      assert.equal(built.settings.schoolName, '県立あおば高等学校');
      assert.equal(built.classes.length, 6);
      assert.equal(
        built.timetable.length,
        built.assignments.reduce((sum, a) => sum + a.weeklyPeriods, 0),
      );
      assert.ok(built.teachers.every((t) => /\d+$/.test(t.name)));
      const documents = (await stored('curriculum-store-v1')).documents;
      assert.deepEqual(
        documents.map((doc) => doc.name),
        ['2026年度入学生 普通科 教育課程表'],
      );
      const notice = page.getByRole('region', { name: '教育課程表から準備データを作りました' });
      await notice.getByText(/^学級 6、.*を作りました。$/).waitFor();
      await dismissToast(page);
      await shoot('start-builder-notice', notice);
    }));

  it('makes three options from the new project, previews one, adopts it and undoes', () =>
    step(async () => {
      const make = page.getByRole('button', { name: '案を3つ作る（はじめから組む）' });
      await page.locator('summary', { hasText: '案をいくつか作って、見比べて選ぶ' }).click();
      await make.click();
      await toast(/^案を \d 個作りました（/).waitFor({ timeout: SOLVE_TIMEOUT });
      await panel().getByRole('button', { name: '下見する' }).first().click();
      const banner = page.getByRole('region', { name: '下見: 案1' });
      await banner.getByText('下見: 案1（まだ採っていません）').waitFor();
      await shoot('start-options-preview', banner);
      await dismissToast(page);
      await banner.getByRole('button', { name: 'この案を採る' }).click();
      await toast(/^時間割を組みました（/).waitFor();
      await panel().getByRole('button', { name: '採用中' }).waitFor();
      await dismissToast(page);
      await panel().getByRole('button', { name: '採る前の時間割に戻す' }).click();
      await toast('組む前の時間割に戻しました。').waitFor();
      assert.deepEqual(cellKeys((await stored('zorvan-store')).timetable), cellKeys(built.timetable));
    }));

  it('closes the start notice for good', () =>
    step(async () => {
      await page.getByRole('button', { name: 'この知らせを閉じる' }).click();
      await page.reload();
      await page.getByRole('heading', { name: '時間割を組む', level: 1 }).waitFor();
      assert.equal(await page.getByText('教育課程表から準備データを作りました').count(), 0);
    }));
});

describe('starting again over a project with data', { timeout: 300_000 }, () => {
  it('takes one grade from each intake of the three-table sample, and moves them with the base year', () =>
    step(async () => {
      await page.goto(new URL('/start/curriculum', page.url()).href);
      await page.getByRole('button', { name: /^高校・専門学科（表3枚）/ }).click();
      await toast('見本（高校・専門学科（表3枚））を入れました。下に読み取った中身が出ます。').waitFor();
      await dismissToast(page);
      const choices = stepSection(/クラスの数などを決める/);
      await page.getByText('読めました（表 3 枚）。').waitFor();
      const year = choices.getByLabel('今年度の1年生の入学年度');
      assert.equal(await year.inputValue(), '2026');
      const table = (intake) =>
        choices.getByRole('group', { name: new RegExp(`^${intake}年度入学生 機械科・情報科`) });
      assert.equal(await table(2026).getByLabel('1年').isChecked(), true);
      assert.equal(await table(2025).getByLabel('2年').isChecked(), true);
      await table(2024).getByText('3年の列を使います。').waitFor();
      await year.selectOption('2027');
      await table(2024).getByText('この表は使いません。').waitFor();
      await table(2026).getByText('2年の列を使います。').waitFor();
      await shoot('start-grade-choice', choices.getByText('どの表の、どの学年を使うか'));
      // A tick kept by hand stays while the same tables stay pasted.
      await table(2024).getByLabel('1年').check();
      await table(2024).getByText('1年の列を使います。').waitFor();
    }));

  it('warns before replacing the project, and a declined question changes nothing', () =>
    step(async () => {
      const before = await stored('zorvan-store');
      const create = stepSection(/準備データを作る/);
      await create.getByText('いまのデータを置き換えます。').waitFor();
      await create.getByRole('button', { name: '準備データを作って、時間割を組む' }).click();
      const dialog = page.getByRole('alertdialog');
      await dialog.getByText('いまのデータを置き換えて、準備データを作りますか？').waitFor();
      await dialog.getByRole('button', { name: 'やめる' }).click();
      await dialog.waitFor({ state: 'detached' });
      assert.match(page.url(), /\/start\/curriculum$/);
      assert.deepEqual(await stored('zorvan-store'), before);
    }));

  it('offers the request to send back when the assistant answered with files', () =>
    step(async () => {
      await page
        .getByLabel('AI の返事（JSON）')
        .fill('ファイルにしました。\n[教育課程表.json](sandbox:/mnt/data/curriculum.json)');
      const paste = stepSection(/返ってきた JSON を貼り付ける/);
      await paste.getByText('読めませんでした。').waitFor();
      await paste.getByText(/^AI が JSON をファイルにして返しました/).waitFor();
      await paste.getByRole('button', { name: '頼む文をコピーする' }).waitFor();
      await page.getByText('手順3で JSON が読めると、ここで決められます。').waitFor();
      await shoot('start-file-answer', paste.getByText('読めませんでした。'));
    }));
});

describe('a pasted row with an absurd number', { timeout: 300_000 }, () => {
  it('reads and derives in the reading worker, reads the number as 0 and says so', () =>
    step(async () => {
      await page.goto(new URL('/start/curriculum', page.url()).href);
      const field = page.getByLabel('AI の返事（JSON）');
      await field.waitFor();
      const row = { category: '国語', subject: '現代の国語', units: [1_000_000_000] };
      await field.fill(
        JSON.stringify({
          name: '表',
          schoolType: 'highschool_general',
          gradeColumns: [{ grade: 1 }],
          rows: [row],
        }),
      );
      const paste = stepSection(/返ってきた JSON を貼り付ける/);
      await paste
        .getByText(
          '「現代の国語」（rows の 1 番目）の units: 大きすぎる数（1000000000）があります（99 以下にしてください）。0 として読みました。',
          { exact: true },
        )
        .waitFor();
      await stepSection(/準備データを作る/)
        .getByText(/^学級 1、科目 1、仮の教員 1 人、/)
        .waitFor();
      // A keystroke in the pasted text is read again.
      await field.press('End');
      await field.press('Space');
      await stepSection(/準備データを作る/)
        .getByText(/^学級 1、科目 1、仮の教員 1 人、/)
        .waitFor();
      // The reading ran in its worker: the page never loaded its own copy of the reader.
      // (How long the page's tasks take is measured in bench/start_paste.mjs.)
      const scripts = await page.evaluate(() =>
        performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname),
      );
      assert.ok(
        scripts.some((name) => /\/startReading\.worker-[^/]*\.js$/.test(name)),
        scripts.join(' '),
      );
      assert.ok(!scripts.some((name) => /\/startReading-[^/]*\.js$/.test(name)), scripts.join(' '));
      await shoot('start-absurd-number', paste.getByText('注意（読めましたが、直した所があります）'));
    }));
});

describe('the paste step: files, samples and what they are called', { timeout: 300_000 }, () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'zorvan-start-'));
  /** A file of the given bytes (texts as UTF-8, lists as raw bytes). */
  const file = (name, ...parts) => {
    const where = path.join(folder, name);
    writeFileSync(
      where,
      Buffer.concat(parts.map((part) => (typeof part === 'string' ? Buffer.from(part) : Buffer.from(part)))),
    );
    return where;
  };
  // "国語" in Shift_JIS.
  const kokugo = [0x8d, 0x91, 0x8c, 0xea];
  const shiftJis = file(
    'sjis.json',
    '{"name": "',
    kokugo,
    '", "schoolType": "highschool_general", "gradeColumns": [{"grade": 1}], "rows": [{"category": "',
    kokugo,
    '", "subject": "x", "units": [2]}]}',
  );
  const broken = file('broken.json', '{"name": "', [0x80, 0xff, 0xfe], '"}');
  const answerField = () => page.getByLabel('AI の返事（JSON）');
  const paste = () => stepSection(/返ってきた JSON を貼り付ける/);

  async function choose(where) {
    const chooser = page.waitForEvent('filechooser');
    await paste().getByRole('button', { name: 'ファイルを選ぶ（いくつでも） ファイルを選ぶ' }).click();
    await (await chooser).setFiles(where);
  }

  it('chooses files with its own Japanese button: Shift_JIS is read and said, other bytes are refused', () =>
    step(async () => {
      await page.goto(new URL('/start/curriculum', page.url()).href);
      await answerField().waitFor();
      // No browser control of its own language is shown.
      assert.equal(await page.locator('input[type=file]:visible').count(), 0);
      await choose(shiftJis);
      await paste().getByText('選んだファイル: sjis.json').waitFor();
      await paste()
        .getByText(/^「sjis.json」は UTF-8 ではなかったので、Shift_JIS として読みました。/)
        .waitFor();
      await paste().getByText('読めました。', { exact: true }).waitFor();
      assert.match(await answerField().inputValue(), /"name": "国語"/);
      await shoot('start-file-shift-jis', paste().getByText('選んだファイル: sjis.json'));
      await choose(broken);
      await paste()
        .getByRole('alert')
        .getByText(
          /^「broken.json」は UTF-8 の文字で書かれていないので、読めません。.*「UTF-8」にして保存し直して/,
        )
        .waitFor();
      // What was read before stays.
      assert.match(await answerField().inputValue(), /"name": "国語"/);
    }));

  it('asks before a sample replaces text of the school, and not over a sample', () =>
    step(async () => {
      const own = '{"name": "わたしの表"';
      const cases = [
        { before: own, asked: true, answer: 'やめる', after: own },
        { before: own, asked: true, answer: '見本に置き換える', after: 'sample' },
        { before: 'sample', asked: false, after: 'sample' },
        { before: '', asked: false, after: 'sample' },
      ];
      for (const { before, asked, answer, after } of cases) {
        if (before !== 'sample') await answerField().fill(before);
        await page.getByRole('button', { name: '中学校', exact: true }).click();
        const question = page.getByRole('alertdialog', { name: '貼った文を見本に置き換えますか？' });
        if (asked) {
          await question.waitFor();
          await question.getByRole('button', { name: answer }).click();
          await question.waitFor({ state: 'detached' });
        } else await toast('見本（中学校）を入れました。下に読み取った中身が出ます。').waitFor();
        assert.equal(await question.count(), 0, JSON.stringify({ before, answer }));
        const text = await answerField().inputValue();
        if (after === 'sample') assert.match(text, /中学校 教育課程表（見本）/);
        else assert.equal(text, after);
        await dismissToast(page);
      }
    }));

  it('names each sample button by its label, describes it apart, and shows it whole at 1440×900', () =>
    step(async () => {
      await page.setViewportSize({ width: 1440, height: 900 });
      try {
        const samples = page.locator('.qx-start-sample');
        const read = await samples.evaluateAll((buttons) =>
          buttons.map((button) => ({
            label: button.querySelector('.qx-start-sample-label').textContent,
            description: document.getElementById(button.getAttribute('aria-describedby'))?.textContent,
            clipped: [button, ...button.children].some(
              (part) => part.scrollWidth > part.clientWidth + 1 || part.scrollHeight > part.clientHeight + 1,
            ),
          })),
        );
        assert.equal(read.length, 4);
        for (const { label, description, clipped } of read) {
          const button = page.getByRole('button', { name: label, exact: true });
          assert.equal(await button.count(), 1, label);
          assert.ok(description, label);
          assert.equal(
            await button
              .getAttribute('aria-describedby')
              .then((id) => page.locator(`[id="${id}"]`).textContent()),
            description,
          );
          assert.equal(clipped, false, `${label} is clipped`);
        }
        await shoot('start-samples-1440', samples.first());
      } finally {
        await page.setViewportSize({ width: 1024, height: 700 });
      }
    }));
});
