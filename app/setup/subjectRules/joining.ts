// Joining classes into joint lessons: the class groupings of each mode, and
// the members of one subject merged (or split) along a grouping.

import { assignmentRooms } from '../../store/assignmentRooms';
import { sameSlot } from '../../store/days';
import { newId } from '../../store/ids';
import type { Assignment, TimeSlot } from '../../store/types';
import { withRooms } from '../../board/lessons';
import { classesInOrder, programKey, type RuleContext } from './rows';
import { isPlaceholderId, subjectName, takePlaceholder, teacherById } from './teachers';
import type { Draft, JoinMode } from './types';

function groupBy(ids: readonly string[], keyOf: (id: string) => string): string[][] {
  const groups = new Map<string, string[]>();
  for (const id of ids) {
    const key = keyOf(id);
    const list = groups.get(key);
    if (list) list.push(id);
    else groups.set(key, [id]);
  }
  return [...groups.values()];
}

/** The class groups of a joining mode, from the members' classes in class order. */
export function classGroupings(
  context: RuleContext,
  members: readonly Assignment[],
  mode: JoinMode,
  given?: readonly (readonly string[])[],
): string[][] {
  const classIds = classesInOrder(
    context,
    members.flatMap((a) => a.classIds),
  );
  const gradeOf = (id: string) => String(context.classById.get(id)?.grade ?? `class:${id}`);
  if ((mode === 'custom' || mode === 'pairs') && given) {
    const inRow = new Set(classIds);
    const used = new Set<string>();
    const groups: string[][] = [];
    for (const group of given) {
      const kept = classesInOrder(context, group).filter((id) => inRow.has(id) && !used.has(id));
      kept.forEach((id) => used.add(id));
      if (kept.length) groups.push(kept);
    }
    for (const id of classIds) if (!used.has(id)) groups.push([id]);
    return groups;
  }
  switch (mode) {
    case 'perClass':
    case 'custom':
      return classIds.map((id) => [id]);
    case 'program':
      return groupBy(classIds, (id) => programKey(context.classById.get(id), id));
    case 'grade':
      return groupBy(classIds, gradeOf);
    case 'pairs':
      return groupBy(classIds, gradeOf).flatMap((grade) => {
        const pairs: string[][] = [];
        for (let i = 0; i < grade.length; i += 2) pairs.push(grade.slice(i, i + 2));
        return pairs;
      });
    case 'keep': {
      const used = new Set<string>();
      const groups: string[][] = [];
      for (const a of members) {
        const own = classesInOrder(context, a.classIds).filter((id) => !used.has(id));
        own.forEach((id) => used.add(id));
        if (own.length) groups.push(own);
      }
      const rank = (g: string[]) => context.classRank.get(g[0]) ?? Number.MAX_SAFE_INTEGER;
      return groups.sort((a, b) => rank(a) - rank(b));
    }
  }
}

function sameSet(a: readonly string[], b: readonly string[]): boolean {
  const set = new Set(a);
  return set.size === new Set(b).size && b.every((id) => set.has(id));
}

function sameSlots(a: readonly TimeSlot[], b: readonly TimeSlot[]): boolean {
  return (
    a.length === b.length &&
    a.every((s) => b.some((t) => sameSlot(s, t))) &&
    b.every((s) => a.some((t) => sameSlot(s, t)))
  );
}

function unionSlots(lists: readonly (readonly TimeSlot[])[]): TimeSlot[] {
  const out: TimeSlot[] = [];
  for (const list of lists) for (const s of list) if (!out.some((t) => sameSlot(s, t))) out.push({ ...s });
  return out;
}

/** The placed slots all lessons share, or none when they differ. */
export function commonPlaced(placed: ReadonlyMap<string, TimeSlot[]>, ids: readonly string[]): TimeSlot[] {
  const lists = ids.map((id) => placed.get(id) ?? []);
  return lists.every((l) => sameSlots(l, lists[0])) ? [...lists[0]] : [];
}

/** Teachers of a lesson made of several: the named ones, then placeholders up to the largest count any had. */
function mergedTeachers(draft: Draft, parts: readonly Assignment[]): string[] {
  const named: string[] = [];
  const placeholders: string[] = [];
  let largest = 0;
  for (const a of parts) {
    const distinct = [...new Set(a.teacherIds)];
    largest = Math.max(largest, distinct.length);
    for (const id of distinct) {
      const list = isPlaceholderId(draft, id) ? placeholders : named;
      if (!list.includes(id)) list.push(id);
    }
  }
  return [...named, ...placeholders.slice(0, Math.max(0, largest - named.length))];
}

/** A lesson split off under a new id: its placeholders handed to other placeholders of their category where any is free. */
function splitTeachers(draft: Draft, a: Assignment): string[] {
  const taken = new Set(a.teacherIds);
  return [...new Set(a.teacherIds)].map((id) => {
    const teacher = teacherById(draft, id);
    if (!teacher || !isPlaceholderId(draft, id)) return id;
    const other = takePlaceholder(draft, {
      category: teacher.subject ?? '',
      subjectId: a.subjectId,
      excluded: taken,
      weeklyPeriods: a.weeklyPeriods,
      allowNew: false,
    });
    if (other === null) return id;
    taken.add(other);
    return other;
  });
}

/** A lesson kept for fewer classes: a home room of a class it no longer has becomes the home room of its first class. */
function splitRooms(context: RuleContext, a: Assignment, classIds: readonly string[]): string[] {
  const leaving = a.classIds.filter((id) => !classIds.includes(id));
  const leavingRooms = new Set(leaving.map((id) => context.homeRoom.get(id)).filter((r) => r !== undefined));
  const home = context.homeRoom.get(classIds[0]);
  return assignmentRooms(a).map((room) => (leavingRooms.has(room) && home ? home : room));
}

function mergePart(
  draft: Draft,
  parts: readonly Assignment[],
  classIds: string[],
  usedIds: Set<string>,
  placedBefore: ReadonlyMap<string, TimeSlot[]>,
): Assignment {
  const first = parts[0];
  if (parts.length === 1 && sameSet(first.classIds, classIds) && !usedIds.has(first.id)) {
    usedIds.add(first.id);
    return first;
  }
  const reused = parts.find((a) => !usedIds.has(a.id));
  const id = reused?.id ?? newId('assignment');
  usedIds.add(id);
  let teacherIds: string[];
  let rooms = assignmentRooms(first);
  if (parts.length > 1) {
    teacherIds = mergedTeachers(draft, parts);
  } else {
    teacherIds = reused ? [...first.teacherIds] : splitTeachers(draft, first);
    rooms = splitRooms(draft.context, first, classIds);
  }
  let result: Assignment = {
    ...first,
    id,
    classIds,
    teacherIds,
    fixedSlots: unionSlots(parts.map((a) => a.fixedSlots ?? [])),
  };
  delete result.allowSameDay;
  if (parts.some((a) => a.allowSameDay === true)) result.allowSameDay = true;
  if (parts.length === 1) result = withRooms(result, rooms);
  draft.placed.set(
    id,
    commonPlaced(
      placedBefore,
      parts.map((a) => a.id),
    ),
  );
  return result;
}

/**
 * Joins the members of one subject along the grouping: classes with equal
 * lists of weekly values are joined lesson by lesson; the results replace the
 * members where the first of them stood. Answers the results.
 */
export function joinMembers(
  draft: Draft,
  members: readonly Assignment[],
  grouping: readonly string[][],
): Assignment[] {
  const context = draft.context;
  const joined = members.filter((a) => a.classIds.length > 0);
  if (joined.length === 0) return [];
  const classMembers = new Map<string, Assignment[]>();
  for (const a of joined) {
    for (const id of new Set(a.classIds)) {
      const list = classMembers.get(id);
      if (list) list.push(a);
      else classMembers.set(id, [a]);
    }
  }
  for (const list of classMembers.values()) list.sort((a, b) => b.weeklyPeriods - a.weeklyPeriods);

  const used = new Set<string>();
  const groups: string[][] = [];
  for (const group of grouping) {
    const kept = classesInOrder(context, group).filter((id) => classMembers.has(id) && !used.has(id));
    kept.forEach((id) => used.add(id));
    if (kept.length) groups.push(kept);
  }
  for (const id of classesInOrder(context, classMembers.keys())) if (!used.has(id)) groups.push([id]);
  const rank = (g: string[]) => context.classRank.get(g[0]) ?? Number.MAX_SAFE_INTEGER;
  groups.sort((a, b) => rank(a) - rank(b));

  const results: Assignment[] = [];
  const usedIds = new Set<string>();
  const placedBefore = new Map(draft.placed);
  for (const group of groups) {
    const bySignature = new Map<string, string[]>();
    for (const id of group) {
      const signature = classMembers
        .get(id)!
        .map((a) => a.weeklyPeriods)
        .join(',');
      const list = bySignature.get(signature);
      if (list) list.push(id);
      else bySignature.set(signature, [id]);
    }
    if (bySignature.size > 1) {
      const labels = group.map((id) => context.classById.get(id)?.label ?? id).join('・');
      draft.notes.push(
        `「${subjectName(draft, joined[0].subjectId)}」: ${labels} は週コマ数が違うので、まとめて合同にできません。週コマ数が同じクラスどうしだけをまとめます。`,
      );
    }
    for (const set of bySignature.values()) {
      const lists = set.map((id) => classMembers.get(id)!);
      for (let k = 0; k < lists[0].length; k++) {
        const parts = [...new Set(lists.map((list) => list[k]))];
        results.push(mergePart(draft, parts, set, usedIds, placedBefore));
      }
    }
  }

  // The results stand where the first member stood; the other members go.
  const gone = new Set(joined.map((a) => a.id));
  const at = draft.assignments.findIndex((a) => gone.has(a.id));
  const kept = draft.assignments.filter((a) => !gone.has(a.id));
  const before = draft.assignments.slice(0, at).filter((a) => !gone.has(a.id)).length;
  draft.assignments = [...kept.slice(0, before), ...results, ...kept.slice(before)];
  const resultIds = new Set(results.map((a) => a.id));
  for (const id of gone) if (!resultIds.has(id)) draft.placed.delete(id);
  return results;
}
