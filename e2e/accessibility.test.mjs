// The accessibility check: axe-core over every page of the route table, empty
// and with the sample school, in both themes, and over the open states a user
// meets (the file menu, the import dialog, a confirmation, the swap panel, the
// room editors). A violation of impact "serious" or "critical" fails; the few
// rules waived are listed in WAIVERS with their reasons.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import axe from 'axe-core';
import { ensureSample, openFileMenu, openInterface, repo, chooseTheme } from './interface.mjs';

const shots = path.join(repo, 'build/screenshots/accessibility');
const downloads = path.join(repo, 'build/e2e-downloads');
const FAILING_IMPACTS = new Set(['serious', 'critical']);

/**
 * Rules that may not fail the check: the rule, the elements it is waived for
 * (a CSS selector) and why.
 */
const WAIVERS = [
  {
    rule: 'label-content-name-mismatch',
    selector: '.qx-board-cell, .qx-tt-button',
    reason:
      'A lesson cell of the board and of the room view shows abbreviated data (short subject names, ' +
      'teachers, classes), not a label. Its spoken name is the full sentence a screen-reader user needs ' +
      'instead: the slot, the class, the full subject names, the marks and what pressing does.',
  },
  {
    rule: 'label-content-name-mismatch',
    selector: '.qx-fixed-slot',
    reason:
      'A slot of the fixed-lessons grid shows its state in short (a count, "固定", "注意"); its spoken ' +
      'name is the sentence that says the slot, how many of the chosen lessons are fixed there and what ' +
      'pressing does.',
  },
];

/**
 * The pages to check: every path of the route table, so that a page joins
 * the check as soon as it is routed. A parameter is filled with a course-program
 * document's id once one exists (with the sample school), else with an id
 * that does not exist, which shows the page's own "not found" state.
 */
function routedPaths() {
  const table = readFileSync(path.join(repo, 'app/routes/routeTable.tsx'), 'utf8');
  const paths = [...table.matchAll(/\{\s*path:\s*'([^']+)',\s*load:/g)].map((match) => match[1]);
  assert.ok(paths.length > 10, 'the route table lists its pages');
  return [...paths, '/no-such-page'];
}

async function concretePath(pattern) {
  if (!pattern.includes(':')) return pattern;
  const ids = await page.evaluate(() => {
    try {
      const stored = JSON.parse(localStorage.getItem('curriculum-store-v1') ?? 'null');
      const documents = Array.isArray(stored) ? stored : (stored?.documents ?? []);
      return documents.map((d) => d?.id).filter((id) => typeof id === 'string');
    } catch {
      return [];
    }
  });
  return pattern.replace(/:[^/]+/g, () => encodeURIComponent(ids[0] ?? 'missing'));
}

let app;
let page;

before(async () => {
  mkdirSync(shots, { recursive: true });
  mkdirSync(downloads, { recursive: true });
  app = await openInterface({ width: 1024, height: 700 });
  page = app.page;
});

after(() => app?.close());

/** The serious and critical violations on the page as it stands, as readable lines. */
async function violations() {
  if (!(await page.evaluate(() => 'axe' in window))) {
    await page.evaluate(axe.source);
    // Colours are judged as they end, not half way through a transition.
    await page.addStyleTag({ content: '*, *::before, *::after { transition: none !important; }' });
  }
  const results = await page.evaluate(async (waivers) => {
    const waived = (rule, target) =>
      waivers.some((w) => w.rule === rule && document.querySelector(target.join(' '))?.matches(w.selector));
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.flatMap((v) =>
      v.nodes
        .filter((node) => !waived(v.id, node.target))
        .map((node) => ({ id: v.id, help: v.help, impact: node.impact ?? v.impact, node })),
    );
  }, WAIVERS);
  return results
    .filter((found) => FAILING_IMPACTS.has(found.impact))
    .map(
      ({ id, help, impact, node }) =>
        `${id} (${impact}): ${help}\n    at ${node.target.join(' ')}\n    ${node.failureSummary?.replace(/\n/g, '\n    ')}`,
    );
}

async function check(name) {
  const found = await violations();
  if (found.length > 0) {
    await page.screenshot({ path: path.join(shots, `${name.replace(/[^\w-]+/g, '_')}.png`) });
    assert.fail(
      `${found.length} accessibility violations on ${name}:\n${found.join('\n')}\n--- page console ---\n${app.log.join('\n')}`,
    );
  }
}

/**
 * Text contrast while the pointer is over a control: axe judges the colours
 * as drawn, so each kind of control (tag, classes and state) is hovered once
 * per theme and judged alone. `seen` keeps the kinds already judged.
 */
async function hoverContrast(name, seen) {
  const kinds = await page.evaluate(() => {
    const found = [];
    const controls = document.querySelectorAll('button, a[href], summary, [role="menuitem"], [role="tab"]');
    for (const element of controls) {
      // Disabled controls are exempt from contrast, as axe has them.
      if (element.matches(':disabled') || element.closest('[inert]')) continue;
      if (!element.checkVisibility({ visibilityProperty: true, opacityProperty: true })) continue;
      const kind = [
        element.tagName,
        element.className,
        element.getAttribute('aria-pressed'),
        element.getAttribute('aria-current'),
      ].join('|');
      element.dataset.a11yHover = String(found.length);
      found.push(kind);
    }
    return found;
  });
  const lines = [];
  for (const [index, kind] of kinds.entries()) {
    if (seen.has(kind)) continue;
    const target = `[data-a11y-hover="${index}"]`;
    try {
      await page.locator(target).hover({ force: true, timeout: 3000 });
    } catch {
      continue; // out of reach of the pointer (clipped by its frame): nothing to see there
    }
    seen.add(kind);
    const found = await page.evaluate(
      (selector) =>
        window.axe
          .run({ include: [selector] }, { runOnly: ['color-contrast'], resultTypes: ['violations'] })
          .then((r) =>
            r.violations.flatMap((v) => v.nodes.map((n) => `${n.target.join(' ')}: ${n.any[0]?.message}`)),
          ),
      target,
    );
    lines.push(...found.map((line) => `color-contrast on hover: ${line}`));
  }
  await page.mouse.move(0, 0);
  if (lines.length > 0)
    assert.fail(`${lines.length} contrast faults on hover on ${name}:\n${lines.join('\n')}`);
}

async function chooseFile(dialog, file) {
  const chooser = page.waitForEvent('filechooser');
  await dialog.getByRole('button', { name: /ファイルを選ぶ/ }).click();
  await (await chooser).setFiles(file);
}

/** The sample school and one course-program document, made on its own page as a user does. */
async function ensureSchool() {
  await ensureSample(app);
  if (!(await concretePath('/curriculum/:id')).endsWith('/missing')) return;
  await app.visit('/curriculum/new');
  await page.getByRole('textbox', { name: '書類名' }).fill('確かめ用の教育課程表');
  await page.getByRole('button', { name: '作成する' }).click();
  await page.waitForURL(/\/curriculum\/(?!new$)[^/]+$/);
}

describe('accessibility of every page', () => {
  for (const data of ['empty', 'sample']) {
    for (const theme of ['light', 'dark']) {
      const hovered = new Set();
      for (const pattern of routedPaths()) {
        it(`${pattern} (${data}, ${theme})`, async () => {
          if (data === 'sample') await ensureSchool();
          await chooseTheme(page, theme);
          await app.visit(await concretePath(pattern));
          await check(`${pattern} ${data} ${theme}`);
          await hoverContrast(`${pattern} ${data} ${theme}`, hovered);
        });
      }
    }
  }
});

describe('accessibility of the open states', () => {
  for (const theme of ['light', 'dark']) {
    it(`the file menu, a confirmation and the import dialog (${theme})`, async () => {
      await ensureSample(app);
      await chooseTheme(page, theme);
      await app.visit('/');
      await openFileMenu(page);
      await check(`file menu ${theme}`);
      const download = page.waitForEvent('download');
      await page.getByRole('menuitem', { name: /ファイルに書き出す/ }).click();
      const exported = path.join(downloads, `accessibility-${theme}.timetable.json`);
      await (await download).saveAs(exported);

      await openFileMenu(page);
      await page.getByRole('menuitem', { name: 'すべて消す' }).click();
      await page.getByRole('alertdialog').waitFor();
      await check(`confirmation ${theme}`);
      await page.getByRole('button', { name: 'やめる' }).click();

      await openFileMenu(page);
      await page.getByRole('menuitem', { name: 'ファイルから読み込む' }).click();
      const dialog = page.getByRole('dialog', { name: 'ファイルから読み込む' });
      await dialog.waitFor();
      await check(`import dialog ${theme}`);
      await chooseFile(dialog, exported);
      await dialog.getByText('読み込む内容').waitFor();
      await check(`import dialog with a file ${theme}`);
      await chooseFile(dialog, {
        name: 'broken.json',
        mimeType: 'application/json',
        buffer: Buffer.from('{'),
      });
      await dialog.getByRole('alert').waitFor();
      await check(`import dialog with a broken file ${theme}`);
      await page.keyboard.press('Escape');
    });

    it(`the swap panel and its room editor on the board (${theme})`, async () => {
      await ensureSample(app);
      await chooseTheme(page, theme);
      await app.visit('/timetable');
      await page.locator('.qx-board-cell:not(.qx-board-cell-empty)').first().click();
      await page.getByRole('heading', { name: 'えらんだコマ' }).waitFor();
      await page.locator('.qx-swap-lesson').first().locator('summary', { hasText: '教室を変える' }).click();
      await page.locator('.qx-swap-lesson .qx-room-editor').first().waitFor();
      await check(`swap panel ${theme}`);
    });

    it(`the room view's dialogs (${theme})`, async () => {
      await ensureSample(app);
      await chooseTheme(page, theme);
      await app.visit('/timetable/room');
      await page
        .getByRole('row')
        .filter({ hasText: 'PC室' })
        .getByRole('button', { name: '直す・消す' })
        .click();
      await page.getByRole('dialog', { name: '「PC室」を直す' }).waitFor();
      await check(`room dialog ${theme}`);
      await page.keyboard.press('Escape');
      await page
        .getByRole('region', { name: '体育館', exact: true })
        .getByRole('button', { name: /。教室を変える$/ })
        .first()
        .click();
      await page.getByRole('dialog', { name: /^体育館\s/ }).waitFor();
      await check(`lesson rooms dialog ${theme}`);
    });
  }

  it('an option previewed on the board, with the comparison above it (light and dark)', async () => {
    await ensureSample(app);
    await chooseTheme(page, 'light');
    await app.visit('/timetable');
    await page.locator('summary', { hasText: '案をいくつか作って、見比べて選ぶ' }).click();
    await page.getByRole('button', { name: '案を3つ作る（はじめから組む）' }).click();
    const preview = page
      .getByRole('region', { name: /^案を見比べる/ })
      .getByRole('button', { name: '下見する' });
    await preview.first().waitFor({ timeout: 400_000 });
    await page.locator('.qx-busy').waitFor({ state: 'detached', timeout: 400_000 });
    await preview.first().click();
    await page.getByRole('region', { name: '下見: 案1' }).waitFor();
    await check('option preview light');
    // The theme button switches in place: a new visit would drop the options.
    await page.getByRole('button', { name: '暗くする' }).click();
    await check('option preview dark');
  });
});
