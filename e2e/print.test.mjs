// The views on paper: each is printed to PDF in Chromium as the print dialog
// would, with the sample school, and the pages are rasterised with pdftoppm.
// A4 views print one block a page and fill it; the teacher overview fills the
// width of A3 landscape; the dark theme prints exactly what the light theme
// prints, with and without background graphics. The pages are kept as PNG in
// build/print/ for looking at.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { ensureSample, openInterface, repo, chooseTheme } from './interface.mjs';

const out = path.join(repo, 'build/print');
const MM_PER_INCH = 25.4;
const DPI = 30;

let app;
let page;

before(async () => {
  mkdirSync(out, { recursive: true });
  app = await openInterface({ width: 1024, height: 700 });
  page = app.page;
  await ensureSample(app);
});

after(() => app?.close());

/** Prints the page as shown to build/print/NAME.pdf; answers its page count and size in mm. */
async function printToPdf(name, { background = true } = {}) {
  const file = path.join(out, `${name}.pdf`);
  await page.pdf({ path: file, preferCSSPageSize: true, printBackground: background });
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  const pages = Number(info.match(/^Pages:\s+(\d+)/m)[1]);
  const [width, height] = info
    .match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m)
    .slice(1)
    .map((pts) => Math.round((Number(pts) / 72) * MM_PER_INCH));
  // Two pages to look at, and the first one in grey for the measurements.
  execFileSync('pdftoppm', ['-r', '60', '-png', '-l', '2', file, path.join(out, name)]);
  execFileSync('pdftoppm', ['-r', String(DPI), '-gray', '-singlefile', file, path.join(out, `${name}-gray`)]);
  return { file, pages, width, height, gray: readGray(path.join(out, `${name}-gray.pgm`)) };
}

/** A binary PGM as { width, height, pixels }. */
function readGray(file) {
  const bytes = readFileSync(file);
  const header = bytes.toString('latin1', 0, 64).match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  const [width, height] = [Number(header[1]), Number(header[2])];
  return { width, height, pixels: bytes.subarray(header[0].length) };
}

/** The box, in mm, around everything printed darker than the faintest shading. */
function inkBox({ width, height, pixels }) {
  let [left, top, right, bottom] = [width, height, -1, -1];
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++)
      if (pixels[y * width + x] < 225) {
        left = Math.min(left, x);
        right = Math.max(right, x);
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
      }
  const mm = (px) => (px / DPI) * MM_PER_INCH;
  return { width: mm(right - left + 1), height: mm(bottom - top + 1), top: mm(top) };
}

const printedBlocks = () =>
  page.locator('.qx-print-block').evaluateAll((blocks) => {
    const shown = blocks.filter((block) => getComputedStyle(block).display !== 'none');
    return shown.length;
  });

async function open(view, theme = 'light') {
  await chooseTheme(page, theme);
  await app.visit(view.path);
  if (view.form) await page.getByRole('button', { name: view.form }).click();
  if (view.paper)
    await page.getByRole('group', { name: '用紙' }).getByRole('button', { name: view.paper }).click();
}

// Portrait pages have 12 mm margins at top and bottom, 10 mm at the sides.
const PORTRAIT_PAGES = { A4: [210, 297], B4: [257, 364] };

describe('printed views', () => {
  const blockViews = [
    { name: 'class', path: '/timetable/class' },
    { name: 'room', path: '/timetable/room' },
    { name: 'teacher-individual', path: '/timetable/teacher', form: '1人ずつ' },
    { name: 'class-b4', path: '/timetable/class', paper: 'B4' },
  ];
  for (const view of blockViews) {
    const [pageWidth, pageHeight] = PORTRAIT_PAGES[view.paper ?? 'A4'];
    it(`${view.name}: ${view.paper ?? 'A4'} portrait, one block a page, the table filling its page`, async () => {
      await open(view);
      await page.emulateMedia({ media: 'print' });
      const blocks = await printedBlocks();
      await page.emulateMedia({ media: null });
      const printed = await printToPdf(view.name);
      assert.deepEqual([printed.width, printed.height], [pageWidth, pageHeight]);
      assert.ok(blocks > 1);
      assert.equal(printed.pages, blocks, 'no block spills onto a second page');
      const box = inkBox(printed.gray);
      assert.ok(box.width > 0.97 * (pageWidth - 20), `printed width ${box.width.toFixed(0)} mm`);
      assert.ok(box.height > 0.95 * (pageHeight - 24), `printed height ${box.height.toFixed(0)} mm`);
    });
  }

  // Landscape pages have 8 mm margins at the sides.
  const overviews = [
    { paper: undefined, size: [420, 297] },
    { paper: 'B4', size: [364, 257] },
  ];
  for (const { paper, size } of overviews) {
    it(`teacher overview: ${paper ?? 'A3'} landscape, the table filling the width`, async () => {
      await open({ path: '/timetable/teacher', paper });
      const printed = await printToPdf(`teacher-overview${paper ? `-${paper.toLowerCase()}` : ''}`);
      assert.deepEqual([printed.width, printed.height], size);
      const box = inkBox(printed.gray);
      assert.ok(box.width > 0.97 * (size[0] - 16), `printed width ${box.width.toFixed(0)} mm`);
    });
  }

  // The class view, and the builder page with its board of coloured chips.
  const darkCases = [
    { name: 'class', path: '/timetable/class' },
    { name: 'builder', path: '/timetable' },
  ];
  for (const view of darkCases) {
    for (const background of [true, false]) {
      it(`${view.name}: the dark theme prints what the light theme prints, on white (background graphics ${background ? 'on' : 'off'})`, async () => {
        const printed = {};
        for (const theme of ['light', 'dark']) {
          await open(view, theme);
          printed[theme] = await printToPdf(`${view.name}-${theme}-${background ? 'background' : 'plain'}`, {
            background,
          });
        }
        const { width, height, pixels } = printed.dark.gray;
        // The paper's margins (at least 10 mm at the top) stay white.
        const margin = Math.floor((10 / MM_PER_INCH) * DPI);
        assert.ok(
          pixels.subarray(0, margin * width).every((value) => value === 255),
          'white top margin',
        );
        const dark = pixels.filter((value) => value < 128).length;
        assert.ok(dark < 0.05 * width * height, `${dark} dark pixels of ${width * height}`);
        assert.ok(printed.light.gray.pixels.equals(pixels), 'the dark theme prints as the light theme');
      });
    }
  }
});
