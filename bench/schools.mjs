// Generated schools for the benchmarks, as solver problems. Each school's
// lessons are first laid into a week that fits, and the teachers are then
// chosen so that this week stays valid, so every period can be placed.
import { makeRng } from '../engine/tests/wasm/generators.mjs';

const DAYS = ['mon', 'tue', 'wed', 'thu', 'fri', 'sat', 'sun'];

// Subjects of a class week: name, weekly periods, session length, special room.
export const CURRICULUM_30 = [
  ['国語', 4, 1],
  ['数学', 5, 1],
  ['英語', 5, 1],
  ['理科', 4, 1, 'lab'],
  ['社会', 4, 1],
  ['体育', 3, 1, 'gym'],
  ['芸術', 2, 1, 'art'],
  ['家庭', 1, 1],
  ['情報', 1, 1, 'pc'],
  ['HR', 1, 1],
];

function shuffle(rng, list) {
  for (let i = list.length - 1; i > 0; i--) {
    const j = rng.int(0, i);
    [list[i], list[j]] = [list[j], list[i]];
  }
  return list;
}

// options: days, periods, classes, teachers, rooms, curriculum, doubles (use
// two-period sessions where a subject has an even count and a special room),
// linked (pairs of classes that have 体育 together), seed.
export function makeSchool(o) {
  const rng = makeRng(o.seed);
  const cells = o.days * o.periods;
  const days = DAYS.slice(0, o.days).map((id) => ({ id, periods: o.periods }));
  const cellSlot = (c) => ({ day: DAYS[Math.floor(c / o.periods)], period: (c % o.periods) + 1 });
  const curriculum = o.curriculum;
  const subjects = curriculum.map(([name]) => name);
  // Departments: teachers spread over the subjects in turn.
  const teachers = [];
  for (let i = 0; i < o.teachers; i++) {
    const subject = subjects[i % subjects.length];
    teachers.push({ id: `t:${i}`, subject, busy: new Set(), load: 0 });
  }
  const specialRooms = {};
  let roomIndex = 0;
  const rooms = [];
  for (const [, , , room] of curriculum) {
    if (!room || specialRooms[room]) continue;
    specialRooms[room] = [];
  }
  for (let i = 0; i < o.rooms; i++) {
    const kinds = Object.keys(specialRooms);
    const kind = kinds[i % kinds.length];
    const r = { id: `r:${kind}${roomIndex++}`, busy: new Set() };
    specialRooms[kind].push(r);
    rooms.push(r);
  }

  const events = [];
  const placements = [];
  const classes = [];
  for (let k = 0; k < o.classes; k++) classes.push({ id: `c:${k}` });
  // Linked pairs: two classes that share a 体育 event (two teachers, one gym).
  const linkedWith = new Map();
  if (o.linked) for (let k = 0; k + 1 < o.classes; k += 4) linkedWith.set(k, k + 1);

  // Lay each class week: runs of the curriculum shuffled into the cells.
  const week = [];
  for (let k = 0; k < o.classes; k++) {
    if ([...linkedWith.values()].includes(k)) {
      week.push(null); // takes its partner's week for the linked subject
      continue;
    }
    const units = [];
    for (const [name, count, , room] of curriculum) {
      const len = o.doubles && room && count % 2 === 0 ? 2 : 1;
      for (let i = 0; i < count / len; i++) units.push({ name, len });
    }
    // Per day, lay units of length 2 first so that they fit within the day.
    const perDay = Array.from({ length: o.days }, () => []);
    const free = Array(o.days).fill(o.periods);
    for (const u of shuffle(rng, units).sort((a, b) => b.len - a.len)) {
      let d = rng.int(0, o.days - 1);
      for (let t = 0; t < o.days && free[d] < u.len; t++) d = (d + 1) % o.days;
      perDay[d].push(u);
      free[d] -= u.len;
    }
    const lessons = [];
    perDay.forEach((list, d) => {
      let p = 0;
      for (const u of shuffle(rng, list)) {
        lessons.push({ ...u, cell: d * o.periods + p });
        p += u.len;
      }
    });
    week.push(lessons);
  }
  for (const [a, b] of linkedWith) week[b] = week[a].map((l) => ({ ...l, partner: true }));

  const freeFor = (busy, cellsOf) => cellsOf.every((c) => !busy.has(c));
  const take = (busy, cellsOf) => cellsOf.forEach((c) => busy.add(c));
  for (let k = 0; k < o.classes; k++) {
    const bySubject = new Map();
    for (const l of week[k]) {
      if (!bySubject.has(l.name)) bySubject.set(l.name, []);
      bySubject.get(l.name).push(l);
    }
    for (const [name, lessons] of bySubject) {
      const partner = linkedWith.get(k);
      if (week[k][0]?.partner && name === '体育' && o.linked) continue; // placed with the partner
      const cellsOf = lessons.flatMap((l) => Array.from({ length: l.len }, (_, i) => l.cell + i));
      const pool = teachers.filter((t) => t.subject === name).sort((a, b) => a.load - b.load);
      const anyone = [...teachers].sort((a, b) => a.load - b.load);
      const need = partner !== undefined && name === '体育' ? 2 : 1;
      const chosen = [];
      for (const t of [...pool, ...anyone]) {
        if (chosen.length === need) break;
        if (!chosen.includes(t) && freeFor(t.busy, cellsOf)) chosen.push(t);
      }
      while (chosen.length < need) {
        // nobody is free then: the school hires one more teacher
        const t = { id: `t:${teachers.length}`, subject: name, busy: new Set(), load: 0 };
        teachers.push(t);
        chosen.push(t);
      }
      chosen.forEach((t) => {
        take(t.busy, cellsOf);
        t.load += cellsOf.length;
      });
      const classIds = [classes[k].id];
      if (partner !== undefined && name === '体育') classIds.push(classes[partner].id);
      const roomKind = curriculum.find(([n]) => n === name)[3];
      const roomIds = [];
      if (roomKind) {
        const r = specialRooms[roomKind].find((x) => freeFor(x.busy, cellsOf));
        if (r) {
          take(r.busy, cellsOf);
          roomIds.push(r.id);
        }
      }
      const id = classIds.length > 1 ? `link:${name}-${k}` : `${classes[k].id}-${name}`;
      events.push({
        id,
        subject: name,
        resources: [...chosen.map((t) => t.id), ...classIds, ...roomIds],
        sessions: lessons.map((l) => l.len),
      });
      if (o.fixedShare && rng.chance(o.fixedShare)) {
        lessons.forEach((l, s) =>
          placements.push({ eventId: id, session: s, ...cellSlot(l.cell), fixed: true }),
        );
      }
    }
  }
  const resources = [
    ...teachers.map((t) => ({ id: t.id, kind: 'teacher', group: t.subject, unavailable: [] })),
    ...classes.map((c) => ({ id: c.id, kind: 'class', unavailable: [] })),
    ...rooms.map((r) => ({ id: r.id, kind: 'room', unavailable: [] })),
  ];
  const sessions = events.reduce((s, e) => s + e.sessions.length, 0);
  const improveSteps = Math.min(2_000_000, Math.max(200_000, 350 * sessions));
  return {
    format: 'timetable-problem',
    version: 1,
    name: o.name,
    days,
    resources,
    events,
    placements,
    options: { seed: 1, improveSteps, lunchAfter: Math.min(4, o.periods - 1) },
    sessions,
    periods: events.reduce((s, e) => s + e.sessions.reduce((a, b) => a + b, 0), 0),
    cells,
  };
}

export const SCHOOLS = [
  {
    name: 'sample-size',
    days: 5,
    periods: 6,
    classes: 24,
    teachers: 49,
    rooms: 32,
    curriculum: CURRICULUM_30,
    seed: 11,
  },
  {
    name: 'doubles-rooms-linked',
    days: 5,
    periods: 6,
    classes: 24,
    teachers: 52,
    rooms: 20,
    curriculum: CURRICULUM_30,
    doubles: true,
    linked: true,
    fixedShare: 0.03,
    seed: 12,
  },
  {
    name: 'near-limits',
    days: 6,
    periods: 21,
    classes: 30,
    teachers: 110,
    rooms: 30,
    curriculum: CURRICULUM_30.map(([n, c, l, r]) => [n, Math.round((c * 126) / 30), l, r]),
    doubles: true,
    seed: 13,
  },
];
