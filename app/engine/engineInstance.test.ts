import { describe, expect, it, vi } from 'vitest';
import { createEngineInstance, VERSION_MISMATCH_MESSAGE } from './engineInstance';
import { fakeEngine, fakeLoader, trap, type FakeEngineOptions } from './fakeEngine';

const echo = (request: string) => JSON.stringify({ ok: true, echo: request });

async function readyEngine(operations: FakeEngineOptions['operations'] = {}) {
  const fake = fakeEngine({ operations });
  const engine = createEngineInstance(fakeLoader(fake.exports));
  await engine.loadEngine();
  return { fake, engine };
}

describe('loading the engine', () => {
  it('loads once, however often it is asked', async () => {
    const loader = fakeLoader(fakeEngine().exports);
    const instantiate = vi.spyOn(loader, 'instantiate');
    const engine = createEngineInstance(loader);
    expect(engine.engineStatus()).toBe('not-loaded');
    const first = engine.loadEngine();
    expect(engine.loadEngine()).toBe(first);
    expect(await first).toBe(true);
    expect(engine.engineStatus()).toBe('ready');
    expect(engine.engineFailure()).toBe('');
    expect(instantiate).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a module of another version', () => fakeEngine({ version: 2 }).exports, 200, VERSION_MISMATCH_MESSAGE],
    [
      'a module without a version',
      () => fakeEngine({ version: null }).exports,
      200,
      VERSION_MISMATCH_MESSAGE,
    ],
    [
      'a module without memory',
      () => ({ ...fakeEngine().exports, memory: undefined }),
      200,
      VERSION_MISMATCH_MESSAGE,
    ],
    ['a missing file', () => fakeEngine().exports, 404, '.wasm を取得できません（404）。'],
    [
      'a module that does not instantiate',
      () => {
        throw new WebAssembly.CompileError('bad magic');
      },
      200,
      'bad magic',
    ],
  ])('refuses %s and keeps the reason', async (_, exports, status, message) => {
    const onLoadFailure = vi.fn();
    const engine = createEngineInstance(fakeLoader(exports, { status, onLoadFailure }));
    expect(await engine.loadEngine()).toBe(false);
    expect(engine.engineStatus()).toBe('failed');
    expect(engine.engineFailure()).toBe(message);
    expect(onLoadFailure).toHaveBeenCalledWith(message);
    expect(engine.callEngine('tt_validate', '{}')).toBeUndefined();
  });
});

describe('calling the engine', () => {
  it('passes UTF-8 text in and reads the answer from a fresh view of memory', async () => {
    const { fake, engine } = await readyEngine({ tt_validate: echo, tt_generate: echo });
    const request = JSON.stringify({ name: '時間割 🗓' });
    expect(engine.callEngine('tt_validate', request)).toEqual({ ok: true, echo: request });
    expect(engine.callEngine('tt_generate', '{}', 24)).toEqual({ ok: true, echo: '{}' });
    expect(engine.callEngine('tt_validate', '')).toEqual({ ok: true, echo: '' });
    expect(fake.calls.map(([name, , attempts]) => [name, attempts])).toEqual([
      ['tt_validate', undefined],
      ['tt_generate', 24],
      ['tt_validate', undefined],
    ]);
  });

  it('answers JSON null as null, apart from no answer', async () => {
    const { engine } = await readyEngine({ tt_solve: () => 'null' });
    expect(engine.callEngine('tt_solve', '{}')).toBeNull();
    expect(engine.engineStatus()).toBe('ready');
  });

  it.each([
    ['a trap', () => trap(), 'unreachable'],
    ['an answer that is not JSON', () => '{"ok":tru', undefined],
  ])('drops the instance after %s', async (_, answer, message) => {
    const { fake, engine } = await readyEngine({ tt_validate: answer, tt_solve: echo });
    expect(engine.callEngine('tt_validate', '{}')).toBeUndefined();
    expect(engine.engineStatus()).toBe('failed');
    if (message) expect(engine.engineFailure()).toBe(message);
    else expect(engine.engineFailure()).not.toBe('');
    // The instance is never called again, and loading does not bring it back.
    expect(engine.callEngine('tt_solve', '{}')).toBeUndefined();
    expect(fake.calls).toHaveLength(1);
    expect(engine.hasExport('tt_solve')).toBe(false);
  });

  it('answers nothing for an operation the module lacks, and keeps the instance', async () => {
    const { engine } = await readyEngine({ tt_validate: echo });
    expect(engine.hasExport('tt_generate')).toBe(false);
    expect(engine.callEngine('tt_generate', '{}', 24)).toBeUndefined();
    expect(engine.engineStatus()).toBe('ready');
    expect(engine.callEngine('tt_validate', '{}')).toEqual({ ok: true, echo: '{}' });
  });
});
