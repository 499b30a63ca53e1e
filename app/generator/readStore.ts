// Reading a project store for the generator and the verifier, in two ways:
// `readStoreStrict` refuses exactly what the engine refuses, with the engine's
// messages (a missing key, a value of the wrong type, a period that is not a
// safe integer); `readStoreLenient` reads whatever it can and is used where
// the engine refused the store. Both give the same result on every store the
// engine accepts. Input values are JSON values (after JSON.parse).

import {
  DAY_KEYS,
  lenientNumber,
  truthy,
  wholePeriods,
  type GenAssignment,
  type GenStore,
  type GenTeacher,
  type SlotRef,
} from './model';

type Json = unknown;
type JsonObject = Record<string, Json>;

/** A read fault: the message without the operation's prefix. */
export class ReadFault extends Error {}

const WHOLE = '(全体)';

function isObject(value: Json): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function has(o: JsonObject, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(o, key);
}

export function childPath(parent: string, key: string): string {
  return parent === '' ? key : `${parent}.${key}`;
}

function itemPath(parent: string, index: number): string {
  return `${parent === '' ? WHOLE : parent}[${index}]`;
}

function fail(path: string, what: string): never {
  throw new ReadFault(`${path === '' ? WHOLE : path} ${what}`);
}

/** The object's members, or the fault the engine names for a non-object. */
export function objectAt(value: Json, path: string): JsonObject {
  if (!isObject(value)) fail(path, 'はオブジェクトでなければなりません');
  return value;
}

/** A present member, or the "missing" fault. */
export function required(o: JsonObject, path: string, key: string): Json {
  if (!has(o, key)) fail(childPath(path, key), 'がありません');
  return o[key];
}

function arrayAt(value: Json, path: string): Json[] {
  if (!Array.isArray(value)) fail(path, 'は配列でなければなりません');
  return value;
}

function stringAt(value: Json, path: string): string {
  if (typeof value !== 'string') fail(path, 'は文字列でなければなりません');
  return value;
}

function requiredString(o: JsonObject, path: string, key: string): string {
  return stringAt(required(o, path, key), childPath(path, key));
}

function stringList(value: Json, path: string): string[] {
  return arrayAt(value, path).map((item, i) => stringAt(item, itemPath(path, i)));
}

/** A number, or null or missing for the default. */
function quantity(o: JsonObject, path: string, key: string, fallback: number): number {
  const v = o[key];
  if (!has(o, key) || v === null) return fallback;
  if (typeof v !== 'number') fail(childPath(path, key), 'は数でなければなりません');
  return v;
}

function readPeriod(value: Json, path: string): number {
  if (typeof value !== 'number') fail(path, 'は整数でなければなりません');
  if (Math.floor(value) !== value || Math.abs(value) > Number.MAX_SAFE_INTEGER) {
    throw new ReadFault(`時限が整数ではありません: ${String(value)}`);
  }
  return value + 0; // never -0
}

export function readTimeSlotStrict(value: Json, path: string): SlotRef {
  const o = objectAt(value, path);
  const day = requiredString(o, path, 'day');
  const period = required(o, path, 'period');
  return { day, period: readPeriod(period, childPath(path, 'period')) };
}

function slotList(value: Json, path: string): SlotRef[] {
  return arrayAt(value, path).map((item, i) => readTimeSlotStrict(item, itemPath(path, i)));
}

function readTeacher(value: Json, path: string): GenTeacher {
  const o = objectAt(value, path);
  const id = requiredString(o, path, 'id');
  const slots = o.unavailableSlots;
  const unavailableSlots =
    has(o, 'unavailableSlots') && slots !== null ? slotList(slots, childPath(path, 'unavailableSlots')) : [];
  return { id, unavailableSlots, maxConsecutiveLessons: quantity(o, path, 'maxConsecutiveLessons', 3) };
}

function readAssignment(value: Json, path: string): GenAssignment {
  const o = objectAt(value, path);
  const id = requiredString(o, path, 'id');
  const classIds = stringList(required(o, path, 'classIds'), childPath(path, 'classIds'));
  const subjectId = requiredString(o, path, 'subjectId');
  const teacherIds = stringList(required(o, path, 'teacherIds'), childPath(path, 'teacherIds'));
  const roomId = requiredString(o, path, 'roomId');
  const fixedSlots = slotList(required(o, path, 'fixedSlots'), childPath(path, 'fixedSlots'));
  const weeklyPeriods = quantity(o, path, 'weeklyPeriods', 0);
  return {
    id,
    classIds,
    subjectId,
    teacherIds,
    roomId,
    fixedSlots,
    weeklyPeriods,
    avoidSameDay: truthy(o.avoidSameDay),
  };
}

/** Reads the store found at `path` ("" for the whole request); throws ReadFault. */
export function readStoreStrict(value: Json, path: string): GenStore {
  const root = objectAt(value, path);
  const settingsPath = childPath(path, 'settings');
  const settings = objectAt(required(root, path, 'settings'), settingsPath);
  const periodsPath = childPath(settingsPath, 'periodsPerDay');
  const periods = objectAt(required(settings, settingsPath, 'periodsPerDay'), periodsPath);
  const periodsPerDay = DAY_KEYS.map((day) =>
    has(periods, day) ? wholePeriods(lenientNumber(periods[day])) : 0,
  );
  const optionsPath = childPath(settingsPath, 'generationOptions');
  const options = objectAt(required(settings, settingsPath, 'generationOptions'), optionsPath);
  const balanceWeeklyLoad = truthy(options.balanceWeeklyLoad);

  const teachersPath = childPath(path, 'teachers');
  const teachers = arrayAt(required(root, path, 'teachers'), teachersPath).map((t, i) =>
    readTeacher(t, itemPath(teachersPath, i)),
  );
  const roomsPath = childPath(path, 'rooms');
  const roomIds = arrayAt(required(root, path, 'rooms'), roomsPath).map((r, i) => {
    const p = itemPath(roomsPath, i);
    return requiredString(objectAt(r, p), p, 'id');
  });
  const assignmentsPath = childPath(path, 'assignments');
  const assignments = arrayAt(required(root, path, 'assignments'), assignmentsPath).map((a, i) =>
    readAssignment(a, itemPath(assignmentsPath, i)),
  );
  return { periodsPerDay, balanceWeeklyLoad, teachers, roomIds, assignments };
}

// ---- lenient reading ----

function listOf(value: Json): Json[] {
  return Array.isArray(value) ? value : [];
}

function objectOf(value: Json): JsonObject {
  return isObject(value) ? value : {};
}

function stringsOf(value: Json): string[] {
  return listOf(value).filter((item): item is string => typeof item === 'string');
}

/** A number, a numeric string, or the fallback. */
function lenientQuantity(value: Json, fallback: number): number {
  if (typeof value !== 'number' && typeof value !== 'string') return fallback;
  const n = lenientNumber(value);
  return Number.isNaN(n) ? fallback : n;
}

/** A slot with a text day and a safe integer period (a numeric string counts), or nothing. */
function lenientSlot(value: Json): SlotRef | undefined {
  if (!isObject(value) || typeof value.day !== 'string') return undefined;
  const raw = value.period;
  if (typeof raw !== 'number' && typeof raw !== 'string') return undefined;
  const period = lenientNumber(raw);
  if (!Number.isSafeInteger(period)) return undefined;
  return { day: value.day, period: period + 0 };
}

function lenientSlots(value: Json): SlotRef[] {
  return listOf(value).flatMap((item) => lenientSlot(item) ?? []);
}

export interface LenientReading {
  store: GenStore;
  /** Positions (from 1) of assignments left out because they have no text id. */
  skippedAssignments: number[];
}

/**
 * Reads what can be read: missing or mistyped lists count as empty, records
 * without a text id are left out, slots that are not a day text and a whole
 * period are ignored, numbers may be given as numeric strings.
 */
export function readStoreLenient(value: Json): LenientReading {
  const root = objectOf(value);
  const settings = objectOf(root.settings);
  const periods = objectOf(settings.periodsPerDay);
  const periodsPerDay = DAY_KEYS.map((day) =>
    has(periods, day) ? wholePeriods(lenientNumber(periods[day])) : 0,
  );
  const balanceWeeklyLoad = truthy(objectOf(settings.generationOptions).balanceWeeklyLoad);

  const teachers: GenTeacher[] = [];
  for (const item of listOf(root.teachers)) {
    if (!isObject(item) || typeof item.id !== 'string') continue;
    teachers.push({
      id: item.id,
      unavailableSlots: lenientSlots(item.unavailableSlots),
      maxConsecutiveLessons: lenientQuantity(item.maxConsecutiveLessons, 3),
    });
  }
  const roomIds = listOf(root.rooms).flatMap((r) => (isObject(r) && typeof r.id === 'string' ? [r.id] : []));
  const assignments: GenAssignment[] = [];
  const skippedAssignments: number[] = [];
  listOf(root.assignments).forEach((item, i) => {
    if (!isObject(item) || typeof item.id !== 'string') {
      skippedAssignments.push(i + 1);
      return;
    }
    assignments.push({
      id: item.id,
      classIds: stringsOf(item.classIds),
      subjectId: typeof item.subjectId === 'string' ? item.subjectId : '',
      teacherIds: stringsOf(item.teacherIds),
      roomId: typeof item.roomId === 'string' ? item.roomId : '',
      fixedSlots: lenientSlots(item.fixedSlots),
      weeklyPeriods: lenientQuantity(item.weeklyPeriods, 0),
      avoidSameDay: truthy(item.avoidSameDay),
    });
  });
  return { store: { periodsPerDay, balanceWeeklyLoad, teachers, roomIds, assignments }, skippedAssignments };
}
