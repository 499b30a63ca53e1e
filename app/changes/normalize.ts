// The changes document made whole from anything stored or imported. It never
// throws: records that cannot be read are dropped, and each kind of drop is
// told in one note.

import { newId } from '../store/ids';
import { distinctNonEmptyStrings, isNonEmptyString, isObject, type JsonObject } from '../store/values';
import { isIsoDate } from './dates';
import {
  ABSENCE_REASONS,
  CHANGE_KINDS,
  type Absence,
  type AbsenceReason,
  type Calendar,
  type Change,
  type ChangeKind,
  type ChangesDocument,
  type ClosedDay,
  type SchoolEvent,
  type Term,
} from './types';

export function emptyCalendar(): Calendar {
  return { yearStart: '', yearEnd: '', terms: [], closedDays: [], openDays: [], events: [] };
}

export function emptyChangesDocument(): ChangesDocument {
  return { version: 1, calendar: emptyCalendar(), absences: [], changes: [] };
}

/** Distinct whole periods from 1, ascending; anything else is left out. */
export function normalizePeriods(value: unknown): number[] {
  if (!Array.isArray(value)) return [];
  const periods = value.filter((p): p is number => Number.isInteger(p) && p >= 1 && p <= 99);
  return [...new Set(periods)].sort((a, b) => a - b);
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const dateOrEmpty = (value: unknown): string => (isIsoDate(value) ? value : '');

class Drops {
  readonly counts = new Map<string, number>();
  drop(what: string): void {
    this.counts.set(what, (this.counts.get(what) ?? 0) + 1);
  }
  notes(): string[] {
    return [...this.counts].map(([what, n]) => `読めない${what}を ${n} 件はずしました。`);
  }
}

/** The readable records of a list, the first of each key kept (every key function in turn). */
function list<T>(
  value: unknown,
  drops: Drops,
  what: string,
  read: (item: JsonObject) => T | null,
  ...keys: ((item: T) => string)[]
): T[] {
  if (value === undefined) return [];
  if (!Array.isArray(value)) {
    drops.drop(what);
    return [];
  }
  const result: T[] = [];
  for (const item of value) {
    const read_ = isObject(item) ? read(item) : null;
    if (read_ === null) drops.drop(what);
    else result.push(read_);
  }
  return keys.reduce((kept, key) => firstOfEach(kept, key, drops, what), result);
}

/** Keeps the first record of each key; the later ones count as drops. */
function firstOfEach<T>(items: T[], key: (item: T) => string, drops: Drops, what: string): T[] {
  const seen = new Set<string>();
  return items.filter((item) => {
    const k = key(item);
    if (seen.has(k)) {
      drops.drop(what);
      return false;
    }
    seen.add(k);
    return true;
  });
}

function readId(value: unknown, prefix: 'event' | 'absence' | 'change'): string {
  return isNonEmptyString(value) ? value : newId(prefix);
}

function readCalendar(value: unknown, drops: Drops): Calendar {
  const c = isObject(value) ? value : {};
  let yearStart = dateOrEmpty(c.yearStart);
  let yearEnd = dateOrEmpty(c.yearEnd);
  if (yearStart && yearEnd && yearEnd < yearStart) {
    drops.drop('年度の期間');
    yearStart = yearEnd = '';
  }
  const terms = list<Term>(c.terms, drops, '学期', (t) =>
    isIsoDate(t.start) && isIsoDate(t.end) && t.start <= t.end
      ? { name: text(t.name), start: t.start, end: t.end }
      : null,
  );
  const readDay = (d: JsonObject): ClosedDay | null =>
    isIsoDate(d.date) ? { date: d.date, name: text(d.name) } : null;
  const byDate = (d: ClosedDay) => d.date;
  const closedDays = list(c.closedDays, drops, '休校日', readDay, byDate);
  const openDays = list(c.openDays, drops, '祝日の登校日', readDay, byDate);
  const events = list<SchoolEvent>(
    c.events,
    drops,
    '行事',
    (e) =>
      isIsoDate(e.date)
        ? {
            id: readId(e.id, 'event'),
            date: e.date,
            periods: normalizePeriods(e.periods),
            name: text(e.name),
          }
        : null,
    (e) => e.id,
  );
  return { yearStart, yearEnd, terms, closedDays, openDays, events };
}

function readAbsence(a: JsonObject): Absence | null {
  if (!isNonEmptyString(a.teacherId) || !isIsoDate(a.date)) return null;
  const reason = (ABSENCE_REASONS as readonly unknown[]).includes(a.reason)
    ? (a.reason as AbsenceReason)
    : 'その他';
  return {
    id: readId(a.id, 'absence'),
    teacherId: a.teacherId,
    date: a.date,
    periods: normalizePeriods(a.periods),
    reason,
    note: text(a.note),
  };
}

const wholePeriod = (value: unknown): value is number => Number.isInteger(value) && (value as number) >= 1;

function readChange(c: JsonObject): Change | null {
  if (!isIsoDate(c.date) || !wholePeriod(c.period)) return null;
  if (!(CHANGE_KINDS as readonly unknown[]).includes(c.kind)) return null;
  const kind = c.kind as ChangeKind;
  const assignmentId = isNonEmptyString(c.assignmentId) ? c.assignmentId : null;
  if (assignmentId === null && kind !== 'extra') return null;
  const toDate = isIsoDate(c.toDate) ? c.toDate : null;
  const toPeriod = wholePeriod(c.toPeriod) ? c.toPeriod : null;
  if (kind === 'swap' && (toDate === null || toPeriod === null)) return null;
  return {
    id: readId(c.id, 'change'),
    date: c.date,
    period: c.period,
    assignmentId,
    kind,
    teacherIds: distinctNonEmptyStrings(c.teacherIds),
    roomIds: distinctNonEmptyStrings(c.roomIds),
    toDate: kind === 'swap' ? toDate : null,
    toPeriod: kind === 'swap' ? toPeriod : null,
    note: text(c.note),
  };
}

/** What a lesson's change is keyed by: one change per lesson and date (added lessons aside). */
export function changeLessonKey(
  change: Pick<Change, 'date' | 'period' | 'assignmentId' | 'kind' | 'id'>,
): string {
  return change.kind === 'extra'
    ? `extra:${change.id}`
    : `${change.date}:${change.period}:${change.assignmentId}`;
}

/** The document as stored or imported, made whole; `notes` tell what had to be dropped. */
export function normalizeChangesWithNotes(value: unknown): { document: ChangesDocument; notes: string[] } {
  const drops = new Drops();
  const v = isObject(value) ? value : {};
  if (!isObject(value) && value !== undefined && value !== null) drops.drop('記録');
  const calendar = readCalendar(v.calendar, drops);
  const absences = list(v.absences, drops, '休みの記録', readAbsence, (a) => a.id);
  const changes = list(v.changes, drops, '変更', readChange, (c) => c.id, changeLessonKey);
  return { document: { version: 1, calendar, absences, changes }, notes: drops.notes() };
}

export function normalizeChanges(value: unknown): ChangesDocument {
  return normalizeChangesWithNotes(value).document;
}
