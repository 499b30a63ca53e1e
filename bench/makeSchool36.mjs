// Makes bench/fixtures/school36.json, the 36-class school of the page
// benchmarks, with the app's own start page on the built dist/: the general
// high-school sample with 12 classes in 1年 and 6 in each course of 2年 and
// 3年, made and built there, and its storage kept as it is. Run again
// (`node bench/makeSchool36.mjs` after `npx vite build`) when the stored
// project's form changes.
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowser } from '../e2e/browser.mjs';
import { serveFolder } from '../e2e/server.mjs';
import { makeStartSchool, storedProject } from './startSchool.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const server = await serveFolder(path.join(repo, 'dist'), { spa: true });
const browser = await startBrowser();
try {
  const page = await browser.context.newPage();
  await page.goto(`${server.url}/start/curriculum`);
  await makeStartSchool(page, [12, 6, 6, 6, 6]);
  const stored = await storedProject(page);
  await writeFile(path.join(repo, 'bench/fixtures/school36.json'), `${JSON.stringify(stored)}\n`);
} finally {
  await browser.close();
  await server.close();
}
