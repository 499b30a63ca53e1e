// The WebAssembly module itself: what it imports and exports, and the calling
// protocol of the result buffer.
import test from 'node:test';
import assert from 'node:assert/strict';
import { loadWasm, operations } from './engine.mjs';

test('the module imports nothing and exports memory, the protocol and every operation', () => {
  const { module } = loadWasm();
  assert.deepEqual(WebAssembly.Module.imports(module), []);
  const exported = WebAssembly.Module.exports(module)
    .map((x) => x.name)
    .sort();
  const expected = [
    'memory',
    'tt_alloc',
    'tt_api_version',
    'tt_result_len',
    'tt_result_ptr',
    ...operations().map((op) => `tt_${op}`),
  ].sort();
  assert.deepEqual(exported, expected);
});

test('protocol: version, allocation, result buffer', () => {
  const engine = loadWasm();
  const e = engine.exports;
  assert.equal(e.tt_api_version(), 1);
  assert.equal(e.tt_result_len(), 0, 'no result before the first operation');
  const a = e.tt_alloc(0) >>> 0;
  const b = e.tt_alloc(0) >>> 0;
  assert.ok(a > 0 && b > 0 && a !== b, 'tt_alloc(0) gives distinct one-byte blocks');
  for (const op of operations()) {
    const answer = JSON.parse(engine.call(op, '').toString('utf8'));
    assert.equal(answer.ok, false, `${op} answers an empty request with a failure`);
  }
});

test('each operation replaces the previous answer', () => {
  const ops = operations();
  if (ops.length === 0) return;
  const engine = loadWasm();
  const first = engine.call(ops[0], '{').toString('utf8');
  const second = engine.call(ops[0], '').toString('utf8');
  assert.notEqual(first, second);
  const e = engine.exports;
  const now = Buffer.from(new Uint8Array(e.memory.buffer, e.tt_result_ptr() >>> 0, e.tt_result_len() >>> 0));
  assert.equal(now.toString('utf8'), second);
});
