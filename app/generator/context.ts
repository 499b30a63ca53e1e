// Everything the generator's attempts share, computed once per call: the
// week's slots (grid slots, then extra slots that hold only fixed lessons),
// dense indexes for classes, teachers, rooms and subjects, each assignment's
// facts, the unavailable and fixed matrices and the static order.

import { hash31, hash31Of, type Hash31 } from './stringHash';
import {
  DAY_KEYS,
  consecutiveLimit,
  slotKeyOf,
  teachersById,
  wholePeriods,
  type GenAssignment,
  type GenStore,
} from './model';

/** A dense index per distinct string, in first-seen order. */
export class Interner {
  readonly names: string[] = [];
  readonly index = new Map<string, number>();

  get(name: string): number {
    let i = this.index.get(name);
    if (i === undefined) {
      i = this.names.length;
      this.index.set(name, i);
      this.names.push(name);
    }
    return i;
  }

  get size(): number {
    return this.names.length;
  }
}

export interface SlotInfo {
  dayKey: string;
  /** Index in Context.days. */
  day: number;
  period: number;
  /** Slot of the same day with period − 1, or −1. */
  previous: number;
  /** Slot of the same day with period + 1, or −1. */
  next: number;
  /** Of "{day}:{period}". */
  textHash: Hash31;
}

export interface AssignmentInfo {
  source: GenAssignment;
  /** Distinct, first-seen order. */
  classes: number[];
  teachers: number[];
  room: number;
  subject: number;
  roomRegistered: boolean;
  avoidSameDay: boolean;
  weekly: number;
  consecutiveLimit: number;
  /** Slot of each listed fixed slot. */
  fixedSlots: number[];
  peakLoad: number;
  /** Preference per week day, 0 best, −1 for a day not in use. */
  dayRank: Int32Array;
  idHash: Hash31;
}

export interface Context {
  duplicateIds: string[];
  days: Interner;
  slots: SlotInfo[];
  slotByKey: Map<string, number>;
  gridSlots: number;
  dayFirst: number[];
  dayPeriods: number[];
  /** Per day index, in slot order. */
  daySlots: number[][];
  /** Week days with periods, in week order. */
  usedDays: number[];
  classes: Interner;
  teachers: Interner;
  rooms: Interner;
  subjects: Interner;
  assignments: AssignmentInfo[];
  teacherLoad: number[];
  teacherAverage: number[];
  teacherAssignments: number[][];
  requiredPeriods: number;
  /** [assignment × slot count + slot] */
  unavailable: Uint8Array;
  fixed: Uint8Array;
  staticOrder: number[];
  /** The store's teachers in store order: teacher index (−1 when it teaches nothing) and id. */
  balanceTeachers: number[];
  balanceTeacherIds: string[];
  balance: boolean;
}

export function cellOf(ctx: Context, a: number, s: number): number {
  return a * ctx.slots.length + s;
}

/** More fixed slots, more classes, avoiding same day, higher peak load, more teachers first. */
export function compareAssignments(ctx: Context, a: number, b: number): number {
  const x = ctx.assignments[a];
  const y = ctx.assignments[b];
  const moreFirst = (u: number, v: number): number => (u > v ? -1 : u < v ? 1 : 0);
  return (
    moreFirst(x.source.fixedSlots.length, y.source.fixedSlots.length) ||
    moreFirst(x.source.classIds.length, y.source.classIds.length) ||
    moreFirst(Number(x.avoidSameDay), Number(y.avoidSameDay)) ||
    moreFirst(x.peakLoad, y.peakLoad) ||
    moreFirst(x.source.teacherIds.length, y.source.teacherIds.length)
  );
}

/** The last definition of every id, in the order of those definitions, and the ids defined more than once. */
function dropSuperseded(assignments: readonly GenAssignment[]): {
  kept: GenAssignment[];
  duplicateIds: string[];
} {
  const last = new Map<string, number>();
  assignments.forEach((a, i) => last.set(a.id, i));
  const kept: GenAssignment[] = [];
  const noted = new Set<string>();
  const duplicateIds: string[] = [];
  assignments.forEach((a, i) => {
    if (last.get(a.id) === i) kept.push(a);
    else if (!noted.has(a.id)) {
      noted.add(a.id);
      duplicateIds.push(a.id);
    }
  });
  return { kept, duplicateIds };
}

export function buildContext(store: GenStore): Context {
  const { kept, duplicateIds } = dropSuperseded(store.assignments);

  // Slots: the grid day by day, then the fixed slots outside it.
  const days = new Interner();
  for (const key of DAY_KEYS) days.get(key);
  const slots: SlotInfo[] = [];
  const slotByKey = new Map<string, number>();
  const addSlot = (dayKey: string, period: number): void => {
    const key = slotKeyOf(dayKey, period);
    if (!slotByKey.has(key)) slotByKey.set(key, slots.length);
    slots.push({ dayKey, day: days.get(dayKey), period, previous: -1, next: -1, textHash: hash31Of('') });
  };
  const dayFirst: number[] = [];
  const dayPeriods: number[] = [];
  DAY_KEYS.forEach((day, d) => {
    dayFirst.push(slots.length);
    dayPeriods.push(store.periodsPerDay[d]);
    for (let p = 1; p <= store.periodsPerDay[d]; p++) addSlot(day, p);
  });
  const gridSlots = slots.length;
  for (const a of kept)
    for (const f of a.fixedSlots) if (!slotByKey.has(slotKeyOf(f.day, f.period))) addSlot(f.day, f.period);

  // Neighbours are found by key and must really be the same day and the next
  // period: a key such as "a--5" can stand for two different slots.
  const neighbour = (slot: SlotInfo, period: number): number => {
    const found = slotByKey.get(slotKeyOf(slot.dayKey, period));
    if (found === undefined) return -1;
    const other = slots[found];
    return other.dayKey === slot.dayKey && other.period === period ? found : -1;
  };
  const daySlots: number[][] = Array.from({ length: days.size }, () => []);
  slots.forEach((slot, s) => {
    slot.previous = neighbour(slot, slot.period - 1);
    slot.next = neighbour(slot, slot.period + 1);
    slot.textHash = hash31Of(`${slot.dayKey}:${slot.period}`);
    daySlots[slot.day].push(s);
  });
  const usedDays: number[] = [];
  for (let d = 0; d < 7; d++) if (dayPeriods[d] > 0) usedDays.push(d);
  const usedDivisor = usedDays.length === 0 ? 1 : usedDays.length;

  // Assignments.
  const registered = new Set(store.roomIds);
  const teacherById = teachersById(store.teachers);
  const classes = new Interner();
  const teachers = new Interner();
  const rooms = new Interner();
  const subjects = new Interner();
  const assignments: AssignmentInfo[] = kept.map((a) => {
    const classList: number[] = [];
    for (const c of a.classIds) {
      const i = classes.get(c);
      if (!classList.includes(i)) classList.push(i);
    }
    const teacherList: number[] = [];
    for (const t of a.teacherIds) {
      const i = teachers.get(t);
      if (!teacherList.includes(i)) teacherList.push(i);
    }
    const dayRank = new Int32Array(7).fill(-1);
    if (usedDays.length > 0) {
      const key = `${a.subjectId}:${a.classIds.join(',')}:${a.teacherIds.join(',')}`;
      const n = usedDays.length;
      const start = hash31(key) % n;
      for (let k = 0; k < n; k++) dayRank[usedDays[(start + k) % n]] = k;
    }
    return {
      source: a,
      classes: classList,
      teachers: teacherList,
      room: rooms.get(a.roomId),
      subject: subjects.get(a.subjectId),
      roomRegistered: registered.has(a.roomId),
      avoidSameDay: a.avoidSameDay,
      weekly: wholePeriods(a.weeklyPeriods),
      consecutiveLimit: consecutiveLimit(a.teacherIds, teacherById),
      fixedSlots: a.fixedSlots.map((f) => slotByKey.get(slotKeyOf(f.day, f.period)) as number),
      peakLoad: 0,
      dayRank,
      idHash: hash31Of(a.id),
    };
  });

  const teacherLoad = new Array<number>(teachers.size).fill(0);
  const teacherAssignments: number[][] = Array.from({ length: teachers.size }, () => []);
  let requiredPeriods = 0;
  assignments.forEach((info, a) => {
    requiredPeriods += info.weekly;
    for (const t of info.teachers) {
      teacherLoad[t] += info.weekly;
      teacherAssignments[t].push(a);
    }
  });
  const teacherAverage = teacherLoad.map((load) => load / usedDivisor);
  for (const info of assignments)
    for (const t of info.teachers) info.peakLoad = Math.max(info.peakLoad, teacherLoad[t]);

  const balanceTeachers: number[] = [];
  const balanceTeacherIds: string[] = [];
  for (const t of store.teachers) {
    balanceTeachers.push(teachers.index.get(t.id) ?? -1);
    balanceTeacherIds.push(t.id);
  }

  // The unavailable and fixed matrices, by slot key; an unavailable slot that
  // is neither a grid nor an extra slot is ignored.
  const unavailable = new Uint8Array(assignments.length * slots.length);
  const fixed = new Uint8Array(unavailable.length);
  assignments.forEach((info, a) => {
    for (const id of info.source.teacherIds) {
      const teacher = teacherById.get(id);
      if (!teacher) continue;
      for (const u of teacher.unavailableSlots) {
        const s = slotByKey.get(slotKeyOf(u.day, u.period));
        if (s !== undefined) unavailable[a * slots.length + s] = 1;
      }
    }
    for (const s of info.fixedSlots) fixed[a * slots.length + s] = 1;
  });

  const ctx: Context = {
    duplicateIds,
    days,
    slots,
    slotByKey,
    gridSlots,
    dayFirst,
    dayPeriods,
    daySlots,
    usedDays,
    classes,
    teachers,
    rooms,
    subjects,
    assignments,
    teacherLoad,
    teacherAverage,
    teacherAssignments,
    requiredPeriods,
    unavailable,
    fixed,
    staticOrder: [],
    balanceTeachers,
    balanceTeacherIds,
    balance: store.balanceWeeklyLoad,
  };
  ctx.staticOrder = assignments.map((_, a) => a).sort((a, b) => compareAssignments(ctx, a, b));
  return ctx;
}
