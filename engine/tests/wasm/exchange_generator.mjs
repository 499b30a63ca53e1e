// Seeded generators of exchange files (*.timetable.json), valid and broken,
// for the tests that hold the engine's validator and the interface's twin to
// the same answers. Equal seeds give equal texts.
//
// A file is built as a plain object, possibly holding `RawNumber` (a number
// written exactly as given: 1.0, -0, 1e21, 1E400) and `Members` (an object
// whose members are written in the given order, repeated keys kept), and then
// written to text by `writeJson`. Texts are JavaScript strings: the interface
// validates strings, the engine the UTF-8 bytes of the same string.

import { makeRng } from './generators.mjs';

export { makeRng };

/** A number written into the text exactly as `text`. */
export class RawNumber {
  /** @param {string} text */
  constructor(text) {
    this.text = text;
  }
}

/** An object written member by member, in order, repeats kept. */
export class Members {
  /** @param {Array<[string, unknown]>} pairs */
  constructor(pairs) {
    this.pairs = pairs;
  }
}

/** @typedef {ReturnType<typeof makeRng>} Rng */

/**
 * @typedef {object} WriteStyle
 * @property {string} [indent] text per nesting level; '' writes compact JSON
 * @property {string} [newline] line break used when indenting
 * @property {boolean} [escapeNonAscii] write every non-ASCII code unit as \uXXXX
 * @property {boolean} [spaceAfterColon]
 */

/**
 * Writes a value as JSON text. `undefined` members are left out, as
 * `JSON.stringify` leaves them.
 * @param {unknown} value
 * @param {WriteStyle} [style]
 * @returns {string}
 */
export function writeJson(value, style = {}) {
  const { indent = '', newline = '\n', escapeNonAscii = false, spaceAfterColon = indent !== '' } = style;
  const colon = spaceAfterColon ? ': ' : ':';
  const quote = (s) => {
    const text = JSON.stringify(s);
    return escapeNonAscii
      ? text.replace(/[\u007f-\uffff]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`)
      : text;
  };
  const write = (v, depth) => {
    const inner = indent ? newline + indent.repeat(depth + 1) : '';
    const close = indent ? newline + indent.repeat(depth) : '';
    if (v instanceof RawNumber) return v.text;
    if (v instanceof Members || (typeof v === 'object' && v !== null && !Array.isArray(v))) {
      const pairs = v instanceof Members ? v.pairs : Object.entries(v);
      const parts = pairs
        .filter(([, x]) => x !== undefined)
        .map(([k, x]) => quote(k) + colon + write(x, depth + 1));
      return parts.length ? `{${inner}${parts.join(`,${inner}`)}${close}}` : '{}';
    }
    if (Array.isArray(v)) {
      const parts = v.map((x) => (x === undefined ? 'null' : write(x, depth + 1)));
      return parts.length ? `[${inner}${parts.join(`,${inner}`)}${close}]` : '[]';
    }
    if (typeof v === 'string') return quote(v);
    return JSON.stringify(v);
  };
  return write(value, 0);
}

const DAY_IDS = ['mon', 'tue', 'wed', 'thu', 'fri', 'sat', 'sun'];
const DAY_LABELS = { mon: '月', tue: '火', wed: '水', thu: '木', fri: '金', sat: '土', sun: '日' };
const FAMILY_NAMES = [
  '青木',
  '石田',
  '上野',
  '遠藤',
  '岡本',
  '加藤',
  '木村',
  '佐藤',
  '鈴木',
  '髙橋',
  '𠮷田',
  '渡辺',
];
const GIVEN_NAMES = ['和也', '由紀', '健', '美咲', '翔太', '陽子', '大輔', 'さくら'];
const SUBJECTS = [
  ['国語', '現代の国語', '現国'],
  ['国語', '言語文化', '言文'],
  ['数学', '数学I', '数I'],
  ['数学', '数学A', '数A'],
  ['理科', '物理基礎', '物基'],
  ['理科', '化学基礎', '化基'],
  ['外国語', '英語コミュニケーションI', '英コ'],
  ['保健体育', '体育', '体育'],
  ['芸術', '音楽I', '音I'],
  ['情報', '情報I', '情I'],
  ['地理歴史', '歴史総合', '歴総'],
];

/** A version-4 UUID drawn from the generator. */
function uuid(rng) {
  const hex = (n) => Array.from({ length: n }, () => '0123456789abcdef'[rng.int(0, 15)]).join('');
  return `${hex(8)}-${hex(4)}-4${hex(3)}-${'89ab'[rng.int(0, 3)]}${hex(3)}-${hex(12)}`;
}

/**
 * A project record as this application keeps it, with the faults a real
 * store can carry into an export: references to deleted records, cells
 * outside the week, repeated unavailable slots.
 * @param {Rng} rng
 * @param {number} size 0 for a tiny school, larger for more of everything
 */
export function randomStore(rng, size = 1) {
  const periodsPerDay = {};
  for (const day of DAY_IDS)
    periodsPerDay[day] = day === 'sun' ? 0 : day === 'sat' ? rng.pick([0, 0, 4]) : rng.int(4, 7);
  const classes = [];
  const grades = rng.int(1, 3);
  for (let grade = 1; grade <= grades; grade++) {
    for (let n = 1; n <= rng.int(1, 1 + 2 * size); n++) {
      classes.push({ id: `class-${uuid(rng)}`, grade, classNum: n, label: `${grade}-${n}` });
    }
  }
  const subjects = rng
    .sample(SUBJECTS, rng.int(1, Math.min(SUBJECTS.length, 3 + 3 * size)))
    .map(([category, name, shortName]) => {
      const s = {
        id: `subject-${uuid(rng)}`,
        category,
        name,
        shortName,
        requiresSpecialRoom: rng.chance(0.2),
      };
      if (rng.chance(0.05)) delete s.shortName;
      if (rng.chance(0.05)) delete s.category;
      return s;
    });
  const slot = () => ({
    day: rng.pick(DAY_IDS),
    period: rng.chance(0.05) ? rng.pick([0, 9, 2.5]) : rng.int(1, 7),
  });
  const teachers = Array.from({ length: rng.int(1, 2 + 4 * size) }, () => ({
    id: `teacher-${uuid(rng)}`,
    name: `${rng.pick(FAMILY_NAMES)} ${rng.pick(GIVEN_NAMES)}`,
    subjectIds: rng.sample(
      subjects.map((s) => s.id),
      rng.int(0, 2),
    ),
    unavailableSlots: Array.from({ length: rng.int(0, 4) }, slot).flatMap((s) =>
      rng.chance(0.2) ? [s, { ...s }] : [s],
    ),
    maxConsecutiveLessons: rng.int(2, 4),
  }));
  const rooms = classes
    .map((c) => ({ id: `room-${uuid(rng)}`, name: `${c.label}教室`, type: 'normal' }))
    .concat(
      Array.from({ length: rng.int(0, 3) }, (_, i) => ({
        id: `room-${uuid(rng)}`,
        name: `特別教室${i + 1}`,
        type: 'special',
      })),
    );
  const ghost = (prefix) => `${prefix}-${uuid(rng)}`; // a record deleted since
  const assignments = Array.from({ length: rng.int(0, 4 + 8 * size) }, () => {
    const a = {
      id: `assignment-${uuid(rng)}`,
      classIds: rng
        .sample(
          classes.map((c) => c.id),
          rng.int(0, 2),
        )
        .concat(rng.chance(0.05) ? [ghost('class')] : []),
      subjectId: rng.chance(0.05) ? ghost('subject') : rng.pick(subjects).id,
      teacherIds: rng
        .sample(
          teachers.map((t) => t.id),
          rng.int(0, 2),
        )
        .concat(rng.chance(0.05) ? [ghost('teacher')] : []),
      roomId: rng.chance(0.9) ? rng.pick(rooms).id : ghost('room'),
      weeklyPeriods: rng.int(1, 4),
      fixedSlots: [],
      avoidSameDay: rng.chance(0.3),
    };
    if (rng.chance(0.1))
      a.roomIds = rng.sample(
        rooms.map((r) => r.id),
        rng.int(0, 3),
      );
    if (rng.chance(0.2)) a.linkGroup = `組${rng.int(1, 3)}`;
    return a;
  });
  const timetable = [];
  for (const a of assignments) {
    for (let k = 0; k < a.weeklyPeriods; k++)
      if (rng.chance(0.8)) timetable.push({ assignmentId: a.id, slot: slot() });
  }
  // Linked assignments placed together, so that link ids appear.
  const linked = assignments.filter((a) => a.linkGroup);
  for (let k = 0; k < Math.min(linked.length, 3); k++) {
    const s = slot();
    for (const a of linked.filter((x) => x.linkGroup === linked[k].linkGroup))
      timetable.push({ assignmentId: a.id, slot: { ...s } });
  }
  if (rng.chance(0.1)) timetable.push({ assignmentId: ghost('assignment'), slot: slot() });
  return {
    settings: {
      schoolName: rng.pick(['東高校', '県立北高等学校', 'a/b:c. ', '']),
      grades,
      periodsPerDay,
      generationOptions: { attempts: 24 },
    },
    classes,
    subjects,
    teachers,
    rooms,
    assignments,
    timetable,
    coursePrograms: [],
  };
}

/**
 * The exchange document of a store, built as this application's writer
 * builds it.
 * @param {ReturnType<typeof randomStore>} store
 * @param {Date} now
 * @param {Record<string, unknown>} [otherExtensions]
 */
export function exchangeDocument(store, now, otherExtensions = {}) {
  const periods = store.settings.periodsPerDay;
  const inRange = (s) =>
    DAY_IDS.includes(s.day) && Number.isInteger(s.period) && s.period >= 1 && s.period <= periods[s.day];
  const slotKey = (s) => `${s.day}-${s.period}`;
  const known = (list) => new Set(list.map((x) => x.id));
  const teacherIds = known(store.teachers),
    classIds = known(store.classes),
    roomIds = known(store.rooms),
    subjectIds = known(store.subjects);
  const assignments = new Map(store.assignments.map((a) => [a.id, a]));
  const existing = (ids, set) => [...new Set(ids.filter((id) => set.has(id)))];
  const placed = store.timetable.flatMap((cell) => {
    const a = assignments.get(cell.assignmentId);
    return a && inRange(cell.slot) ? [{ a, slot: cell.slot }] : [];
  });
  const linkCounts = new Map();
  for (const { a, slot } of placed) {
    if (!a.linkGroup) continue;
    const key = `${a.linkGroup}@${slotKey(slot)}`;
    linkCounts.set(key, (linkCounts.get(key) ?? 0) + 1);
  }
  const lessons = placed.map(({ a, slot }, i) => {
    const link = a.linkGroup ? `${a.linkGroup}@${slotKey(slot)}` : null;
    return {
      id: `lesson-${i + 1}`,
      day: slot.day,
      period: slot.period,
      subjectId: subjectIds.has(a.subjectId) ? a.subjectId : null,
      teacherIds: existing(a.teacherIds, teacherIds),
      classIds: existing(a.classIds, classIds),
      roomIds: existing(Array.isArray(a.roomIds) ? a.roomIds : a.roomId ? [a.roomId] : [], roomIds),
      linkId: link !== null && linkCounts.get(link) > 1 ? link : null,
    };
  });
  const blocks = store.teachers.flatMap((t) => {
    const seen = new Set();
    return t.unavailableSlots.flatMap((s) => {
      if (!inRange(s) || seen.has(slotKey(s))) return [];
      seen.add(slotKey(s));
      return [{ teacherId: t.id, day: s.day, period: s.period }];
    });
  });
  const { zorvan: _own, ...others } = otherExtensions;
  return {
    format: 'timetable-exchange',
    version: 1,
    name: store.settings.schoolName,
    exportedAt: now.toISOString(),
    exportedBy: 'zorvan',
    days: DAY_IDS.filter((d) => periods[d] >= 1).map((d) => ({
      id: d,
      label: DAY_LABELS[d],
      periods: periods[d],
    })),
    teachers: store.teachers.map((t) => ({ id: t.id, name: t.name })),
    classes: store.classes.map((c) => ({
      id: c.id,
      grade: c.grade,
      code: String(c.classNum),
      label: c.label,
    })),
    rooms: store.rooms.map((r) => ({ id: r.id, name: r.name })),
    subjects: store.subjects.map((s) => {
      const subject = { id: s.id, name: s.name };
      if (s.shortName !== undefined) subject.shortName = s.shortName;
      if (s.category !== undefined) subject.group = s.category;
      return subject;
    }),
    lessons,
    blocks,
    extensions: { ...others, zorvan: { store } },
  };
}

/**
 * A valid file as another timetable application might write it: its own id
 * styles, English labels, extra keys, members in another order, classes
 * outside the grade structure, lessons without subject or with several
 * teachers, and numbers written as 1.0.
 * @param {Rng} rng
 * @param {number} size
 */
export function foreignDocument(rng, size = 1) {
  const shuffled = (object) => new Members(rng.sample(Object.entries(object), Object.keys(object).length));
  const maybeShuffled = (object) => (rng.chance(0.3) ? shuffled(object) : object);
  const integer = (n) =>
    rng.chance(0.05) ? new RawNumber(rng.pick([`${n}.0`, `${n}.000`, `${n}e0`, `${n * 10}E-1`])) : n;
  const dayIds = rng.chance(0.2) ? rng.sample(DAY_IDS, rng.int(1, 7)) : DAY_IDS.slice(0, rng.int(0, 7));
  const days = dayIds.map((id) =>
    maybeShuffled({
      id,
      label: rng.pick([id.toUpperCase(), DAY_LABELS[id], `${id}day`, '']),
      periods: integer(rng.int(1, 12)),
    }),
  );
  const idStyle = rng.pick([
    (p, i) => `${p}${i}`,
    (p, i) => `${p}-${String(i).padStart(3, '0')}`,
    (p, i) => String(i),
    (p, i) => `${p}:${i}:𝔵`,
  ]);
  const teachers = Array.from({ length: rng.int(0, 3 + 5 * size) }, (_, i) =>
    maybeShuffled({
      id: idStyle('T', i),
      name: rng.chance(0.1) ? '' : `${rng.pick(FAMILY_NAMES)}先生`,
      email: rng.chance(0.2) ? `t${i}@example.jp` : undefined,
    }),
  );
  const classes = Array.from({ length: rng.int(0, 2 + 4 * size) }, (_, i) =>
    maybeShuffled({
      id: idStyle('C', i),
      grade: rng.chance(0.15) ? null : integer(rng.int(1, 6)),
      code: rng.pick([String(i + 1), `${i + 1}組`, 'A', '']),
      label: rng.pick([`${1 + (i % 3)}-${i + 1}`, `クラス${i}`, 'Homeroom 😀']),
    }),
  );
  const rooms = Array.from({ length: rng.int(0, 2 + 3 * size) }, (_, i) =>
    maybeShuffled({ id: idStyle('R', i), name: `Room ${i}`, capacity: rng.chance(0.3) ? 40 : undefined }),
  );
  const subjects = Array.from({ length: rng.int(0, 2 + 3 * size) }, (_, i) =>
    maybeShuffled({
      id: idStyle('S', i),
      name: rng.pick(SUBJECTS)[1],
      shortName: rng.chance(0.5) ? rng.pick(SUBJECTS)[2] : undefined,
      group: rng.chance(0.5) ? rng.pick(SUBJECTS)[0] : undefined,
    }),
  );
  const pickIds = (list, max) =>
    rng.sample(
      list.map((x) => (x instanceof Members ? x.pairs.find(([k]) => k === 'id')[1] : x.id)),
      rng.int(0, max),
    );
  const dayEntries = days.map((d) => (d instanceof Members ? Object.fromEntries(d.pairs) : d));
  const periodsOf = (d) => (d.periods instanceof RawNumber ? Number(d.periods.text) : d.periods);
  const slot = () => {
    const d = rng.pick(dayEntries);
    return { day: d.id, period: integer(rng.int(1, periodsOf(d))) };
  };
  const lessons =
    dayEntries.length === 0
      ? []
      : Array.from({ length: rng.int(0, 20 * size) }, (_, i) =>
          maybeShuffled({
            id: rng.chance(0.5) ? `L${i}` : `lesson/${uuid(rng)}`,
            ...slot(),
            subjectId: rng.chance(0.2) || subjects.length === 0 ? null : (pickIds(subjects, 1)[0] ?? null),
            teacherIds: pickIds(teachers, 3),
            classIds: pickIds(classes, 2),
            roomIds: pickIds(rooms, 2),
            linkId: rng.chance(0.2) ? `link-${rng.int(1, 3)}` : null,
            note: rng.chance(0.1) ? '2週に1回' : undefined,
          }),
        );
  const blocks =
    dayEntries.length === 0
      ? []
      : Array.from({ length: rng.int(0, 2 * size) }, () => ({
          teacherId: pickIds(teachers, 1)[0],
          ...slot(),
        })).filter((b) => b.teacherId !== undefined);
  const appId = rng.pick(['schoolplanner', 'timetabler-pro', '時間割くん']);
  const document = {
    format: 'timetable-exchange',
    version: integer(1),
    name: rng.pick(['North High', '南高校', '']),
    exportedAt: rng.pick(['2026-04-01T09:30:00.000Z', '2026-04-01 18:30:00+09:00', 'yesterday']),
    exportedBy: appId,
    days,
    teachers,
    classes,
    rooms,
    subjects,
    lessons,
    blocks,
    extensions: rng.chance(0.5)
      ? {}
      : { [appId]: { colors: ['#fff'], nested: { deeper: [1, 2, { x: null }] } } },
    generator: rng.chance(0.3) ? { name: appId, build: 1234 } : undefined,
  };
  return rng.chance(0.3) ? shuffled(document) : document;
}

/**
 * The text of a document in one of the ways writers write JSON: compact,
 * indented, with CRLF, with every non-ASCII character escaped, after a byte
 * order mark.
 * @param {Rng} rng
 * @param {unknown} document
 */
export function documentText(rng, document) {
  const style = rng.pick([
    {},
    {},
    { indent: '  ' },
    { indent: '\t', newline: '\r\n' },
    { escapeNonAscii: true },
    { indent: ' ', escapeNonAscii: true },
  ]);
  const text = writeJson(document, style);
  return rng.chance(0.1) ? `\uFEFF${text}` : rng.chance(0.05) ? ` \n${text}\r\n ` : text;
}

// ---------------------------------------------------------------------------
// Breaking files. Each fault changes one thing; a broken file carries one or
// several of them.

/** A member of an object (plain or `Members`; of repeated keys the last), or undefined. */
function member(object, key) {
  if (object instanceof Members) return object.pairs.findLast(([k]) => k === key)?.[1];
  return typeof object === 'object' && object !== null ? object[key] : undefined;
}

function setMember(object, key, value) {
  if (object instanceof Members) {
    const pair = object.pairs.findLast(([k]) => k === key);
    if (pair) pair[1] = value;
    else object.pairs.push([key, value]);
  } else if (value === undefined) {
    delete object[key];
  } else {
    object[key] = value;
  }
}

const ODD_IDS = [
  '',
  'monday',
  'Mon',
  '月',
  '__proto__',
  'constructor',
  'toString',
  'hasOwnProperty',
  'a"b\\c',
  'tab\there',
  'nul\u0000',
  '😀',
  '𠮷野家',
  'e\u0301',
  '\u2028',
  ' mon',
  'mon ',
  'é'.repeat(300),
  '🙂'.repeat(2000),
];
const ODD_VALUES = [
  null,
  true,
  false,
  0,
  1,
  -1,
  '',
  '1',
  [],
  {},
  ['x'],
  new RawNumber('1.5'),
  new RawNumber('-0'),
];
const ODD_NUMBERS = [
  '0',
  '-0',
  '1.0',
  '0.1',
  '1.5',
  '-1',
  '1e21',
  '1E21',
  '1e+21',
  '123456789012345678901234567890',
  '9007199254740993',
  '1e-7',
  '0.000001',
  '5e-324',
  '2e-324',
  '1.7976931348623157e308',
  '10e308',
  '1e308',
  '-1e308',
  '1e309',
  '1E400',
  '-1e400',
  '0.0001e309',
  '1.0e309',
  `1${'0'.repeat(308)}`,
  `2${'0'.repeat(308)}`,
  `17976931348623158${'0'.repeat(292)}`,
  '4294967296',
  '2.5',
  '7',
  '99',
  '100000',
];

/**
 * The text of a JSON number drawn near the edges readers disagree on: 32- and
 * 64-bit integer limits, some 300 digits, 17 significant digits, leading
 * zeros, exponents around 308.
 * @param {Rng} rng
 * @returns {string}
 */
export function randomNumberText(rng) {
  const digits = (n) => Array.from({ length: n }, () => rng.int(0, 9)).join('');
  const integer = rng.pick([
    () => '0',
    () => String(rng.int(1, 9)),
    () => String(rng.int(1, 2 ** 31)),
    () =>
      rng.pick([
        '2147483647',
        '2147483648',
        '2147483649',
        '4294967295',
        '4294967296',
        '9223372036854775807',
        '9223372036854775808',
        '9223372036854775809',
        '18446744073709551615',
        '18446744073709551616',
        '9007199254740993',
      ]),
    () => String(rng.int(1, 9)) + digits(rng.int(15, 25)),
    () =>
      rng.pick([
        '17976931348623157',
        '17976931348623158',
        '17976931348623156',
        '1797693134862315',
        '1',
        '2',
        '9',
      ]) + '0'.repeat(rng.int(289, 293)),
    () => String(rng.int(1, 9)) + digits(rng.int(300, 310)),
  ])();
  let text = (rng.chance(0.3) ? '-' : '') + integer;
  if (rng.chance(0.6))
    text += `.${'0'.repeat(rng.chance(0.3) ? rng.int(1, 30) : 0)}${digits(rng.int(1, 25))}`;
  if (rng.chance(0.7)) {
    const exponent = rng.chance(0.2) ? rng.int(0, 30) : rng.int(280, 340);
    text += `${rng.pick(['e', 'E'])}${rng.pick(['', '+', '-'])}${'0'.repeat(rng.chance(0.1) ? 2 : 0)}${exponent}`;
  }
  return text;
}

/**
 * Numbers at the edges where a reader's own rules decide whether a number is
 * too big: integers of 308 to 310 digits around a tenth of the largest
 * double, and exponents just above 308 offset by fraction digits.
 * @returns {string[]}
 */
export function boundaryNumberTexts() {
  const out = [];
  for (const prefix of [
    '17976931348623157',
    '17976931348623158',
    '17976931348623156',
    '1797693134862316',
    '18',
    '1',
    '9',
  ]) {
    for (const length of [308, 309, 310]) {
      for (const sign of ['', '-']) {
        for (const suffix of ['', '.5', 'e-1', 'e0', 'E+00'])
          out.push(sign + prefix.padEnd(length, '0') + suffix);
      }
    }
  }
  for (const fraction of [
    '',
    '.1',
    '.01',
    '.0001',
    '.1234567890123456',
    '.12345678901234567',
    '.123456789012345678',
    `.${'0'.repeat(40)}1`,
  ]) {
    for (const exponent of [308, 309, 310, 325, 326, 327, 350]) {
      for (const head of ['0', '1', '12', '-1'])
        out.push(`${head}${fraction}e${exponent}`, `${head}${fraction}E+0${exponent}`);
    }
  }
  return out;
}

const pickNumber = (rng) => new RawNumber(rng.chance(0.5) ? rng.pick(ODD_NUMBERS) : randomNumberText(rng));
const oddValue = (rng) => (rng.chance(0.3) ? pickNumber(rng) : rng.pick(ODD_VALUES));

/** An entry of one of the document's lists, or undefined when it has none. */
function someEntry(rng, document, key) {
  const list = member(document, key);
  return Array.isArray(list) && list.length ? rng.pick(list) : undefined;
}

function entryKeys(entry) {
  return entry instanceof Members ? entry.pairs.map(([k]) => k) : Object.keys(entry ?? {});
}

/** The faults, each a function that damages the document in place. */
const FAULTS = {
  formatWrong: (rng, d) =>
    setMember(
      d,
      'format',
      rng.pick(['timetable-exchange ', 'Timetable-Exchange', 1, null, undefined, ['timetable-exchange']]),
    ),
  versionOdd: (rng, d) =>
    setMember(
      d,
      'version',
      rng.chance(0.7) ? pickNumber(rng) : rng.pick(['2', '1', null, undefined, [1], 2, 0]),
    ),
  headerWrong: (rng, d) =>
    setMember(d, rng.pick(['name', 'exportedAt', 'exportedBy']), rng.pick([undefined, null, 1, [], {}])),
  extensionsWrong: (rng, d) => setMember(d, 'extensions', rng.pick([undefined, null, [], 'zorvan', 0])),
  listWrong: (rng, d) =>
    setMember(
      d,
      rng.pick(['days', 'teachers', 'classes', 'rooms', 'subjects', 'lessons', 'blocks']),
      rng.pick([undefined, null, {}, '[]', 0, { 0: {} }]),
    ),
  entryNotObject: (rng, d) => {
    const list = member(
      d,
      rng.pick(['days', 'teachers', 'classes', 'rooms', 'subjects', 'lessons', 'blocks']),
    );
    if (Array.isArray(list))
      list.splice(rng.int(0, list.length), 0, rng.pick([null, 'mon', 1, [], [{ id: 'x' }]]));
  },
  memberWrong: (rng, d) => {
    const entry = someEntry(
      rng,
      d,
      rng.pick(['days', 'teachers', 'classes', 'rooms', 'subjects', 'lessons', 'blocks']),
    );
    if (!entry || typeof entry !== 'object' || Array.isArray(entry)) return;
    const keys = entryKeys(entry).concat(['shortName', 'group', 'grade']);
    setMember(entry, rng.pick(keys), rng.chance(0.2) ? undefined : oddValue(rng));
  },
  idOdd: (rng, d) => {
    const entry = someEntry(
      rng,
      d,
      rng.pick(['days', 'days', 'teachers', 'classes', 'rooms', 'subjects', 'lessons']),
    );
    if (entry && typeof entry === 'object' && !Array.isArray(entry))
      setMember(entry, 'id', rng.pick(ODD_IDS));
  },
  idRepeated: (rng, d) => {
    const list = member(d, rng.pick(['days', 'teachers', 'classes', 'rooms', 'subjects', 'lessons']));
    if (!Array.isArray(list) || list.length === 0) return;
    const copy = rng.pick(list);
    if (copy instanceof Members)
      list.splice(rng.int(0, list.length), 0, new Members(copy.pairs.map(([k, v]) => [k, v])));
    else if (copy && typeof copy === 'object' && !Array.isArray(copy))
      list.splice(rng.int(0, list.length), 0, { ...copy });
  },
  periodsOdd: (rng, d) => {
    const entry = someEntry(rng, d, 'days');
    if (entry && typeof entry === 'object' && !Array.isArray(entry))
      setMember(entry, 'periods', rng.chance(0.8) ? pickNumber(rng) : oddValue(rng));
  },
  periodsLong: (rng, d) => {
    const entry = someEntry(rng, d, 'days');
    if (entry && typeof entry === 'object' && !Array.isArray(entry))
      setMember(
        entry,
        'periods',
        new RawNumber(rng.pick(['128', '129', '128.0', '1000', '1e9', '1000000000'])),
      );
  },
  slotOdd: (rng, d) => {
    const entry = someEntry(rng, d, rng.pick(['lessons', 'blocks']));
    if (!entry || typeof entry !== 'object' || Array.isArray(entry)) return;
    if (rng.chance(0.5)) setMember(entry, 'period', pickNumber(rng));
    else setMember(entry, 'day', rng.pick([...DAY_IDS, ...ODD_IDS]));
  },
  referenceUnknown: (rng, d) => {
    const entry = someEntry(rng, d, 'lessons');
    if (!entry || typeof entry !== 'object' || Array.isArray(entry)) return;
    const key = rng.pick(['subjectId', 'teacherIds', 'classIds', 'roomIds']);
    const ghost = rng.pick(ODD_IDS.concat(['ghost', 'teacher-0', 'T1', 'lesson-1']));
    if (key === 'subjectId') setMember(entry, key, ghost);
    else {
      const ids = member(entry, key);
      if (Array.isArray(ids)) ids.push(...Array(rng.int(1, 3)).fill(ghost));
    }
  },
  blockUnknownTeacher: (rng, d) => {
    const blocks = member(d, 'blocks');
    if (Array.isArray(blocks))
      blocks.push({
        teacherId: rng.pick(ODD_IDS.concat(['ghost'])),
        day: rng.pick(DAY_IDS),
        period: rng.int(0, 9),
      });
  },
  linkOrSubjectMissing: (rng, d) => {
    const entry = someEntry(rng, d, 'lessons');
    if (entry && typeof entry === 'object' && !Array.isArray(entry))
      setMember(entry, rng.pick(['linkId', 'subjectId']), rng.pick([undefined, 1, [], {}]));
  },
  listElementWrong: (rng, d) => {
    const entry = someEntry(rng, d, 'lessons');
    const ids = entry && member(entry, rng.pick(['teacherIds', 'classIds', 'roomIds']));
    if (Array.isArray(ids)) ids.push(rng.pick([null, 1, ['T1'], {}]));
  },
  manyFaults: (rng, d) => {
    const lessons = member(d, 'lessons');
    if (!Array.isArray(lessons)) return;
    const day = rng.pick(['mon', 'xyz', 'sun']);
    for (let i = 0; i < rng.int(20, 130); i++) {
      lessons.push({
        id: `bulk-${i % rng.int(1, 200)}`,
        day,
        period: rng.int(-1, 12),
        subjectId: 'ghost',
        teacherIds: ['nobody', 'nobody'],
        classIds: [],
        roomIds: [],
        linkId: null,
      });
    }
  },
  keyRepeated: (rng, d) => {
    // A repeated key: the last one is what a reader sees.
    const target = rng.chance(0.5) ? d : someEntry(rng, d, rng.pick(['days', 'lessons', 'classes']));
    if (!target || typeof target !== 'object' || Array.isArray(target)) return;
    const pairs = target instanceof Members ? target.pairs : Object.entries(target);
    if (pairs.length === 0) return;
    const [key, value] = rng.pick(pairs);
    const other = rng.chance(0.5) ? oddValue(rng) : value;
    const repeated = rng.chance(0.5) ? [[key, other], ...pairs] : [...pairs, [key, other]];
    if (target instanceof Members) target.pairs = repeated;
    else {
      for (const k of Object.keys(target)) delete target[k];
      target.__members = new Members(repeated);
    }
  },
  deepNesting: (rng, d) => {
    // The engine refuses nesting deeper than 256 containers (the top level counts).
    let value = [];
    for (let i = 1; i < rng.pick([250, 253, 254, 255, 256, 300]); i++)
      value = rng.chance(0.5) ? [value] : { x: value };
    const extensions = member(d, 'extensions');
    if (extensions && typeof extensions === 'object' && !Array.isArray(extensions))
      setMember(extensions, 'deep', value);
  },
  longText: (rng, d) => {
    const entry = someEntry(rng, d, rng.pick(['teachers', 'lessons']));
    if (entry && typeof entry === 'object' && !Array.isArray(entry)) {
      setMember(entry, 'id', rng.pick(['𠮷', 'あ', 'a', '\u0000']).repeat(rng.int(1000, 30000)));
    }
  },
};

/** Names of the faults `breakDocument` can apply. */
export const FAULT_NAMES = Object.keys(FAULTS);

/** Plain objects that a fault turned into member lists become `Members`. */
function settleMembers(value) {
  if (value instanceof Members) {
    value.pairs = value.pairs.map(([k, v]) => [k, settleMembers(v)]);
    return value;
  }
  if (Array.isArray(value)) return value.map(settleMembers);
  if (value instanceof RawNumber || typeof value !== 'object' || value === null) return value;
  if (value.__members instanceof Members) return settleMembers(value.__members);
  for (const k of Object.keys(value)) value[k] = settleMembers(value[k]);
  return value;
}

/**
 * Applies `count` faults (by name, or drawn at random) to the document in place.
 * @param {Rng} rng
 * @param {unknown} document
 * @param {{count?: number, faults?: string[]}} [options]
 * @returns {{document: unknown, faults: string[]}}
 */
export function breakDocument(rng, document, { count = 1, faults } = {}) {
  const applied = faults ?? Array.from({ length: count }, () => rng.pick(FAULT_NAMES));
  for (const name of applied) FAULTS[name](rng, document);
  return { document: settleMembers(document), faults: applied };
}

/** Damages to the text itself: cut short, not JSON, lone surrogates, odd byte order marks. */
const TEXT_FAULTS = {
  cut: (rng, t) => t.slice(0, rng.int(0, t.length - 1)),
  trailing: (rng, t) => t + rng.pick([',', ' x', '}', '{}', '\u0000', '\uFEFF']),
  doubleBom: (rng, t) => `\uFEFF\uFEFF${t}`,
  bomLater: (rng, t) => ` \uFEFF${t}`,
  notObject: (rng, t) => rng.pick(['[]', 'null', '"timetable-exchange"', '1', 'true', `[${t}]`, '']),
  loneHighEscape: (rng, t) =>
    t.replace(/"id":"/, `"id":"${rng.pick(['\\ud83d', '\\ud83dx', '\\ud83d\\u0041', '\\udbff\\ud800'])}`),
  loneLowEscape: (rng, t) =>
    t.replace(/"(id|teacherId|day)":"/g, (m) =>
      rng.chance(0.3)
        ? `${m}${rng.pick(['\\udc00', '\\ude00\\ude00', '\\ud83d\\ude00\\ude00', '\\uDFFF'])}`
        : m,
    ),
  pairedEscape: (rng, t) => t.replace(/"name":"/g, '"name":"\\ud842\\udfb7\\u3042'),
  rawLoneSurrogate: (rng, t) =>
    t.replace(/"(id|name|day)":"/, (m) => `${m}${rng.pick(['\ud800', '\udfff', '\udc00\ud800'])}`),
  controlCharacter: (rng, t) =>
    t.replace(/"name":"/, `"name":"${rng.pick(['\t', '\n', '\u0001', '\u007f'])}`),
  escapedNul: (rng, t) => t.replace(/"id":"/, '"id":"\\u0000'),
  singleQuotes: (rng, t) => t.replace(/"format"/, "'format'"),
  comment: (rng, t) => `// exported\n${t}`,
  trailingComma: (rng, t) => t.replace(/\]\}$/, '],}').replace(/\]$/, ',]'),
};

/** Names of the damages `breakText` can apply. */
export const TEXT_FAULT_NAMES = Object.keys(TEXT_FAULTS);

/**
 * Damages a text (one named damage, or one drawn at random).
 * @param {Rng} rng
 * @param {string} text
 * @param {string} [name]
 * @returns {{text: string, fault: string}}
 */
export function breakText(rng, text, name = rng.pick(TEXT_FAULT_NAMES)) {
  return { text: TEXT_FAULTS[name](rng, text), fault: name };
}

/**
 * @typedef {object} GeneratedFile
 * @property {string} text the file's text
 * @property {string} description how it was made, for failure messages
 * @property {boolean} valid true when it was built valid and left whole
 */

/**
 * One exchange file: about a third valid (written by this application or by
 * another one), the rest broken in the document or in the text.
 * @param {Rng} rng
 * @returns {GeneratedFile}
 */
export function randomExchangeFile(rng) {
  const size = rng.pick([0, 1, 1, 2, 3, 8]);
  const ours = rng.chance(0.5);
  const now = new Date(
    Date.UTC(
      2026,
      rng.int(0, 11),
      rng.int(1, 28),
      rng.int(0, 23),
      rng.int(0, 59),
      rng.int(0, 59),
      rng.int(0, 999),
    ),
  );
  const others = rng.chance(0.2) ? { schoolplanner: { colors: ['#fff'] }, zorvan: { store: 'old' } } : {};
  const document = ours ? exchangeDocument(randomStore(rng, size), now, others) : foreignDocument(rng, size);
  const origin = `${ours ? 'ours' : 'foreign'} size ${size}`;
  const roll = rng.next();
  if (roll < 0.35)
    return {
      text: ours && rng.chance(0.5) ? JSON.stringify(document) : documentText(rng, document),
      description: `${origin}, valid`,
      valid: true,
    };
  if (roll < 0.85) {
    const broken = breakDocument(rng, document, { count: rng.pick([1, 1, 1, 2, 3, 6]) });
    const faults = broken.faults;
    return {
      text: documentText(rng, broken.document),
      description: `${origin}, faults ${faults.join(' ')}`,
      valid: false,
    };
  }
  const { text, fault } = breakText(rng, documentText(rng, document));
  return { text, description: `${origin}, text ${fault}`, valid: false };
}

/**
 * `count` files from one seed.
 * @param {number} seed
 * @param {number} count
 * @returns {GeneratedFile[]}
 */
export function exchangeFiles(seed, count) {
  const rng = makeRng(seed);
  return Array.from({ length: count }, () => randomExchangeFile(rng));
}
