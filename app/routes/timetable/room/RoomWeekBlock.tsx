// One room's week in the room view: its name, type and use, its double
// bookings, and the table whose lesson cells open the rooms of their lessons.

import '../../../assets/views.css';
import { DAY_LABELS } from '../../../store/days';
import type { DayKey } from '../../../store/types';
import { breaksPageAfter } from '../../../views/printLayout';
import { roomTypeLabel } from '../../../views/roomFilter';
import type { RoomCell, RoomScheduleRow } from '../../../views/roomSchedule';
import { compactSlotText } from '../../../school/slots';
import type { WeekGrid } from '../../../views/weekGrid';
import { WeekTable } from '../WeekTable';
import type { LessonRoomDialog } from './LessonRoomsDialog';

/** The id of a room's block, the target of the room list's links. */
export const roomBlockId = (roomId: string) => `qx-room-block-${roomId}`;

export function RoomWeekBlock({
  row,
  index,
  count,
  grid,
  hasTimetable,
  onOpenCell,
}: {
  row: RoomScheduleRow;
  /** The block's place among the {count} shown, for page breaks in print. */
  index: number;
  count: number;
  grid: WeekGrid;
  hasTimetable: boolean;
  onOpenCell: (dialog: LessonRoomDialog) => void;
}) {
  const blockId = roomBlockId(row.roomId);
  return (
    <section
      id={blockId}
      tabIndex={-1}
      className={`qx-print-block qx-room-block${breaksPageAfter(index, count) ? ' qx-page-break-after' : ''}`}
      aria-labelledby={`${blockId}-title`}
    >
      <div className="qx-room-block-head">
        <h2 id={`${blockId}-title`} className="qx-block-title">
          {row.name}
        </h2>
        <p className="qx-room-meta">
          {roomTypeLabel(row.type)}・週 {row.usedPeriods} コマ／全 {row.totalPeriods} コマ
          {row.assignmentCount === 0 ? '・使われていません' : ''}
        </p>
        {row.overlapSlots.length > 0 && (
          <p className="qx-bad">
            重なり {row.overlapSlots.length} コマ（{row.overlapSlots.map(compactSlotText).join('・')}）
          </p>
        )}
      </div>
      {hasTimetable && (
        <WeekTable
          grid={grid}
          label={`${row.name} の1週間`}
          cell={(key, day, period) => {
            const cell = row.cells.get(key);
            if (!cell) return null;
            return {
              title: cell.detail,
              className: cell.overlapping ? 'qx-tt-overlap' : undefined,
              content: (
                <RoomCellButton
                  cell={cell}
                  day={day}
                  period={period}
                  onOpen={() =>
                    onOpenCell({
                      title: `${row.name}\u3000${DAY_LABELS[day]}${period}限`,
                      assignmentIds: cell.lessons.map((lesson) => lesson.assignmentId),
                      overlapping: cell.overlapping,
                    })
                  }
                />
              ),
            };
          }}
        />
      )}
    </section>
  );
}

function RoomCellButton({
  cell,
  day,
  period,
  onOpen,
}: {
  cell: RoomCell;
  day: DayKey;
  period: number;
  onOpen: () => void;
}) {
  const spoken =
    `${DAY_LABELS[day]}${period}限 ` +
    cell.lessons.map((lesson) => `${lesson.subjectName} ${lesson.classLabels.join('・')}`).join('、') +
    (cell.overlapping ? '（重なり）' : '') +
    '。教室を変える';
  return (
    <button type="button" className="qx-tt-button" aria-label={spoken} onClick={onOpen}>
      <span className="qx-tt-subject">{cell.shortName}</span>
      <span className="qx-tt-line">{cell.classText}</span>
      {cell.overlapping ? (
        <span className="qx-tt-line qx-tt-overlap-word">重なり</span>
      ) : (
        <span className="qx-tt-line">{cell.teacherText}</span>
      )}
    </button>
  );
}
