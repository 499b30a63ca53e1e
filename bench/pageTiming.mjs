// What the interface benchmarks measure in Chromium: the long tasks of the
// main thread and the time from an input event to the frame that shows its
// answer (the browser's own event timing), both kept from the first script on.

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
};

function watchMainThread() {
  window.__longTasks = [];
  window.__events = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__longTasks.push(entry.duration);
  }).observe({ type: 'longtask', buffered: true });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.__events.push(entry.duration);
  }).observe({ type: 'event', durationThreshold: 16, buffered: true });
}

/** A page of `browser` with the watchers installed, `storage` (key → text) in localStorage first, at `url`. */
export async function newPage(browser, url, storage) {
  const page = await browser.context.newPage();
  await page.addInitScript(watchMainThread);
  if (storage)
    await page.addInitScript((entries) => {
      if (sessionStorage.getItem('seeded')) return;
      for (const [key, text] of entries) localStorage.setItem(key, text);
      sessionStorage.setItem('seeded', '1');
    }, Object.entries(storage));
  await page.setViewportSize({ width: 1400, height: 1000 });
  await page.goto(url);
  return page;
}

const settle = (page) =>
  page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 100))));

/**
 * Runs a flow and answers { task, frame }: its longest main-thread task and its
 * slowest input event to the next frame, in ms (0 when none passed 50 and 16 ms).
 */
export async function measure(page, flow) {
  await settle(page);
  await page.evaluate(() => {
    window.__longTasks.length = 0;
    window.__events.length = 0;
  });
  await flow();
  await settle(page);
  return page.evaluate(() => ({
    task: Math.max(0, ...window.__longTasks),
    frame: Math.max(0, ...window.__events),
  }));
}

/** Runs a flow and answers the longest main-thread task it caused, in ms. */
export const longestTask = async (page, flow) => (await measure(page, flow)).task;

/**
 * Click on "この授業を入れる" to the next frame, in ms, for hand moves on the
 * board: cells picked `stride` apart, up to `tries` cells, until `wanted`
 * moves are timed. A move that asks first (a link group, a fixed lesson) is
 * declined and not counted.
 */
export async function handMoves(page, { wanted, tries, stride }) {
  const times = [];
  const cells = page.locator('.qx-board [data-cell]');
  const count = await cells.count();
  for (let i = 0; times.length < wanted && i < tries; i++) {
    await cells.nth((i * stride) % count).click();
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
