// Debian's Chromium driven by playwright-core, with a fresh profile each time.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveFolder } from './server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
/** Where the tests leave their screenshots. */
export const screenshots = path.join(repo, 'build/screenshots');

const args = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/** Answers { context, close() }; the profile folder is removed on close. */
export async function startBrowser() {
  const profile = await mkdtemp(path.join(tmpdir(), 'zorvan-e2e-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args,
  });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

/** Opens a page and keeps what it writes to the console, for failure messages. */
export async function openPage(context, url) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => log.push(`pageerror: ${error.message}`));
  await page.goto(url);
  return { page, log };
}

/**
 * The built interface (dist/, built first when missing) served on 127.0.0.1
 * and opened at `start` (the start page by default) in a fresh browser of the
 * given size, with `project` stored first when given. Answers
 * { server, page, log, close(), step(run) }; `step` runs a test step and adds
 * the page's console to its failure.
 */
export async function openBuiltInterface({ width, height, start = '/', project }) {
  const dist = path.join(repo, 'dist');
  if (!existsSync(path.join(dist, 'index.html')))
    execFileSync('npx', ['vite', 'build'], { cwd: repo, stdio: 'inherit' });
  mkdirSync(screenshots, { recursive: true });
  const server = await serveFolder(dist, { spa: true });
  const browser = await startBrowser();
  // A given project is in storage before the page's first script runs: a page
  // that had already started would save its own project over it when left.
  if (project !== undefined)
    await browser.context.addInitScript((text) => {
      if (!sessionStorage.getItem('seeded')) {
        localStorage.setItem('zorvan-store', text);
        sessionStorage.setItem('seeded', '1');
      }
    }, JSON.stringify(project));
  const { page, log } = await openPage(browser.context, `${server.url}${start}`);
  await page.setViewportSize({ width, height });
  return {
    server,
    page,
    log,
    close: async () => {
      await browser.close();
      await server.close();
    },
    step: async (run) => {
      try {
        return await run();
      } catch (error) {
        error.message += `\n--- page console ---\n${log.join('\n')}`;
        throw error;
      }
    },
  };
}

/**
 * The project as stored once the save after the last change has run: the
 * interface writes after the frame that shows a change.
 */
export function storedProject(page) {
  return page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50)));
    return JSON.parse(localStorage.getItem('zorvan-store') ?? 'null');
  });
}

/** Closes the toast when one is showing, so that it covers nothing the next step presses. */
export async function dismissToast(page) {
  const close = page.getByRole('button', { name: '知らせを閉じる', exact: true });
  if (await close.count()) await close.click();
}
