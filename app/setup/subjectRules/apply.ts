// Applying a list of rules to the project: each rule in turn on the draft,
// then the timetable kept as far as it stays valid, the teachers' subjects
// completed and placeholder teachers without lessons removed, and the report.

import { isPlaceholderTeacher, placeholderLoadCap } from '../placeholderTeachers';
import { fixedSlotsFitPattern, patternKey } from '../runPatterns';
import { sessionPattern } from '../../board/lessons';
import { conflictKey, conflictMap } from '../../evaluation/conflictMap';
import { assignmentRooms } from '../../store/assignmentRooms';
import { sameSlot, slotKey } from '../../store/days';
import { normalizeAssignments } from '../../store/normalize';
import type { Assignment, Teacher, TimeSlot, TimetableCell } from '../../store/types';
import { mergeElectives } from './electives';
import { classGroupings, joinMembers } from './joining';
import { setPatterns, setSameDay } from './patterns';
import { subjectRulesReport, type SubjectRulesReport } from './report';
import { ruleContext, ruleRows, type RuleRow, type RulesProject } from './rows';
import { setTeacherCount } from './teachers';
import { teacherLoads, type Draft, type SubjectRule } from './types';
import { linkGroupOf, linkGroupMembers } from '../../school/linkGroups';

export const SUBSET_NOTE =
  '合同にするクラス・選択の群のまとめ方は、科目の全部に当てる決まりです。授業を選んでいるときは、当てません。';

const MAX_PRUNE_ROUNDS = 50;

export interface SubjectRulesInput extends RulesProject {
  timetable: TimetableCell[];
}

export interface SubjectRulesResult {
  teachers: Teacher[];
  assignments: Assignment[];
  timetable: TimetableCell[];
  report: SubjectRulesReport;
}

function placedMap(timetable: readonly TimetableCell[]): Map<string, TimeSlot[]> {
  const placed = new Map<string, TimeSlot[]>();
  for (const c of timetable) {
    const list = placed.get(c.assignmentId);
    if (list) list.push(c.slot);
    else placed.set(c.assignmentId, [c.slot]);
  }
  return placed;
}

function linkedIds(draft: Draft, ids: readonly string[]): string[] {
  const groups = new Set<string>();
  for (const a of draft.assignments)
    if (ids.includes(a.id)) {
      const g = linkGroupOf(a);
      if (g !== undefined) groups.add(g);
    }
  const out = new Set(ids);
  for (const a of draft.assignments) {
    const g = linkGroupOf(a);
    if (g !== undefined && groups.has(g)) out.add(a.id);
  }
  return draft.assignments.filter((a) => out.has(a.id)).map((a) => a.id);
}

function applyRule(draft: Draft, rule: SubjectRule): void {
  const row = ruleRows(
    { ...draft.project, teachers: draft.teachers, assignments: draft.assignments },
    draft.context,
  ).find((r) => r.key === rule.targetKey);
  if (!row) return;
  let memberIds = row.assignmentIds;
  const subset = rule.assignmentIds !== undefined;
  if (subset) {
    const chosen = new Set(rule.assignmentIds);
    memberIds = memberIds.filter((id) => chosen.has(id));
    if (memberIds.length === 0) return;
    const wantsJoin =
      row.kind === 'subject' ? (rule.join ?? 'keep') !== 'keep' : (rule.merge ?? 'keep') !== 'keep';
    if (wantsJoin && !draft.notes.includes(SUBSET_NOTE)) draft.notes.push(SUBSET_NOTE);
  } else {
    memberIds = joinOrMerge(draft, row, rule) ?? memberIds;
  }

  if (rule.teacherCount !== undefined)
    setTeacherCount(draft, memberIds, rule.teacherCount, rule.addTeachers === true);
  const wholeGroups = row.kind === 'elective' && subset ? linkedIds(draft, memberIds) : memberIds;
  setPatterns(draft, wholeGroups, rule);
  setSameDay(draft, wholeGroups, rule.sameDay);
}

/** Joins a subject row or merges an elective row; answers the row's members afterwards, or null when untouched. */
function joinOrMerge(draft: Draft, row: RuleRow, rule: SubjectRule): string[] | null {
  const memberIds = new Set(row.assignmentIds);
  if (row.kind === 'subject') {
    const join = rule.join ?? 'keep';
    if (join === 'keep') return null;
    const members = draft.assignments.filter((a) => memberIds.has(a.id));
    const grouping = classGroupings(draft.context, members, join, rule.joinGroups);
    const results = joinMembers(draft, members, grouping);
    const kept = members.filter((a) => a.classIds.length === 0).map((a) => a.id);
    return [...results.map((a) => a.id), ...kept];
  }
  const merge = rule.merge ?? 'keep';
  if (merge === 'keep') return null;
  const before = new Set(draft.assignments.map((a) => a.id));
  mergeElectives(draft, row, merge, rule.addTeachers === true);
  return draft.assignments.filter((a) => memberIds.has(a.id) || !before.has(a.id)).map((a) => a.id);
}

function sameList(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((x, i) => x === b[i]);
}

/** New, or taught to other classes, by other teachers, in other rooms, in another pattern or group. */
function changedForTimetable(before: Assignment | undefined, after: Assignment): boolean {
  if (!before) return true;
  return (
    !sameList([...before.classIds].sort(), [...after.classIds].sort()) ||
    !sameList([...new Set(before.teacherIds)].sort(), [...new Set(after.teacherIds)].sort()) ||
    !sameList(assignmentRooms(before), assignmentRooms(after)) ||
    patternKey(sessionPattern(before)) !== patternKey(sessionPattern(after)) ||
    linkGroupOf(before) !== linkGroupOf(after)
  );
}

/**
 * Keeps the placed slots that stay valid: clashing slots of changed lessons
 * go, then each changed lesson with its link group keeps only the slots all
 * members share, when they fit every member's weekly count and pattern.
 */
function pruneTimetable(
  draft: Draft,
  before: ReadonlyMap<string, Assignment>,
  timetable: readonly TimetableCell[],
): TimetableCell[] {
  const changed = new Set(
    draft.assignments.filter((a) => changedForTimetable(before.get(a.id), a)).map((a) => a.id),
  );
  const project = { ...draft.project, teachers: draft.teachers, assignments: draft.assignments };
  const cellsOf = () =>
    draft.assignments.flatMap((a) =>
      (draft.placed.get(a.id) ?? []).map((slot) => ({ assignmentId: a.id, slot })),
    );
  for (let round = 0; round < MAX_PRUNE_ROUNDS; round++) {
    const conflicts = conflictMap(project, cellsOf());
    let removed = false;
    for (const id of changed) {
      const slots = draft.placed.get(id) ?? [];
      const kept = slots.filter((slot) => !conflicts.has(conflictKey({ assignmentId: id, slot })));
      if (kept.length !== slots.length) {
        draft.placed.set(id, kept);
        removed = true;
      }
    }
    if (!removed) break;
  }
  for (const id of changed) {
    const a = draft.assignments.find((x) => x.id === id)!;
    const members = linkGroupMembers(draft.assignments, a);
    const lists = members.map((m) => draft.placed.get(m.id) ?? []);
    const common = lists[0].filter((s) => lists.every((l) => l.some((t) => sameSlot(s, t))));
    const fits = members.every(
      (m) => common.length <= m.weeklyPeriods && fixedSlotsFitPattern(common, sessionPattern(m)),
    );
    for (const m of members) draft.placed.set(m.id, fits ? [...common] : []);
  }

  const survives = (c: TimetableCell) =>
    (draft.placed.get(c.assignmentId) ?? []).some((s) => sameSlot(s, c.slot));
  const kept = timetable.filter(survives);
  const keptKeys = new Set(kept.map((c) => `${c.assignmentId}|${slotKey(c.slot)}`));
  const added: TimetableCell[] = [];
  for (const a of draft.assignments) {
    if (before.has(a.id)) continue;
    for (const slot of draft.placed.get(a.id) ?? []) {
      if (!keptKeys.has(`${a.id}|${slotKey(slot)}`)) added.push({ assignmentId: a.id, slot: { ...slot } });
    }
  }
  return [...kept, ...added];
}

/** New teachers of a lesson learn its subject; placeholders left without lessons go. */
function settleTeachers(draft: Draft, before: ReadonlyMap<string, Assignment>): Teacher[] {
  const newSubjects = new Map<string, Set<string>>();
  for (const a of draft.assignments) {
    const old = new Set(before.get(a.id)?.teacherIds ?? []);
    for (const t of a.teacherIds) {
      if (old.has(t)) continue;
      let set = newSubjects.get(t);
      if (!set) newSubjects.set(t, (set = new Set()));
      set.add(a.subjectId);
    }
  }
  const teaching = new Set(draft.assignments.flatMap((a) => a.teacherIds));
  const taughtBefore = new Set([...before.values()].flatMap((a) => a.teacherIds));
  const placeholders = new Set(draft.teachers.filter((t) => isPlaceholderTeacher(t)).map((t) => t.id));
  return draft.teachers
    .filter(
      (t) =>
        !placeholders.has(t.id) ||
        t.homeroomClassId ||
        teaching.has(t.id) ||
        !(taughtBefore.has(t.id) || draft.created.has(t.id)),
    )
    .map((t) => {
      const subjects = newSubjects.get(t.id);
      if (!subjects) return t;
      const missing = [...subjects].filter((id) => !t.subjectIds.includes(id));
      return missing.length ? { ...t, subjectIds: [...t.subjectIds, ...missing] } : t;
    });
}

/** The rules applied in turn: the project's new teachers, assignments and timetable, and the report. */
export function computeSubjectRules(
  input: SubjectRulesInput,
  rules: readonly SubjectRule[],
): SubjectRulesResult {
  const { timetable, ...project } = input;
  const context = ruleContext(project);
  const draft: Draft = {
    project,
    context,
    teachers: [...project.teachers],
    assignments: [...project.assignments],
    placed: placedMap(timetable),
    created: new Set(),
    notes: [],
    loadCap: placeholderLoadCap(teacherLoads(project.assignments), context.weekCapacity),
  };
  for (const rule of rules) applyRule(draft, rule);
  draft.assignments = normalizeAssignments(draft.assignments);

  const before = new Map(project.assignments.map((a) => [a.id, a] as const));
  const nextTimetable = timetable.length > 0 ? pruneTimetable(draft, before, timetable) : [];
  const teachers = settleTeachers(draft, before);
  const result = { teachers, assignments: draft.assignments, timetable: nextTimetable };
  return { ...result, report: subjectRulesReport(input, result, draft) };
}
