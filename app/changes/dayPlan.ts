// A date's lessons: the adopted timetable's placements of the date's weekday,
// less what events take, with the document's changes applied. A change whose
// lesson is no longer where it says (the timetable was rebuilt, a day was
// closed) is kept and listed as needing a look, never dropped.

import { indexProject, type Project, type ProjectIndex } from '../evaluation/project';
import { linkGroupOf } from '../school/linkGroups';
import { assignmentRooms } from '../store/assignmentRooms';
import { periodCount } from '../store/days';
import type { Assignment, DayKey, Store, TimetableCell } from '../store/types';
import { dayStatus, takenPeriods, type DayStatus } from './calendar';
import { dayKeyOf } from './dates';
import type { HolidayMap } from './holidays';
import type { Absence, Change, ChangesDocument, IsoDate } from './types';

export type LessonStatus =
  'planned' | 'event' | 'cover' | 'selfStudy' | 'cancel' | 'swapOut' | 'swapIn' | 'extra';

export interface DayLesson {
  /** Unique within the date: period, ":" and the assignment id (an added lesson: "extra:" and the change id). */
  key: string;
  assignment: Assignment;
  period: number;
  /** Who holds (or supervises) it. */
  teacherIds: string[];
  roomIds: string[];
  status: LessonStatus;
  /** Held at this date and period. */
  held: boolean;
  /** The change that made it so. */
  change: Change | null;
  /** For a swap: where the lesson went, or where it came from. */
  counterpart: { date: IsoDate; period: number } | null;
}

export interface DayPlan {
  date: IsoDate;
  day: DayKey;
  status: DayStatus;
  periods: number;
  taken: Set<number>;
  lessons: DayLesson[];
  /** The lessons of each period (all of them, held or not). */
  byPeriod: Map<number, DayLesson[]>;
  /** Changes of this date that could not be applied as they stand. */
  stale: Change[];
}

/** The parts of the project the daily changes read; the timetable comes separately. */
export type ChangesProject = Project & Partial<Pick<Store, 'coursePrograms'>>;

/** Everything the day computations read, indexed once. */
export interface ChangesContext {
  project: ChangesProject;
  index: ProjectIndex;
  document: ChangesDocument;
  holidays: HolidayMap;
  /** Weekday → period → the assignments placed there, in assignment order. */
  placed: Map<DayKey, Map<number, Assignment[]>>;
  changesOn: Map<IsoDate, Change[]>;
  swapsInto: Map<IsoDate, Change[]>;
  absencesOn: Map<IsoDate, Absence[]>;
  plans: Map<IsoDate, DayPlan>;
  frames: Map<IsoDate, DayFrame>;
  /** "date:period" → the keys of the faults the period has as planned (see issues.ts). */
  periodFaults: Map<string, Set<string>>;
  swaps: Map<string, SwapUnits | null>;
}

export interface SwapUnits {
  a: Assignment[];
  b: Assignment[];
}

function push<K, V>(map: Map<K, V[]>, key: K, value: V): void {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
}

export function placedLessons(index: ProjectIndex, timetable: readonly TimetableCell[]) {
  const order = new Map([...index.assignments.keys()].map((id, i) => [id, i]));
  const placed = new Map<DayKey, Map<number, Assignment[]>>();
  const seen = new Set<string>();
  for (const cell of timetable) {
    const assignment = index.assignments.get(cell.assignmentId);
    const { day, period } = cell.slot;
    if (!assignment || period > periodCount(index.project.settings.periodsPerDay, day)) continue;
    const key = `${day}-${period}:${assignment.id}`;
    if (seen.has(key)) continue;
    seen.add(key);
    let periods = placed.get(day);
    if (!periods) placed.set(day, (periods = new Map()));
    push(periods, period, assignment);
  }
  for (const periods of placed.values())
    for (const list of periods.values()) list.sort((a, b) => order.get(a.id)! - order.get(b.id)!);
  return placed;
}

export function changesContext(
  project: ChangesProject,
  timetable: readonly TimetableCell[],
  document: ChangesDocument,
  holidays: HolidayMap,
  placed?: Map<DayKey, Map<number, Assignment[]>>,
): ChangesContext {
  const index = indexProject(project);
  const changesOn = new Map<IsoDate, Change[]>();
  const swapsInto = new Map<IsoDate, Change[]>();
  for (const change of document.changes) {
    push(changesOn, change.date, change);
    if (change.kind === 'swap' && change.toDate !== null && change.toDate !== change.date)
      push(swapsInto, change.toDate, change);
  }
  const absencesOn = new Map<IsoDate, Absence[]>();
  for (const absence of document.absences) push(absencesOn, absence.date, absence);
  return {
    project,
    index,
    document,
    holidays,
    placed: placed ?? placedLessons(index, timetable),
    changesOn,
    swapsInto,
    absencesOn,
    plans: new Map(),
    frames: new Map(),
    periodFaults: new Map(),
    swaps: new Map(),
  };
}

/** The same project and timetable with another document (the placements are shared). */
export function withDocument(ctx: ChangesContext, document: ChangesDocument): ChangesContext {
  return changesContext(ctx.project, [], document, ctx.holidays, ctx.placed);
}

export function placedAt(ctx: ChangesContext, day: DayKey, period: number): Assignment[] {
  return ctx.placed.get(day)?.get(period) ?? [];
}

/** The teacher is away at the date and period. */
export function isAbsent(ctx: ChangesContext, teacherId: string, date: IsoDate, period: number): boolean {
  return (ctx.absencesOn.get(date) ?? []).some(
    (a) => a.teacherId === teacherId && (a.periods.length === 0 || a.periods.includes(period)),
  );
}

export function isUnavailable(ctx: ChangesContext, teacherId: string, day: DayKey, period: number): boolean {
  return (
    ctx.index.teachers.get(teacherId)?.unavailableSlots?.some((s) => s.day === day && s.period === period) ??
    false
  );
}

/** What the calendar makes of a date: class day or not, its periods, the periods events take. */
export type DayFrame = Pick<DayPlan, 'date' | 'day' | 'status' | 'periods' | 'taken'>;

export function dayFrame(ctx: ChangesContext, date: IsoDate): DayFrame {
  let frame = ctx.frames.get(date);
  if (!frame) {
    const settings = ctx.project.settings;
    const day = dayKeyOf(date);
    const status = dayStatus(ctx.document.calendar, ctx.holidays, settings.periodsPerDay, date);
    const periods = status.classDay ? periodCount(settings.periodsPerDay, day) : 0;
    frame = { date, day, status, periods, taken: takenPeriods(ctx.document.calendar, date, periods) };
    ctx.frames.set(date, frame);
  }
  return frame;
}

/** A class day, within its periods and not taken by an event. */
export function lessonSlotOpen(ctx: ChangesContext, date: IsoDate, period: number): boolean {
  const frame = dayFrame(ctx, date);
  return frame.status.classDay && period >= 1 && period <= frame.periods && !frame.taken.has(period);
}

const unionClasses = (lessons: readonly Assignment[]) => new Set(lessons.flatMap((a) => a.classIds));

/** The lessons of a slot that touch the classes, with their linked partners, until nothing more joins. */
function gather(
  slot: readonly Assignment[],
  classes: Set<string>,
  start: readonly Assignment[],
): Assignment[] {
  const unit = new Set(start);
  for (let grown = true; grown;) {
    grown = false;
    const groups = new Set([...unit].map(linkGroupOf).filter((g) => g !== undefined));
    for (const a of slot) {
      if (unit.has(a)) continue;
      const group = linkGroupOf(a);
      if (a.classIds.some((c) => classes.has(c)) || (group !== undefined && groups.has(group))) {
        unit.add(a);
        for (const c of a.classIds) classes.add(c);
        grown = true;
      }
    }
  }
  return slot.filter((a) => unit.has(a));
}

/**
 * What a swap moves: the lesson with its linked partners at its slot (a),
 * and the lessons of exactly the same classes at the other slot (b). Null
 * when the swap no longer fits the timetable.
 */
export function swapUnits(
  ctx: ChangesContext,
  from: { date: IsoDate; period: number; assignmentId: string },
  to: { date: IsoDate; period: number },
): SwapUnits | null {
  if (from.date === to.date && from.period === to.period) return null;
  if (!lessonSlotOpen(ctx, from.date, from.period) || !lessonSlotOpen(ctx, to.date, to.period)) return null;
  const atA = placedAt(ctx, dayKeyOf(from.date), from.period);
  const atB = placedAt(ctx, dayKeyOf(to.date), to.period);
  const lesson = atA.find((a) => a.id === from.assignmentId);
  if (!lesson) return null;
  // Each side takes in what touches the other's classes until both cover the same classes.
  let a = gather(atA, new Set(lesson.classIds), [lesson]);
  for (let round = 0; round < 8; round++) {
    const classesA = unionClasses(a);
    const b = gather(atB, new Set(classesA), []);
    const classesB = unionClasses(b);
    const grownA = gather(atA, new Set(classesB), a);
    if (grownA.length === a.length) {
      const same = classesA.size === classesB.size && [...classesA].every((c) => classesB.has(c));
      return b.length > 0 && same ? { a, b } : null;
    }
    a = grownA;
  }
  return null;
}

function cachedSwap(ctx: ChangesContext, change: Change): SwapUnits | null {
  if (!ctx.swaps.has(change.id)) {
    const units =
      change.assignmentId && change.toDate && change.toPeriod
        ? swapUnits(
            ctx,
            { date: change.date, period: change.period, assignmentId: change.assignmentId },
            { date: change.toDate, period: change.toPeriod },
          )
        : null;
    ctx.swaps.set(change.id, units);
  }
  return ctx.swaps.get(change.id)!;
}

function plannedLesson(assignment: Assignment, period: number, event: boolean): DayLesson {
  return {
    key: `${period}:${assignment.id}`,
    assignment,
    period,
    teacherIds: assignment.teacherIds,
    roomIds: assignmentRooms(assignment),
    status: event ? 'event' : 'planned',
    held: !event,
    change: null,
    counterpart: null,
  };
}

/** The date's lessons with the changes applied (computed once per context). */
export function dayPlan(ctx: ChangesContext, date: IsoDate): DayPlan {
  const cached = ctx.plans.get(date);
  if (cached) return cached;
  const { day, periods, taken } = dayFrame(ctx, date);
  const plan: DayPlan = { ...dayFrame(ctx, date), lessons: [], byPeriod: new Map(), stale: [] };
  ctx.plans.set(date, plan);
  for (let p = 1; p <= periods; p++)
    for (const a of placedAt(ctx, day, p)) plan.lessons.push(plannedLesson(a, p, taken.has(p)));
  const own = ctx.changesOn.get(date) ?? [];
  const swaps = [...own.filter((c) => c.kind === 'swap'), ...(ctx.swapsInto.get(date) ?? [])].sort(
    (x, y) => ctx.document.changes.indexOf(x) - ctx.document.changes.indexOf(y),
  );
  for (const change of swaps) applySwap(ctx, plan, change);
  for (const change of own) if (change.kind !== 'swap') applyOther(ctx, plan, change);
  plan.stale.sort((x, y) => ctx.document.changes.indexOf(x) - ctx.document.changes.indexOf(y));
  for (const lesson of plan.lessons) push(plan.byPeriod, lesson.period, lesson);
  return plan;
}

function findLesson(plan: DayPlan, period: number, assignmentId: string, statuses: LessonStatus[]) {
  return plan.lessons.find(
    (l) => l.period === period && l.assignment.id === assignmentId && statuses.includes(l.status),
  );
}

function applySwap(ctx: ChangesContext, plan: DayPlan, change: Change): void {
  const units = cachedSwap(ctx, change);
  const sides: {
    leave: Assignment[];
    arrive: Assignment[];
    period: number;
    other: { date: IsoDate; period: number };
  }[] = [];
  if (units && change.date === plan.date)
    sides.push({
      leave: units.a,
      arrive: units.b,
      period: change.period,
      other: { date: change.toDate!, period: change.toPeriod! },
    });
  if (units && change.toDate === plan.date)
    sides.push({
      leave: units.b,
      arrive: units.a,
      period: change.toPeriod!,
      other: { date: change.date, period: change.period },
    });
  const leaving = sides.flatMap((side) =>
    side.leave.map((a) => findLesson(plan, side.period, a.id, ['planned'])),
  );
  if (!units || leaving.some((l) => l === undefined)) {
    if (change.date === plan.date) plan.stale.push(change);
    return;
  }
  for (const side of sides) {
    for (const a of side.leave) {
      const lesson = findLesson(plan, side.period, a.id, ['planned'])!;
      Object.assign(lesson, { status: 'swapOut', held: false, change, counterpart: side.other });
    }
    for (const a of side.arrive)
      plan.lessons.push({
        ...plannedLesson(a, side.period, false),
        key: `${side.period}:${a.id}:in`,
        status: 'swapIn',
        change,
        counterpart: side.other,
      });
  }
}

function applyOther(ctx: ChangesContext, plan: DayPlan, change: Change): void {
  if (change.kind === 'extra') {
    const assignment = change.assignmentId ? ctx.index.assignments.get(change.assignmentId) : undefined;
    if (!assignment || change.period > plan.periods) {
      plan.stale.push(change);
      return;
    }
    plan.lessons.push({
      ...plannedLesson(assignment, change.period, false),
      key: `extra:${change.id}`,
      teacherIds: change.teacherIds.length > 0 ? change.teacherIds : assignment.teacherIds,
      roomIds: change.roomIds.length > 0 ? change.roomIds : assignmentRooms(assignment),
      status: 'extra',
      change,
    });
    return;
  }
  const statuses: LessonStatus[] =
    change.kind === 'cancel' ? ['planned', 'swapIn', 'event'] : ['planned', 'swapIn'];
  const lesson = findLesson(plan, change.period, change.assignmentId ?? '', statuses);
  if (!lesson || lesson.change !== null) {
    plan.stale.push(change);
    return;
  }
  lesson.change = change;
  lesson.status = change.kind === 'cover' || change.kind === 'selfStudy' ? change.kind : 'cancel';
  if (change.kind === 'cancel') lesson.held = false;
  else {
    lesson.teacherIds = change.teacherIds;
    if (change.roomIds.length > 0) lesson.roomIds = change.roomIds;
  }
}

/** The lessons held at a period of the plan. */
export function heldAt(plan: DayPlan, period: number): DayLesson[] {
  return (plan.byPeriod.get(period) ?? []).filter((l) => l.held);
}

/** A lesson of the plan by its key. */
export function lessonAt(plan: DayPlan, period: number, key: string): DayLesson | undefined {
  return plan.byPeriod.get(period)?.find((l) => l.key === key);
}
