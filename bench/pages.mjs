// The pages in Chromium, on the built dist/, with two schools: the sample
// (「サンプルデータを入れる」, 24 classes) and the 36-class school the start
// page made (fixtures/school36.json, see makeSchool36.mjs). Each interaction
// prints its longest main-thread task and its slowest input to the next
// frame beside the goals: no task over 100 ms on the sample, no interaction
// over 150 ms to the next frame on 36 classes. Then the start page: a sample
// to its parsed result, and a 30-class school from the confirm question to
// its built timetable.
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser } from '../e2e/browser.mjs';
import { serveFolder } from '../e2e/server.mjs';
import { measure, median, newPage } from './pageTiming.mjs';
import { makeStartSchool } from './startSchool.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// Another build's pages can be measured for comparison: BENCH_DIST=/path/to/dist.
const dist = process.env.BENCH_DIST ?? path.join(repo, 'dist');
const KEYS = Number(process.env.BENCH_KEYS ?? 5);
const school36 = JSON.parse(readFileSync(path.join(repo, 'bench/fixtures/school36.json'), 'utf8'));

/** Several runs of one interaction as one figure: the worst task, the median and worst frame. */
async function repeated(page, runs, act) {
  const results = [];
  for (let i = 0; i < runs; i++) results.push(await measure(page, () => act(i)));
  const frames = results.map((r) => r.frame);
  return {
    task: Math.max(...results.map((r) => r.task)),
    frame: Math.max(...frames),
    median: median(frames),
  };
}

/** Keystrokes at the end of a text field: letters typed, then taken back. */
async function keystrokes(page, field) {
  await field.click();
  await field.press('End');
  return repeated(page, KEYS, (i) => field.press(i < Math.ceil(KEYS / 2) ? 'x' : 'Backspace'));
}

async function open(page, url, path) {
  await page.goto(`${url}${path}`);
  await page.locator('main h1').first().waitFor();
}

/** Every interaction of the setup pages and the course-program document, on the school open in `page`. */
async function interactions(page, url) {
  const figures = {};
  await open(page, url, '/setup/classes');
  figures['classes: keystroke in a name'] = await keystrokes(
    page,
    page.getByRole('textbox', { name: /のクラス名$/ }).first(),
  );
  await open(page, url, '/setup/teachers');
  figures['teachers: keystroke in a name'] = await keystrokes(page, page.getByLabel('氏名'));
  await open(page, url, '/setup/rooms');
  figures['rooms: keystroke in a name'] = await keystrokes(page, page.getByLabel('教室名'));

  await open(page, url, '/setup/fixed');
  const all = page.getByRole('button', { name: /^絞り込んだ授業をすべて選ぶ/ });
  figures['fixed: choose every lesson'] = await measure(page, () => all.click());
  const slot = page.locator('.qx-fixed-slot').nth(7);
  figures['fixed: press a slot (all chosen)'] = await repeated(page, 2, () => slot.click());

  await open(page, url, '/setup/assignments');
  const tab = (name) => page.getByRole('group', { name: '表示' }).getByRole('button', { name });
  await page
    .getByRole('button', { name: /を編集$/ })
    .first()
    .click();
  await page.locator('summary', { hasText: 'くわしい設定' }).click();
  const others = page.getByLabel('ほかのクラスの授業も出す');
  if (await others.count()) await others.check();
  await tab('教員別').click();
  figures['assignments: back to 学級別 (editor open)'] = await measure(page, () => tab('学級別').click());
  figures['assignments: 授業を追加'] = await measure(page, () =>
    page.getByRole('button', { name: '授業を追加' }).click(),
  );
  figures['assignments: keystroke in 週コマ数'] = await keystrokes(page, page.getByLabel('週コマ数'));
  await page
    .getByRole('button', { name: /を編集$/ })
    .first()
    .click();
  const question = page.getByRole('alertdialog');
  figures['assignments: save (to the question)'] = await measure(page, async () => {
    await page.getByRole('button', { name: '更新', exact: true }).click();
    await question.waitFor();
  });
  figures['assignments: save (confirmed)'] = await measure(page, async () => {
    await question.getByRole('button', { name: '時間割を空にして続ける' }).click();
    await page.locator('.qx-toast-text', { hasText: 'を更新しました' }).waitFor();
  });

  await open(page, url, '/curriculum');
  const documents = page.locator('.qx-cp-card-link');
  // The documents are read when the page first needs them; the sample school has none.
  await documents
    .first()
    .waitFor({ timeout: 5000 })
    .catch(() => {});
  if (await documents.count())
    figures['course-program document: open'] = await measure(page, async () => {
      await documents.first().click();
      await page.locator('main table').first().waitFor();
    });
  return figures;
}

async function sampleSchool(url) {
  const browser = await startBrowser();
  try {
    const page = await newPage(browser, url);
    await page.getByRole('button', { name: /試してみる/ }).click();
    await page.locator('.qx-toast-text', { hasText: 'サンプルデータを入れました' }).waitFor();
    return await interactions(page, url);
  } finally {
    await browser.close();
  }
}

async function largeSchool(url) {
  const browser = await startBrowser();
  try {
    const page = await newPage(browser, `${url}/setup`, school36);
    return await interactions(page, url);
  } finally {
    await browser.close();
  }
}

async function startPage(url) {
  const browser = await startBrowser();
  try {
    const page = await newPage(browser, `${url}/start/curriculum`);
    const parsed = await measure(page, async () => {
      await page.getByRole('button', { name: /^高校・普通科/ }).click();
      await page.getByText('読めました。', { exact: true }).waitFor();
    });
    await page.reload();
    const built = await makeStartSchool(page, [10, 5, 5, 5, 5]);
    return { parsed, built };
  } finally {
    await browser.close();
  }
}

if (!existsSync(path.join(dist, 'index.html'))) {
  console.error('bench/pages.mjs: dist/index.html is missing; run make build');
  process.exit(1);
}
const server = await serveFolder(dist, { spa: true });
try {
  const sample = await sampleSchool(server.url);
  const large = await largeSchool(server.url);
  const start = await startPage(server.url);
  const ms = (v) => (v === undefined ? '—' : `${v.toFixed(0)} ms`);
  const rows = [];
  for (const name of new Set([...Object.keys(sample), ...Object.keys(large)])) {
    const s = sample[name];
    const l = large[name];
    rows.push([
      name,
      ms(s?.task),
      s && s.task > 100 ? '!' : '',
      ms(l?.frame),
      l && l.frame > 150 ? '!' : '',
      l?.median === undefined ? '' : `(median ${ms(l.median)})`,
    ]);
  }
  const width = Math.max(...rows.map((r) => r[0].length), 40);
  console.log(
    `${'interaction'.padEnd(width)}  ${'sample: longest task ≤ 100 ms'.padStart(30)}  36 classes: to next frame ≤ 150 ms`,
  );
  for (const [name, task, taskMiss, frame, frameMiss, extra] of rows)
    console.log(
      `${name.padEnd(width)}  ${task.padStart(28)} ${taskMiss.padEnd(1)}  ${frame.padStart(9)} ${frameMiss.padEnd(1)} ${extra}`,
    );
  console.log(
    `${'start page: a sample to its parsed result'.padEnd(width)}  ${ms(start.parsed.task).padStart(28)} ${start.parsed.task > 100 ? '!' : ' '}  (longest task, goal ≤ 100 ms)`,
  );
  console.log(
    `${'start page: 30 classes, confirm to built'.padEnd(width)}  ${ms(start.built).padStart(28)} ${start.built > 3000 ? '!' : ' '}  (goal ≤ 3000 ms)`,
  );
  console.log('(! marks a figure over its goal)');
} finally {
  await server.close();
}
