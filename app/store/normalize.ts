// Repairs a project record read from storage or from a file, so that every
// page and the engine can rely on its shape: records that are not objects or
// lack a text id are dropped, repeated ids keep the first record, fields of
// the wrong type take their defaults, and every count is held within what a
// week can hold. Unknown keys are kept. What was repaired is told as notes;
// normalising never throws.

import { defaultShortName } from '../school/shortNames';
import { DAY_KEYS } from './days';
import { DEFAULT_MAX_CONSECUTIVE_LESSONS, newProject } from './defaults';
import { MAX_PERIODS_PER_DAY, MAX_SESSION_LENGTH, MAX_WEEKLY_PERIODS } from './limits';
import { RepairNotes, type ListName } from './repairNotes';
import {
  FieldRepair,
  flag,
  isStoredSlot,
  oneOf,
  optionalText,
  slotList,
  text,
  textList,
  whole,
} from './repairRecords';
import type {
  Assignment,
  NormalizedStore,
  Settings,
  StorePulloutSource,
  SubjectAdjacencyRule,
  SubjectGroup,
} from './types';
import { distinctNonEmptyStrings, hasKey, isNonEmptyString, isObject, type JsonObject } from './values';

export interface NormalizedWithNotes {
  store: NormalizedStore;
  /** What had to be repaired, in the user's words; empty for a sound record. */
  notes: string[];
}

export function normalizeStore(value: unknown): NormalizedStore {
  return normalizeStoreWithNotes(value).store;
}

export function normalizeStoreWithNotes(value: unknown): NormalizedWithNotes {
  const stored = isObject(value) ? value : {};
  const notes = new RepairNotes();
  const project = newProject();
  const list = (key: ListName, repair: RecordRepair) => repairList(stored[key], key, repair, notes);
  const store: NormalizedStore = {
    settings: normalizeSettings(stored.settings, project.settings, notes),
    classes: list('classes', repairClass) as unknown as NormalizedStore['classes'],
    subjects: list('subjects', repairSubject) as unknown as NormalizedStore['subjects'],
    teachers: list('teachers', repairTeacher) as unknown as NormalizedStore['teachers'],
    rooms: list('rooms', repairRoom) as unknown as NormalizedStore['rooms'],
    assignments: normalizeAssignmentList(stored.assignments, notes),
    timetable: list('timetable', repairCell) as unknown as NormalizedStore['timetable'],
    coursePrograms: list(
      'coursePrograms',
      repairCourseProgram,
    ) as unknown as NormalizedStore['coursePrograms'],
    otherExtensions: isObject(stored.otherExtensions) ? stored.otherExtensions : {},
  };
  return { store, notes: notes.messages() };
}

/** Repairs one record's fields; null when the record cannot be kept at all. */
type RecordRepair = (record: JsonObject, notes: RepairNotes) => JsonObject | null;

/**
 * The list's records repaired: anything but an object with a text id is
 * dropped (timetable cells have no id and are judged by their own repair),
 * and of records sharing an id the first is kept.
 */
function repairList(value: unknown, name: ListName, repair: RecordRepair, notes: RepairNotes): JsonObject[] {
  if (!Array.isArray(value)) {
    if (value !== undefined) notes.add('listUnreadable', name);
    return [];
  }
  const withIds = name !== 'timetable';
  const seen = new Set<string>();
  const kept: JsonObject[] = [];
  for (const entry of value) {
    if (!isObject(entry) || (withIds && typeof entry.id !== 'string')) {
      notes.add('unreadable', name);
      continue;
    }
    if (withIds) {
      const id = entry.id as string;
      if (seen.has(id)) {
        notes.add('repeated', name);
        continue;
      }
      seen.add(id);
    }
    const repaired = repair(entry, notes);
    if (repaired === null) notes.add('unreadable', name);
    else kept.push(repaired);
  }
  return kept;
}

/** Runs the field repairs and counts the record when a wrong value was replaced. */
function repairFields(
  record: JsonObject,
  notes: RepairNotes,
  list: ListName,
  fields: (fix: FieldRepair) => void,
) {
  const fix = new FieldRepair(record);
  fields(fix);
  if (fix.wrong) notes.add('repaired', list);
  return fix.result();
}

const positive = (fix: FieldRepair, key: string, fallback: number) =>
  whole(fix, key, 1, Number.MAX_SAFE_INTEGER, fallback);

const repairClass: RecordRepair = (record, notes) =>
  repairFields(record, notes, 'classes', (fix) => {
    positive(fix, 'grade', 1);
    positive(fix, 'classNum', 1);
    text(fix, 'label', () => `${fix.get('grade') as number}-${fix.get('classNum') as number}`);
    optionalText(fix, 'courseProgramId');
  });

const repairSubject: RecordRepair = (record, notes) =>
  repairFields(record, notes, 'subjects', (fix) => {
    text(fix, 'name', () => '');
    if (fix.get('category') === null) fix.drop('category', false); // an old record's way of saying none
    text(fix, 'category', () => fix.get('name') as string);
    text(fix, 'shortName', () => defaultShortName(fix.get('name') as string));
    flag(fix, 'requiresSpecialRoom', false);
    optionalText(fix, 'defaultRoomId');
  });

const repairTeacher: RecordRepair = (record, notes) =>
  repairFields(record, notes, 'teachers', (fix) => {
    text(fix, 'name', () => '');
    optionalText(fix, 'subject');
    textList(fix, 'subjectIds');
    slotList(fix, 'unavailableSlots');
    if (fix.get('maxConsecutiveLessons') === null) fix.drop('maxConsecutiveLessons', false);
    positive(fix, 'maxConsecutiveLessons', DEFAULT_MAX_CONSECUTIVE_LESSONS);
    optionalText(fix, 'homeroomClassId');
    optionalText(fix, 'committee');
    const years = fix.get('yearsOfService');
    if (years !== undefined && (typeof years !== 'number' || !Number.isFinite(years))) {
      fix.drop('yearsOfService', years !== null);
    }
  });

const repairRoom: RecordRepair = (record, notes) =>
  repairFields(record, notes, 'rooms', (fix) => {
    text(fix, 'name', () => '');
    oneOf(fix, 'type', ['normal', 'special'], 'normal');
  });

/** A cell of a lesson in a slot any week can hold; anything else cannot be kept. */
const repairCell: RecordRepair = (record) =>
  typeof record.assignmentId === 'string' && isStoredSlot(record.slot) ? record : null;

const repairCourseProgram: RecordRepair = (record, notes) =>
  repairFields(record, notes, 'coursePrograms', (fix) => {
    text(fix, 'name', () => '');
    const hours = fix.get('subjectHours');
    if (!isObject(hours)) {
      fix.set('subjectHours', {}, hours !== undefined);
      return;
    }
    const numeric = Object.entries(hours).filter(([, n]) => typeof n === 'number' && Number.isFinite(n));
    if (numeric.length !== Object.keys(hours).length)
      fix.set('subjectHours', Object.fromEntries(numeric), true);
  });

function normalizeSettings(value: unknown, defaults: Settings, notes: RepairNotes): Settings {
  if (value !== undefined && !isObject(value)) notes.add('settings');
  const stored = normalizeRuleSettings(isObject(value) ? value : {});
  let repaired: JsonObject = stored;
  const fields = [
    (fix: FieldRepair) => text(fix, 'schoolName', () => defaults.schoolName),
    (fix: FieldRepair) => positive(fix, 'grades', defaults.grades),
  ];
  for (const field of fields) {
    const fix = new FieldRepair(repaired);
    field(fix);
    if (fix.wrong) notes.add('settings');
    repaired = fix.result();
  }
  const periods = isObject(repaired.periodsPerDay) ? repaired.periodsPerDay : {};
  const periodsPerDay = { ...defaults.periodsPerDay };
  for (const day of DAY_KEYS) {
    if (!hasKey(periods, day)) continue;
    const n = periods[day];
    const bounded =
      typeof n === 'number' && Number.isFinite(n)
        ? Math.min(MAX_PERIODS_PER_DAY, Math.max(0, Math.floor(n)))
        : 0;
    if (bounded !== n) notes.add('periods');
    periodsPerDay[day] = bounded;
  }
  const options = isObject(repaired.generationOptions) ? repaired.generationOptions : {};
  const balance = options.balanceWeeklyLoad;
  return {
    ...defaults,
    ...repaired,
    periodsPerDay: { ...defaults.periodsPerDay, ...periods, ...periodsPerDay },
    generationOptions: {
      ...defaults.generationOptions,
      ...options,
      balanceWeeklyLoad:
        typeof balance === 'boolean' ? balance : defaults.generationOptions.balanceWeeklyLoad,
    },
  } as Settings;
}

/** Normalises every assignment, then drops link groups that have a single member. */
export function normalizeAssignments(list: readonly unknown[]): Assignment[] {
  return normalizeAssignmentList(list, new RepairNotes());
}

function normalizeAssignmentList(value: unknown, notes: RepairNotes): Assignment[] {
  const normalized = repairList(value, 'assignments', repairAssignment, notes);
  const members = new Map<string, number>();
  for (const a of normalized) {
    if (typeof a.linkGroup === 'string') members.set(a.linkGroup, (members.get(a.linkGroup) ?? 0) + 1);
  }
  return normalized.map((a) => {
    if (typeof a.linkGroup !== 'string' || members.get(a.linkGroup) !== 1) return a;
    const { linkGroup: _alone, ...rest } = a;
    return rest;
  }) as unknown as Assignment[];
}

const repairAssignment: RecordRepair = (record, notes) => {
  const weekly = record.weeklyPeriods;
  if (typeof weekly === 'number' && weekly > MAX_WEEKLY_PERIODS) notes.add('weeklyCut');
  const repaired = repairFields(record, notes, 'assignments', (fix) => {
    textList(fix, 'classIds');
    text(fix, 'subjectId', () => '');
    textList(fix, 'teacherIds');
    text(fix, 'roomId', () => '');
    if (typeof weekly === 'number' && weekly > MAX_WEEKLY_PERIODS)
      fix.set('weeklyPeriods', MAX_WEEKLY_PERIODS, false);
    else whole(fix, 'weeklyPeriods', 0, MAX_WEEKLY_PERIODS, 0);
    slotList(fix, 'fixedSlots');
    flag(fix, 'avoidSameDay', false);
  });
  return normalizeAssignment(repaired as unknown as Assignment) as unknown as JsonObject;
};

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
  if (Array.isArray(sessionLengths))
    Object.assign(out, withSessionLengths({}, normalizeSessionLengths(sessionLengths, raw.weeklyPeriods)));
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
 * what is left; no session runs longer than a day can hold. The result
 * always sums to floor(weekly), held within what a week can hold.
 */
export function normalizeSessionLengths(list: readonly unknown[], weekly: unknown): number[] {
  const total =
    typeof weekly === 'number' && Number.isFinite(weekly) && weekly > 0
      ? Math.min(Math.floor(weekly), MAX_WEEKLY_PERIODS)
      : 0;
  const lengths: number[] = [];
  let sum = 0;
  for (const n of list) {
    if (sum >= total) break;
    if (typeof n !== 'number' || !Number.isInteger(n) || n < 1) continue;
    const length = Math.min(n, MAX_SESSION_LENGTH, total - sum);
    lengths.push(length);
    sum += length;
  }
  for (; sum < total; sum += 1) lengths.push(1);
  return lengths;
}

/**
 * The record with its runs: `sessionLengths` is stored only when some run is
 * longer than one period; single periods are what no entry means.
 */
export function withSessionLengths<T extends { sessionLengths?: number[] }>(
  record: T,
  lengths: readonly number[],
): T {
  const { sessionLengths: _stored, ...rest } = record;
  return (lengths.some((n) => n > 1) ? { ...rest, sessionLengths: [...lengths] } : rest) as T;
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
