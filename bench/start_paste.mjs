// The start from a course program in Chromium, on the built pages in dist/:
// the longest main-thread task while a pasted answer is read and the starter
// project derived, for one row with units 1,000,000,000 and for an answer
// near every bound the reader keeps (30 tables, 120 columns, 1,500 rows,
// some 1.9 million characters), then for one keystroke in that answer and
// one class count changed. The goal is the window's: no task over 100 ms.
// BENCH_DIST=/other/dist measures another build's pages.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser } from '../e2e/browser.mjs';
import { serveFolder } from '../e2e/server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const dist = process.env.BENCH_DIST ?? path.join(repo, 'dist');
const GOAL_MS = 100;

/** 30 tables of 4 columns and 50 rows, each row with a long content text. */
export function nearBoundsAnswer() {
  const tables = Array.from({ length: 30 }, (_, t) => ({
    name: `${2000 + t}年度入学生 教育課程表`,
    schoolType: 'highschool_general',
    entryYear: String(2000 + t),
    gradeColumns: [1, 2, 3, 4].map((grade) => ({ grade, department: `学科${t}`, course: '' })),
    rows: Array.from({ length: 50 }, (_, r) => ({
      category: `教科${r % 10}`,
      subject: `科目${r}`,
      units: [1, 2, 1, 2].map((u) => (r % 7 === 0 ? u * 1_000_000_000 : u)),
      standardUnits: 2,
      completionMethod: '必修',
      educationalContent: '内容'.repeat(600),
    })),
    columnTotals: [30, 30, 30, 30],
  }));
  return JSON.stringify({ documents: tables });
}

const absurdRow = JSON.stringify({
  name: '表',
  schoolType: 'highschool_general',
  gradeColumns: [{ grade: 1 }],
  rows: [{ category: '国語', subject: '現代の国語', units: [1_000_000_000] }],
});

const watchLongTasks = () => {
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__longTasks.push(entry.duration);
  }).observe({ type: 'longtask', buffered: true });
};

// Waits by cheap queries: Playwright's text search reads the pasted text on the page's thread.
const shown = (page, selector, text, timeout = 120_000) =>
  page.waitForFunction(
    ([s, t]) => [...document.querySelectorAll(s)].some((e) => e.textContent.includes(t)),
    [selector, text],
    { timeout, polling: 100 },
  );
const gone = (page, selector, timeout = 120_000) =>
  page.waitForFunction((s) => !document.querySelector(s), selector, { timeout, polling: 100 });
const MADE = ['.qx-start-summary li', '仮の教員'];

async function longestTask(page, flow) {
  await page.evaluate(() => (window.__longTasks.length = 0));
  await flow();
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 100))));
  return page.evaluate(() => Math.max(0, ...window.__longTasks));
}

async function measure(url) {
  const browser = await startBrowser();
  try {
    const page = await browser.context.newPage();
    await page.addInitScript(watchLongTasks);
    await page.setViewportSize({ width: 1400, height: 1000 });
    await page.goto(`${url}/start/curriculum`);
    const field = page.getByRole('textbox', { name: 'AI の返事（JSON）' });
    await field.waitFor();
    const rows = [];
    rows.push([
      'one row with units 1,000,000,000',
      await longestTask(page, async () => {
        await field.fill(absurdRow);
        await shown(page, '.qx-start-result li', '大きすぎる数（1000000000）');
        await shown(page, ...MADE);
      }),
    ]);
    const big = nearBoundsAnswer();
    rows.push([
      `an answer near the bounds (${(big.length / 1e6).toFixed(2)} M characters)`,
      await longestTask(page, async () => {
        await field.fill(big);
        await shown(page, '.qx-start-read', '読めました（表 30 枚）。');
        await shown(page, ...MADE);
      }),
    ]);
    rows.push([
      'one keystroke in that answer',
      await longestTask(page, async () => {
        await field.press('End');
        await field.press('Space');
        await gone(page, '.qx-start-reading');
        await shown(page, ...MADE);
      }),
    ]);
    rows.push([
      'one class count changed',
      await longestTask(page, async () => {
        const count = page.getByRole('spinbutton').first();
        await count.fill('3');
        await count.blur();
        await page.waitForFunction(() => !document.querySelector('.qx-start-create button')?.disabled, null, {
          timeout: 120_000,
          polling: 100,
        });
        await shown(page, ...MADE);
      }),
    ]);
    return rows;
  } finally {
    await browser.close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main();

async function main() {
  if (!existsSync(path.join(dist, 'index.html'))) {
    console.error('bench/start_paste.mjs: dist/index.html is missing; run make build');
    process.exit(1);
  }
  const server = await serveFolder(dist, { spa: true });
  try {
    const rows = await measure(server.url);
    const width = Math.max(...rows.map(([name]) => name.length));
    console.log(`${'longest main-thread task'.padEnd(width)}  ${'ms'.padStart(7)}  goal`);
    for (const [name, ms] of rows)
      console.log(
        `${name.padEnd(width)}  ${ms.toFixed(0).padStart(7)}  under ${GOAL_MS} ms${ms < GOAL_MS ? '' : '  (missed)'}`,
      );
  } finally {
    await server.close();
  }
}
