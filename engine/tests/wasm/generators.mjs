// Seeded generators of engine requests, valid and broken, for the
// differential tests. Equal seeds give equal requests.

export function makeRng(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const rng = {
    next,
    int: (lo, hi) => lo + Math.floor(next() * (hi - lo + 1)), // lo … hi inclusive
    chance: (p) => next() < p,
    pick: (list) => list[Math.floor(next() * list.length)],
    sample: (list, k) => {
      const copy = [...list];
      const out = [];
      while (out.length < k && copy.length) out.push(copy.splice(Math.floor(next() * copy.length), 1)[0]);
      return out;
    },
  };
  return rng;
}

const DAY_IDS = ['mon', 'tue', 'wed', 'thu', 'fri', 'sat', 'sun'];
const ODD_IDS = ['', 'é', '数学', '😀', 'a"b', 'x\\y', 'tab\t'];

// A solver problem: mostly sound, with the faults compilation must name.
export function randomProblem(rng, { size = 1 } = {}) {
  const dayCount = rng.int(0, 6);
  const days = [];
  for (let i = 0; i < dayCount; i++) {
    days.push({
      id: rng.chance(0.05) ? rng.pick(DAY_IDS) : DAY_IDS[i],
      periods: rng.chance(0.05) ? 0 : rng.int(1, 8),
    });
  }
  const slot = () => ({
    day: rng.chance(0.9) && days.length ? rng.pick(days).id : rng.pick(DAY_IDS),
    period: rng.int(0, 9),
  });
  const kinds = ['teacher', 'class', 'room'];
  const resources = [];
  const resourceCount = rng.int(0, 10 * size);
  for (let i = 0; i < resourceCount; i++) {
    const kind = rng.chance(0.03) ? 'student' : kinds[i % 3];
    const r = {
      id: rng.chance(0.03) && resources.length ? rng.pick(resources).id : `${kind[0]}:${i}`,
      kind,
      unavailable: Array.from({ length: rng.int(0, 4) }, slot),
    };
    if (kind === 'teacher' && rng.chance(0.5)) r.group = rng.pick(['数学', '英語', 'science']);
    resources.push(r);
  }
  const events = [];
  const eventCount = rng.int(0, 16 * size);
  for (let i = 0; i < eventCount; i++) {
    const ids = rng.sample(
      resources.map((r) => r.id),
      rng.int(0, 3),
    );
    if (rng.chance(0.03)) ids.push('nobody');
    if (rng.chance(0.05) && ids.length) ids.push(ids[0]);
    const e = {
      id: rng.chance(0.03) && events.length ? rng.pick(events).id : `e${i}`,
      resources: ids,
      sessions: Array.from({ length: rng.int(1, 4) }, () =>
        rng.chance(0.03) ? 0 : rng.int(1, rng.chance(0.8) ? 1 : 3),
      ),
    };
    if (rng.chance(0.7)) e.subject = rng.pick(['国語', '数学', '英語', '理科', 'PE']);
    if (rng.chance(0.2)) e.allowSameDay = true;
    if (rng.chance(0.2)) e.label = rng.pick(ODD_IDS);
    events.push(e);
  }
  const placements = [];
  for (const e of events) {
    e.sessions.forEach((_, s) => {
      if (!rng.chance(0.3)) return;
      const p = { eventId: e.id, session: rng.chance(0.03) ? s + 5 : s, ...slot(), fixed: rng.chance(0.4) };
      placements.push(p);
      if (rng.chance(0.03)) placements.push({ ...p });
    });
  }
  if (rng.chance(0.05)) placements.push({ eventId: 'ghost', session: 0, day: 'mon', period: 1 });
  const eventIds = events.map((e) => e.id);
  const options = {};
  if (rng.chance(0.8)) options.seed = rng.int(0, 2 ** 31);
  options.constructSteps = rng.int(0, 400);
  options.improveSteps = rng.int(0, 3000);
  if (rng.chance(0.3)) options.historyLength = rng.int(0, 50);
  if (rng.chance(0.3)) options.keepPlacements = rng.chance(0.5);
  if (rng.chance(0.2))
    options.movableEvents = rng
      .sample(eventIds, rng.int(0, eventIds.length))
      .concat(rng.chance(0.1) ? ['ghost'] : []);
  if (rng.chance(0.5)) options.maxConsecutive = rng.int(0, 5);
  if (rng.chance(0.5)) options.lunchAfter = rng.int(0, 6);
  if (rng.chance(0.3)) options.balanceGroups = rng.sample(['数学', '英語', 'science', 'art'], rng.int(0, 3));
  if (rng.chance(0.4) && eventIds.length) {
    options.adjacency = Array.from({ length: rng.chance(0.05) ? 65 : rng.int(1, 4) }, () => ({
      kind: rng.chance(0.03) ? 'maybe' : rng.pick(['avoid', 'prefer']),
      first: rng.sample(eventIds, rng.int(1, 3)).concat(rng.chance(0.05) ? ['ghost'] : []),
      second: rng.sample(eventIds, rng.int(1, 3)),
      ordered: rng.chance(0.5),
    }));
  }
  if (rng.chance(0.4) && eventIds.length > 1) {
    const classes = resources.filter((r) => r.kind === 'class').map((r) => r.id);
    options.pullouts = Array.from({ length: rng.int(1, 2) }, () => ({
      event: rng.pick(eventIds),
      sources: rng.sample(classes.length ? classes : ['nobody'], rng.int(1, 2)).map((resource) => ({
        resource,
        allowed: rng.sample(eventIds, rng.int(0, 4)),
      })),
    }));
  }
  if (rng.chance(0.5)) {
    options.weights = {};
    for (const k of [
      'unplaced',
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
      if (rng.chance(0.3)) options.weights[k] = rng.int(-5, 500);
    }
  }
  const problem = { name: rng.pick(['県立高校', 'test', '']), days, resources, events, placements, options };
  if (rng.chance(0.3)) problem.format = 'timetable-problem';
  if (rng.chance(0.3)) problem.version = rng.int(-3, 3);
  if (rng.chance(0.2)) problem.notes = ['メモ'];
  return problem;
}

// Damages a request the ways outside input goes wrong: cut short, a byte
// changed, invalid UTF-8, a number out of range, a known key repeated.
export function damage(rng, text) {
  const bytes = Buffer.from(text, 'utf8');
  switch (rng.int(0, 5)) {
    case 0:
      return bytes.subarray(0, rng.int(0, bytes.length));
    case 1: {
      const copy = Buffer.from(bytes);
      if (copy.length) copy[rng.int(0, copy.length - 1)] = rng.int(0, 255);
      return copy;
    }
    case 2: {
      const at = rng.int(0, bytes.length);
      return Buffer.concat([
        bytes.subarray(0, at),
        Buffer.from([0xff, 0xc3, 0x28, 0xe2, 0x82]),
        bytes.subarray(at),
      ]);
    }
    case 3:
      return Buffer.from(
        text.replace(
          /"periods":(\d+)/,
          rng.pick(['"periods":-1', '"periods":1.5', '"periods":-0', '"periods":4294967296']),
        ),
        'utf8',
      );
    case 4:
      return Buffer.from(text.replace(/^\{/, '{"days":[],'), 'utf8');
    default:
      return Buffer.from(text.replace(/"id":"([^"]*)"/, '"id":"$1\\u0000\\ud83d\\ude00"'), 'utf8');
  }
}

// Takes out of a random problem the faults that stop compilation, so that
// the operations behind it get to work.
export function compilable(problem) {
  const firstOf = (list) => list.filter((x, i) => list.findIndex((y) => y.id === x.id) === i);
  problem.days = firstOf(problem.days);
  problem.resources = firstOf(problem.resources).map((r) => ({
    ...r,
    kind: r.kind === 'student' ? 'room' : r.kind,
  }));
  const resourceIds = new Set(problem.resources.map((r) => r.id));
  problem.events = firstOf(problem.events).map((e) => ({
    ...e,
    resources: e.resources.filter((id) => resourceIds.has(id)),
    sessions: e.sessions.map((n) => n || 1),
  }));
  const events = new Map(problem.events.map((e) => [e.id, e]));
  const dayIds = new Set(problem.days.map((d) => d.id));
  const seen = new Set();
  problem.placements = problem.placements.filter((p) => {
    const key = `${p.eventId}#${p.session}`;
    const ok =
      events.has(p.eventId) &&
      p.session < events.get(p.eventId).sessions.length &&
      dayIds.has(p.day) &&
      !seen.has(key);
    seen.add(key);
    return ok;
  });
  const o = problem.options;
  if (o.movableEvents) o.movableEvents = o.movableEvents.filter((id) => events.has(id));
  if (o.adjacency)
    o.adjacency = o.adjacency.slice(0, 64).map((a) => ({
      ...a,
      kind: a.kind === 'maybe' ? 'avoid' : a.kind,
      first: a.first.filter((id) => events.has(id)),
    }));
  if (o.pullouts) {
    o.pullouts = o.pullouts
      .filter((p, i) => events.has(p.event) && o.pullouts.findIndex((q) => q.event === p.event) === i)
      .map((p) => ({
        event: p.event,
        sources: p.sources.filter(
          (s) => resourceIds.has(s.resource) && !events.get(p.event).resources.includes(s.resource),
        ),
      }));
  }
}
