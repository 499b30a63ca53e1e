// Seeded generators of project stores and verifier requests, for comparing
// the engine's tt_generate and tt_verify with the interface's own generator
// and verifier. Equal seeds give equal values.
//
// Most stores are sound school data of every size up to a sample school;
// some carry the odd values hand-edited or imported data brings (fractions,
// numbers written as strings, nulls, wrong types, duplicate ids, non-ASCII
// and astral ids, fixed slots outside the week), and a few are broken in a
// way the engine refuses.

import { makeRng } from './generators.mjs';

export { makeRng };

/** @typedef {ReturnType<typeof makeRng>} Rng */
/** @typedef {{ day: unknown, period: unknown }} Slot */
/** @typedef {Record<string, any>} Store */
/** @typedef {{ assignmentId: unknown, slot: unknown }} Cell */

export const DAY_KEYS = ['mon', 'tue', 'wed', 'thu', 'fri', 'sat', 'sun'];

/** Day texts a fixed or unavailable slot may carry besides the seven keys. */
const ODD_DAYS = ['xyz', 'Mon', '', 'a', 'a-', '月', '😀'];

/** Ids and id parts that differ from plain ASCII in how they hash, compare or print. */
const ODD_ID_PARTS = [
  '数学',
  'é',
  '😀',
  '𠮷',
  'a"b',
  'x\\y',
  'tab\t',
  ' ',
  '-',
  ',',
  ':',
  '\u0000',
  '\u2028',
];

/** Lone surrogates: JSON.stringify escapes them, and the engine's reader refuses either escape. */
export const LONE_LOW_SURROGATE = '\udc00';
export const LONE_HIGH_SURROGATE = '\ud800';

/**
 * An id made of a prefix and a counter, now and then with an odd part.
 * @param {Rng} rng
 * @param {string} prefix
 * @param {number} n
 * @param {number} oddness chance of an odd part
 */
function makeId(rng, prefix, n, oddness) {
  if (!rng.chance(oddness)) return `${prefix}-${n}`;
  const odd = rng.pick(ODD_ID_PARTS);
  return rng.pick([`${prefix}${odd}${n}`, `${odd}${n}`, `${n}${odd}`, `${prefix}-${n}${odd}${odd}`]);
}

/**
 * A value for a number field: usually the number, else one of the odd forms
 * loosely typed data holds that the engine still reads; rarely a number
 * written as a string, which the engine refuses.
 * @param {Rng} rng
 * @param {number} n
 * @param {number} oddness
 * @param {unknown[]} extra further odd forms for this field
 */
function numberish(rng, n, oddness, extra = []) {
  if (!rng.chance(oddness)) return n;
  if (rng.chance(0.03)) return rng.pick([String(n), ` ${n} `]);
  return rng.pick([n + 0.5, n - 0.25, -n, 0, ...extra]);
}

/**
 * One periods-per-day value, read leniently by the engine.
 * @param {Rng} rng
 * @param {number} n
 * @param {number} oddness
 */
function periodsValue(rng, n, oddness) {
  if (!rng.chance(oddness)) return n;
  return rng.pick([
    String(n),
    ` ${n}\t`,
    `${n}.7`,
    `0x${n.toString(16)}`,
    `0b${n.toString(2)}`,
    '',
    'abc',
    '1e1',
    '+3',
    '-2',
    '.5e1',
    '\u00a04\u3000',
    ' \t',
    '0o7',
    '1_0',
    '٣',
    '0x',
    '-0x3',
    true,
    false,
    null,
    [],
    {},
    n + 0.9,
    -3,
    ...(rng.chance(0.1) ? ['Infinity', 1e300] : []),
  ]);
}

/**
 * A slot: inside the week's grid, or (with the given chance) outside it.
 * @param {Rng} rng
 * @param {number[]} periods periods per day in week order
 * @param {number} outside
 * @returns {Slot}
 */
function randomSlot(rng, periods, outside) {
  const used = DAY_KEYS.filter((_, d) => periods[d] > 0);
  if (!rng.chance(outside) && used.length > 0) {
    const day = rng.pick(used);
    return { day, period: rng.int(1, periods[DAY_KEYS.indexOf(day)]) };
  }
  switch (rng.int(0, 4)) {
    case 0:
      return { day: rng.pick(DAY_KEYS), period: rng.int(7, 9) };
    case 1:
      return { day: rng.pick(DAY_KEYS), period: rng.pick([0, -1, -5, 5, 2 ** 53 - 1]) };
    case 2:
      return { day: rng.pick(ODD_DAYS), period: rng.int(-5, 6) };
    case 3:
      return { day: rng.pick(['sat', 'sun']), period: rng.int(1, 4) };
    default:
      return { day: rng.pick(['a', 'a-']), period: rng.pick([5, -5, 4, -4, 6, -6]) };
  }
}

/**
 * Options of randomStore.
 * @typedef {object} StoreOptions
 * @property {number} [classes] number of classes (1 … 24)
 * @property {number} [oddness] chance of each odd value (0 … 1)
 * @property {boolean} [broken] break the store in a way the engine refuses
 */

/**
 * A project store as the interface keeps it, with school data of the given
 * size; without options, the size and the oddness are drawn too.
 * @param {Rng} rng
 * @param {StoreOptions} [options]
 * @returns {Store}
 */
export function randomStore(rng, options = {}) {
  const classCount =
    options.classes ?? (rng.chance(0.06) ? rng.int(16, 24) : rng.int(0, rng.chance(0.5) ? 4 : 10));
  const oddness = options.oddness ?? (rng.chance(0.4) ? 0 : rng.pick([0.02, 0.05, 0.15]));
  const idOddness = rng.chance(0.3) ? oddness * 2 : 0;

  // The week.
  const periods = DAY_KEYS.map((_, d) => {
    if (d < 5) return rng.chance(0.05) ? 0 : rng.int(classCount > 12 ? 5 : 1, rng.chance(0.8) ? 6 : 8);
    return rng.chance(0.25) ? rng.int(1, 4) : 0;
  });
  if (rng.chance(0.03)) periods.fill(0);
  /** @type {Record<string, unknown>} */
  const periodsPerDay = {};
  DAY_KEYS.forEach((day, d) => {
    if (periods[d] === 0 && rng.chance(0.3)) return; // a day left out reads as 0
    periodsPerDay[day] = periodsValue(rng, periods[d], oddness);
  });
  if (rng.chance(oddness)) periodsPerDay.holiday = 5;
  const balance = rng.pick([
    true,
    true,
    false,
    ...(rng.chance(oddness * 3) ? [1, 0, '', 'no', null, [], {}] : []),
  ]);

  // Master lists.
  const classes = Array.from({ length: classCount }, (_, i) => ({
    id: makeId(rng, 'class', i, idOddness),
    grade: Math.floor(i / 8) + 1,
    classNum: (i % 8) + 1,
    label: `${Math.floor(i / 8) + 1}-${(i % 8) + 1}`,
  }));
  const subjectCount = Math.max(1, Math.min(27, rng.int(2, 4 + classCount)));
  const subjects = Array.from({ length: subjectCount }, (_, i) => ({
    id: makeId(rng, 'subject', i, idOddness),
    category: rng.pick(['国語', '数学', '英語', '理科', '保健体育']),
    name: `科目${i}`,
    shortName: `科${i}`,
    requiresSpecialRoom: rng.chance(0.2),
  }));
  const teacherCount = Math.max(1, rng.int(Math.ceil(classCount * 1.2), Math.ceil(classCount * 2) + 2));
  const teachers = Array.from({ length: teacherCount }, (_, i) => {
    /** @type {Record<string, unknown>} */
    const t = {
      id:
        rng.chance(oddness) && i > 0 ? `teacher-${rng.int(0, i - 1)}` : makeId(rng, 'teacher', i, idOddness),
      name: `教員${i}`,
      subjectIds: [],
      unavailableSlots: rng.chance(0.3)
        ? Array.from({ length: rng.int(1, 4) }, () => randomSlot(rng, periods, 0.15))
        : [],
      maxConsecutiveLessons: rng.chance(0.8) ? 3 : rng.pick([2, 4, 1, 2.5, 0]),
    };
    if (rng.chance(oddness)) t.maxConsecutiveLessons = null;
    if (rng.chance(oddness)) delete t.maxConsecutiveLessons;
    if (rng.chance(oddness)) t.unavailableSlots = null;
    if (rng.chance(oddness)) delete t.unavailableSlots;
    return t;
  });
  const rooms = [
    ...classes.map((c, i) => ({
      id: makeId(rng, 'room', i, idOddness),
      name: `${c.label}教室`,
      type: 'normal',
    })),
    ...Array.from({ length: rng.int(0, 6) }, (_, i) => ({
      id: `room-special-${i}`,
      name: `特別室${i}`,
      type: 'special',
    })),
  ];
  if (rng.chance(oddness) && rooms.length > 1) rooms.push({ ...rooms[0] }); // a room listed twice

  // Assignments: per class, subjects filling most of its week.
  const weekSize = periods.reduce((a, b) => a + b, 0);
  /** @type {Record<string, any>[]} */
  const assignments = [];
  let n = 0;
  const roomOf = (/** @type {number} */ c) => {
    if (rng.chance(0.05)) return rng.pick(['', 'room-ghost', rng.chance(0.5) ? 'room-special-0' : '']);
    if (rng.chance(0.2) && rooms.length > classCount) return rng.pick(rooms.slice(classCount)).id;
    return rooms[c]?.id ?? '';
  };
  for (let c = 0; c < classCount; c++) {
    let left = Math.round(weekSize * (rng.chance(0.3) ? 1 : rng.pick([0.5, 0.8, 0.95])));
    while (left > 0) {
      const weekly = Math.min(left, rng.int(1, 4));
      left -= weekly;
      const classIds = [classes[c].id];
      if (rng.chance(0.1) && classCount > 1) classIds.push(classes[rng.int(0, classCount - 1)].id); // joint lesson, maybe the same class twice
      const teacherIds = [rng.pick(teachers).id];
      if (rng.chance(0.08)) teacherIds.push(rng.pick(teachers).id); // team teaching, maybe one teacher twice
      if (rng.chance(oddness)) teacherIds.length = 0;
      if (rng.chance(oddness)) teacherIds.push('teacher-ghost');
      /** @type {Record<string, any>} */
      const a = {
        id:
          rng.chance(oddness) && assignments.length
            ? rng.pick(assignments).id
            : makeId(rng, 'assignment', n, idOddness),
        classIds,
        subjectId: rng.pick(subjects).id,
        teacherIds,
        roomId: roomOf(c),
        weeklyPeriods: numberish(rng, weekly, oddness, [null, 2 ** 31, 1e10]),
        fixedSlots: [],
        avoidSameDay: weekly >= 3 ? rng.chance(0.8) : rng.chance(0.2),
      };
      n += 1;
      if (rng.chance(0.12)) {
        a.fixedSlots = Array.from({ length: rng.int(1, rng.chance(0.2) ? weekly + 2 : weekly) }, () =>
          randomSlot(rng, periods, 0.2),
        );
      }
      if (rng.chance(oddness)) a.avoidSameDay = rng.pick([1, 0, 'yes', '', null, [], {}, 0.5]);
      if (rng.chance(oddness)) delete a.weeklyPeriods;
      if (rng.chance(oddness)) delete a.avoidSameDay;
      if (rng.chance(0.05)) a.roomIds = [a.roomId, 'room-special-1'];
      if (rng.chance(0.05)) a.sessionLengths = [2, 1];
      if (rng.chance(0.03)) a.linkGroup = '組1';
      assignments.push(a);
    }
  }
  // Lessons with several classes and one teacher across them, a few per store.
  for (let k = rng.int(0, classCount > 3 ? 3 : 0); k > 0; k--) {
    assignments.push({
      id: makeId(rng, 'assignment', n++, idOddness),
      classIds: rng.sample(
        classes.map((c) => c.id),
        rng.int(2, Math.min(4, classCount)),
      ),
      subjectId: rng.pick(subjects).id,
      teacherIds: rng.sample(
        teachers.map((t) => t.id),
        rng.int(1, 3),
      ),
      roomId: rng.chance(0.5) && rooms.length > classCount ? rooms[classCount].id : '',
      weeklyPeriods: rng.int(1, 3),
      fixedSlots: [],
      avoidSameDay: rng.chance(0.5),
    });
  }
  if (rng.chance(0.05)) {
    // An assignment that never met a teacher or a class.
    assignments.push({
      id: 'assignment-lonely',
      classIds: [],
      subjectId: '',
      teacherIds: [],
      roomId: rooms[0]?.id ?? '',
      weeklyPeriods: 2,
      fixedSlots: [],
      avoidSameDay: false,
    });
  }
  if (rng.chance(0.04) && assignments.length) {
    // An id the engine cannot read: the interface's own generator takes over.
    const target = rng.pick(assignments);
    target.id += rng.chance(0.7) ? LONE_LOW_SURROGATE : LONE_HIGH_SURROGATE;
  }

  /** @type {Store} */
  const store = {
    settings: {
      schoolName: rng.pick(['県立テスト高校', 'test', '']),
      grades: 3,
      periodsPerDay,
      generationOptions: { balanceWeeklyLoad: balance },
    },
    classes,
    subjects,
    teachers,
    rooms,
    assignments,
    timetable: [],
    coursePrograms: [],
  };
  if (rng.chance(oddness)) delete store.settings.generationOptions.balanceWeeklyLoad;
  if (options.broken ?? rng.chance(0.08)) return /** @type {Store} */ (breakStore(rng, store));
  return store;
}

/**
 * The ways a store can be broken so that the engine refuses it: a key it
 * needs missing, a value of the wrong type, a period that is not an integer,
 * a week of more than 1024 periods, nesting deeper than it reads, lone
 * surrogates anywhere in the text.
 */
export const STORE_FAULTS = [
  'no-settings',
  'settings-array',
  'no-periods',
  'no-options',
  'options-null',
  'teachers-object',
  'no-rooms',
  'no-assignments',
  'teacher-no-id',
  'teacher-id-number',
  'unavailable-object',
  'max-string',
  'room-id-null',
  'assignment-not-object',
  'class-ids-string',
  'class-id-number',
  'no-subject',
  'teacher-ids-null',
  'room-id-number',
  'no-fixed',
  'fixed-null',
  'fixed-period-fraction',
  'fixed-period-string',
  'fixed-no-day',
  'fixed-period-huge',
  'weekly-string',
  'weekly-bool',
  'slot-not-object',
  'huge-week',
  'deep-nesting',
  'root-array',
  'surrogate-key',
  'surrogates-low-then-high',
];

/**
 * Breaks a store in place (or answers a replacement for the whole value).
 * @param {Rng} rng
 * @param {Store} store
 * @param {string} [fault] one of STORE_FAULTS; drawn when left out
 * @returns {unknown} the broken store
 */
export function breakStore(rng, store, fault = rng.pick(STORE_FAULTS)) {
  const teacher = () => store.teachers[store.teachers.length - 1] ?? (store.teachers[0] = { id: 't' });
  const assignment = () =>
    store.assignments[store.assignments.length - 1] ??
    (store.assignments[0] = {
      id: 'a',
      classIds: [],
      subjectId: '',
      teacherIds: [],
      roomId: '',
      fixedSlots: [],
    });
  const fixed = () => {
    const a = assignment();
    a.fixedSlots = [{ day: 'mon', period: 1 }];
    return a.fixedSlots[0];
  };
  switch (fault) {
    case 'no-settings':
      delete store.settings;
      break;
    case 'settings-array':
      store.settings = [];
      break;
    case 'no-periods':
      delete store.settings.periodsPerDay;
      break;
    case 'no-options':
      delete store.settings.generationOptions;
      break;
    case 'options-null':
      store.settings.generationOptions = null;
      break;
    case 'teachers-object':
      store.teachers = {};
      break;
    case 'no-rooms':
      delete store.rooms;
      break;
    case 'no-assignments':
      delete store.assignments;
      break;
    case 'teacher-no-id':
      delete teacher().id;
      break;
    case 'teacher-id-number':
      teacher().id = 7;
      break;
    case 'unavailable-object':
      teacher().unavailableSlots = { day: 'mon', period: 1 };
      break;
    case 'max-string':
      teacher().maxConsecutiveLessons = '3';
      break;
    case 'room-id-null':
      store.rooms.push({ id: null });
      break;
    case 'assignment-not-object':
      store.assignments.push(rng.pick(['a', 3, null, []]));
      break;
    case 'class-ids-string':
      assignment().classIds = 'class-0';
      break;
    case 'class-id-number':
      assignment().classIds = ['class-0', 0];
      break;
    case 'no-subject':
      delete assignment().subjectId;
      break;
    case 'teacher-ids-null':
      assignment().teacherIds = null;
      break;
    case 'room-id-number':
      assignment().roomId = 12;
      break;
    case 'no-fixed':
      delete assignment().fixedSlots;
      break;
    case 'fixed-null':
      assignment().fixedSlots = null;
      break;
    case 'fixed-period-fraction':
      fixed().period = rng.pick([1.5, -0.5, 1e-7]);
      break;
    case 'fixed-period-string':
      fixed().period = '2';
      break;
    case 'fixed-no-day':
      delete fixed().day;
      break;
    case 'fixed-period-huge':
      fixed().period = rng.pick([2 ** 53, -(2 ** 60), 1e21, 1e300]);
      break;
    case 'weekly-string':
      assignment().weeklyPeriods = '2';
      break;
    case 'weekly-bool':
      assignment().weeklyPeriods = true;
      break;
    case 'slot-not-object':
      teacher().unavailableSlots = [rng.pick(['mon-1', 1, null])];
      break;
    case 'huge-week':
      store.settings.periodsPerDay = { mon: 600, tue: rng.pick([425, 424, '500', 2 ** 40]) };
      break;
    case 'deep-nesting': {
      let deep = {};
      for (let i = 0; i < 300; i++) deep = [deep];
      store.otherExtensions = { deep };
      break;
    }
    case 'root-array':
      return [store];
    case 'surrogate-key':
      store.otherExtensions = { [`app${LONE_LOW_SURROGATE}`]: { note: 'x' } };
      break;
    case 'surrogates-low-then-high':
      store.settings.schoolName = `a${LONE_LOW_SURROGATE}b${LONE_HIGH_SURROGATE}c`;
      break;
    default:
      throw new Error(`unknown fault ${fault}`);
  }
  return store;
}

/**
 * A timetable for a store: its cells placed at random (inside and outside
 * the week, clashes allowed), with duplicates and unknown assignments now
 * and then.
 * @param {Rng} rng
 * @param {Store} store
 * @returns {Cell[]}
 */
export function randomTimetable(rng, store) {
  const assignments = Array.isArray(store?.assignments)
    ? store.assignments.filter((a) => a && typeof a === 'object')
    : [];
  const raw = store?.settings?.periodsPerDay ?? {};
  const periods = DAY_KEYS.map((d) => (typeof raw[d] === 'number' ? Math.max(0, Math.floor(raw[d])) : 0));
  /** @type {Cell[]} */
  const cells = [];
  for (const a of assignments) {
    const count = Math.min(
      12,
      Math.max(0, Math.floor(typeof a.weeklyPeriods === 'number' ? a.weeklyPeriods : 1)) +
        (rng.chance(0.1) ? 1 : 0),
    );
    for (let i = 0; i < count; i++) cells.push({ assignmentId: a.id, slot: randomSlot(rng, periods, 0.05) });
  }
  if (rng.chance(0.2)) cells.push({ assignmentId: 'assignment-ghost', slot: { day: 'mon', period: 1 } });
  return cells;
}

/**
 * The ways a timetable is damaged: a cell doubled, moved, sent to a
 * teacher's unavailable slot or next to its own lesson, renamed, or (the
 * last group) broken so that the engine refuses the request.
 */
export const TIMETABLE_DAMAGES = [
  'double',
  'move',
  'unavailable',
  'adjacent',
  'unknown-id',
  'odd-day',
  'same-slot-other',
  'shuffle',
  'drop',
  'period-fraction',
  'no-slot',
  'id-number',
  'cell-null',
  'period-string',
];

/**
 * A damaged copy of a timetable; several damages may apply.
 * @param {Rng} rng
 * @param {Store} store
 * @param {Cell[]} timetable
 * @param {{ refusable?: boolean }} [options] allow damages the engine refuses (default true)
 * @returns {unknown[]}
 */
export function damageTimetable(rng, store, timetable, options = {}) {
  const refusable = options.refusable ?? true;
  const kinds = refusable ? TIMETABLE_DAMAGES : TIMETABLE_DAMAGES.slice(0, 9);
  /** @type {any[]} */
  const cells = timetable.map((c) => ({
    ...c,
    slot: c.slot && typeof c.slot === 'object' ? { ...c.slot } : c.slot,
  }));
  const teachers = Array.isArray(store?.teachers) ? store.teachers : [];
  const assignments = Array.isArray(store?.assignments) ? store.assignments : [];
  for (let k = rng.int(1, 3); k > 0; k--) {
    const at = cells.length ? rng.int(0, cells.length - 1) : -1;
    const cell = at >= 0 ? cells[at] : undefined;
    switch (rng.pick(kinds)) {
      case 'double':
        if (cell) cells.splice(at, 0, { ...cell, slot: { ...cell.slot } });
        break;
      case 'move':
        if (cell) cell.slot = { day: rng.pick(DAY_KEYS), period: rng.int(1, 7) };
        break;
      case 'unavailable': {
        const t = teachers.find((x) => Array.isArray(x?.unavailableSlots) && x.unavailableSlots.length);
        const a = t && assignments.find((x) => Array.isArray(x?.teacherIds) && x.teacherIds.includes(t.id));
        if (a) cells.push({ assignmentId: a.id, slot: { ...t.unavailableSlots[0] } });
        break;
      }
      case 'adjacent':
        if (cell && typeof cell.slot?.period === 'number') {
          cells.push({
            assignmentId: cell.assignmentId,
            slot: { day: cell.slot.day, period: cell.slot.period + 1 },
          });
          cells.push({
            assignmentId: cell.assignmentId,
            slot: { day: cell.slot.day, period: cell.slot.period - 1 },
          });
        }
        break;
      case 'unknown-id':
        if (cell) cell.assignmentId = `${cell.assignmentId}x`;
        break;
      case 'odd-day':
        if (cell) cell.slot.day = rng.pick(ODD_DAYS);
        break;
      case 'same-slot-other': {
        const other = rng.pick(assignments);
        if (cell && other && typeof other.id === 'string')
          cells.push({ assignmentId: other.id, slot: { ...cell.slot } });
        break;
      }
      case 'shuffle':
        for (let i = cells.length - 1; i > 0; i--) {
          const j = rng.int(0, i);
          [cells[i], cells[j]] = [cells[j], cells[i]];
        }
        break;
      case 'drop':
        if (cell) cells.splice(at, 1);
        break;
      case 'period-fraction':
        if (cell) cell.slot.period += 0.5;
        break;
      case 'no-slot':
        if (cell) delete cell.slot;
        break;
      case 'id-number':
        if (cell) cell.assignmentId = 4;
        break;
      case 'cell-null':
        cells.push(null);
        break;
      case 'period-string':
        if (cell) cell.slot.period = String(cell.slot.period);
        break;
      default:
        break;
    }
  }
  return cells;
}

/**
 * A request for tt_verify; now and then broken as a whole (a key missing,
 * the wrong type).
 * @param {Rng} rng
 * @param {unknown} store
 * @param {unknown} timetable
 * @param {{ brokenChance?: number }} [options]
 * @returns {unknown}
 */
export function verifyRequest(rng, store, timetable, options = {}) {
  if (!rng.chance(options.brokenChance ?? 0.05)) return { store, timetable };
  return rng.pick([
    { store },
    { timetable },
    { store, timetable: {} },
    { store: [], timetable },
    { store: null, timetable },
    [store, timetable],
    'request',
    { timetable, store, extra: true },
  ]);
}
