// Moving the lessons of some rooms into one room: the rewrite, and what it
// does to the target's double bookings and load.

import { withRooms } from '../board/lessons';
import type { Project } from '../evaluation/project';
import { assignmentRooms } from '../store/assignmentRooms';
import type { Assignment, Room, TimetableCell } from '../store/types';
import { roomScheduleOf } from './roomSchedule';
import { weekPeriods } from '../store/days';

export interface RoomMovePreview {
  /** The sources that exist, without the target. */
  sources: Room[];
  target: Room;
  /** The assignments after the move. */
  assignments: Assignment[];
  moved: number;
  overlapNow: number;
  overlapAfter: number;
  /** Required periods of the target's lessons after the move. */
  required: number;
  /** Periods of the week. */
  total: number;
}

/** null while the sources (without the target) are empty or the target does not exist. */
export function roomMovePreview(
  project: Project,
  timetable: readonly TimetableCell[],
  sourceIds: readonly string[],
  targetId: string,
): RoomMovePreview | null {
  const target = project.rooms.find((room) => room.id === targetId);
  const wanted = new Set(sourceIds.filter((id) => id !== targetId));
  const sources = project.rooms.filter((room) => wanted.has(room.id));
  if (!target || sources.length === 0) return null;

  const sourceSet = new Set(sources.map((room) => room.id));
  let moved = 0;
  const assignments = project.assignments.map((a) => {
    const rooms = assignmentRooms(a);
    if (!rooms.some((id) => sourceSet.has(id))) return a;
    moved += 1;
    return withRooms(
      a,
      rooms.map((id) => (sourceSet.has(id) ? target.id : id)),
    );
  });

  const before = roomScheduleOf(project, timetable, target.id)!;
  const after = roomScheduleOf({ ...project, assignments }, timetable, target.id)!;
  return {
    sources,
    target,
    assignments,
    moved,
    overlapNow: before.overlapSlots.length,
    overlapAfter: after.overlapSlots.length,
    required: after.requiredPeriods,
    total: weekPeriods(project.settings.periodsPerDay),
  };
}

/** The rooms without the removed sources, for "移したあと、空になった移す元の教室を消す". */
export function roomsWithout(rooms: readonly Room[], removed: readonly Room[]): Room[] {
  const ids = new Set(removed.map((room) => room.id));
  return rooms.filter((room) => !ids.has(room.id));
}

export const MOVE_PREVIEW_PROMPT = '移す元と移り先をえらぶと、移したあとに重なるコマの数がここに出ます。';

/** The live line under the move form; a warning when the target gets more double bookings. */
export function roomMovePreviewText(
  preview: RoomMovePreview,
  hasTimetable: boolean,
): { text: string; warning: boolean } {
  const overlap = hasTimetable
    ? `移したあとに重なるコマ: ${preview.overlapAfter} コマ（いまは ${preview.overlapNow} コマ）。`
    : '';
  return {
    text: `授業 ${preview.moved} 件が移ります。${overlap}移り先を使う授業は週 ${preview.required} コマ／全 ${preview.total} コマ。`,
    warning: preview.overlapAfter > preview.overlapNow,
  };
}

function quotedNames(rooms: readonly Room[]): string {
  return rooms.map((room) => `「${room.name}」`).join('');
}

export interface RoomMoveQuestion {
  title: string;
  body: string[];
  confirmLabel: string;
  danger: boolean;
}

export function roomMoveQuestion(
  preview: RoomMovePreview,
  hasTimetable: boolean,
  removeSources: boolean,
): RoomMoveQuestion {
  const q = quotedNames(preview.sources);
  const t = preview.target.name;
  const worse = preview.overlapAfter > preview.overlapNow;
  return {
    title: `授業を「${t}」へ移しますか？`,
    body: [
      `${q}を使う授業 ${preview.moved} 件を、「${t}」へ移します。`,
      hasTimetable
        ? `移したあと、「${t}」で重なるコマは ${preview.overlapAfter} コマです（いまは ${preview.overlapNow} コマ）。重なっても移せます。重なりは、表と衝突の数に出ます。`
        : 'まだ時間割が無いので、重なるコマの数は出せません。',
      `「${t}」を使う授業は、合わせて週 ${preview.required} コマになります（1週間は全 ${preview.total} コマ）。` +
        (preview.required > preview.total ? '1週間のコマ数を超えるので、重ならずには置けません。' : ''),
      removeSources ? `空になった${q}は消します。` : `${q}は、空のまま残します。`,
      '移した直後なら「元に戻す」で戻せます。',
    ],
    confirmLabel: worse ? `重なり ${preview.overlapAfter} コマのまま移す` : '移す',
    danger: worse,
  };
}

export function roomMoveMessage(preview: RoomMovePreview, hasTimetable: boolean): string {
  const t = preview.target.name;
  return (
    `${quotedNames(preview.sources)}の授業 ${preview.moved} 件を「${t}」へ移しました。` +
    (hasTimetable ? `「${t}」の重なりは ${preview.overlapAfter} コマです。` : '')
  );
}
