// A class's home room: the room named after the class (1-1教室, or 1-1),
// else the ordinary room its own lessons use most.

import { assignmentRooms } from '../store/assignmentRooms';
import type { Assignment, Room, SchoolClass } from '../store/types';

export function homeRoomOf(
  schoolClass: Pick<SchoolClass, 'id' | 'label'>,
  rooms: readonly Room[],
  assignments: readonly Assignment[],
): Room | undefined {
  const named =
    rooms.find((r) => r.name === `${schoolClass.label}教室`) ??
    rooms.find((r) => r.name === schoolClass.label);
  if (named) return named;
  const periods = new Map<string, number>();
  for (const a of assignments) {
    if (a.classIds.length !== 1 || a.classIds[0] !== schoolClass.id) continue;
    for (const id of assignmentRooms(a)) periods.set(id, (periods.get(id) ?? 0) + (a.weeklyPeriods || 0));
  }
  let best: Room | undefined;
  for (const room of rooms) {
    const used = periods.get(room.id) ?? 0;
    if (room.type === 'normal' && used > 0 && used > (best ? periods.get(best.id)! : 0)) best = room;
  }
  return best;
}
