// The rows of the rules page: the context read from the project (class
// order, the week, home rooms, link prefixes) and the assignments grouped per
// subject, or per elective group (link groups of one grade with the same
// name after their class or program prefix), each with its summary.

import { canonicalPattern, largestPeriodCount, patternKey } from '../runPatterns';
import { homeRoomOf } from '../homeRooms';
import { sessionPattern } from '../../board/lessons';
import { type Project } from '../../evaluation/project';
import { weekPeriods } from '../../store/days';
import type { Assignment, SchoolClass, Store } from '../../store/types';
import { linkGroupOf } from '../../school/linkGroups';
import { sortedClasses } from '../../school/classOrder';
import { isPullout } from '../../school/pullouts';

export const ALL_ONES_TEXT = '1コマずつ';

export interface RuleContext {
  /** Classes in grade, class-number order. */
  classes: SchoolClass[];
  classById: Map<string, SchoolClass>;
  classRank: Map<string, number>;
  /** The largest period count of any day, at least 1. */
  maxPeriods: number;
  /** The periods of the whole week. */
  weekCapacity: number;
  /** Class id → its home room id. */
  homeRoom: Map<string, string>;
  programNames: Map<string, string>;
  /** Class labels, program names and grade texts (1年), longest first. */
  linkPrefixes: string[];
}

export function ruleContext(project: RulesProject): RuleContext {
  const classes = sortedClasses(project.classes);
  const homeRoom = new Map<string, string>();
  for (const c of classes) {
    const room = homeRoomOf(c, project.rooms, project.assignments);
    if (room) homeRoom.set(c.id, room.id);
  }
  const programNames = new Map(project.coursePrograms.map((p) => [p.id, p.name] as const));
  const prefixes = new Set<string>();
  for (const c of classes) {
    if (c.label) prefixes.add(c.label);
    prefixes.add(`${c.grade}年`);
  }
  for (const p of project.coursePrograms) if (p.name) prefixes.add(p.name);
  return {
    classes,
    classById: new Map(classes.map((c) => [c.id, c] as const)),
    classRank: new Map(classes.map((c, i) => [c.id, i] as const)),
    maxPeriods: largestPeriodCount(project.settings.periodsPerDay),
    weekCapacity: weekPeriods(project.settings.periodsPerDay),
    homeRoom,
    programNames,
    linkPrefixes: [...prefixes].sort((a, b) => b.length - a.length),
  };
}

/** The project as the rules read it: the evaluation's parts and the course programs. */
export type RulesProject = Project & Pick<Store, 'coursePrograms'>;

export type RowKind = 'subject' | 'elective';

export interface RuleRow {
  kind: RowKind;
  key: string;
  label: string;
  grade: number;
  /** Elective rows: the link group name after its prefix. */
  suffix: string;
  /** Elective rows: the link groups of the row. */
  linkGroups: string[];
  subjectIds: string[];
  categories: string[];
  subjectNames: string[];
  /** [weekly, number of assignments], ascending by weekly. */
  weeklyCounts: [number, number][];
  sessionsText: string;
  /** [pattern text, number of assignments]. */
  sessionBreakdown: [string, number][];
  teacherText: string;
  /** [distinct teachers, number of assignments], ascending. */
  teacherBreakdown: [number, number][];
  /** The common number of distinct teachers, null when the members differ. */
  teacherCount: number | null;
  joinText: string;
  sameDayCount: number;
  classIds: string[];
  count: number;
  assignmentIds: string[];
}

/** Pull-out lessons follow their own page: the rules leave them alone. */
export function isRuleMember(a: Assignment): boolean {
  return !isPullout(a);
}

export function classesInOrder(context: RuleContext, ids: Iterable<string>): string[] {
  const rank = (id: string) => context.classRank.get(id) ?? Number.MAX_SAFE_INTEGER;
  return [...new Set(ids)].sort((a, b) => rank(a) - rank(b) || (a < b ? -1 : a > b ? 1 : 0));
}

/** "1コマずつ" for all ones, else the pattern key with the longest runs first (2+1). */
export function patternTextOf(a: Pick<Assignment, 'sessionLengths' | 'weeklyPeriods'>): string {
  const pattern = sessionPattern(a);
  return pattern.every((n) => n === 1) ? ALL_ONES_TEXT : patternKey(canonicalPattern(pattern));
}

export function distinctTeacherCount(a: Pick<Assignment, 'teacherIds'>): number {
  return new Set(a.teacherIds).size;
}

/** The link group name without a leading prefix followed by a space; the whole name when nothing is left. */
export function linkSuffix(context: RuleContext, name: string): string {
  for (const prefix of context.linkPrefixes) {
    if (name.startsWith(`${prefix} `)) {
      const rest = name.slice(prefix.length + 1);
      return rest === '' ? name : rest;
    }
  }
  return name;
}

function countBy<K>(items: readonly K[]): Map<K, number> {
  const counts = new Map<K, number>();
  for (const item of items) counts.set(item, (counts.get(item) ?? 0) + 1);
  return counts;
}

/** The key a class is grouped by when joining by course program: grade and program, or the class itself. */
export function programKey(c: SchoolClass | undefined, classId: string): string {
  return c?.courseProgramId ? `${c.grade}:${c.courseProgramId}` : `class:${classId}`;
}

function electiveJoinText(context: RuleContext, members: readonly Assignment[], classIds: string[]): string {
  const groups = new Map<string, Set<string>>();
  for (const a of members) {
    const group = linkGroupOf(a) ?? '';
    let set = groups.get(group);
    if (!set) groups.set(group, (set = new Set()));
    for (const id of a.classIds) set.add(id);
  }
  const sets = [...groups.values()];
  if (sets.every((s) => s.size <= 1)) return 'クラスごと';
  const groupedExactlyBy = (keyOf: (id: string) => string) =>
    sets.every((s) => {
      const keys = new Set([...s].map(keyOf));
      if (keys.size !== 1) return false;
      const [key] = keys;
      return classIds.filter((id) => keyOf(id) === key).every((id) => s.has(id));
    });
  const programOf = (id: string) => programKey(context.classById.get(id), id);
  const gradeOf = (id: string) => String(context.classById.get(id)?.grade ?? `class:${id}`);
  if (groupedExactlyBy(programOf)) return '同じ学科でまとめる';
  if (groupedExactlyBy(gradeOf)) return '学年でまとめる';
  return 'まとめ方まちまち';
}

function summarise(
  project: RulesProject,
  context: RuleContext,
  base: Pick<RuleRow, 'kind' | 'key' | 'label' | 'grade' | 'suffix' | 'linkGroups'>,
  members: Assignment[],
): RuleRow {
  const subjectOrder = new Map(project.subjects.map((s, i) => [s.id, i] as const));
  const subjectIds = [...new Set(members.map((a) => a.subjectId))].sort(
    (a, b) => (subjectOrder.get(a) ?? Infinity) - (subjectOrder.get(b) ?? Infinity),
  );
  const subjects = subjectIds.flatMap((id) => project.subjects.filter((s) => s.id === id).slice(0, 1));
  const classIds = classesInOrder(
    context,
    members.flatMap((a) => a.classIds),
  );

  const weeklyCounts = [...countBy(members.map((a) => a.weeklyPeriods)).entries()].sort(
    (a, b) => a[0] - b[0],
  );

  const patternCounts = countBy(members.map(patternTextOf));
  const texts = [...patternCounts.keys()].sort((a, b) =>
    a === ALL_ONES_TEXT ? -1 : b === ALL_ONES_TEXT ? 1 : a < b ? -1 : a > b ? 1 : 0,
  );
  const sessionsText = texts.length <= 3 ? texts.join('／') : '切り方まちまち';
  const sessionBreakdown = [...patternCounts.entries()].sort(
    (a, b) =>
      (a[0] === ALL_ONES_TEXT ? -1 : 0) - (b[0] === ALL_ONES_TEXT ? -1 : 0) ||
      b[1] - a[1] ||
      (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0),
  );

  const teacherCounts = countBy(members.map(distinctTeacherCount));
  const teacherBreakdown = [...teacherCounts.entries()].sort((a, b) => a[0] - b[0]);
  const teacherCount = teacherBreakdown.length === 1 ? teacherBreakdown[0][0] : null;
  const teacherText =
    teacherCount === null ? '教員まちまち' : teacherCount === 0 ? '教員なし' : `教員${teacherCount}人`;

  let joinText: string;
  if (base.kind === 'elective') {
    joinText = electiveJoinText(context, members, classIds);
  } else {
    const sizes = new Set(members.map((a) => a.classIds.length));
    const [size] = sizes;
    joinText = sizes.size > 1 ? '合同まちまち' : size <= 1 ? 'クラスごと' : `${size}クラス合同`;
  }

  return {
    ...base,
    subjectIds,
    categories: [...new Set(subjects.map((s) => s.category))],
    subjectNames: subjects.map((s) => s.name),
    weeklyCounts,
    sessionsText,
    sessionBreakdown,
    teacherText,
    teacherBreakdown,
    teacherCount,
    joinText,
    sameDayCount: members.filter((a) => a.allowSameDay === true).length,
    classIds,
    count: members.length,
    assignmentIds: members.map((a) => a.id),
  };
}

/** Subject rows in subject order, then elective rows by grade and suffix. */
export function ruleRows(project: RulesProject, context: RuleContext = ruleContext(project)): RuleRow[] {
  const bySubject = new Map<string, Assignment[]>();
  const byElective = new Map<string, { grade: number; suffix: string; members: Assignment[] }>();
  const linkMembers = new Map<string, Assignment[]>();
  for (const a of project.assignments) {
    if (!isRuleMember(a)) continue;
    const group = linkGroupOf(a);
    if (group === undefined) {
      const list = bySubject.get(a.subjectId);
      if (list) list.push(a);
      else bySubject.set(a.subjectId, [a]);
    } else {
      const list = linkMembers.get(group);
      if (list) list.push(a);
      else linkMembers.set(group, [a]);
    }
  }
  const electiveGroups = new Map<string, string[]>();
  for (const [group, members] of linkMembers) {
    const grades = members.flatMap((a) =>
      a.classIds.map((id) => context.classById.get(id)?.grade ?? Infinity),
    );
    const grade = grades.length && Number.isFinite(Math.min(...grades)) ? Math.min(...grades) : 0;
    const suffix = linkSuffix(context, group);
    const key = `elective:${grade}:${suffix}`;
    const row = byElective.get(key);
    if (row) row.members.push(...members);
    else byElective.set(key, { grade, suffix, members: [...members] });
    electiveGroups.set(key, [...(electiveGroups.get(key) ?? []), group]);
  }

  const subjectOrder = new Map(project.subjects.map((s, i) => [s.id, i] as const));
  const subjectRows = [...bySubject.entries()]
    .sort((a, b) => (subjectOrder.get(a[0]) ?? Infinity) - (subjectOrder.get(b[0]) ?? Infinity))
    .map(([subjectId, members]) =>
      summarise(
        project,
        context,
        {
          kind: 'subject',
          key: `subject:${subjectId}`,
          label: project.subjects.find((s) => s.id === subjectId)?.name ?? '科目',
          grade: 0,
          suffix: '',
          linkGroups: [],
        },
        members,
      ),
    );
  const electiveRows = [...byElective.entries()]
    .sort(
      (a, b) =>
        a[1].grade - b[1].grade || (a[1].suffix < b[1].suffix ? -1 : a[1].suffix > b[1].suffix ? 1 : 0),
    )
    .map(([key, { grade, suffix, members }]) =>
      summarise(
        project,
        context,
        {
          kind: 'elective',
          key,
          label: `${grade}年 選択の群 ${suffix}`,
          grade,
          suffix,
          linkGroups: electiveGroups.get(key) ?? [],
        },
        members,
      ),
    );
  return [...subjectRows, ...electiveRows];
}

/** Continuous runs, joint lessons, more or fewer than one teacher, or same-day exceptions. */
export function rowHasRule(row: RuleRow): boolean {
  return (
    row.sessionsText !== ALL_ONES_TEXT ||
    row.joinText !== 'クラスごと' ||
    row.teacherCount !== 1 ||
    row.sameDayCount > 0
  );
}
