// Guards solver optimisations: saves the solve answers of a fixed set of
// problems, then checks that a later build gives the same bytes, natively and
// in WebAssembly. Not a timed test.
//
//   node bench/solve_answers_unchanged.mjs save [file]   (default /tmp/solve_answers.json)
//   node bench/solve_answers_unchanged.mjs check [file]
//
// The set: the benchmark schools with fewer improvement steps, variants of the
// sample-size school with adjacency rules, pull-outs, proposals and other
// weights, generated problems of every kind (broken ones included), and small
// sound schools with random rules and options.
import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { loadWasm, callNative, wasmPath } from '../engine/tests/wasm/engine.mjs';
import { makeRng, randomProblem } from '../engine/tests/wasm/generators.mjs';
import { asProblem, makeSchool, SCHOOLS, CURRICULUM_30 } from './schools.mjs';

const SCHOOL_STEPS = 20000;
const RANDOM_COUNT = 400;
const SMALL_COUNT = 300;

// The sample-size school with the rules the benchmark schools lack.
function variants() {
  const base = makeSchool(SCHOOLS[0]);
  const rng = makeRng(77);
  const byClass = (k) => base.events.filter((e) => e.resources.includes(`c:${k}`));
  const out = [];

  const rules = [];
  for (let k = 0; k < 24; k += 3) {
    const ev = byClass(k).map((e) => e.id);
    rules.push({ kind: 'avoid', first: [ev[0]], second: [ev[1], ev[2]], ordered: false });
    rules.push({ kind: 'prefer', first: [ev[3]], second: [ev[4]], ordered: k % 2 === 0 });
  }
  out.push([
    'adjacency',
    asProblem(base, {
      improveSteps: SCHOOL_STEPS,
      adjacency: rules,
      seed: 5,
      weights: { teacherGap: 7, adjacentAvoid: 300, adjacentPrefer: 40 },
    }),
  ]);

  // Proposals at random cells: some are taken, the others dropped; moving
  // a taken one costs.
  const days = base.days.map((d) => d.id);
  const proposals = [];
  const movable = base.events.filter((_, i) => i % 7 !== 0).map((e) => e.id);
  for (const e of base.events) {
    if (!movable.includes(e.id)) continue; // a proposal of an unmovable event would be fixed
    e.sessions.forEach((len, s) => {
      if (rng.chance(0.5))
        proposals.push({ eventId: e.id, session: s, day: rng.pick(days), period: rng.int(1, 6) });
    });
  }
  out.push([
    'proposals',
    {
      ...asProblem(base, {
        improveSteps: SCHOOL_STEPS,
        seed: 9,
        maxConsecutive: 2,
        lunchAfter: 3,
        weights: { moved: 25, sameDay: 150, edgePeriod: 11, groupDayBalance: 5 },
        movableEvents: movable,
      }),
      placements: [...base.placements, ...proposals],
    },
  ]);

  // Pull-outs: a support teacher takes students out of two classes' 英語 and
  // 数学 lessons.
  const pullEvents = [];
  const pullouts = [];
  for (const k of [2, 9, 17]) {
    const id = `pull-${k}`;
    pullEvents.push({ id, subject: '補習', resources: [`t:support${k}`], sessions: [1, 1, 1] });
    pullouts.push({
      event: id,
      sources: [k, k + 1].map((c) => ({
        resource: `c:${c}`,
        allowed: byClass(c)
          .filter((e) => e.subject === '英語' || e.subject === '数学')
          .map((e) => e.id),
      })),
    });
  }
  out.push([
    'pullouts',
    {
      ...asProblem(base, { improveSteps: SCHOOL_STEPS, seed: 3, pullouts }),
      resources: [
        ...base.resources,
        ...[2, 9, 17].map((k) => ({ id: `t:support${k}`, kind: 'teacher', unavailable: [] })),
      ],
      events: [...base.events, ...pullEvents],
    },
  ]);
  return out;
}

// A small sound school with random rules and options.
function smallSchool(rng) {
  const days = rng.int(1, 7),
    periods = rng.int(1, 8),
    cells = days * periods;
  const curriculum = CURRICULUM_30.map(([n, c, l, r]) => [n, Math.round((c * cells) / 30), l, r]).filter(
    ([, c]) => c > 0,
  );
  const classes = rng.int(2, 8);
  const school = makeSchool({
    name: 'small',
    days,
    periods,
    classes,
    teachers: rng.int(classes, 3 * classes),
    rooms: curriculum.some((s) => s[3]) ? rng.int(1, 6) : 0,
    curriculum,
    doubles: rng.chance(0.5),
    linked: rng.chance(0.3),
    fixedShare: rng.chance(0.5) ? 0.1 : 0,
    seed: rng.int(1, 1e6),
  });
  const ids = school.events.map((e) => e.id);
  const options = {
    seed: rng.int(0, 2 ** 31),
    improveSteps: rng.int(0, 6000),
    constructSteps: rng.chance(0.2) ? rng.int(0, 50) : 20000,
  };
  if (rng.chance(0.5)) options.lunchAfter = rng.int(0, periods);
  if (rng.chance(0.5)) options.maxConsecutive = rng.int(0, 5);
  if (rng.chance(0.3)) options.historyLength = rng.int(1, 60);
  if (rng.chance(0.5)) {
    options.adjacency = Array.from({ length: rng.int(1, 6) }, () => ({
      kind: rng.pick(['avoid', 'prefer']),
      first: rng.sample(ids, rng.int(1, 4)),
      second: rng.sample(ids, rng.int(1, 4)),
      ordered: rng.chance(0.5),
    }));
  }
  if (rng.chance(0.4)) {
    const k = rng.int(0, classes - 1);
    const of = (c) => school.events.filter((e) => e.resources.includes(`c:${c}`)).map((e) => e.id);
    school.resources.push({ id: 't:support', kind: 'teacher', unavailable: [] });
    school.events.push({ id: 'pull', resources: ['t:support'], sessions: [1, 1] });
    const sources = [k, (k + 1) % classes].map((c) => ({
      resource: `c:${c}`,
      allowed: rng.sample(of(c), rng.int(1, 6)),
    }));
    options.pullouts = [{ event: 'pull', sources: rng.chance(0.5) ? sources : sources.slice(0, 1) }];
  }
  if (rng.chance(0.5)) {
    options.weights = {};
    for (const k of [
      'sameDay',
      'classHole',
      'teacherDayBalance',
      'teacherConsecutive',
      'teacherGap',
      'groupDayBalance',
      'edgePeriod',
      'acrossLunch',
      'moved',
      'adjacentAvoid',
      'adjacentPrefer',
    ]) {
      if (rng.chance(0.4)) options.weights[k] = rng.int(-5, 300);
    }
  }
  if (rng.chance(0.3)) {
    options.weights = { ...options.weights, moved: rng.int(1, 50) };
    for (const e of school.events) {
      e.sessions.forEach((_, s) => {
        if (rng.chance(0.3)) {
          school.placements.push({
            eventId: e.id,
            session: s,
            day: rng.pick(school.days).id,
            period: rng.int(1, periods),
          });
        }
      });
    }
  }
  return asProblem(school, options);
}

function cases() {
  const list = SCHOOLS.map((spec) => [
    spec.name,
    asProblem(makeSchool(spec), { improveSteps: SCHOOL_STEPS }),
  ]);
  list.push(...variants());
  const rng = makeRng(0xa11);
  for (let i = 0; i < RANDOM_COUNT; i++) {
    const problem = randomProblem(rng, { size: rng.int(1, 3) });
    // Longer searches on some of them.
    if (rng.chance(0.2)) problem.options.improveSteps = rng.int(3000, 30000);
    list.push([`random ${i}`, problem]);
  }
  const schools = makeRng(0x5c4);
  for (let i = 0; i < SMALL_COUNT; i++) list.push([`small ${i}`, smallSchool(schools)]);
  return list.map(([name, problem]) => [name, JSON.stringify(problem)]);
}

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');

const [mode, file = '/tmp/solve_answers.json'] = process.argv.slice(2);
if (mode !== 'save' && mode !== 'check') {
  console.error('usage: node bench/solve_answers_unchanged.mjs save|check [file]');
  process.exit(2);
}
const engine = existsSync(wasmPath) ? loadWasm() : null;
if (!engine) console.log('no WebAssembly build: native answers only');
const saved = mode === 'check' ? JSON.parse(readFileSync(file, 'utf8')) : {};
const answers = {};
let differ = 0;
for (const [name, text] of cases()) {
  const native = callNative('solve', text);
  answers[name] = digest(native);
  const faults = [];
  if (engine && !engine.call('solve', text).equals(native)) faults.push('WebAssembly and native differ');
  if (mode === 'check' && saved[name] !== answers[name]) faults.push('answer changed');
  if (faults.length) {
    console.log(`${name}: ${faults.join(', ')}`);
    differ++;
  }
}
const count = Object.keys(answers).length;
if (mode === 'save') {
  writeFileSync(file, JSON.stringify(answers, null, 1));
  console.log(`saved ${count} answers to ${file}`);
} else {
  console.log(`${count - differ} unchanged, ${differ} changed`);
}
process.exit(differ ? 1 : 0);
