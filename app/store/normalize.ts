// Repairs a project record read from storage or from a file. Only the top
// level and a few well-known record fields are put right; everything else
// inside the records is kept as it was, for the pages and the engine to judge.

import { withoutRepeatedIds } from './byId';
import { DEFAULT_MAX_CONSECUTIVE_LESSONS, newProject } from './defaults';
import {
  STORE_LIST_KEYS,
  type Assignment,
  type NormalizedStore,
  type Settings,
  type StorePulloutSource,
  type SubjectAdjacencyRule,
  type SubjectGroup,
} from './types';
import { distinctNonEmptyStrings, hasKey, isNonEmptyString, isObject, type JsonObject } from './values';

export function normalizeStore(value: unknown): NormalizedStore {
  const stored = isObject(value) ? value : {};
  const project = newProject();
  const lists = Object.fromEntries(
    STORE_LIST_KEYS.map((key) => {
      const list = Array.isArray(stored[key]) ? (stored[key] as unknown[]) : [];
      // A repeated id keeps only its first record, the one every reader takes.
      return [key, key === 'timetable' ? list : withoutRepeatedIds(list)];
    }),
  ) as Record<(typeof STORE_LIST_KEYS)[number], unknown[]>;

  return {
    settings: normalizeSettings(stored.settings, project.settings),
    classes: lists.classes as NormalizedStore['classes'],
    subjects: lists.subjects.map((s) =>
      isObject(s) ? { ...s, category: s.category ?? s.name ?? '' } : s,
    ) as NormalizedStore['subjects'],
    teachers: lists.teachers.map((t) =>
      isObject(t)
        ? { ...t, maxConsecutiveLessons: t.maxConsecutiveLessons ?? DEFAULT_MAX_CONSECUTIVE_LESSONS }
        : t,
    ) as NormalizedStore['teachers'],
    rooms: lists.rooms as NormalizedStore['rooms'],
    assignments: normalizeAssignments(lists.assignments),
    timetable: lists.timetable as NormalizedStore['timetable'],
    coursePrograms: lists.coursePrograms as NormalizedStore['coursePrograms'],
    otherExtensions: isObject(stored.otherExtensions) ? stored.otherExtensions : {},
  };
}

function normalizeSettings(value: unknown, defaults: Settings): Settings {
  const stored = normalizeRuleSettings(isObject(value) ? value : {});
  return {
    ...defaults,
    ...stored,
    periodsPerDay: {
      ...defaults.periodsPerDay,
      ...(isObject(stored.periodsPerDay) ? stored.periodsPerDay : {}),
    },
    generationOptions: {
      ...defaults.generationOptions,
      ...(isObject(stored.generationOptions) ? stored.generationOptions : {}),
    },
  } as Settings;
}

/** Normalises every assignment, then drops link groups that have a single member. */
export function normalizeAssignments(list: readonly unknown[]): Assignment[] {
  const normalized = list.map((a) => (isObject(a) ? normalizeAssignment(a as unknown as Assignment) : a));
  const members = new Map<string, number>();
  for (const a of normalized) {
    if (isObject(a) && typeof a.linkGroup === 'string') {
      members.set(a.linkGroup, (members.get(a.linkGroup) ?? 0) + 1);
    }
  }
  return normalized.map((a) => {
    if (!isObject(a) || typeof a.linkGroup !== 'string' || members.get(a.linkGroup) !== 1) return a;
    const { linkGroup: _alone, ...rest } = a;
    return rest;
  }) as Assignment[];
}

const OPTIONAL_ASSIGNMENT_KEYS = [
  'sessionLengths',
  'roomIds',
  'allowSameDay',
  'linkGroup',
  'pulloutSources',
] as const;

export function normalizeAssignment(a: Assignment): Assignment {
  const raw = a as unknown as JsonObject;
  if (!OPTIONAL_ASSIGNMENT_KEYS.some((key) => hasKey(raw, key))) return a;

  const { sessionLengths, roomIds, allowSameDay, linkGroup, pulloutSources, ...rest } = raw;
  const out: JsonObject = rest;
  if (Array.isArray(roomIds)) {
    const rooms = distinctNonEmptyStrings(roomIds);
    out.roomId = rooms[0] ?? '';
    out.roomIds = rooms;
  }
  if (allowSameDay === true) out.allowSameDay = true;
  if (Array.isArray(sessionLengths)) {
    const lengths = normalizeSessionLengths(sessionLengths, raw.weeklyPeriods);
    if (lengths.some((n) => n > 1)) out.sessionLengths = lengths;
  }
  if (isNonEmptyString(linkGroup)) out.linkGroup = linkGroup;
  if (Array.isArray(pulloutSources)) {
    out.pulloutSources = normalizePulloutSources(pulloutSources, raw.classIds);
  }
  return out as unknown as Assignment;
}

function normalizePulloutSources(list: unknown[], classIds: unknown): StorePulloutSource[] {
  const own = new Set(Array.isArray(classIds) ? classIds : []);
  const taken = new Set<string>();
  const sources: StorePulloutSource[] = [];
  for (const entry of list) {
    if (!isObject(entry) || !isNonEmptyString(entry.classId)) continue;
    if (own.has(entry.classId) || taken.has(entry.classId)) continue;
    taken.add(entry.classId);
    sources.push({ classId: entry.classId, subjectIds: distinctNonEmptyStrings(entry.subjectIds) });
  }
  return sources;
}

/**
 * Cuts the weekly periods into sessions following the list: invalid entries
 * are skipped, the list is clipped at the weekly total, and singles fill
 * what is left. The result always sums to floor(weekly).
 */
export function normalizeSessionLengths(list: readonly unknown[], weekly: unknown): number[] {
  const total = typeof weekly === 'number' && Number.isFinite(weekly) && weekly > 0 ? Math.floor(weekly) : 0;
  const lengths: number[] = [];
  let sum = 0;
  for (const n of list) {
    if (sum >= total) break;
    if (typeof n !== 'number' || !Number.isInteger(n) || n < 1) continue;
    const length = Math.min(n, total - sum);
    lengths.push(length);
    sum += length;
  }
  for (; sum < total; sum += 1) lengths.push(1);
  return lengths;
}

/** Rebuilds subject groups and adjacency rules in their normal form, when either is present. */
export function normalizeRuleSettings<T extends JsonObject | Settings>(settings: T): T {
  const raw = settings as JsonObject;
  if (!hasKey(raw, 'subjectGroups') && !hasKey(raw, 'adjacencyRules')) return settings;
  return {
    ...raw,
    subjectGroups: normalizeSubjectGroups(raw.subjectGroups),
    adjacencyRules: normalizeAdjacencyRules(raw.adjacencyRules),
  } as T;
}

function normalizeSubjectGroups(value: unknown): SubjectGroup[] {
  const seen = new Set<string>();
  const groups: SubjectGroup[] = [];
  for (const g of Array.isArray(value) ? value : []) {
    if (!isObject(g) || !isNonEmptyString(g.id) || seen.has(g.id)) continue;
    seen.add(g.id);
    const group: SubjectGroup = {
      id: g.id,
      name: typeof g.name === 'string' ? g.name : '',
      subjectIds: distinctNonEmptyStrings(g.subjectIds),
    };
    const categories = distinctNonEmptyStrings(g.categories);
    if (categories.length > 0) group.categories = categories;
    groups.push(group);
  }
  return groups;
}

function normalizeAdjacencyRules(value: unknown): SubjectAdjacencyRule[] {
  const seen = new Set<string>();
  const rules: SubjectAdjacencyRule[] = [];
  for (const r of Array.isArray(value) ? value : []) {
    if (!isObject(r) || !isNonEmptyString(r.id) || seen.has(r.id)) continue;
    if (r.kind !== 'avoid' && r.kind !== 'prefer') continue;
    if (typeof r.firstGroupId !== 'string' || typeof r.secondGroupId !== 'string') continue;
    seen.add(r.id);
    rules.push({
      id: r.id,
      kind: r.kind,
      firstGroupId: r.firstGroupId,
      secondGroupId: r.secondGroupId,
      ordered: r.ordered !== false,
    });
  }
  return rules;
}
