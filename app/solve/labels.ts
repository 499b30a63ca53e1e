// How the solve pipeline names lessons, solver events, resources and slots in
// the texts it writes for the user.

import { type ProjectIndex } from '../evaluation/project';
import type { ProblemEvent } from './problem';

/** 1-1・1-2 数学I; "?" for a class that does not exist; "授業" for an unknown lesson. */
export function assignmentLabel(index: ProjectIndex, assignmentId: string): string {
  const a = index.assignments.get(assignmentId);
  if (!a) return '授業';
  const classes = a.classIds.length
    ? a.classIds.map((id) => index.classes.get(id)?.label ?? '?').join('・')
    : 'クラスなし';
  return `${classes} ${index.subjects.get(a.subjectId)?.name ?? '授業'}`;
}

/** The member lessons of a solver event joined by "＋", at most three and then " ほか{n}件". */
export function eventLabel(
  index: ProjectIndex,
  events: ReadonlyMap<string, ProblemEvent>,
  eventId: string | undefined,
): string {
  if (eventId === undefined) return '授業';
  const members = events.get(eventId)?.members;
  const ids = members && members.length ? members : [eventId];
  const labels = ids.slice(0, 3).map((id) => assignmentLabel(index, id));
  return ids.length > 3 ? `${labels.join('＋')} ほか${ids.length - 3}件` : labels.join('＋');
}

/** 教員「青木」, クラス「1-1」, 教室「体育館」 from the solver's resource ids. */
export function resourceLabel(index: ProjectIndex, resourceId: string): string {
  const id = resourceId.slice(2);
  if (resourceId.startsWith('t:')) {
    const teacher = index.teachers.get(id);
    return teacher ? `教員「${teacher.name}」` : id;
  }
  if (resourceId.startsWith('c:')) {
    const cls = index.classes.get(id);
    return cls ? `クラス「${cls.label}」` : id;
  }
  if (resourceId.startsWith('r:')) {
    const room = index.rooms.get(id);
    return room ? `教室「${room.name}」` : id;
  }
  return resourceId;
}

export function eventsById(events: readonly ProblemEvent[]): Map<string, ProblemEvent> {
  const map = new Map<string, ProblemEvent>();
  for (const e of events) if (!map.has(e.id)) map.set(e.id, e);
  return map;
}

/** The lessons merged into an event; an event without members stands for itself. */
export function eventMembers(event: Pick<ProblemEvent, 'id' | 'members'>): string[] {
  return event.members && event.members.length ? event.members : [event.id];
}
