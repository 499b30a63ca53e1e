// Linked lessons (同時に動かす組) are placed in the same slots, so they must
// agree on their weekly periods and sessions and must not share a teacher.

import { normalizeSessionLengths } from '../store/normalize';
import type { Assignment } from '../store/types';
import { type ProjectIndex } from '../evaluation/project';
import { assignmentLabel, resourceLabel } from './labels';
import { linkGroupOf } from '../school/linkGroups';

export type LinkGroupIssue =
  | { kind: 'weekly-mismatch' | 'sessions-mismatch'; group: string; assignmentIds: string[] }
  | { kind: 'teacher-shared'; group: string; assignmentIds: string[]; teacherId: string };

export const LINK_GROUP_BLOCKED_REASON =
  '同時に動かす授業の組に、そろっていない所があります。準備の「授業割り当て」で直してから、組んでください。';

function sessionPattern(a: Assignment): string {
  return normalizeSessionLengths(a.sessionLengths ?? [], a.weeklyPeriods).join(',');
}

export function linkGroupIssues(assignments: readonly Assignment[]): LinkGroupIssue[] {
  const groups = new Map<string, Assignment[]>();
  for (const a of assignments) {
    const group = linkGroupOf(a);
    if (group === undefined) continue;
    const members = groups.get(group);
    if (members) members.push(a);
    else groups.set(group, [a]);
  }

  const issues: LinkGroupIssue[] = [];
  for (const [group, members] of groups) {
    if (members.length < 2) continue;
    const assignmentIds = members.map((a) => a.id);
    if (members.some((a) => a.weeklyPeriods !== members[0].weeklyPeriods)) {
      issues.push({ kind: 'weekly-mismatch', group, assignmentIds });
    } else if (members.some((a) => sessionPattern(a) !== sessionPattern(members[0]))) {
      issues.push({ kind: 'sessions-mismatch', group, assignmentIds });
    }
    const teachers = new Map<string, string[]>();
    for (const a of members) {
      for (const t of new Set(a.teacherIds)) {
        const holders = teachers.get(t);
        if (holders) holders.push(a.id);
        else teachers.set(t, [a.id]);
      }
    }
    for (const [teacherId, holders] of teachers) {
      if (holders.length >= 2)
        issues.push({ kind: 'teacher-shared', group, assignmentIds: holders, teacherId });
    }
  }
  return issues;
}

export function linkGroupIssueText(index: ProjectIndex, issue: LinkGroupIssue): string {
  const labels = issue.assignmentIds.map((id) => `「${assignmentLabel(index, id)}」`).join('、');
  switch (issue.kind) {
    case 'weekly-mismatch':
      return `同時に動かす授業（${labels}）の週コマ数がそろっていません。同じコマに置くので、週コマ数を同じにしてください。`;
    case 'sessions-mismatch':
      return `同時に動かす授業（${labels}）の回の切り方がそろっていません。同じ切り方にしてください。`;
    case 'teacher-shared':
      return `同時に動かす授業（${labels}）に、同じ教員（${resourceLabel(index, `t:${issue.teacherId}`)}）が入っています。同じコマに2つの授業は教えられません。`;
  }
}
