// The interface in Chromium, on the built pages in dist/ with the sample
// school: what the start page loads (gzip) and its first paint, hand moves on
// the board showing every class, and the longest main-thread task of each of
// the heavy flows. Prints one table; the goals are the window's promises.
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { startBrowser } from '../e2e/browser.mjs';
import { serveFolder } from '../e2e/server.mjs';
import { handMoves, longestTask, median, newPage } from './pageTiming.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// Another build's pages can be measured for comparison: BENCH_DIST=/path/to/dist.
const dist = process.env.BENCH_DIST ?? path.join(repo, 'dist');
const START_RUNS = Number(process.env.BENCH_START_RUNS ?? 5);
const MOVES = Number(process.env.BENCH_MOVES ?? 15);
const SOLVE_TIMEOUT = 300_000;

/** The start page in a fresh profile: JS and CSS fetched until it shows, and its first contentful paint. */
async function startPage(url) {
  const browser = await startBrowser();
  try {
    const page = await newPage(browser, url);
    await page.getByRole('button', { name: /試してみる/ }).waitFor();
    const shownAt = await page.evaluate(() => performance.now());
    const { paint, files } = await page.evaluate((until) => {
      const fcp = performance.getEntriesByName('first-contentful-paint')[0];
      const files = performance
        .getEntriesByType('resource')
        .filter((e) => e.startTime <= until && /\.(js|css)$/.test(new URL(e.name).pathname))
        .map((e) => new URL(e.name).pathname);
      return { paint: fcp ? fcp.startTime : NaN, files };
    }, shownAt);
    files.push(
      ...(await page.evaluate(() =>
        [...document.querySelectorAll('script[src], link[rel=stylesheet]')].map(
          (e) => new URL(e.src ?? e.href).pathname,
        ),
      )),
    );
    let gzip = 0;
    for (const file of new Set(files))
      gzip += gzipSync(await readFile(path.join(dist, file)), { level: 9 }).length;
    return { paint, gzip, files: [...new Set(files)] };
  } finally {
    await browser.close();
  }
}

async function flows(url) {
  const browser = await startBrowser();
  const page = await newPage(browser, url);
  const result = {};
  try {
    result.loadSample = await longestTask(page, async () => {
      await page.getByRole('button', { name: /試してみる/ }).click();
      await page.waitForURL('**/timetable');
      await page.locator('.qx-board [data-cell]').first().waitFor();
      await page.locator('.qx-toast-text', { hasText: 'サンプルデータを入れました' }).waitFor();
    });
    result.showAll = await longestTask(page, async () => {
      await page
        .getByRole('group', { name: '表に出すクラス' })
        .getByRole('button', { name: 'すべて' })
        .click();
      await page.waitForFunction(() => document.querySelectorAll('.qx-board thead th').length > 20);
    });
    const moves = await handMoves(page, { wanted: MOVES, tries: MOVES, stride: 7919 });
    result.moveMedian = median(moves);
    result.moveWorst = Math.max(...moves);
    await page.getByRole('button', { name: '手で直したところを残して組み直す' }).waitFor();
    result.build = await longestTask(page, async () => {
      await page.getByRole('button', { name: 'もう一度、自動で組む' }).click();
      const ask = page.getByRole('alertdialog').getByRole('button', { name: '組み直す' });
      const proposal = page.getByText('組み直した案ができました（まだ採っていません）');
      await Promise.race([
        ask.waitFor({ timeout: SOLVE_TIMEOUT }),
        proposal.waitFor({ timeout: SOLVE_TIMEOUT }),
      ]);
      if (await ask.count()) await ask.click();
      await proposal.waitFor({ timeout: SOLVE_TIMEOUT });
    });
    result.adopt = await longestTask(page, async () => {
      await page.getByRole('button', { name: 'この案を採る' }).click();
      await page.getByText('組み直した案ができました（まだ採っていません）').waitFor({ state: 'detached' });
    });
    // The file a school would import: the project's own export.
    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'ファイル', exact: true }).click();
    await page.getByRole('menuitem', { name: /ファイルに書き出す/ }).click();
    const file = await (await download).path();
    result.import = await longestTask(page, async () => {
      await page.getByRole('button', { name: 'ファイル', exact: true }).click();
      await page.getByRole('menuitem', { name: 'ファイルから読み込む' }).click();
      const dialog = page.getByRole('dialog', { name: 'ファイルから読み込む' });
      await dialog.locator('input[type="file"]').setInputFiles(file);
      await dialog.getByRole('button', { name: '上書きして読み込む' }).click();
      await page.locator('.qx-toast-text', { hasText: 'を読み込みました' }).waitFor();
    });
  } catch (error) {
    await page.screenshot({ path: path.join(repo, 'build/bench-ui-failure.png') });
    throw error;
  } finally {
    await browser.close();
  }
  return result;
}

if (!existsSync(path.join(dist, 'index.html'))) {
  console.error('bench/ui.mjs: dist/index.html is missing; run make build');
  process.exit(1);
}
const server = await serveFolder(dist, { spa: true });
try {
  const starts = [];
  for (let i = 0; i < START_RUNS; i++) starts.push(await startPage(`${server.url}/`));
  const flow = await flows(`${server.url}/`);
  const ms = (v) => `${v.toFixed(0)} ms`;
  const rows = [
    ['start page JS+CSS (gzip)', `${starts[0].gzip} B`, '≤ 85000 B', starts[0].gzip <= 85_000],
    [
      `start page first paint (median of ${START_RUNS})`,
      ms(median(starts.map((s) => s.paint))),
      '≤ 500 ms',
      median(starts.map((s) => s.paint)) <= 500,
    ],
    [`hand move, all classes (median of ${MOVES})`, ms(flow.moveMedian), '≤ 50 ms', flow.moveMedian <= 50],
    ['hand move, all classes (worst)', ms(flow.moveWorst), '≤ 100 ms', flow.moveWorst <= 100],
    ['longest task: load sample', ms(flow.loadSample), '≤ 100 ms', flow.loadSample <= 100],
    ['longest task: show all classes', ms(flow.showAll), '≤ 100 ms', flow.showAll <= 100],
    ['longest task: build', ms(flow.build), '≤ 100 ms', flow.build <= 100],
    ['longest task: adopt', ms(flow.adopt), '≤ 100 ms', flow.adopt <= 100],
    ['longest task: import', ms(flow.import), '≤ 100 ms', flow.import <= 100],
  ];
  const width = Math.max(...rows.map((r) => r[0].length));
  console.log(`${'figure'.padEnd(width)}  ${'value'.padStart(9)}  goal`);
  for (const [name, value, goal, ok] of rows)
    console.log(`${name.padEnd(width)}  ${value.padStart(9)}  ${goal}${ok ? '' : '  (missed)'}`);
  if (process.env.BENCH_VERBOSE) console.log('start page files:', starts[0].files.join(' '));
} finally {
  await server.close();
}
