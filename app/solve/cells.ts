// The solver answers sessions placed at a start period; the timetable holds
// one cell per period and lesson.

import type { DayKey, TimetableCell } from '../store/types';
import type { Placement, Problem } from './problem';
import { eventMembers, eventsById } from './labels';

/**
 * One cell per period of every placed session and per member lesson of its
 * event, in day, period and event order.
 */
export function placementsToCells(
  problem: Pick<Problem, 'days' | 'events'>,
  placements: readonly Placement[],
): TimetableCell[] {
  const dayPosition = new Map(problem.days.map((d, i) => [d.id, i] as const));
  const position = (day: string) => dayPosition.get(day) ?? problem.days.length;
  const events = eventsById(problem.events);
  const sorted = [...placements].sort(
    (a, b) =>
      position(a.day) - position(b.day) ||
      a.period - b.period ||
      (a.eventId < b.eventId ? -1 : a.eventId > b.eventId ? 1 : 0),
  );

  const cells: TimetableCell[] = [];
  for (const p of sorted) {
    const event = events.get(p.eventId);
    const length = event?.sessions?.[p.session] ?? 1;
    const members = event ? eventMembers(event) : [p.eventId];
    for (let o = 0; o < length; o++) {
      for (const assignmentId of members) {
        cells.push({ assignmentId, slot: { day: p.day as DayKey, period: p.period + o } });
      }
    }
  }
  return cells;
}
