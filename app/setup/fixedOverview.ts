// The overview of the fixed slots by class or teacher.

import { indexProject, type Project } from '../evaluation/project';
import { assignmentLabel } from '../solve/labels';
import { sameSlot, slotInWeek, slotKey } from '../store/days';
import type { Assignment, TimeSlot } from '../store/types';
import { sortedSlots } from '../school/slots';
import { sortedClasses } from '../school/classOrder';
import { distinctFixedSlots } from '../school/fixedSlots';
import type { FixedProblem } from './fixedProblems';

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
