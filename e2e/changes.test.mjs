// The daily changes on the sample school at 1024×700: the calendar entered
// for the year, one teacher away for a whole Monday, exactly that teacher's
// Monday lessons missing, a swap, a cover and self-study chosen, the day's
// table showing all three and keeping them over a reload, the change notice
// printed to PDF with every change in its text, and the counts. Screenshots
// (light and dark) go to build/screenshots/changes-*.png, the notice to
// build/print/changes-notice.pdf.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { screenshots } from './browser.mjs';
import { chooseTheme, ensureSample, openInterface, repo } from './interface.mjs';

let app;
let page;

before(async () => {
  mkdirSync(path.join(repo, 'build/print'), { recursive: true });
  app = await openInterface({ width: 1024, height: 700 });
  page = app.page;
  await ensureSample(app);
});

after(() => app?.close());

const shot = (name) => page.screenshot({ path: path.join(screenshots, `changes-${name}.png`) });
const two = (n) => String(n).padStart(2, '0');

/** The first Monday from 8 April of the school year the calendar button enters (no holiday falls on it). */
function firstMonday() {
  const now = new Date();
  const year = now.getMonth() < 3 ? now.getFullYear() - 1 : now.getFullYear();
  const date = new Date(Date.UTC(year, 3, 8));
  while (date.getUTCDay() !== 1) date.setUTCDate(date.getUTCDate() + 1);
  return `${year}-04-${two(date.getUTCDate())}`;
}

/** The teacher with the most Monday lessons in the stored timetable, and their Monday periods. */
async function busiestMondayTeacher() {
  const project = await page.evaluate(() => JSON.parse(localStorage.getItem('zorvan-store')));
  const periods = new Map();
  for (const cell of project.timetable) {
    if (cell.slot.day !== 'mon') continue;
    const lesson = project.assignments.find((a) => a.id === cell.assignmentId);
    for (const id of lesson.teacherIds) periods.set(id, [...(periods.get(id) ?? []), cell.slot.period]);
  }
  const [id, list] = [...periods].sort((a, b) => b[1].length - a[1].length)[0];
  return { name: project.teachers.find((t) => t.id === id).name, periods: list.sort((a, b) => a - b) };
}

describe('daily changes', () => {
  const monday = firstMonday();
  const chosen = {};

  it('enters the calendar for the year from the shell’s fourth stage', () =>
    app.step(async () => {
      await page.getByRole('link', { name: /日々の変更/ }).click();
      await page.getByRole('link', { name: '年間の予定' }).click();
      await page.getByRole('button', { name: /今年度（4月〜3月）と3学期を入れる/ }).click();
      await page.getByText('1学期:').waitFor();
      const table = page.getByRole('table').last();
      assert.match(await table.innerText(), /1学期/);
      await shot('calendar-light');
    }));

  it('lists exactly the Monday lessons of a teacher away all day', () =>
    app.step(async () => {
      const teacher = await busiestMondayTeacher();
      chosen.teacher = teacher.name;
      await page.getByRole('link', { name: 'この日の変更' }).click();
      await page.getByLabel('日付', { exact: true }).fill(monday);
      await page.getByText(/月）$/).first().waitFor();
      await page.getByRole('combobox', { name: '先生' }).first().selectOption({ label: teacher.name });
      await page.getByRole('button', { name: '休みを入れる' }).click();
      const items = page.locator('.qx-ch-missing-item h3');
      await items.first().waitFor();
      const periods = (await items.allInnerTexts()).map((text) => Number(text.match(/^(\d+)限/)[1]));
      assert.deepEqual(periods, teacher.periods);
      assert.ok(periods.length >= 3, 'enough lessons to choose three kinds');
      await shot('missing-light');
    }));

  it('chooses a swap, a cover and self-study, shown in the day’s table and kept over a reload', () =>
    app.step(async () => {
      const pick = async (kind) => {
        const items = page.locator('.qx-ch-missing-item').filter({ hasNot: page.locator('.qx-ch-chosen') });
        const count = await items.count();
        for (let i = 0; i < count; i++) {
          const button = items
            .nth(i)
            .getByRole('group', { name: new RegExp(`の${kind}$`) })
            .getByRole('button')
            .first();
          if ((await button.count()) === 0) continue;
          const text = await button.innerText();
          await button.click();
          return text;
        }
        throw new Error(`no lesson offers ${kind}`);
      };
      chosen.swap = await pick('入れ替え');
      chosen.cover = (await pick('代講')).replace('代講: ', '');
      while (
        (await page
          .locator('.qx-ch-missing-item')
          .filter({ hasNot: page.locator('.qx-ch-chosen') })
          .count()) > 0
      ) {
        const supervisor = (await pick('自習')).match(/監督: (.+)）/)[1];
        chosen.supervisor ??= supervisor;
      }
      const marks = async () => page.locator('.qx-ch-day .qx-ch-mark').allInnerTexts();
      const before = await marks();
      for (const mark of ['入替', '代講', '自習'])
        assert.ok(before.includes(mark), `the day's table marks ${mark}`);
      await page.reload();
      await page.locator('.qx-ch-day').waitFor();
      assert.deepEqual(await marks(), before);
      assert.equal(
        await page.locator('.qx-ch-chosen').count(),
        await page.locator('.qx-ch-missing-item').count(),
      );
      await shot('day-light');
    }));

  it('prints the change notice with every change in its text', () =>
    app.step(async () => {
      const file = path.join(repo, 'build/print/changes-notice.pdf');
      await page.pdf({ path: file, preferCSSPageSize: true, printBackground: true });
      const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
      assert.match(info, /Page size:.*\(A4\)/, 'A4 portrait');
      const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
      assert.match(text, /変更連絡/);
      for (const word of ['移動', `代講`, '自習', chosen.cover, chosen.supervisor])
        assert.ok(text.includes(word), `the notice says ${word}`);
    }));

  it('counts the cover and the supervisions', () =>
    app.step(async () => {
      await page.getByRole('link', { name: '回数と時数' }).click();
      const table = page.getByRole('table', { name: '先生ごとの回数' });
      await table.waitFor();
      const row = (name) =>
        table.getByRole('row').filter({ has: page.getByRole('rowheader', { name, exact: true }) });
      assert.equal((await row(chosen.cover).getByRole('cell').allInnerTexts())[0], '1');
      const supervisions = Number((await row(chosen.supervisor).getByRole('cell').allInnerTexts())[1]);
      assert.ok(supervisions >= 1);
      await shot('counts-light');
      await chooseTheme(page, 'dark');
      for (const [to, name] of [
        [`/changes?date=${monday}`, 'day'],
        ['/changes/calendar', 'calendar'],
        ['/changes/counts', 'counts'],
      ]) {
        await app.visit(to);
        await shot(`${name}-dark`);
      }
      await chooseTheme(page, 'light');
    }));
});
