// The daily changes' proposals in Chromium: every proposal of a whole day
// with three teachers away on a 30-class school, from scratch each run
// (indexing, the day's plans, swaps over the week, covers, self-study).
// Prints the median and the worst of the runs; the goal is well under
// 100 ms, the window's longest task.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { startBrowser } from '../e2e/browser.mjs';
import { serveFolder } from '../e2e/server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const out = path.join(repo, 'build/bench-changes');
const RUNS = Number(process.env.BENCH_CHANGES_RUNS ?? 15);

await build({
  root: path.join(repo, 'bench/changes'),
  logLevel: 'warn',
  cacheDir: path.join(repo, 'node_modules/.vite-bench'),
  build: { outDir: out, emptyOutDir: true },
});
const server = await serveFolder(out);
const browser = await startBrowser();
try {
  const page = await browser.context.newPage();
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => typeof window.runProposalsBench === 'function');
  const result = await page.evaluate((runs) => window.runProposalsBench(runs), RUNS);
  const sorted = [...result.times].sort((a, b) => a - b);
  const median = sorted[Math.floor((sorted.length - 1) / 2)];
  console.log(
    `proposals, ${result.classes} classes, 3 teachers away all day: ${result.lessons} lessons, ` +
      `${result.proposals} proposals; median ${median.toFixed(1)} ms, worst ${sorted.at(-1).toFixed(1)} ms ` +
      `over ${RUNS} runs (goal: well under 100 ms)`,
  );
} finally {
  await browser.close();
  await server.close();
}
