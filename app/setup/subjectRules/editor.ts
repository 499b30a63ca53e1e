// The rule editor without React: its choices, the members it lists and the
// quick ways to choose some of them, the rules its choices make, the row
// status lines and the names under which rules are applied.

import { isLongRun, patternText, sessionPattern } from '../../board/lessons';
import type { Assignment } from '../../store/types';
import { compareJaNumeric } from '../../text/japaneseOrder';
import { offeredPatterns, patternKey } from '../runPatterns';
import { classGroupings } from './joining';
import type { RuleContext, RuleRow, RulesProject } from './rows';
import type { FourAs, JoinMode, MergeMode, SameDayMode, SessionMode, SubjectRule } from './types';
import { linkGroupOf } from '../../school/linkGroups';

export type SessionChoice = SessionMode | 'byWeekly';

export interface RuleEditorChoices {
  /** "all", "manual", "long", "grade:1", "program:<id>", "teacher:<id>". */
  subset: string;
  chosen: string[];
  sessions: SessionChoice;
  fourAs: FourAs;
  /** Weekly value → pattern key, or "keep". */
  byWeekly: Record<number, string>;
  join: JoinMode;
  /** Class id → pair number (0: not joined), for "pairs" on one row. */
  pairs: Record<string, number>;
  merge: MergeMode;
  teacherCount: 'keep' | 1 | 2 | 3 | 4;
  addTeachers: boolean;
  sameDay: SameDayMode;
}

export function initialChoices(memberIds: readonly string[] = []): RuleEditorChoices {
  return {
    subset: 'all',
    chosen: [...memberIds],
    sessions: 'keep',
    fourAs: '2+2',
    byWeekly: {},
    join: 'keep',
    pairs: {},
    merge: 'keep',
    teacherCount: 'keep',
    addTeachers: false,
    sameDay: 'keep',
  };
}

/**
 * The fields back to "そのまま" after a rule was applied; the subset too when
 * classes were joined — which never happens while some lessons are chosen.
 */
export function choicesAfterApply(
  choices: RuleEditorChoices,
  memberIds: readonly string[],
): RuleEditorChoices {
  const whole = choices.subset === 'all';
  const joined = whole && (choices.join !== 'keep' || choices.merge !== 'keep');
  const fresh = initialChoices(memberIds);
  return joined ? fresh : { ...fresh, subset: choices.subset, chosen: choices.chosen };
}

export interface MemberItem {
  id: string;
  text: string;
}

const teacherNames = (project: RulesProject, a: Assignment) =>
  [...new Set(a.teacherIds)].map((id) => project.teachers.find((t) => t.id === id)?.name ?? id);

/** The row's lessons by first class, then link group, then subject order. */
export function rowMembers(project: RulesProject, context: RuleContext, row: RuleRow): Assignment[] {
  const ids = new Set(row.assignmentIds);
  const subjectRank = new Map(project.subjects.map((s, i) => [s.id, i] as const));
  const firstClass = (a: Assignment) =>
    Math.min(
      ...a.classIds.map((id) => context.classRank.get(id) ?? Number.MAX_SAFE_INTEGER),
      Number.MAX_SAFE_INTEGER,
    );
  return project.assignments
    .filter((a) => ids.has(a.id))
    .sort(
      (a, b) =>
        firstClass(a) - firstClass(b) ||
        (linkGroupOf(a) ?? '').localeCompare(linkGroupOf(b) ?? '') ||
        (subjectRank.get(a.subjectId) ?? Infinity) - (subjectRank.get(b.subjectId) ?? Infinity),
    );
}

export function memberItems(project: RulesProject, context: RuleContext, row: RuleRow): MemberItem[] {
  return rowMembers(project, context, row).map((a) => {
    const classes = a.classIds.map((id) => context.classById.get(id)?.label ?? id).join('・') || 'クラスなし';
    const subject =
      row.kind === 'elective' ? ` ${project.subjects.find((s) => s.id === a.subjectId)?.name ?? '科目'}` : '';
    const names = teacherNames(project, a);
    const teachers = names.length ? `教員${names.length}人：${names.join('、')}` : '教員なし';
    const group = linkGroupOf(a);
    return {
      id: a.id,
      text: `${classes}${subject} 週${a.weeklyPeriods}・${patternText(sessionPattern(a))} ${teachers}${group ? `（組: ${group}）` : ''}`,
    };
  });
}

export interface SubsetOption {
  value: string;
  label: string;
  /** The option group it belongs to. */
  group?: '学年で選ぶ' | '学科で選ぶ' | '教員で選ぶ';
}

export function subsetOptions(project: RulesProject, context: RuleContext, row: RuleRow): SubsetOption[] {
  const members = rowMembers(project, context, row);
  const options: SubsetOption[] = [
    { value: 'all', label: `すべての授業（${members.length} 件）` },
    { value: 'manual', label: '下の一覧から自分で選ぶ' },
  ];
  if (members.some(isLongRun) && members.some((a) => !isLongRun(a)))
    options.push({ value: 'long', label: '続きコマのある授業だけ' });
  const grades = [...new Set(row.classIds.map((id) => context.classById.get(id)?.grade))].filter(
    (g): g is number => g !== undefined,
  );
  if (grades.length > 1)
    for (const g of grades.sort((a, b) => a - b))
      options.push({ value: `grade:${g}`, label: `${g}年だけ`, group: '学年で選ぶ' });
  const programs = [...new Set(row.classIds.map((id) => context.classById.get(id)?.courseProgramId))].filter(
    (p): p is string => p !== undefined && context.programNames.has(p),
  );
  if (programs.length > 1)
    for (const p of programs)
      options.push({
        value: `program:${p}`,
        label: `${context.programNames.get(p)!.replace(/^\d+年\s*/, '')}だけ`,
        group: '学科で選ぶ',
      });
  const teacherIds = [...new Set(members.flatMap((a) => a.teacherIds))];
  if (teacherIds.length > 1) {
    const named = teacherIds
      .map((id) => ({ id, name: project.teachers.find((t) => t.id === id)?.name ?? id }))
      .sort((a, b) => compareJaNumeric(a.name, b.name));
    for (const t of named)
      options.push({ value: `teacher:${t.id}`, label: `${t.name} の授業だけ`, group: '教員で選ぶ' });
  }
  return options;
}

/** The members a quick choice picks. */
export function membersOfSubset(
  project: RulesProject,
  context: RuleContext,
  row: RuleRow,
  subset: string,
): string[] {
  const members = rowMembers(project, context, row);
  const [kind, value] = [subset.slice(0, subset.indexOf(':')), subset.slice(subset.indexOf(':') + 1)];
  const pick = (test: (a: Assignment) => boolean) => members.filter(test).map((a) => a.id);
  if (subset === 'long') return pick(isLongRun);
  if (kind === 'grade')
    return pick((a) => a.classIds.some((id) => String(context.classById.get(id)?.grade) === value));
  if (kind === 'program')
    return pick((a) => a.classIds.some((id) => context.classById.get(id)?.courseProgramId === value));
  if (kind === 'teacher') return pick((a) => a.teacherIds.includes(value));
  return members.map((a) => a.id);
}

/** The members the choices apply to, or undefined for all of them. */
export function chosenSubset(row: RuleRow, choices: RuleEditorChoices): string[] | undefined {
  if (choices.subset === 'all') return undefined;
  const ids = new Set(row.assignmentIds);
  return choices.chosen.filter((id) => ids.has(id));
}

/** The weekly values of two or more periods among the rows, ascending. */
export function longWeeklyValues(rows: readonly RuleRow[]): number[] {
  return [...new Set(rows.flatMap((r) => r.weeklyCounts.map(([w]) => w)))]
    .filter((w) => w >= 2)
    .sort((a, b) => a - b);
}

export function patternOptions(weekly: number, periodsPerDay: RulesProject['settings']['periodsPerDay']) {
  return offeredPatterns(weekly, periodsPerDay).map((p) => ({
    value: patternKey(p),
    label: `${patternKey(p)}（${patternText(p)}）`,
  }));
}

/** The pair numbers a row's classes start with: the pairs grouping, classes alone not joined. */
export function initialPairs(
  context: RuleContext,
  project: RulesProject,
  row: RuleRow,
): Record<string, number> {
  const ids = new Set(row.assignmentIds);
  const members = project.assignments.filter((a) => ids.has(a.id));
  const pairs: Record<string, number> = {};
  let n = 0;
  for (const group of classGroupings(context, members, 'pairs')) {
    if (group.length < 2) {
      pairs[group[0]] = 0;
      continue;
    }
    n += 1;
    for (const id of group) pairs[id] = n;
  }
  return pairs;
}

/** How many pair numbers the select offers: half the classes rounded up, plus one. */
export function pairNumberCount(classCount: number): number {
  return Math.ceil(classCount / 2) + 1;
}

/** The rules the editor's choices make: one per row. */
export function rulesFromChoices(rows: readonly RuleRow[], choices: RuleEditorChoices): SubjectRule[] {
  const single = rows.length === 1;
  return rows.map((row) => {
    const rule: SubjectRule = { targetKey: row.key };
    const subset = single ? chosenSubset(row, choices) : undefined;
    if (subset) rule.assignmentIds = subset;
    if (choices.sessions === 'byWeekly') {
      const byWeekly: Record<number, number[]> = {};
      for (const [w, key] of Object.entries(choices.byWeekly))
        if (key !== 'keep') byWeekly[Number(w)] = key.split('+').map(Number);
      rule.sessionsByWeekly = byWeekly;
    } else {
      rule.sessions = choices.sessions;
      if (choices.sessions === 'prefer3') rule.fourAs = choices.fourAs;
    }
    if (row.kind === 'subject') {
      rule.join = choices.join;
      if (choices.join === 'pairs' && single) {
        const groups = new Map<number, string[]>();
        for (const [classId, n] of Object.entries(choices.pairs)) {
          if (n <= 0) continue;
          groups.set(n, [...(groups.get(n) ?? []), classId]);
        }
        rule.join = 'custom';
        rule.joinGroups = [...groups.entries()].sort((a, b) => a[0] - b[0]).map(([, ids]) => ids);
      }
    } else {
      rule.merge = choices.merge;
    }
    if (choices.teacherCount !== 'keep') rule.teacherCount = choices.teacherCount;
    rule.addTeachers = choices.addTeachers;
    rule.sameDay = choices.sameDay;
    return rule;
  });
}

/** "「体育」の決まり", "「体育」の 3 件の授業の決まり", or "4 行の決まり". */
export function applyName(rows: readonly RuleRow[], subset: readonly string[] | undefined): string {
  if (rows.length !== 1) return `${rows.length} 行の決まり`;
  return subset ? `「${rows[0].label}」の ${subset.length} 件の授業の決まり` : `「${rows[0].label}」の決まり`;
}

/** The subjects of a row: electives up to 4 names then " ほか"; subjects their categories. */
export function rowSubjectsText(row: RuleRow): string {
  if (row.kind === 'elective') {
    const shown = row.subjectNames.slice(0, 4).join('・');
    return row.subjectNames.length > 4 ? `${shown} ほか${row.subjectNames.length - 4}科目` : shown;
  }
  return row.categories.join('・');
}

/** 12件・2+1・クラスごと・教員1人・同じ日に2回あってよい 1件（週3コマ 12件） */
export function rowStatusLine(row: RuleRow): string {
  const sessions =
    row.sessionBreakdown.length === 1
      ? row.sessionsText
      : row.sessionBreakdown
          .map(([text, n]) => `${text}${/[A-Za-z0-9]$/.test(text) ? ' が' : 'が'}${n}件`)
          .join('、');
  const teachers =
    row.teacherBreakdown.length === 1
      ? row.teacherText
      : '教員' +
        row.teacherBreakdown.map(([count, n]) => `${count === 0 ? 'なし' : `${count}人`}が${n}件`).join('、');
  const head = [`${row.count}件`, sessions, row.joinText, teachers].join('・');
  const sameDay = row.sameDayCount > 0 ? `・同じ日に2回あってよい ${row.sameDayCount}件` : '';
  const weekly = row.weeklyCounts.map(([w, n]) => `週${w}コマ ${n}件`).join('、');
  return `${head}${sameDay}（${weekly}）`;
}
