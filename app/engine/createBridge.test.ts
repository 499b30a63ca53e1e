import { describe, expect, it, vi } from 'vitest';
import type { ExchangeValidator } from '../exchange/types';
import type { Store, TimetableCell } from '../store/types';
import { createEngineBridge } from './createBridge';
import { createEngineInstance } from './engineInstance';
import { fakeEngine, fakeLoader, trap, type FakeOperation } from './fakeEngine';
import type { StoreGenerator } from './types';

const store = { settings: {}, assignments: [{ id: 'assignment-1' }] } as unknown as Store;
const cell: TimetableCell = { assignmentId: 'assignment-1', slot: { day: 'mon', period: 1 } };
const ownCell: TimetableCell = { assignmentId: 'assignment-1', slot: { day: 'tue', period: 2 } };
const engineAnswer = { timetable: [cell], warnings: ['w'], requiredPeriods: 1, placedPeriods: 1 };

async function bridgeWith(operations: Record<string, FakeOperation>, { version = 1 } = {}) {
  const fake = fakeEngine({ operations, version });
  const engine = createEngineInstance(fakeLoader(fake.exports));
  await engine.loadEngine();
  const generate = vi.fn<StoreGenerator>(() => ({ timetable: [ownCell], warnings: ['own'] }));
  const validate = vi.fn<ExchangeValidator>(() => ({ ok: false, errors: ['own verdict'] }));
  const markers: string[] = [];
  const bridge = createEngineBridge(engine, { generate, validate }, (marker) => markers.push(marker));
  return { bridge, engine, fake, generate, validate, markers };
}

describe('generating for a store', () => {
  it("takes the engine's timetable and warnings and marks the engine", async () => {
    const { bridge, fake, generate, markers } = await bridgeWith({
      tt_generate: () => JSON.stringify(engineAnswer),
    });
    expect(bridge.generateForStore(store)).toEqual({ timetable: [cell], warnings: ['w'] });
    expect(fake.calls).toEqual([['tt_generate', JSON.stringify(store), 24]]);
    expect(generate).not.toHaveBeenCalled();
    expect(markers).toEqual(['wasm']);
  });

  it.each<[string, FakeOperation]>([
    ['refuses the store', () => '{"error":"保存データを読めません: x","ok":false}'],
    ['answers an array', () => '[]'],
    ['answers no timetable list', () => '{"timetable":{},"warnings":[]}'],
    ['answers without warnings', () => '{"timetable":[]}'],
    ['answers text that is not JSON', () => 'garbage'],
    ['traps', () => trap()],
  ])('falls back to its own generator when the engine %s', async (_, answer) => {
    const { bridge, generate, markers } = await bridgeWith({ tt_generate: answer });
    expect(bridge.generateForStore(store)).toEqual({ timetable: [ownCell], warnings: ['own'] });
    expect(generate).toHaveBeenCalledWith(store, 24);
    expect(markers).toEqual(['js']);
  });

  it('generates with its own generator when the engine is of another version, and offers no solver', async () => {
    const operations = {
      tt_generate: () => JSON.stringify(engineAnswer),
      tt_solve: () => '{}',
      tt_solve_moves: () => '{}',
    };
    const { bridge, engine, fake, generate } = await bridgeWith(operations, { version: 2 });
    expect(engine.engineStatus()).toBe('failed');
    expect(bridge.generateForStore(store).timetable).toEqual([ownCell]);
    expect(generate).toHaveBeenCalledTimes(1);
    expect(fake.calls).toEqual([]);
    expect(bridge.solverAvailable()).toBe(false);
  });
});

describe('validating an exchange file', () => {
  const text = '{"format":"timetable-exchange","version":1}';

  it("returns the engine's rejection", async () => {
    const { bridge, validate, markers } = await bridgeWith({
      tt_validate: () => '{"errors":["days がありません。"],"ok":false}',
    });
    expect(bridge.validateExchangeText(text)).toEqual({ ok: false, errors: ['days がありません。'] });
    expect(validate).not.toHaveBeenCalled();
    expect(markers).toEqual(['wasm']);
  });

  it('parses an accepted file itself, byte order mark removed', async () => {
    const { bridge, fake, markers } = await bridgeWith({ tt_validate: () => '{"ok":true,"warnings":[]}' });
    expect(bridge.validateExchangeText(`\uFEFF${text}`)).toEqual({
      ok: true,
      file: JSON.parse(text),
      warnings: [],
    });
    expect(fake.calls[0]?.[1]).toBe(`\uFEFF${text}`);
    expect(markers).toEqual(['wasm']);
  });

  it.each<[string, FakeOperation, string]>([
    ['accepts a text the interface cannot parse', () => '{"ok":true,"warnings":[]}', '{"format":'],
    ['answers without a boolean ok', () => '{"ok":"yes"}', text],
    ['answers errors that are not a list of texts', () => '{"ok":false,"errors":"bad"}', text],
    ['traps', () => trap(), text],
  ])('lets its own validator decide when the engine %s', async (_, answer, input) => {
    const { bridge, validate, markers } = await bridgeWith({ tt_validate: answer });
    expect(bridge.validateExchangeText(input)).toEqual({ ok: false, errors: ['own verdict'] });
    expect(validate).toHaveBeenCalledWith(input);
    expect(markers).toEqual(['js']);
  });

  it('validates with its own validator when the engine never loaded', async () => {
    const { bridge, fake, markers } = await bridgeWith(
      { tt_validate: () => '{"ok":true,"warnings":[]}' },
      { version: 2 },
    );
    expect(bridge.validateExchangeText(text)).toEqual({ ok: false, errors: ['own verdict'] });
    expect(fake.calls).toEqual([]);
    expect(markers).toEqual(['js']);
  });
});

describe('whether the solver can be offered', () => {
  it.each([
    [['tt_solve', 'tt_solve_moves'], true],
    [['tt_solve'], false],
    [['tt_solve_moves'], false],
  ])('with exports %j: %s', async (names, available) => {
    const operations = Object.fromEntries(names.map((name) => [name, () => '{}']));
    const { bridge } = await bridgeWith(operations);
    expect(bridge.solverAvailable()).toBe(available);
  });
});
