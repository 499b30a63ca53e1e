// The engine bridge in a real browser: the main-thread engine, the generator
// worker and the shared solver worker on a small school, with the engine
// served as the build leaves it and with the engine file missing.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage, startBrowser } from './browser.mjs';
import { serveFolder } from './server.mjs';

const built = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../build/e2e');
const PLACED_PERIODS = 11;
const NO_GENERATOR =
  '時間割を組む計算（WebAssembly）を使えず、代わりの組み方も用意されていないため、時間割を組めませんでした。';

let server;
let browser;

before(async () => {
  server = await serveFolder(built);
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function runChecks() {
  const { page, log } = await openPage(browser.context, `${server.url}/bridge/index.html`);
  try {
    return await page.evaluate(() => window.runBridgeChecks());
  } catch (error) {
    throw new Error(`${error.message}\n${log.join('\n')}`, { cause: error });
  } finally {
    await page.close();
  }
}

/** Generation without the engine: the interface's own generator, or an honest error while there is none. */
function assertOwnGeneration({ generation, ownGenerator }) {
  if (ownGenerator) {
    assert.equal(generation.run.status, 'applied');
    assert.equal(generation.run.core, 'js');
    assert.equal(generation.marker, 'js');
    assert.deepEqual(generation.dispatched, ['applyGeneratedResult']);
  } else {
    assert.deepEqual(generation.run, { status: 'error', message: NO_GENERATOR });
    assert.deepEqual(generation.dispatched, []);
  }
}

describe('the engine bridge in Chromium', () => {
  it('loads the engine on every thread, validates, generates, solves and cancels', async () => {
    const checks = await runChecks();
    const has = (name) => checks.exports.includes(name);

    assert.deepEqual(checks.main, {
      loaded: true,
      status: 'ready',
      failure: '',
      solverAvailable: has('tt_solve') && has('tt_solve_moves'),
    });
    assert.equal(checks.validation.accepted, true);
    assert.equal(checks.validation.acceptedMarker, 'wasm');
    assert.ok(checks.validation.rejectedErrors.includes('days がありません。'));
    assert.equal(checks.validation.rejectedMarker, 'wasm');

    const { generation } = checks;
    if (has('tt_generate')) {
      assert.equal(generation.run.status, 'applied');
      assert.equal(generation.run.core, 'wasm');
      assert.equal(generation.marker, 'wasm');
      assert.equal(generation.run.result.timetable.length, PLACED_PERIODS);
      assert.deepEqual(generation.dispatched, ['applyGeneratedResult']);
    } else {
      assertOwnGeneration(checks);
    }

    const { outcome } = checks.solve;
    if (has('tt_solve')) {
      assert.equal(outcome.ok, true, JSON.stringify(outcome));
      assert.equal(outcome.timetable.length, PLACED_PERIODS);
      assert.ok(Number.isInteger(checks.solve.ms) && checks.solve.ms >= 0);
    } else {
      assert.deepEqual(outcome, { ok: false, kind: 'failed', reason: '計算に失敗しました。', details: [] });
    }

    assert.deepEqual(checks.cancel.answer, {
      outcome: { ok: false, kind: 'failed', reason: '中止しました。', details: [] },
      ms: 0,
      cancelled: true,
    });
    // The next request is served by a new worker, like the first.
    assert.deepEqual(checks.cancel.afterCancel.ok, outcome.ok);
  });

  it('falls back when the engine file cannot be fetched', async () => {
    await browser.context.route('**/*.wasm', (route) => route.fulfill({ status: 404, body: '' }));
    try {
      const checks = await runChecks();
      assert.deepEqual(checks.main, {
        loaded: false,
        status: 'failed',
        failure: '.wasm を取得できません（404）。',
        solverAvailable: false,
      });
      assert.equal(checks.validation.accepted, true);
      assert.equal(checks.validation.acceptedMarker, 'js');
      assert.ok(checks.validation.rejectedErrors.includes('days がありません。'));
      assertOwnGeneration(checks);
      assert.deepEqual(checks.solve.outcome, {
        ok: false,
        kind: 'unavailable',
        reason: '.wasm を取得できません（404）。',
        details: [],
      });
    } finally {
      await browser.context.unroute('**/*.wasm');
    }
  });
});
