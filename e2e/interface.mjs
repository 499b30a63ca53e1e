// Steps the page tests share on top of the built interface: opening a path
// once its page has drawn, the file menu, the sample school, the theme.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBuiltInterface } from './browser.mjs';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

/** The built interface at the given size (see openBuiltInterface), with `visit(pathname)`. */
export async function openInterface(size) {
  const app = await openBuiltInterface(size);
  return {
    ...app,
    /** Opens a path and waits until its page has drawn (nothing is loading) and fetched what it needs. */
    visit: async (pathname) => {
      await app.page.goto(`${app.server.url}${pathname}`);
      await app.page.waitForFunction(
        () =>
          document.querySelector('.qx-content')?.childElementCount > 0 &&
          !document.querySelector('.qx-loading'),
      );
      await app.page.waitForLoadState('networkidle');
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
