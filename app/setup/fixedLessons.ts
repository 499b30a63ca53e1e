// Fixed lessons (先に決めるコマ) as their page edits them: the problems of the
// fixed slots of a whole project, the filtered list of lessons to select,
// the state of each slot of the week grid for a selection, fixing or
// releasing a slot for the selection with whole link groups, and the
// overview by class or teacher.

import { assignmentRooms, isLongRun, patternText, sessionPattern } from '../board/lessons';
import { indexProject, type Project, type ProjectIndex } from '../evaluation/project';
import { assignmentLabel } from '../solve/labels';
import { DAY_KEYS, periodCount, sameSlot, slotInWeek, slotKey } from '../store/days';
import type {
  Assignment,
  DayKey,
  PeriodsPerDay,
  SchoolClass,
  Subject,
  Teacher,
  TimeSlot,
} from '../store/types';
import { compareJaNumeric } from '../text/japaneseOrder';
import { compareSlots, slotText, sortedSlots } from '../school/slots';
import { fixedSlotsFitPattern, patternKey } from './runPatterns';
import { linkGroupOf, inOneLinkGroup } from '../school/linkGroups';
import { sortedClasses } from '../school/classOrder';
import { distinctFixedSlots } from '../school/fixedSlots';
import { weeklyCount } from '../school/weeklyCount';

// ---------------------------------------------------------------- problems

export type FixedProblemKind =
  | 'teacher-overlap'
  | 'class-overlap'
  | 'room-overlap'
  | 'teacher-unavailable'
  | 'over-weekly'
  | 'session-mismatch'
  | 'link-mismatch'
  | 'out-of-range';

export const FIXED_PROBLEM_LABELS: Readonly<Record<FixedProblemKind, string>> = {
  'teacher-overlap': '教員が重なる',
  'class-overlap': 'クラスが重なる',
  'room-overlap': '教室が重なる',
  'teacher-unavailable': '授業を入れない時間',
  'over-weekly': '週コマ数を超える',
  'session-mismatch': '続きコマに合わない',
  'link-mismatch': '組でそろっていない',
  'out-of-range': '時限の無いコマ',
};

export interface FixedProblem {
  kind: FixedProblemKind;
  slot: TimeSlot | null;
  assignmentIds: string[];
  message: string;
}

interface Overlap {
  slot: TimeSlot;
  resourceId: string;
  assignments: Assignment[];
}

/** Lessons fixed at the same slot for the same resource, in week order. */
function overlaps(
  lessons: readonly { a: Assignment; slots: TimeSlot[] }[],
  resourcesOf: (a: Assignment) => readonly string[],
): Overlap[] {
  const byKey = new Map<string, Overlap>();
  for (const { a, slots } of lessons) {
    for (const slot of slots) {
      for (const resourceId of new Set(resourcesOf(a))) {
        const key = `${slotKey(slot)}|${resourceId}`;
        const entry = byKey.get(key);
        if (entry) entry.assignments.push(a);
        else byKey.set(key, { slot, resourceId, assignments: [a] });
      }
    }
  }
  return [...byKey.values()]
    .filter((o) => o.assignments.length >= 2)
    .sort((x, y) => compareSlots(x.slot, y.slot));
}

/**
 * The problems of the project's fixed slots, in this order: teacher, class
 * and room overlaps, unavailable teachers, more fixed slots than weekly
 * periods, slots that do not fit the run pattern, link groups that do not
 * agree, and slots outside the day. A repeated slot counts once; slots
 * outside the day count only toward the weekly check and their own problem.
 */
export function fixedSlotProblems(project: Project): FixedProblem[] {
  const index = indexProject(project);
  const periods = project.settings.periodsPerDay;
  const L = (a: Assignment) => assignmentLabel(index, a.id);
  const lessons = project.assignments.map((a) => {
    const all = distinctFixedSlots(a);
    return { a, all, slots: sortedSlots(all.filter((s) => slotInWeek(periods, s))) };
  });
  const problems: FixedProblem[] = [];

  const overlapKinds: [
    FixedProblemKind,
    string,
    (a: Assignment) => readonly string[],
    (id: string) => string,
  ][] = [
    ['teacher-overlap', '教員', (a) => a.teacherIds ?? [], (id) => index.teachers.get(id)?.name ?? '?'],
    ['class-overlap', 'クラス', (a) => a.classIds ?? [], (id) => index.classes.get(id)?.label ?? '?'],
    ['room-overlap', '教室', (a) => assignmentRooms(a), (id) => index.rooms.get(id)?.name ?? '?'],
  ];
  for (const [kind, word, resourcesOf, nameOf] of overlapKinds) {
    for (const o of overlaps(lessons, resourcesOf)) {
      if (kind !== 'teacher-overlap' && inOneLinkGroup(o.assignments)) continue;
      problems.push({
        kind,
        slot: o.slot,
        assignmentIds: o.assignments.map((a) => a.id),
        message:
          `${slotText(o.slot)}：${word}「${nameOf(o.resourceId)}」の授業を ${o.assignments.length} つ固定しています` +
          `（${o.assignments.map(L).join('、')}）。`,
      });
    }
  }

  for (const { a, slots } of lessons) {
    for (const slot of slots) {
      for (const teacherId of new Set(a.teacherIds ?? [])) {
        const teacher = index.teachers.get(teacherId);
        if (!(teacher?.unavailableSlots ?? []).some((s) => sameSlot(s, slot))) continue;
        problems.push({
          kind: 'teacher-unavailable',
          slot,
          assignmentIds: [a.id],
          message: `${slotText(slot)}：教員「${teacher!.name}」の授業を入れない時間に、「${L(a)}」を固定しています。`,
        });
      }
    }
  }

  for (const { a, all } of lessons) {
    if (all.length > weeklyCount(a))
      problems.push({
        kind: 'over-weekly',
        slot: null,
        assignmentIds: [a.id],
        message: `「${L(a)}」は週 ${weeklyCount(a)} コマですが、${all.length} コマを固定しています。`,
      });
  }

  for (const { a, all, slots } of lessons) {
    if (!isLongRun(a) || all.length > weeklyCount(a)) continue;
    const pattern = sessionPattern(a);
    if (fixedSlotsFitPattern(slots, pattern)) continue;
    problems.push({
      kind: 'session-mismatch',
      slot: null,
      assignmentIds: [a.id],
      message:
        `「${L(a)}」は回の切り方が ${patternKey(pattern)} ですが、固定のコマがそれに合っていません。` +
        '続きコマは、続くコマをすべて固定してください（合わない固定は、自動で組むときに外れます）。',
    });
  }

  const groups = new Map<string, { a: Assignment; key: string }[]>();
  for (const { a, slots } of lessons) {
    const group = linkGroupOf(a);
    if (group === undefined) continue;
    groups.set(group, [...(groups.get(group) ?? []), { a, key: slots.map(slotKey).join(',') }]);
  }
  for (const members of groups.values()) {
    if (members.length < 2 || members.every((m) => m.key === members[0].key)) continue;
    problems.push({
      kind: 'link-mismatch',
      slot: null,
      assignmentIds: members.map((m) => m.a.id),
      message:
        `同時に動かす授業（${members.map((m) => L(m.a)).join('、')}）の固定のコマが、そろっていません。` +
        '自動で組むときは、どれかで固定したコマに、組ごと置きます。',
    });
  }

  for (const { a, all } of lessons) {
    for (const slot of all.filter((s) => !slotInWeek(periods, s))) {
      problems.push({
        kind: 'out-of-range',
        slot,
        assignmentIds: [a.id],
        message: `「${L(a)}」を、時限の無いコマ（${slotText(slot)}）に固定しています。`,
      });
    }
  }
  return problems;
}

/** The count suffix of the page's messages after a change. */
export function problemCountText(problems: readonly FixedProblem[]): string {
  return problems.length ? `注意が ${problems.length} 件あります。` : '';
}

// ---------------------------------------------------------------- selecting lessons

export interface FixedFilters {
  category: string;
  subjectId: string;
  /** A grade as text; '' = all. */
  grade: string;
  classId: string;
  teacherId: string;
}

export const NO_FILTERS: FixedFilters = {
  category: '',
  subjectId: '',
  grade: '',
  classId: '',
  teacherId: '',
};

export function hasFilter(filters: FixedFilters): boolean {
  return Object.values(filters).some((v) => v !== '');
}

export interface FilterChoices {
  categories: string[];
  subjects: Subject[];
  grades: number[];
  classes: SchoolClass[];
  teachers: Teacher[];
}

/** What each filter offers: only what lessons use, subjects within the chosen category. */
export function filterChoices(project: Project, filters: FixedFilters): FilterChoices {
  const used = new Set(project.assignments.map((a) => a.subjectId));
  const taught = project.subjects.filter((s) => used.has(s.id));
  const teaching = new Set(project.assignments.flatMap((a) => a.teacherIds));
  return {
    categories: [...new Set(taught.map((s) => s.category))],
    subjects: taught.filter((s) => !filters.category || s.category === filters.category),
    grades: [...new Set(project.classes.map((c) => c.grade))].sort((a, b) => a - b),
    classes: sortedClasses(project.classes),
    teachers: project.teachers
      .filter((t) => teaching.has(t.id))
      .sort((a, b) => compareJaNumeric(a.name, b.name)),
  };
}

/** The filters after the category changed: a subject outside it is cleared. */
export function withCategory(project: Project, filters: FixedFilters, category: string): FixedFilters {
  const subject = project.subjects.find((s) => s.id === filters.subjectId);
  const keep = !category || subject?.category === category;
  return { ...filters, category, subjectId: keep ? filters.subjectId : '' };
}

/** The lessons shown: by their first class, then subject order, then id; filtered by every set filter. */
export function listedLessons(project: Project, filters: FixedFilters): Assignment[] {
  const index = indexProject(project);
  const classRank = new Map(sortedClasses(project.classes).map((c, i) => [c.id, i]));
  const subjectRank = new Map(project.subjects.map((s, i) => [s.id, i]));
  const rank = (map: Map<string, number>, id: string | undefined) =>
    id === undefined ? Infinity : (map.get(id) ?? map.size);
  const grade = filters.grade === '' ? null : Number(filters.grade);
  return project.assignments
    .filter((a) => {
      const subject = index.subjects.get(a.subjectId);
      if (filters.category && subject?.category !== filters.category) return false;
      if (filters.subjectId && a.subjectId !== filters.subjectId) return false;
      if (grade !== null && !a.classIds.some((id) => index.classes.get(id)?.grade === grade)) return false;
      if (filters.classId && !a.classIds.includes(filters.classId)) return false;
      if (filters.teacherId && !a.teacherIds.includes(filters.teacherId)) return false;
      return true;
    })
    .sort(
      (a, b) =>
        rank(classRank, a.classIds[0]) - rank(classRank, b.classIds[0]) ||
        rank(subjectRank, a.subjectId) - rank(subjectRank, b.subjectId) ||
        (a.id < b.id ? -1 : a.id > b.id ? 1 : 0),
    );
}

/** 青木・石田 ／ 1-1教室 ／ 2コマ続き 1回 ＋ 1コマ 1回 ／ 同時に動かす授業（組ごと選ばれます） */
export function lessonMeta(index: ProjectIndex, a: Assignment): string {
  const teachers = a.teacherIds.map((id) => index.teachers.get(id)?.name ?? '?');
  const rooms = assignmentRooms(a).map((id) => index.rooms.get(id)?.name ?? '?');
  return [
    teachers.length ? teachers.join('・') : '担当なし',
    rooms.length ? rooms.join('・') : '教室なし',
    ...(isLongRun(a) ? [patternText(sessionPattern(a))] : []),
    ...(linkGroupOf(a) !== undefined ? ['同時に動かす授業（組ごと選ばれます）'] : []),
  ].join(' ／ ');
}

/** The ids with every lesson of their link groups. */
export function withLinkGroups(assignments: readonly Assignment[], ids: Iterable<string>): Set<string> {
  const chosen = new Set(ids);
  const groups = new Set(assignments.filter((a) => chosen.has(a.id)).map(linkGroupOf));
  for (const a of assignments) {
    const group = linkGroupOf(a);
    if (group !== undefined && groups.has(group)) chosen.add(a.id);
  }
  return chosen;
}

/** The selection with a lesson ticked or cleared, together with its link group. */
export function toggledSelection(
  assignments: readonly Assignment[],
  selected: ReadonlySet<string>,
  id: string,
  on: boolean,
): Set<string> {
  const group = withLinkGroups(assignments, [id]);
  const next = new Set(selected);
  for (const member of group) {
    if (on) next.add(member);
    else next.delete(member);
  }
  return next;
}

// ---------------------------------------------------------------- the week grid

export type SlotState = 'all' | 'some' | 'none' | 'idle';

export interface SlotCell {
  slot: TimeSlot;
  state: SlotState;
  /** Lessons fixed there: of the selection, or of all lessons without one. */
  fixed: number;
  /** The selected lessons. */
  selected: number;
  /** A problem concerns the slot (with a selection, one of a selected lesson). */
  warn: boolean;
  /** The spoken name. */
  label: string;
}

const fixedAt = (a: Assignment, slot: TimeSlot) => (a.fixedSlots ?? []).some((s) => sameSlot(s, slot));

export function slotCell(
  assignments: readonly Assignment[],
  selected: ReadonlySet<string>,
  problems: readonly FixedProblem[],
  slot: TimeSlot,
): SlotCell {
  const chosen = assignments.filter((a) => selected.has(a.id));
  const pool = chosen.length ? chosen : assignments;
  const fixed = pool.filter((a) => fixedAt(a, slot)).length;
  const warn = problems.some(
    (p) =>
      p.slot !== null &&
      sameSlot(p.slot, slot) &&
      (chosen.length === 0 || p.assignmentIds.some((id) => selected.has(id))),
  );
  const n = chosen.length;
  const state: SlotState = n === 0 ? 'idle' : fixed === n ? 'all' : fixed > 0 ? 'some' : 'none';
  const S = slotText(slot);
  const label =
    (state === 'idle'
      ? `${S}。全部の授業のうち ${fixed} 件が固定。授業を選ぶと切り替えられます`
      : state === 'all'
        ? `${S}。選んだ ${n} 件すべてが固定。押すと外します`
        : `${S}。選んだ ${n} 件のうち ${fixed} 件が固定。押すと、すべてに足します`) +
    (warn ? '。注意あり' : '');
  return { slot, state, fixed, selected: n, warn, label };
}

export interface SlotToggle {
  assignments: Assignment[];
  added: boolean;
  /** The lessons that now all have the slot, or all lost it. */
  count: number;
}

/**
 * Presses a slot for the selection: when every selected lesson is fixed
 * there, the slot is released from them and their link-group partners;
 * otherwise it is fixed for every one of them and their partners.
 */
export function toggleSlotForSelection(
  assignments: readonly Assignment[],
  selected: ReadonlySet<string>,
  slot: TimeSlot,
): SlotToggle {
  const chosen = assignments.filter((a) => selected.has(a.id));
  const group = withLinkGroups(assignments, selected);
  const release = chosen.length > 0 && chosen.every((a) => fixedAt(a, slot));
  const next = assignments.map((a) => {
    if (!group.has(a.id)) return a;
    if (release)
      return fixedAt(a, slot) ? { ...a, fixedSlots: a.fixedSlots.filter((s) => !sameSlot(s, slot)) } : a;
    return fixedAt(a, slot) ? a : { ...a, fixedSlots: sortedSlots([...(a.fixedSlots ?? []), { ...slot }]) };
  });
  return { assignments: next, added: !release, count: group.size };
}

/** Where the keys lead in the week grid: across days that have the period, along a day's periods. */
export function fixedGridMove(periodsPerDay: PeriodsPerDay, from: TimeSlot, key: string): TimeSlot | null {
  const days = DAY_KEYS.filter((d) => periodCount(periodsPerDay, d) > 0);
  const has = (day: DayKey, period: number) => period >= 1 && period <= periodCount(periodsPerDay, day);
  const at = days.indexOf(from.day);
  switch (key) {
    case 'ArrowUp':
      return has(from.day, from.period - 1) ? { day: from.day, period: from.period - 1 } : null;
    case 'ArrowDown':
      return has(from.day, from.period + 1) ? { day: from.day, period: from.period + 1 } : null;
    case 'ArrowLeft':
    case 'ArrowRight': {
      const step = key === 'ArrowLeft' ? -1 : 1;
      for (let i = at + step; i >= 0 && i < days.length; i += step)
        if (has(days[i], from.period)) return { day: days[i], period: from.period };
      return null;
    }
    default:
      return null;
  }
}

// ---------------------------------------------------------------- overview

export interface OverviewLesson {
  assignmentId: string;
  /** The subject's short name (or 授業), with the classes in teacher mode. */
  text: string;
  label: string;
  teachers: string;
  warn: boolean;
}

export interface OverviewRow {
  id: string;
  name: string;
  /** Per slot key, the lessons fixed there. */
  cells: Map<string, OverviewLesson[]>;
}

/** Every fixed lesson per class (every class) or per teacher (those with fixed lessons). */
export function fixedOverview(
  project: Project,
  mode: 'class' | 'teacher',
  problems: readonly FixedProblem[],
): OverviewRow[] {
  const index = indexProject(project);
  const periods = project.settings.periodsPerDay;
  const rows: OverviewRow[] =
    mode === 'class'
      ? sortedClasses(project.classes).map((c) => ({ id: c.id, name: c.label, cells: new Map() }))
      : project.teachers.map((t) => ({ id: t.id, name: t.name, cells: new Map() }));
  const byId = new Map(rows.map((r) => [r.id, r]));
  const concerns = (a: Assignment, slot: TimeSlot) =>
    problems.some((p) => p.assignmentIds.includes(a.id) && (p.slot === null || sameSlot(p.slot, slot)));
  for (const a of project.assignments) {
    const classes = a.classIds.map((id) => index.classes.get(id)?.label ?? '?').join('・');
    const short = index.subjects.get(a.subjectId)?.shortName || '授業';
    for (const slot of sortedSlots(distinctFixedSlots(a).filter((s) => slotInWeek(periods, s)))) {
      const lesson: OverviewLesson = {
        assignmentId: a.id,
        text: mode === 'teacher' ? `${short} ${classes}` : short,
        label: assignmentLabel(index, a.id),
        teachers: a.teacherIds.map((id) => index.teachers.get(id)?.name ?? '?').join('・') || '担当なし',
        warn: concerns(a, slot),
      };
      for (const id of new Set(mode === 'class' ? a.classIds : a.teacherIds)) {
        const row = byId.get(id);
        if (!row) continue;
        const key = slotKey(slot);
        row.cells.set(key, [...(row.cells.get(key) ?? []), lesson]);
      }
    }
  }
  return mode === 'class' ? rows : rows.filter((r) => r.cells.size > 0);
}
