// The problems of the fixed slots of a whole project, in their order: overlaps
// of a teacher, class or room, unavailable teachers, more slots than the
// weekly count, runs and link groups that do not fit, slots beyond a day.

import { assignmentRooms, isLongRun, sessionPattern } from '../board/lessons';
import { indexProject, type Project } from '../evaluation/project';
import { assignmentLabel } from '../solve/labels';
import { sameSlot, slotInWeek, slotKey } from '../store/days';
import type { Assignment, TimeSlot } from '../store/types';
import { compareSlots, slotText, sortedSlots } from '../school/slots';
import { fixedSlotsFitPattern, patternKey } from './runPatterns';
import { linkGroupOf, inOneLinkGroup } from '../school/linkGroups';
import { distinctFixedSlots } from '../school/fixedSlots';
import { weeklyCount } from '../school/weeklyCount';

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
