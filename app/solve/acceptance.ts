// Before a solver result is offered, it is checked again with rules of our
// own that share nothing with the solver: a fault on either side then shows
// as a rejected result instead of a broken timetable.

import { conflictMap } from '../evaluation/conflictMap';
import { indexProject } from '../evaluation/project';
import { pulloutHits } from '../evaluation/pullout';
import { slotKey } from '../store/days';
import { normalizeSessionLengths } from '../store/normalize';
import type { Assignment, Store, TimeSlot, TimetableCell } from '../store/types';
import type { Problem, Unplaced } from './problem';
import { eventMembers, eventsById } from './labels';
import { sortedSlots } from '../school/slots';
import { linkGroupOf } from '../school/linkGroups';
import { weeklyCount } from '../school/weeklyCount';

export interface AcceptanceInput {
  store: Store;
  problem: Pick<Problem, 'days' | 'events' | 'placements'>;
  unplaced: readonly Pick<Unplaced, 'eventId' | 'session' | 'length'>[];
  cells: readonly TimetableCell[];
}

export interface AcceptanceResult {
  messages: string[];
  /** Number of pull-out breaches among the messages. */
  pulloutBreaches: number;
}

/** Per lesson, the lengths of its event's sessions the solver left unplaced. */
function missingSessions(input: AcceptanceInput): Map<string, number[]> {
  const events = eventsById(input.problem.events);
  const missing = new Map<string, number[]>();
  for (const u of input.unplaced) {
    const event = events.get(u.eventId);
    const length = typeof u.length === 'number' ? u.length : (event?.sessions?.[u.session] ?? 1);
    for (const id of event ? eventMembers(event) : [u.eventId]) {
      const list = missing.get(id);
      if (list) list.push(length);
      else missing.set(id, [length]);
    }
  }
  return missing;
}

/** Per lesson, the slots that a fixed placement of the problem covers. */
function fixedCovered(problem: AcceptanceInput['problem']): Set<string> {
  const events = eventsById(problem.events);
  const covered = new Set<string>();
  for (const p of problem.placements ?? []) {
    if (!p.fixed) continue;
    const event = events.get(p.eventId);
    const length = event?.sessions?.[p.session] ?? 1;
    for (const id of event ? eventMembers(event) : [p.eventId]) {
      for (let o = 0; o < length; o++) covered.add(`${id}|${p.day}-${p.period + o}`);
    }
  }
  return covered;
}

/** Whether runs of consecutive periods can be cut exactly into the given sessions. */
export function splitsIntoSessions(runs: readonly number[], sessions: readonly number[]): boolean {
  const total = (xs: readonly number[]) => xs.reduce((s, x) => s + x, 0);
  if (total(runs) !== total(sessions)) return false;
  const left = [...runs];
  const lengths = [...sessions].sort((a, b) => b - a);
  const place = (i: number): boolean => {
    if (i === lengths.length) return true;
    const tried = new Set<number>();
    for (let r = 0; r < left.length; r++) {
      if (left[r] < lengths[i] || tried.has(left[r])) continue;
      tried.add(left[r]);
      left[r] -= lengths[i];
      if (place(i + 1)) return true;
      left[r] += lengths[i];
    }
    return false;
  };
  return place(0);
}

/** Lengths of the runs of consecutive periods within one day. */
function runLengths(slots: readonly TimeSlot[]): number[] {
  const sorted = sortedSlots(slots);
  const runs: number[] = [];
  let previous: TimeSlot | undefined;
  for (const slot of sorted) {
    if (previous && previous.day === slot.day && previous.period + 1 === slot.period)
      runs[runs.length - 1] += 1;
    else runs.push(1);
    previous = slot;
  }
  return runs;
}

function withoutOnce(list: readonly number[], removed: readonly number[]): number[] {
  const rest = [...list];
  for (const x of removed) {
    const i = rest.indexOf(x);
    if (i >= 0) rest.splice(i, 1);
  }
  return rest;
}

export function acceptanceIssues(input: AcceptanceInput): AcceptanceResult {
  const { store } = input;
  const index = indexProject(store);
  const periodsOf = new Map(input.problem.days.map((d) => [d.id, d.periods] as const));
  const inRange = (slot: TimeSlot) =>
    Number.isInteger(slot.period) && slot.period >= 1 && slot.period <= (periodsOf.get(slot.day) ?? 0);
  const messages: string[] = [];

  // Each cell on its own.
  const kept: TimetableCell[] = [];
  const seen = new Set<string>();
  const slotsOf = new Map<string, TimeSlot[]>();
  for (const cell of input.cells) {
    const id = cell.assignmentId;
    const key = slotKey(cell.slot);
    if (!index.assignments.has(id)) {
      messages.push(`知らない授業が置かれています: ${id}`);
      continue;
    }
    if (!inRange(cell.slot)) messages.push(`時限の枠の外に置かれています: ${id}（${key}）`);
    if (seen.has(`${id}|${key}`)) {
      messages.push(`同じ授業が同じコマに2つあります: ${id}（${key}）`);
      continue;
    }
    seen.add(`${id}|${key}`);
    kept.push(cell);
    const slots = slotsOf.get(id);
    if (slots) slots.push(cell.slot);
    else slotsOf.set(id, [cell.slot]);
  }

  for (const [key, text] of conflictMap(store, kept)) {
    const at = key.indexOf(':');
    messages.push(`重なりがあります: ${key.slice(at + 1)}（${key.slice(0, at)}） ${text}`);
  }

  // Each lesson: its weekly count and its sessions.
  const missing = missingSessions(input);
  for (const a of index.assignments.values()) {
    const placed = slotsOf.get(a.id) ?? [];
    const lost = missing.get(a.id) ?? [];
    const expected = weeklyCount(a) - lost.reduce((s, x) => s + x, 0);
    if (placed.length !== expected) {
      messages.push(`週コマ数が合いません: ${a.id}（置いてある ${placed.length}、あるはず ${expected}）`);
      continue;
    }
    const sessions = withoutOnce(normalizeSessionLengths(a.sessionLengths ?? [], a.weeklyPeriods), lost);
    if (sessions.some((s) => s > 1) && !splitsIntoSessions(runLengths(placed), sessions)) {
      messages.push(`続きコマが、続いた時限に置かれていません: ${a.id}`);
    }
  }

  // Fixed lessons where they were fixed, unless the conversion had to release them.
  const covered = fixedCovered(input.problem);
  for (const a of index.assignments.values()) {
    const placed = new Set((slotsOf.get(a.id) ?? []).map(slotKey));
    const checked = new Set<string>();
    for (const slot of a.fixedSlots ?? []) {
      const key = slotKey(slot);
      if (checked.has(key) || !inRange(slot) || !covered.has(`${a.id}|${key}`)) continue;
      checked.add(key);
      if (!placed.has(key)) messages.push(`固定のコマが、決めた場所にありません: ${a.id}（${key}）`);
    }
  }

  // Linked lessons share their slots.
  const groups = new Map<string, Assignment[]>();
  for (const a of index.assignments.values()) {
    const group = linkGroupOf(a);
    if (group === undefined) continue;
    const members = groups.get(group);
    if (members) members.push(a);
    else groups.set(group, [a]);
  }
  for (const [name, members] of groups) {
    if (members.length < 2) continue;
    const keys = members.map((a) => (slotsOf.get(a.id) ?? []).map(slotKey).sort().join(','));
    if (keys.some((k) => k !== keys[0]))
      messages.push(`同時に動かす組「${name}」の授業が、別々のコマに置かれています。`);
  }

  const breaches = pulloutHits(store, kept);
  for (const hit of breaches.hits) messages.push(hit.message);
  return { messages, pulloutBreaches: breaches.total };
}
