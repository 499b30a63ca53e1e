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

const freeFor = (busy, cellsOf) => cellsOf.every((c) => !busy.has(c));
const take = (busy, cellsOf) => cellsOf.forEach((c) => busy.add(c));

// `need` teachers free in all of `cellsOf`, the least loaded of the subject
// first, then anyone; when nobody is free the school hires one more.
function chooseTeachers(teachers, subject, cellsOf, need) {
  const pool = teachers.filter((t) => t.subject === subject).sort((a, b) => a.load - b.load);
  const anyone = [...teachers].sort((a, b) => a.load - b.load);
  const chosen = [];
  for (const t of [...pool, ...anyone]) {
    if (chosen.length === need) break;
    if (!chosen.includes(t) && freeFor(t.busy, cellsOf)) chosen.push(t);
  }
  while (chosen.length < need) {
    const t = { id: `t:${teachers.length}`, subject, busy: new Set(), load: 0 };
    teachers.push(t);
    chosen.push(t);
  }
  chosen.forEach((t) => {
    take(t.busy, cellsOf);
    t.load += cellsOf.length;
  });
  return chosen;
}

// The solver problem of a laid school, with the interface's step count for
// its size and the counts the benchmarks print.
function solverProblem(o, days, teachers, classes, rooms, events, placements) {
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
    cells: o.days * o.periods,
  };
}

// The solver problem of a laid school, with options laid over its own (the
// counts the benchmarks print are left out).
export function asProblem(school, options = {}) {
  const { sessions: _sessions, periods: _periods, cells: _cells, ...problem } = school;
  return { ...problem, options: { ...problem.options, ...options } };
}

// A laid school as a solver problem: a class-week school (below) or, when
// the options name cohorts, a school of student groups.
export function makeSchool(o) {
  return o.cohorts ? layGroupedSchool(o) : layClassSchool(o);
}

// A school whose lessons gather the students of many groups (選択・展開):
// the groups form cohorts, and in each busy cell of its week a cohort meets
// as one lesson or splits in two (by position or by parity), each half one
// lesson. A lesson's cells are dealt in runs of `lessonSessions`.
// options: days, periods, cohorts, groupsPerCohort, busyCells, splitShare,
// lessonSessions, teachers, curriculum, seed.
function layGroupedSchool(o) {
  const rng = makeRng(o.seed);
  const week = Array.from({ length: o.days * o.periods }, (_, c) => c);
  const days = DAYS.slice(0, o.days).map((id) => ({ id, periods: o.periods }));
  const subjects = o.curriculum.map(([name]) => name);
  const teachers = Array.from({ length: o.teachers }, (_, i) => ({
    id: `t:${i}`,
    subject: subjects[i % subjects.length],
    busy: new Set(),
    load: 0,
  }));
  const classes = [];
  const events = [];
  for (let k = 0; k < o.cohorts; k++) {
    const groups = Array.from({ length: o.groupsPerCohort }, (_, i) => `g:${k}-${i}`);
    groups.forEach((id) => classes.push({ id }));
    const half = Math.ceil(groups.length / 2);
    const splits = [
      [groups],
      [groups.slice(0, half), groups.slice(half)],
      [groups.filter((_, i) => i % 2 === 0), groups.filter((_, i) => i % 2 === 1)],
    ];
    const partCells = splits.map((split) => split.map(() => []));
    for (const c of shuffle(rng, [...week]).slice(0, o.busyCells)) {
      const split = rng.chance(o.splitShare) ? rng.int(1, 2) : 0;
      partCells[split].forEach((list) => list.push(c));
    }
    let lesson = 0;
    splits.forEach((split, i) =>
      split.forEach((members, j) => {
        const list = partCells[i][j];
        for (let at = 0; at < list.length; at += o.lessonSessions) {
          const cellsOf = list.slice(at, at + o.lessonSessions);
          const subject = subjects[(k + lesson) % subjects.length];
          const chosen = chooseTeachers(teachers, subject, cellsOf, 1);
          events.push({
            id: `cohort${k}-${lesson++}`,
            subject,
            resources: [...chosen.map((t) => t.id), ...members],
            sessions: cellsOf.map(() => 1),
          });
        }
      }),
    );
  }
  return solverProblem(o, days, teachers, classes, [], events, []);
}

// options: days, periods, classes, teachers, rooms, curriculum, doubles (use
// two-period sessions where a subject has an even count and a special room),
// linked (pairs of classes that have 体育 together), teamTaught (share of
// lessons taught by two or three teachers), seed.
function layClassSchool(o) {
  const rng = makeRng(o.seed);
  const days = DAYS.slice(0, o.days).map((id) => ({ id, periods: o.periods }));
  const cellSlot = (c) => ({ day: DAYS[Math.floor(c / o.periods)], period: (c % o.periods) + 1 });
  const curriculum = o.curriculum;
  const subjects = curriculum.map(([name]) => name);
  // Departments: teachers spread over the subjects by their share of periods.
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
      let need = partner !== undefined && name === '体育' ? 2 : 1;
      // Team teaching: a second (now and then a third) teacher in the room.
      if (o.teamTaught && rng.chance(o.teamTaught)) need = Math.max(need, rng.chance(0.25) ? 3 : 2);
      const chosen = chooseTeachers(teachers, name, cellsOf, need);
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
  return solverProblem(o, days, teachers, classes, rooms, events, placements);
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
  {
    name: 'classes-48',
    days: 5,
    periods: 6,
    classes: 48,
    teachers: 98,
    rooms: 64,
    curriculum: CURRICULUM_30,
    seed: 21,
  },
  {
    name: 'classes-72',
    days: 5,
    periods: 6,
    classes: 72,
    teachers: 147,
    rooms: 96,
    curriculum: CURRICULUM_30,
    seed: 22,
  },
  {
    name: 'many-groups',
    days: 5,
    periods: 10,
    cohorts: 20,
    groupsPerCohort: 14,
    busyCells: 44,
    splitShare: 0.3,
    lessonSessions: 4,
    teachers: 60,
    curriculum: CURRICULUM_30,
    seed: 23,
  },
  {
    name: 'team-taught',
    days: 5,
    periods: 10,
    classes: 36,
    teachers: 120,
    rooms: 24,
    curriculum: CURRICULUM_30.map(([n, c, l, r]) => [n, Math.round(c * 1.5), l, r]),
    doubles: true,
    teamTaught: 0.6,
    seed: 24,
  },
];
