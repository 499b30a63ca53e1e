// Hand moves on the builder page's all-classes board with eight options
// listed, against the same moves before any option was made: what keeping the
// comparison up to date costs a move. Chromium on the built dist/ with the
// sample school; prints the medians and the worst moves.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser } from '../e2e/browser.mjs';
import { serveFolder } from '../e2e/server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const dist = process.env.BENCH_DIST ?? path.join(repo, 'dist');
const MOVES = Number(process.env.BENCH_MOVES ?? 12);
const SOLVE_TIMEOUT = 300_000;

/** Click on "この授業を入れる" to the next frame, in ms, for each move that did not ask first. */
async function moves(page) {
  const times = [];
  const cells = page.locator('.qx-board [data-cell]');
  const count = await cells.count();
  for (let i = 0; times.length < MOVES && i < MOVES * 3; i++) {
    await cells.nth((i * 6271) % count).click();
    const select = page.getByLabel('このコマに入れる授業');
    const choices = await select.locator('option').count();
    if (choices < 2) continue;
    await select.selectOption({ index: 1 + (i % (choices - 1)) });
    const time = await page.evaluate(async () => {
      const button = [...document.querySelectorAll('button')].find(
        (b) => b.textContent === 'この授業を入れる',
      );
      const start = performance.now();
      button.click();
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      return performance.now() - start;
    });
    const question = page.getByRole('alertdialog');
    if (await question.count()) await question.getByRole('button', { name: 'やめる' }).click();
    else times.push(time);
  }
  return times;
}

const summary = (times) => {
  const sorted = [...times].sort((a, b) => a - b);
  return `median ${sorted[Math.floor((sorted.length - 1) / 2)].toFixed(0)} ms, worst ${sorted.at(-1).toFixed(0)} ms (${sorted.length} moves)`;
};

if (!existsSync(path.join(dist, 'index.html'))) {
  console.error('bench/options.mjs: dist/index.html is missing; run make build');
  process.exit(1);
}
const server = await serveFolder(dist, { spa: true });
const browser = await startBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1400, height: 1000 });
  await page.goto(`${server.url}/`);
  await page.getByRole('button', { name: /試してみる/ }).click();
  await page.waitForURL('**/timetable');
  await page.getByRole('group', { name: '表に出すクラス' }).getByRole('button', { name: 'すべて' }).click();
  await page.waitForFunction(() => document.querySelectorAll('.qx-board thead th').length > 20);
  const without = await moves(page);
  await page.locator('summary', { hasText: '案をいくつか作って、見比べて選ぶ' }).click();
  await page.getByLabel('作る数').selectOption('5');
  await page.getByRole('button', { name: '案を5つ作る（はじめから組む）' }).click();
  const made = page.locator('.qx-toast-text', { hasText: /^(案を|新しい案は)/ });
  await made.waitFor({ timeout: SOLVE_TIMEOUT });
  const more = page.getByRole('button', { name: 'もう1つ作る' });
  while (!(await more.isDisabled())) {
    await page.getByRole('button', { name: '知らせを閉じる', exact: true }).click();
    await more.click();
    await made.waitFor({ timeout: SOLVE_TIMEOUT });
  }
  const listed = await page.locator('.qx-options-table thead th').count();
  const withOptions = await moves(page);
  console.log(`hand move, all classes, no options:        ${summary(without)}`);
  console.log(`hand move, all classes, ${listed - 1} options listed: ${summary(withOptions)}`);
} finally {
  await browser.close();
  await server.close();
}
