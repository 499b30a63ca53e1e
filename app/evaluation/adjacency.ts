// The adjacency rules between subject groups, judged on a timetable: which
// classes have lessons of two groups back to back that should not be, and
// which lack the neighbour they should have.

import { DAY_KEYS, dayLabel, slotKey } from '../store/days';
import type { Assignment, DayKey, SubjectAdjacencyRule, SubjectGroup, TimetableCell } from '../store/types';
import { classLabel, indexProject, type Project, type ProjectIndex } from './project';
import { linkGroupOf } from '../school/linkGroups';

/** The solver takes at most this many rules; so do we. */
export const MAX_ADJACENCY_RULES = 64;

export interface EffectiveAdjacencyRule {
  rule: SubjectAdjacencyRule;
  text: string;
  /** Subject ids of the first and the second group. */
  first: Set<string>;
  second: Set<string>;
}

export interface AdjacencyRuleCount {
  ruleId: string;
  kind: SubjectAdjacencyRule['kind'];
  text: string;
  count: number;
}

export interface AdjacencyHit {
  ruleId: string;
  kind: SubjectAdjacencyRule['kind'];
  classId: string;
  day: DayKey;
  periods: number[];
  message: string;
}

export interface AdjacencyEvaluation {
  /** Matches of avoid rules. */
  avoid: number;
  /** Shortfall of prefer rules. */
  prefer: number;
  byRule: AdjacencyRuleCount[];
  hits: AdjacencyHit[];
}

/** The subjects of a group: those it lists and those whose category it lists. */
export function groupSubjectIds(project: Pick<Project, 'subjects'>, group: SubjectGroup): Set<string> {
  const ids = new Set(group.subjectIds ?? []);
  const categories = new Set(group.categories ?? []);
  return new Set(
    project.subjects.filter((s) => ids.has(s.id) || categories.has(s.category)).map((s) => s.id),
  );
}

export function adjacencyRuleText(
  rule: Pick<SubjectAdjacencyRule, 'kind' | 'ordered'>,
  firstName: string,
  secondName: string,
): string {
  const a = `［${firstName || '名前なし'}］`;
  const b = `［${secondName || '名前なし'}］`;
  if (rule.kind === 'avoid')
    return rule.ordered ? `${a}のあとに${b}を続けない` : `${a}と${b}を続けない（どちらの順でも）`;
  return rule.ordered ? `${a}のすぐあとに${b}を続けたい` : `${a}と${b}は続けたい（どちらの順でも）`;
}

/** The rules whose two groups exist and have subjects, in stored order, at most 64. */
export function effectiveAdjacencyRules(
  project: Pick<Project, 'settings' | 'subjects'>,
): EffectiveAdjacencyRule[] {
  const groups = new Map<string, SubjectGroup>();
  for (const g of project.settings.subjectGroups ?? []) if (!groups.has(g.id)) groups.set(g.id, g);
  const rules: EffectiveAdjacencyRule[] = [];
  for (const rule of project.settings.adjacencyRules ?? []) {
    if (rules.length === MAX_ADJACENCY_RULES) break;
    const firstGroup = groups.get(rule.firstGroupId);
    const secondGroup = groups.get(rule.secondGroupId);
    if (!firstGroup || !secondGroup) continue;
    const first = groupSubjectIds(project, firstGroup);
    const second = groupSubjectIds(project, secondGroup);
    if (!first.size || !second.size) continue;
    rules.push({ rule, text: adjacencyRuleText(rule, firstGroup.name, secondGroup.name), first, second });
  }
  return rules;
}

interface Unit {
  key: string;
  classIds: Set<string>;
  subjectIds: Set<string>;
}

interface Run {
  day: DayKey;
  from: number;
  to: number;
  subjectIds: Set<string>;
}

/** Linked assignments form one unit per group; every other assignment is a unit of its own. */
function unitsOf(assignments: readonly Assignment[]): Map<string, Unit> {
  const byAssignment = new Map<string, Unit>();
  const byGroup = new Map<string, Unit>();
  for (const a of assignments) {
    if (byAssignment.has(a.id)) continue;
    const group = linkGroupOf(a);
    let unit = group === undefined ? undefined : byGroup.get(group);
    if (!unit) {
      unit = {
        key: group === undefined ? `a:${a.id}` : `g:${group}`,
        classIds: new Set(),
        subjectIds: new Set(),
      };
      if (group !== undefined) byGroup.set(group, unit);
    }
    for (const id of a.classIds) unit.classIds.add(id);
    unit.subjectIds.add(a.subjectId);
    byAssignment.set(a.id, unit);
  }
  return byAssignment;
}

/** Per class, the runs of its week: consecutive periods holding exactly the same units. */
function classRuns(index: ProjectIndex, timetable: readonly TimetableCell[]): Map<string, Run[]> {
  const units = unitsOf(index.project.assignments);
  // class → day → period → units there
  const grid = new Map<string, Map<DayKey, Map<number, Map<string, Unit>>>>();
  for (const cell of timetable) {
    const unit = units.get(cell.assignmentId);
    if (!unit) continue;
    for (const classId of unit.classIds) {
      let days = grid.get(classId);
      if (!days) grid.set(classId, (days = new Map()));
      let periods = days.get(cell.slot.day);
      if (!periods) days.set(cell.slot.day, (periods = new Map()));
      let here = periods.get(cell.slot.period);
      if (!here) periods.set(cell.slot.period, (here = new Map()));
      here.set(unit.key, unit);
    }
  }

  const order = new Map(index.project.classes.map((c, i) => [c.id, i] as const));
  const rank = (id: string) => order.get(id) ?? Number.MAX_SAFE_INTEGER;
  const classIds = [...grid.keys()].sort((a, b) => rank(a) - rank(b) || (a < b ? -1 : a > b ? 1 : 0));

  const result = new Map<string, Run[]>();
  for (const classId of classIds) {
    const days = grid.get(classId)!;
    const runs: Run[] = [];
    for (const day of DAY_KEYS) {
      const periods = days.get(day);
      if (!periods) continue;
      let current: (Run & { units: string }) | undefined;
      for (const period of [...periods.keys()].sort((a, b) => a - b)) {
        const here = periods.get(period)!;
        const unitKeys = [...here.keys()].sort().join('\n');
        if (current && current.to + 1 === period && current.units === unitKeys) {
          current.to = period;
          continue;
        }
        const subjectIds = new Set<string>();
        for (const unit of here.values()) for (const id of unit.subjectIds) subjectIds.add(id);
        current = { day, from: period, to: period, subjectIds, units: unitKeys };
        runs.push(current);
      }
    }
    result.set(
      classId,
      runs.map(({ day, from, to, subjectIds }) => ({ day, from, to, subjectIds })),
    );
  }
  return result;
}

function hasAny(subjectIds: Set<string>, group: Set<string>): boolean {
  for (const id of subjectIds) if (group.has(id)) return true;
  return false;
}

function runPeriods(run: Run): number[] {
  const periods: number[] = [];
  for (let p = run.from; p <= run.to; p++) periods.push(p);
  return periods;
}

export function adjacencyEvaluation(
  project: Project,
  timetable: readonly TimetableCell[],
): AdjacencyEvaluation {
  const index = indexProject(project);
  const rules = effectiveAdjacencyRules(project);
  const counts = rules.map(() => 0);
  const hits: AdjacencyHit[] = [];
  if (!rules.length) return { avoid: 0, prefer: 0, byRule: [], hits };

  for (const [classId, runs] of classRuns(index, timetable)) {
    const label = classLabel(index, classId);
    // Pairs of joined runs: the next one starts right after the previous ends.
    const pairs: [number, number][] = [];
    for (let i = 1; i < runs.length; i++) {
      if (runs[i].day === runs[i - 1].day && runs[i - 1].to + 1 === runs[i].from) pairs.push([i - 1, i]);
    }

    rules.forEach(({ rule, text, first, second }, r) => {
      const matches = (p: Run, n: Run) =>
        (hasAny(p.subjectIds, first) && hasAny(n.subjectIds, second)) ||
        (!rule.ordered && hasAny(p.subjectIds, second) && hasAny(n.subjectIds, first));

      if (rule.kind === 'avoid') {
        for (const [pi, ni] of pairs) {
          const p = runs[pi];
          const n = runs[ni];
          if (!matches(p, n)) continue;
          counts[r] += 1;
          hits.push({
            ruleId: rule.id,
            kind: rule.kind,
            classId,
            day: p.day,
            periods: [p.to, n.from],
            message: `${label} ${dayLabel(p.day)}${p.to}限→${n.from}限: ${text}`,
          });
        }
        return;
      }

      const paired = new Set<number>();
      let found = 0;
      for (const [pi, ni] of pairs) {
        if (!matches(runs[pi], runs[ni])) continue;
        found += 1;
        paired.add(pi).add(ni);
      }
      const firstRuns = runs.filter((run) => hasAny(run.subjectIds, first));
      const secondRuns = runs.filter((run) => hasAny(run.subjectIds, second));
      const shortfall = Math.max(0, Math.min(firstRuns.length, secondRuns.length) - found);
      counts[r] += shortfall;
      const smaller = firstRuns.length <= secondRuns.length ? firstRuns : secondRuns;
      const lonely = smaller.filter((run) => !paired.has(runs.indexOf(run))).slice(0, shortfall);
      for (const run of lonely) {
        hits.push({
          ruleId: rule.id,
          kind: rule.kind,
          classId,
          day: run.day,
          periods: runPeriods(run),
          message: `${label} ${dayLabel(run.day)}${run.from}限: ${text}（となりに相手がありません）`,
        });
      }
    });
  }

  let avoid = 0;
  let prefer = 0;
  const byRule = rules.map(({ rule, text }, r) => {
    if (rule.kind === 'avoid') avoid += counts[r];
    else prefer += counts[r];
    return { ruleId: rule.id, kind: rule.kind, text, count: counts[r] };
  });
  return { avoid, prefer, byRule, hits };
}

/** The hits of each board cell, keyed by class id, ":" and slot key (1-1:mon-3). */
export function adjacencyHitsByCell(hits: readonly AdjacencyHit[]): Map<string, AdjacencyHit[]> {
  const map = new Map<string, AdjacencyHit[]>();
  for (const hit of hits) {
    for (const period of hit.periods) {
      const key = `${hit.classId}:${slotKey({ day: hit.day, period })}`;
      const list = map.get(key);
      if (list) list.push(hit);
      else map.set(key, [hit]);
    }
  }
  return map;
}
