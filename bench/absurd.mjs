// Requests that ask for far more than a week can hold: the engine's time must
// follow what the week holds, not the numbers asked. Each request is answered
// natively and in WebAssembly; the table shows both times and whether the
// answers agree byte for byte.
import { performance } from 'node:perf_hooks';
import { callNative, loadWasm } from '../engine/tests/wasm/engine.mjs';

const week = {
  format: 'timetable-problem',
  version: 1,
  days: ['mon', 'tue', 'wed', 'thu', 'fri'].map((id) => ({ id, periods: 6 })),
  resources: [{ id: 't:a', kind: 'teacher' }],
};
const problem = (sessions) =>
  JSON.stringify({ ...week, events: [{ id: 'e', resources: ['t:a'], sessions }] });
const store = (assignment) =>
  JSON.stringify({
    store: {
      settings: { periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6 } },
      teachers: [{ id: 'a' }],
      assignments: [{ id: 'x', teacherIds: ['a'], ...assignment }],
    },
  });

const cases = [
  ['solve', 'one session of 4,294,967,295 periods', problem([4294967295])],
  ['solve', 'one session of 100,000 periods', problem([100000])],
  ['solve', '1,000,000 sessions of one period', problem(Array(1000000).fill(1))],
  ['solve', '128 sessions for one teacher (the most searched)', problem(Array(128).fill(1))],
  ['solve_precheck', '1,000,000 sessions of one period', problem(Array(1000000).fill(1))],
  ['problem_from_store', 'a weekly count of 1e9', store({ weeklyPeriods: 1e9 })],
  [
    'problem_from_store',
    'a weekly count of 1e9 in sessions of 1e9',
    store({ weeklyPeriods: 1e9, sessionLengths: [1e9] }),
  ],
];

function timed(f) {
  const t0 = performance.now();
  const out = f();
  return { seconds: (performance.now() - t0) / 1000, out };
}

const engine = loadWasm();
const rows = cases.map(([operation, request, text]) => {
  const native = timed(() => callNative(operation, text));
  const wasm = timed(() => engine.call(operation, Buffer.from(text, 'utf8')));
  const answer = JSON.parse(native.out.toString('utf8'));
  return {
    operation,
    request,
    'native s': native.seconds.toFixed(3),
    'wasm s': wasm.seconds.toFixed(3),
    'same bytes': native.out.equals(wasm.out),
    answer:
      answer.errors?.[0] ??
      answer.notes?.[0] ??
      `ok ${answer.ok ?? '-'}, unplaced ${answer.unplaced?.length ?? '-'}`,
  };
});
console.table(rows);
