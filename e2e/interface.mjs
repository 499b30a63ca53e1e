// The built interface (dist/, built first when missing) served on 127.0.0.1
// and opened in Chromium, with the steps the page tests share.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from './browser.mjs';
import { serveFolder } from './server.mjs';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

/** Answers { page, log, url, visit(pathname), close() } for a window of the given size. */
export async function openInterface({ width, height }) {
  const dist = path.join(repo, 'dist');
  if (!existsSync(path.join(dist, 'index.html')))
    execFileSync('npx', ['vite', 'build'], { cwd: repo, stdio: 'inherit' });
  const server = await serveFolder(dist, { spa: true });
  const browser = await startBrowser();
  const { page, log } = await openPage(browser.context, `${server.url}/`);
  await page.setViewportSize({ width, height });
  return {
    page,
    log,
    url: server.url,
    /** Opens a path and waits until its page has drawn its heading and fetched what it needs. */
    visit: async (pathname) => {
      await page.goto(`${server.url}${pathname}`);
      await page.locator('.qx-content h1').first().waitFor();
      await page.waitForLoadState('networkidle');
    },
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}

export async function openFileMenu(page) {
  await page.getByRole('button', { name: 'ファイル', exact: true }).click();
  await page.getByRole('menu').waitFor();
}

/** Loads the sample school through the file menu, as a user does, unless it is there already. */
export async function ensureSample(app) {
  const { page } = app;
  const loaded = await page.evaluate(() => localStorage.getItem('zorvan-store')?.includes('サンプル高校'));
  if (loaded) return;
  await app.visit('/');
  await openFileMenu(page);
  await page.getByRole('menuitem', { name: 'サンプルデータを入れる' }).click();
  await page.locator('.qx-toast-text').waitFor();
}

/** Stores the theme that the next page load starts in. */
export async function chooseTheme(page, theme) {
  await page.evaluate((value) => localStorage.setItem('theme', value), theme);
}
