// A rule as the editor produces it, and the draft the rules are applied to.

import type { TeacherLoads } from '../placeholderTeachers';
import type { Assignment, Teacher, TimeSlot } from '../../store/types';
import type { RuleContext, RulesProject } from './rows';

export type SessionMode = 'keep' | 'single' | 'one2' | 'prefer2' | 'prefer3' | 'all';
export type FourAs = '2+2' | '3+1';
export type JoinMode = 'keep' | 'perClass' | 'program' | 'pairs' | 'grade' | 'custom';
export type MergeMode = 'keep' | 'perClass' | 'program' | 'grade';
export type SameDayMode = 'keep' | 'avoid' | 'allow';

export interface SubjectRule {
  targetKey: string;
  /** Apply to these members only. */
  assignmentIds?: string[];
  sessions?: SessionMode;
  fourAs?: FourAs;
  /** Weekly value → the pattern for lessons of that many periods. */
  sessionsByWeekly?: Record<number, number[]>;
  join?: JoinMode;
  /** Class groups for "custom" (or "pairs" with given groups). */
  joinGroups?: string[][];
  merge?: MergeMode;
  /** 1 to 4; absent keeps the teachers as they are. */
  teacherCount?: number;
  /** Make new placeholder teachers when none can be found. */
  addTeachers?: boolean;
  sameDay?: SameDayMode;
}

/** The project being changed: the teachers, assignments and placed slots as the rules leave them. */
export interface Draft {
  project: RulesProject;
  context: RuleContext;
  teachers: Teacher[];
  assignments: Assignment[];
  /** Assignment id → the slots where it is placed. */
  placed: Map<string, TimeSlot[]>;
  /** Teachers made in this run. */
  created: Set<string>;
  notes: string[];
  /** The load no chosen placeholder may pass. */
  loadCap: number;
}

/** Weekly periods per teacher, each teacher once per lesson. */
export function teacherLoads(assignments: readonly Assignment[]): TeacherLoads {
  const loads = new Map<string, number>();
  for (const a of assignments)
    for (const id of new Set(a.teacherIds)) loads.set(id, (loads.get(id) ?? 0) + (a.weeklyPeriods || 0));
  return loads;
}

export function replaceAssignment(draft: Draft, next: Assignment): void {
  const at = draft.assignments.findIndex((a) => a.id === next.id);
  if (at >= 0) draft.assignments[at] = next;
}
