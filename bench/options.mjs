// Hand moves on the builder page's all-classes board with eight options
// listed, against the same moves before any option was made: what keeping the
// comparison up to date costs a move. Chromium on the built dist/ with the
// sample school; prints the medians and the worst moves.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser } from '../e2e/browser.mjs';
import { serveFolder } from '../e2e/server.mjs';
import { handMoves } from './pageTiming.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const dist = process.env.BENCH_DIST ?? path.join(repo, 'dist');
const MOVES = Number(process.env.BENCH_MOVES ?? 12);
const SOLVE_TIMEOUT = 300_000;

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
  const without = await handMoves(page, { wanted: MOVES, tries: MOVES * 3, stride: 6271 });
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
  const withOptions = await handMoves(page, { wanted: MOVES, tries: MOVES * 3, stride: 6271 });
  console.log(`hand move, all classes, no options:        ${summary(without)}`);
  console.log(`hand move, all classes, ${listed - 1} options listed: ${summary(withOptions)}`);
} finally {
  await browser.close();
  await server.close();
}
