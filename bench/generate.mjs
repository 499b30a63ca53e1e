// Generator benchmark: the assignment-based generator (24 attempts, as the
// interface asks) on a sample-size school and a larger one, natively and in
// WebAssembly under Node, side by side in one run.
import { performance } from 'node:perf_hooks';
import { loadWasm, callNative } from '../engine/tests/wasm/engine.mjs';
import { makeSchool, SCHOOLS } from './schools.mjs';

const DAY_KEYS = ['mon', 'tue', 'wed', 'thu', 'fri', 'sat', 'sun'];

// The project data of a generated school: one assignment per lesson group.
function storeOf(school) {
  const periodsPerDay = Object.fromEntries(DAY_KEYS.map((d) => [d, 0]));
  for (const day of school.days) periodsPerDay[day.id] = day.periods;
  const ofKind = (kind) => school.resources.filter((r) => r.kind === kind);
  const subjects = [...new Set(school.events.map((e) => e.subject))];
  const bare = (id) => id.slice(2);
  return {
    settings: {
      schoolName: school.name,
      grades: 3,
      periodsPerDay,
      generationOptions: { balanceWeeklyLoad: true },
    },
    classes: ofKind('class').map((c, i) => ({
      id: bare(c.id),
      grade: 1 + (i % 3),
      classNum: 1 + Math.floor(i / 3),
      label: `${1 + (i % 3)}-${1 + Math.floor(i / 3)}`,
    })),
    subjects: subjects.map((s) => ({
      id: `subject-${s}`,
      category: s,
      name: s,
      shortName: s,
      requiresSpecialRoom: false,
    })),
    teachers: ofKind('teacher').map((t) => ({
      id: bare(t.id),
      name: t.id,
      subjectIds: [`subject-${t.group}`],
      unavailableSlots: [],
      maxConsecutiveLessons: 4,
    })),
    rooms: ofKind('room').map((r) => ({ id: bare(r.id), name: r.id, type: 'special' })),
    assignments: school.events.map((e) => {
      const of = (prefix) => e.resources.filter((r) => r.startsWith(prefix)).map(bare);
      return {
        id: e.id,
        classIds: of('c:'),
        subjectId: `subject-${e.subject}`,
        teacherIds: of('t:'),
        roomId: of('r:')[0] ?? '',
        weeklyPeriods: e.sessions.reduce((a, b) => a + b, 0),
        fixedSlots: [],
      };
    }),
    timetable: [],
    coursePrograms: [],
  };
}

const STORES = [
  SCHOOLS[0],
  {
    name: 'larger',
    days: 6,
    periods: 7,
    classes: 36,
    teachers: 80,
    rooms: 36,
    seed: 21,
    curriculum: SCHOOLS[0].curriculum.map(([n, c, l, r]) => [n, Math.round((c * 42) / 30), l, r]),
  },
];

function timed(f) {
  const t0 = performance.now();
  const out = f();
  return { seconds: (performance.now() - t0) / 1000, out };
}

export { storeOf };
if (process.argv[2] === '--store') {
  console.log(JSON.stringify(storeOf(makeSchool(SCHOOLS[0]))));
  process.exit(0);
}
const engine = loadWasm();
engine.call('generate', JSON.stringify(storeOf(makeSchool(STORES[0]))), 24); // warm-up, as in a long-lived worker
const rows = [];
for (const spec of STORES) {
  const store = storeOf(makeSchool(spec));
  const text = JSON.stringify(store);
  const native = timed(() => callNative('generate', text, 24));
  const wasm = timed(() => engine.call('generate', text, 24));
  const answer = JSON.parse(native.out.toString('utf8'));
  rows.push({
    school: spec.name,
    classes: store.classes.length,
    periods: store.assignments.reduce((s, a) => s + a.weeklyPeriods, 0),
    'native s': native.seconds.toFixed(2),
    'wasm s': wasm.seconds.toFixed(2),
    'wasm/native': (wasm.seconds / native.seconds).toFixed(2),
    'same bytes': native.out.equals(wasm.out),
    attempts: answer.attemptsRun,
    unplaced: answer.unplacedPeriods,
    warnings: answer.warnings?.length,
  });
}
console.table(rows);
