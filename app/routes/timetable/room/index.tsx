// "/timetable/room": each room's week, its double bookings, and the room
// edits (rename, retype, remove, add, move lessons, a lesson's rooms).

import { useMemo, useState } from 'react';
import { flushSync } from 'react-dom';
import { indexProject, lessonLabel } from '../../../evaluation/project';
import { useTimetableStore } from '../../../ui/TimetableStoreProvider';
import type { Room } from '../../../store/types';
import { AppLink } from '../../../ui/AppLink';
import { EmptyState } from '../../../ui/EmptyState';
import { roomFilterOptions, type RoomFilterKey } from '../../../views/roomFilter';
import { roomSchedule } from '../../../views/roomSchedule';
import { weekGrid } from '../../../views/weekGrid';
import { RoomUndoBar, useRoomEdit } from '../../../ui/RoomEditor';
import { ViewFrame } from '../ViewFrame';
import { AddRoomSection } from './AddRoomSection';
import { LessonRoomsDialog, type LessonRoomDialog } from './LessonRoomsDialog';
import { MoveSection, useMoveForm } from './MoveSection';
import { RoomDialog } from './RoomDialog';
import { RoomList } from './RoomList';
import { roomBlockId, RoomWeekBlock } from './RoomWeekBlock';

export default function RoomView() {
  const { state, project } = useTimetableStore();
  const { settings, rooms, timetable } = state;
  const usage = useMemo(() => roomSchedule(project, timetable), [project, timetable]);
  const grid = useMemo(() => weekGrid(settings.periodsPerDay), [settings.periodsPerDay]);
  const roomEdit = useRoomEdit();
  const hasTimetable = timetable.length > 0;

  const [filter, setFilter] = useState<RoomFilterKey>('all');
  const filters = useMemo(() => roomFilterOptions(usage.rows), [usage.rows]);
  const shown = filters.find((option) => option.key === filter)!.rows;

  const [editing, setEditing] = useState<Room | null>(null);
  const [lessonDialog, setLessonDialog] = useState<LessonRoomDialog | null>(null);
  const { form: move, sectionRef: moveSectionRef, targetRef: moveTargetRef } = useMoveForm();

  // A list link shows its room's block (all rooms when the filter hides it) and focuses it.
  const showRoom = (roomId: string) => {
    if (!shown.some((row) => row.roomId === roomId)) flushSync(() => setFilter('all'));
    const block = document.getElementById(roomBlockId(roomId));
    block?.scrollIntoView({ block: 'start', behavior: 'smooth' });
    block?.focus({ preventScroll: true });
  };

  return (
    <ViewFrame
      view="room"
      lead="教室ごとの1週間です。教室の重なりを確かめ、授業の教室を変えたり、教室をまとめたりできます。印刷すると、表に出している教室が1教室1枚で出ます。"
      canPrint={hasTimetable && shown.length > 0}
    >
      {rooms.length === 0 ? (
        <EmptyState
          actions={
            <AppLink to="/setup/rooms" className="qx-button">
              準備の「教室」を開く
            </AppLink>
          }
        >
          まだ教室がありません。下の「教室を足す」か、「1
          準備する」の教室で登録すると、ここに教室別の表が出ます。
        </EmptyState>
      ) : (
        !hasTimetable && (
          <div className="qx-alert qx-alert-info qx-no-print">
            <p>
              まだ時間割がありません。教室の名前を直す・まとめる・足す・消すは、いまでもできます。コマごとの表と重なりは、「2
              組む」で時間割を組むと出ます。
            </p>
            <p>
              <AppLink to="/timetable">時間割を組む →</AppLink>
            </p>
          </div>
        )
      )}

      <div className="qx-undo-bar-slot qx-no-print">
        <RoomUndoBar roomEdit={roomEdit} />
      </div>

      <RoomList
        rows={usage.rows}
        summary={usage}
        hasTimetable={hasTimetable}
        canMove={rooms.length >= 2}
        onShow={showRoom}
        onEdit={(roomId) => setEditing(rooms.find((room) => room.id === roomId) ?? null)}
        onMove={move.startFrom}
      />

      {rooms.length >= 2 && (
        <MoveSection
          form={move}
          sectionRef={moveSectionRef}
          targetRef={moveTargetRef}
          rows={usage.rows}
          roomEdit={roomEdit}
        />
      )}

      <AddRoomSection roomEdit={roomEdit} />

      {usage.assignmentsWithoutRoom.length > 0 && (
        <details className="qx-details qx-no-print">
          <summary>教室の入っていない授業（{usage.assignmentsWithoutRoom.length} 件）</summary>
          <ul className="qx-details-body qx-plain-list">
            {usage.assignmentsWithoutRoom.map((a) => {
              const label = lessonLabel(indexProject(project), a);
              return (
                <li key={a.id} className="qx-row-between">
                  <span>
                    {label}（週 {a.weeklyPeriods} コマ）
                  </span>
                  <button
                    type="button"
                    className="qx-button qx-button-small"
                    onClick={() =>
                      setLessonDialog({ title: `${label} の教室`, assignmentIds: [a.id], overlapping: false })
                    }
                  >
                    教室を入れる
                  </button>
                </li>
              );
            })}
          </ul>
        </details>
      )}

      {rooms.length > 0 && (
        <div className="qx-chip-row qx-no-print" role="group" aria-label="表に出す教室">
          {filters.map((option) => (
            <button
              key={option.key}
              type="button"
              className="qx-chip"
              aria-pressed={option.key === filter}
              onClick={() => setFilter(option.key)}
            >
              {option.text}
            </button>
          ))}
        </div>
      )}
      {rooms.length > 0 && shown.length === 0 && (
        <p className="qx-muted qx-no-print">この絞り込みに当てはまる教室はありません。</p>
      )}

      {shown.map((row, index) => (
        <RoomWeekBlock
          key={row.roomId}
          row={row}
          index={index}
          count={shown.length}
          grid={grid}
          hasTimetable={hasTimetable}
          onOpenCell={setLessonDialog}
        />
      ))}

      {editing && <RoomDialog room={editing} roomEdit={roomEdit} onClose={() => setEditing(null)} />}
      {lessonDialog && (
        <LessonRoomsDialog dialog={lessonDialog} roomEdit={roomEdit} onClose={() => setLessonDialog(null)} />
      )}
    </ViewFrame>
  );
}
