// Pull-out lessons (取り出し): students of other classes leave a lesson of
// theirs to join this one. Checks of a timetable (breaches), of the set-up
// (problems) and an estimate of how many periods a pull-out can get at most.

import { dayLabel, slotKey } from '../store/days';
import type { Assignment, DayKey, StorePulloutSource, TimeSlot, TimetableCell } from '../store/types';
import {
  classLabel,
  indexProject,
  lessonLabel,
  subjectNames,
  type Project,
  type ProjectIndex,
} from './project';
import { compareSlots } from '../school/slots';
import { linkGroupOf } from '../school/linkGroups';
import { isPullout } from '../school/pullouts';
import { weeklyCount } from '../school/weeklyCount';

/** Search steps after which the placeable count gives up. */
export const PULLOUT_CAPACITY_STEP_LIMIT = 50_000;

/** The sources whose class exists and is not one of the pull-out's own classes. */
export function effectiveSources(index: ProjectIndex, pullout: Assignment): StorePulloutSource[] {
  return (pullout.pulloutSources ?? []).filter(
    (s) => index.classes.has(s.classId) && !pullout.classIds.includes(s.classId),
  );
}

/** 1-2（数学I・国語）: a source's class and the subjects its students may miss. */
export function pulloutSourceText(index: ProjectIndex, source: StorePulloutSource): string {
  const cls = index.classes.get(source.classId)?.label ?? '消えたクラス';
  const names = subjectNames(index, source.subjectIds);
  return `${cls}（${names.length ? names.join('・') : '科目を選んでいません'}）`;
}

function allowedNames(index: ProjectIndex, source: StorePulloutSource): string {
  const names = subjectNames(index, source.subjectIds);
  return names.length ? names.join('・') : 'なし';
}

// ---------------------------------------------------------------- breaches

export interface PulloutBreach {
  kind: 'empty' | 'wrong';
  /** The pull-out. */
  assignmentId: string;
  /** The source class. */
  classId: string;
  day: DayKey;
  period: number;
  /** The source class's lessons at that slot. */
  lessonIds: string[];
  message: string;
}

export interface PulloutStatus {
  assignmentId: string;
  label: string;
  /** Its breaches. */
  count: number;
  /** Its distinct placed slots. */
  placed: number;
  weekly: number;
}

export interface PulloutHits {
  total: number;
  hits: PulloutBreach[];
  pullouts: PulloutStatus[];
}

/**
 * Every slot of a pull-out where some source class is not entirely in lessons
 * its students may leave.
 */
export function pulloutHits(project: Project, timetable: readonly TimetableCell[]): PulloutHits {
  const index = indexProject(project);
  // slot key → class id → lesson ids there (each assignment-and-slot pair once)
  const lessonsAt = new Map<string, Map<string, string[]>>();
  const slotsOf = new Map<string, TimeSlot[]>();
  const seen = new Set<string>();
  for (const cell of timetable) {
    const key = slotKey(cell.slot);
    const pair = `${key}:${cell.assignmentId}`;
    if (seen.has(pair)) continue;
    seen.add(pair);
    const slots = slotsOf.get(cell.assignmentId);
    if (slots) slots.push(cell.slot);
    else slotsOf.set(cell.assignmentId, [cell.slot]);
    const a = index.assignments.get(cell.assignmentId);
    if (!a) continue;
    let classes = lessonsAt.get(key);
    if (!classes) lessonsAt.set(key, (classes = new Map()));
    for (const classId of new Set(a.classIds)) {
      const list = classes.get(classId);
      if (list) list.push(a.id);
      else classes.set(classId, [a.id]);
    }
  }

  const hits: PulloutBreach[] = [];
  const pullouts: PulloutStatus[] = [];
  for (const p of project.assignments.filter(isPullout)) {
    const label = lessonLabel(index, p);
    const sources = effectiveSources(index, p);
    const placed = [...(slotsOf.get(p.id) ?? [])].sort(compareSlots);
    let count = 0;
    for (const slot of placed) {
      for (const source of sources) {
        const lessonIds = (lessonsAt.get(slotKey(slot))?.get(source.classId) ?? []).filter(
          (id) => id !== p.id,
        );
        const allowed = new Set(source.subjectIds);
        const wrong = lessonIds
          .map((id) => index.assignments.get(id)!)
          .filter((a) => !allowed.has(a.subjectId));
        if (lessonIds.length && !wrong.length) continue;
        count += 1;
        const what = lessonIds.length
          ? `「${[...new Set(wrong.map((a) => index.subjects.get(a.subjectId)?.name ?? '授業'))].join('・')}」です`
          : '授業がありません';
        hits.push({
          kind: lessonIds.length ? 'wrong' : 'empty',
          assignmentId: p.id,
          classId: source.classId,
          day: slot.day,
          period: slot.period,
          lessonIds,
          message:
            `取り出し「${label}」の ${dayLabel(slot.day)} ${slot.period}限: ${classLabel(index, source.classId)} は` +
            `${what}（抜けてよい科目: ${allowedNames(index, source)}）`,
        });
      }
    }
    pullouts.push({ assignmentId: p.id, label, count, placed: placed.length, weekly: p.weeklyPeriods });
  }
  return { total: hits.length, hits, pullouts };
}

// ---------------------------------------------------------------- set-up problems

export type PulloutProblemKind = 'no-sources' | 'no-subjects' | 'no-lessons' | 'short' | 'teacher-clash';

export interface PulloutProblem {
  kind: PulloutProblemKind;
  message: string;
}

export interface PulloutDiagnosis {
  assignmentId: string;
  label: string;
  problems: PulloutProblem[];
}

/** The set-up problems of every pull-out of the project (an empty list when it has none). */
export function pulloutDiagnostics(project: Project): PulloutDiagnosis[] {
  const index = indexProject(project);
  return project.assignments.filter(isPullout).map((p) => ({
    assignmentId: p.id,
    label: lessonLabel(index, p),
    problems: diagnose(index, p),
  }));
}

function diagnose(index: ProjectIndex, p: Assignment): PulloutProblem[] {
  const label = lessonLabel(index, p);
  const weekly = p.weeklyPeriods;
  const sources = effectiveSources(index, p);
  if (!sources.length) {
    return [
      {
        kind: 'no-sources',
        message: `取り出し「${label}」に、対象のクラスがありません。このままでは、ふつうの授業として置かれます。`,
      },
    ];
  }

  const problems: PulloutProblem[] = [];
  for (const source of sources) {
    const cls = classLabel(index, source.classId);
    if (!source.subjectIds.length) {
      problems.push({
        kind: 'no-subjects',
        message: `取り出し「${label}」の対象 ${cls} に、抜けてよい科目を選んでいません。選ぶまで、この取り出しは置けません。`,
      });
      continue;
    }
    const allowed = new Set(source.subjectIds);
    const names = allowedNames(index, source);
    const have = index.project.assignments
      .filter((a) => a !== p && a.classIds.includes(source.classId) && allowed.has(a.subjectId))
      .reduce((sum, a) => sum + weeklyCount(a), 0);
    if (have === 0) {
      problems.push({
        kind: 'no-lessons',
        message: `${cls} には、抜けてよい科目（${names}）の授業がありません。取り出し「${label}」は置けません。`,
      });
    } else if (have < weekly) {
      problems.push({
        kind: 'short',
        message:
          `${cls} の抜けてよい科目（${names}）の授業は週${have}コマで、取り出し「${label}」の週${weekly}コマに足りません。` +
          `置けるのは${have}コマまでです。`,
      });
    }
  }
  if (problems.length) return problems;

  const m = capacity(index, p, false);
  if (m !== null && m < weekly) {
    const h = capacity(index, p, true);
    problems.push({
      kind: 'teacher-clash',
      message:
        `取り出し「${label}」は週${weekly}コマですが、教員の重なりを考えると、置けるのは${m}コマまでです。` +
        '対象のクラスの抜けてよい科目の授業を同じコマにそろえると、同じ教員が2か所に要るためです。' +
        (h !== null && h > m
          ? `取り出しの担当の教員が、対象のクラスの抜けてよい科目の授業も持っています（担当を替えると${h}コマまで置けます）。`
          : '抜けてよい科目を増やすか、対象のクラスを分けて、取り出しを2つにしてください。'),
    });
  }
  return problems;
}

// ---------------------------------------------------------------- placeable count

/**
 * How many periods pull-out `p` can get at most when every source class must
 * sit in allowed lessons, each lesson at most its weekly count and no teacher
 * in two places; `ignoreOwnTeachers` leaves the pull-out's own teachers out.
 * Null when the search would take more than 50,000 steps.
 */
export function pulloutCapacity(project: Project, p: Assignment, ignoreOwnTeachers = false): number | null {
  return capacity(indexProject(project), p, ignoreOwnTeachers);
}

interface CapacityUnit {
  members: Assignment[];
  classIds: Set<string>;
  teacherIds: Set<string>;
  weekly: number;
}

function capacity(index: ProjectIndex, p: Assignment, ignoreOwnTeachers: boolean): number | null {
  const cap = weeklyCount(p);
  const sources = effectiveSources(index, p);
  if (!sources.length) return cap;

  const units = capacityUnits(index.project.assignments, p);
  const candidates = sources.map((source) => {
    const allowed = new Set(source.subjectIds);
    return units.filter((u) => {
      const touching = u.members.filter((a) => a.classIds.includes(source.classId));
      return touching.length > 0 && touching.every((a) => allowed.has(a.subjectId));
    });
  });
  if (candidates.some((list) => !list.length)) return 0;
  if (candidates.reduce((product, list) => product * list.length, 1) > PULLOUT_CAPACITY_STEP_LIMIT)
    return null;

  const combos = combinations(sources, candidates, ignoreOwnTeachers ? [] : p.teacherIds);
  return mostPicks(combos, cap);
}

/** The other assignments grouped by link group (a single assignment is a unit of its own). */
function capacityUnits(assignments: readonly Assignment[], p: Assignment): CapacityUnit[] {
  const ownGroup = linkGroupOf(p);
  const units: CapacityUnit[] = [];
  const byGroup = new Map<string, CapacityUnit>();
  for (const a of assignments) {
    if (a === p || a.id === p.id) continue;
    const group = linkGroupOf(a);
    if (group !== undefined && group === ownGroup) continue;
    let unit = group === undefined ? undefined : byGroup.get(group);
    if (!unit) {
      unit = { members: [], classIds: new Set(), teacherIds: new Set(), weekly: weeklyCount(a) };
      units.push(unit);
      if (group !== undefined) byGroup.set(group, unit);
    }
    unit.members.push(a);
    for (const id of a.classIds) unit.classIds.add(id);
    for (const id of a.teacherIds) unit.teacherIds.add(id);
  }
  return units;
}

/**
 * The sound choices of one unit per source: a unit that also touches another
 * source's class must be the choice for that source too, and no teacher may be
 * needed twice. Choices with the same set of units count once.
 */
function combinations(
  sources: readonly StorePulloutSource[],
  candidates: readonly CapacityUnit[][],
  ownTeachers: readonly string[],
): CapacityUnit[][] {
  const result: CapacityUnit[][] = [];
  const seen = new Set<string>();
  const ids = new Map<CapacityUnit, number>();
  for (const list of candidates) for (const u of list) if (!ids.has(u)) ids.set(u, ids.size);

  const choice: CapacityUnit[] = [];
  const walk = (i: number) => {
    if (i === sources.length) {
      const distinctUnits = [...new Set(choice)];
      const consistent = choice.every((u) =>
        sources.every((s, j) => !u.classIds.has(s.classId) || choice[j] === u),
      );
      if (!consistent) return;
      const teachers = new Set(ownTeachers);
      let total = teachers.size;
      for (const u of distinctUnits) {
        for (const t of u.teacherIds) teachers.add(t);
        total += u.teacherIds.size;
      }
      if (teachers.size !== total) return;
      const key = distinctUnits
        .map((u) => ids.get(u)!)
        .sort((a, b) => a - b)
        .join(',');
      if (seen.has(key)) return;
      seen.add(key);
      result.push(distinctUnits);
      return;
    }
    for (const u of candidates[i]) {
      choice.push(u);
      walk(i + 1);
      choice.pop();
    }
  };
  walk(0);
  return result;
}

/**
 * The most combinations that can be picked (repeats allowed, in list order)
 * while no unit is used more often than its weekly periods, capped at `cap`;
 * null when the step limit runs out before the cap is reached.
 */
function mostPicks(combos: readonly CapacityUnit[][], cap: number): number | null {
  const used = new Map<CapacityUnit, number>();
  let best = 0;
  let steps = 0;
  let exhausted = false;

  const search = (from: number, depth: number): void => {
    if (depth > best) best = depth;
    if (best >= cap) return;
    for (let i = from; i < combos.length; i++) {
      if (steps >= PULLOUT_CAPACITY_STEP_LIMIT) {
        exhausted = true;
        return;
      }
      steps += 1;
      const combo = combos[i];
      if (!combo.every((u) => (used.get(u) ?? 0) < u.weekly)) continue;
      for (const u of combo) used.set(u, (used.get(u) ?? 0) + 1);
      search(i, depth + 1);
      for (const u of combo) used.set(u, used.get(u)! - 1);
      if (best >= cap || exhausted) return;
    }
  };
  search(0, 0);
  if (best >= cap) return cap;
  return exhausted ? null : best;
}
