// Hand edits of the timetable on the board: putting a lesson into a cell (with
// its linked lessons and its whole run), emptying a cell, and fixing or
// releasing lessons. Pure: every function answers the new lists and a message.

import { sameSlot, slotKey } from '../store/days';
import type { Assignment, PeriodsPerDay, TimeSlot, TimetableCell } from '../store/types';
import { isFixedAt, isLongRun, sessionPattern } from './lessons';
import { byId } from '../store/byId';
import { slotText } from '../school/slots';
import { linkGroupOf, linkGroupMembers } from '../school/linkGroups';

/** A lesson of an assignment that was fixed at the slot it leaves. */
export interface FixedHit {
  assignmentId: string;
  slot: TimeSlot;
}

export interface PlacementInput {
  assignments: readonly Assignment[];
  timetable: readonly TimetableCell[];
  /** The selected class. */
  classId: string;
  /** The selected cell's slot. */
  target: TimeSlot;
  /** The lesson to put there; null empties the cell. */
  assignmentId: string | null;
  periodsPerDay: PeriodsPerDay;
}

export type PlacementResult =
  { ok: true; timetable: TimetableCell[]; fixedHits: FixedHit[] } | { ok: false; message: string };

/** The run of consecutive periods on the slot's day that the lesson occupies, containing the slot. */
export function runAround(
  timetable: readonly TimetableCell[],
  assignmentId: string,
  slot: TimeSlot,
): TimeSlot[] {
  const periods = new Set(
    timetable
      .filter((c) => c.assignmentId === assignmentId && c.slot.day === slot.day)
      .map((c) => c.slot.period),
  );
  if (!periods.has(slot.period)) return [];
  let from = slot.period;
  let to = slot.period;
  while (periods.has(from - 1)) from--;
  while (periods.has(to + 1)) to++;
  const run: TimeSlot[] = [];
  for (let p = from; p <= to; p++) run.push({ day: slot.day, period: p });
  return run;
}

/** Where a chosen lesson comes from, and how many periods it takes. */
function sourceOf(
  assignment: Assignment | undefined,
  timetable: readonly TimetableCell[],
  target: TimeSlot,
): { source: TimeSlot[]; length: number } {
  if (!assignment) return { source: [], length: 1 };
  const own = timetable.filter((c) => c.assignmentId === assignment.id);
  if (own.some((c) => sameSlot(c.slot, target))) return { source: [], length: 1 };
  const pattern = sessionPattern(assignment);
  const longRun = pattern.some((n) => n > 1);
  if (own.length === 0) return { source: [], length: longRun ? pattern[0] : 1 };
  const entry = own.find((c) => !isFixedAt(assignment, c.slot)) ?? own[0];
  if (!longRun) return { source: [entry.slot], length: 1 };
  const run = runAround(timetable, assignment.id, entry.slot);
  const source = pattern.includes(run.length) ? run : [entry.slot];
  return { source, length: source.length };
}

/**
 * Puts the chosen lesson (with its link group, and as a whole run when it is
 * taught in runs) into the target cell, removing what the affected classes
 * had there; without a lesson, empties the cell. Lessons that leave a slot
 * they were fixed at are reported as fixed hits; nothing is released here.
 */
export function placeLesson(input: PlacementInput): PlacementResult {
  const { assignments, timetable, classId, target, periodsPerDay } = input;
  const assignmentById = byId(assignments);
  const chosen = input.assignmentId ? assignmentById.get(input.assignmentId) : undefined;
  const group = chosen ? linkGroupMembers(assignments, chosen) : [];
  const groupIds = new Set(group.map((a) => a.id));

  const { source, length } = sourceOf(chosen, timetable, target);
  const targets: TimeSlot[] = [];
  for (let i = 0; i < length; i++) targets.push({ day: target.day, period: target.period + i });
  const dayCount = periodsPerDay[target.day] ?? 0;
  if (length > 1 && target.period + length - 1 > dayCount) {
    return {
      ok: false,
      message: `${length}コマ続きの授業なので、${slotText(target)}からは入りきりません。${length}コマ続けて入る時限を選んでください。`,
    };
  }

  // Work on copies so that moved entries keep their identity.
  const entries = timetable.map((c) => ({
    assignmentId: c.assignmentId,
    slot: { ...c.slot },
    from: c.slot,
    removed: false,
    moved: false,
  }));
  const fixedHits: FixedHit[] = [];
  const affected = new Set([classId, ...group.flatMap((a) => a.classIds)]);

  for (const slot of targets) {
    const here = entries.filter((e) => !e.removed && sameSlot(e.slot, slot));
    const removedGroups = new Set<string>();
    for (const e of here) {
      if (groupIds.has(e.assignmentId)) continue;
      const a = assignmentById.get(e.assignmentId);
      if (!a || !a.classIds.some((id) => affected.has(id))) continue;
      e.removed = true;
      const linkGroup = linkGroupOf(a);
      if (linkGroup !== undefined) removedGroups.add(linkGroup);
    }
    for (const e of here) {
      if (e.removed || groupIds.has(e.assignmentId)) continue;
      const linkGroup = linkGroupOf(assignmentById.get(e.assignmentId));
      if (linkGroup !== undefined && removedGroups.has(linkGroup)) e.removed = true;
    }
    for (const e of here) {
      if (e.removed && isFixedAt(assignmentById.get(e.assignmentId), e.slot))
        fixedHits.push({ assignmentId: e.assignmentId, slot: { ...e.slot } });
    }
  }

  const isSource = (slot: TimeSlot) => source.some((s) => sameSlot(s, slot));
  const added: typeof entries = [];
  for (const member of group) {
    const own = () => [...entries, ...added].filter((e) => !e.removed && e.assignmentId === member.id);
    targets.forEach((slot, i) => {
      const there = own().filter((e) => sameSlot(e.slot, slot));
      if (there.some((e) => !isSource(e.from) || e.moved)) return;
      const from = source[i]
        ? own().find((e) => !e.moved && sameSlot(e.from, source[i]) && sameSlot(e.slot, e.from))
        : undefined;
      if (from) {
        if (isFixedAt(member, from.slot)) fixedHits.push({ assignmentId: member.id, slot: { ...from.slot } });
        from.slot = { ...slot };
        from.moved = true;
        return;
      }
      // An unmoved source entry already standing here stays where it is.
      const standing = there.find((e) => !e.moved);
      if (standing) {
        standing.moved = true;
        return;
      }
      added.push({ assignmentId: member.id, slot: { ...slot }, from: slot, removed: false, moved: true });
    });
  }

  const next = [...entries, ...added]
    .filter((e) => !e.removed)
    .map((e) => ({ assignmentId: e.assignmentId, slot: e.slot }));
  return { ok: true, timetable: next, fixedHits };
}

/** Removes the hit slots from the fixed slots of each hit lesson and of its link group. */
export function releaseFixedHits(
  assignments: readonly Assignment[],
  hits: readonly FixedHit[],
): Assignment[] {
  let next = [...assignments];
  for (const hit of hits) {
    const ids = linkedIdsIn(next, hit.assignmentId);
    next = next.map((a) =>
      ids.has(a.id) && isFixedAt(a, hit.slot)
        ? { ...a, fixedSlots: a.fixedSlots.filter((s) => !sameSlot(s, hit.slot)) }
        : a,
    );
  }
  return next;
}

function linkedIdsIn(assignments: readonly Assignment[], assignmentId: string): Set<string> {
  const a = assignments.find((x) => x.id === assignmentId);
  return new Set(a ? linkGroupMembers(assignments, a).map((x) => x.id) : [assignmentId]);
}

/** 「1-1 数学I」（月 3限）、「…」（…）は、固定のコマです。 */
export function fixedHitsText(hits: readonly FixedHit[], label: (assignmentId: string) => string): string {
  return `${hits.map((h) => `「${label(h.assignmentId)}」（${slotText(h.slot)}）`).join('、')}は、固定のコマです。`;
}

/** The result line after a placement. */
export function placementMessage(options: {
  cellTitle: string;
  subjectName: string | null;
  linked: boolean;
  longRun: boolean;
  released: number;
}): string {
  const release = options.released > 0 ? `固定を ${options.released} コマ外しました。` : '';
  if (options.subjectName === null) return `${options.cellTitle} を空きにしました。${release}`;
  return (
    `${options.cellTitle} に「${options.subjectName}」を入れました。` +
    (options.linked ? '同時に動かす授業も、一緒に動かしました。' : '') +
    (options.longRun ? '続きコマは、続きごと動かしました。' : '') +
    release
  );
}

export interface FixToggleResult {
  assignments: Assignment[];
  /** True when the lesson was fixed before and is now released. */
  released: boolean;
  /** The slots fixed or released. */
  slots: TimeSlot[];
  message: string;
}

/**
 * Fixes the lesson at the slot (its whole run when it is taught in runs, and
 * its linked lessons alike), or releases it when it is fixed there.
 */
export function toggleFixed(
  assignments: readonly Assignment[],
  timetable: readonly TimetableCell[],
  assignmentId: string,
  slot: TimeSlot,
  lessonLabel: string,
): FixToggleResult | null {
  const assignment = assignments.find((a) => a.id === assignmentId);
  if (!assignment) return null;
  let slots: TimeSlot[] = [slot];
  if (isLongRun(assignment)) {
    const run = runAround(timetable, assignmentId, slot);
    if (run.length > 0) slots = run;
  }
  const ids = new Set(linkGroupMembers(assignments, assignment).map((a) => a.id));
  const linked = ids.size > 1;
  const release = isFixedAt(assignment, slot);
  const next = assignments.map((a) => {
    if (!ids.has(a.id)) return a;
    if (release) return { ...a, fixedSlots: a.fixedSlots.filter((s) => !slots.some((x) => sameSlot(s, x))) };
    const missing = slots.filter((s) => !isFixedAt(a, s)).map((s) => ({ ...s }));
    return missing.length ? { ...a, fixedSlots: [...a.fixedSlots, ...missing] } : a;
  });
  const prefix = slots.length > 1 ? `続きの ${slots.length} コマをまとめて、` : '';
  const suffix = linked ? '同時に動かす授業も、同じにしました。' : '';
  const head = `「${lessonLabel}（${slotText(slot)}）」`;
  const message = release
    ? `${head}の固定を、${prefix}外しました。${suffix}`
    : `${head}を、${prefix}固定しました。${suffix}もう一度、自動で組んでも、このコマは動きません。`;
  return { assignments: next, released: release, slots, message };
}

export interface SubjectFixPlan {
  assignments: Assignment[];
  /** Slots newly fixed. */
  added: number;
  /** Placed entries of the subject. */
  placed: number;
}

/** Fixes every placed lesson of a subject where it stands. */
export function fixSubject(
  assignments: readonly Assignment[],
  timetable: readonly TimetableCell[],
  subjectId: string,
): SubjectFixPlan {
  let added = 0;
  let placed = 0;
  const next = assignments.map((a) => {
    if (a.subjectId !== subjectId) return a;
    const slots = timetable.filter((c) => c.assignmentId === a.id).map((c) => c.slot);
    placed += slots.length;
    const fixed = [...a.fixedSlots];
    for (const slot of slots) {
      if (fixed.some((s) => sameSlot(s, slot))) continue;
      fixed.push({ ...slot });
      added++;
    }
    return fixed.length === a.fixedSlots.length ? a : { ...a, fixedSlots: fixed };
  });
  return { assignments: next, added, placed };
}

/** Every fixed slot of every assignment emptied. */
export function releaseAllFixed(assignments: readonly Assignment[]): Assignment[] {
  return assignments.map((a) => (a.fixedSlots.length ? { ...a, fixedSlots: [] } : a));
}

/** The subjects that at least one assignment teaches, in subject-list order. */
export function subjectsWithAssignments<S extends { id: string }>(
  subjects: readonly S[],
  assignments: readonly Assignment[],
): S[] {
  const used = new Set(assignments.map((a) => a.subjectId));
  return subjects.filter((s) => used.has(s.id));
}

/** The lessons of a class at a slot, as entries of the timetable. */
export function entriesAt(timetable: readonly TimetableCell[], slot: TimeSlot): TimetableCell[] {
  const key = slotKey(slot);
  return timetable.filter((c) => slotKey(c.slot) === key);
}
