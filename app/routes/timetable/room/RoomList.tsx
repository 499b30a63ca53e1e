// The room view's list of rooms: the counts above it, each room's use and
// double bookings, and the buttons that edit a room or move its lessons.

import '../../../assets/views.css';
import { PanelCard } from '../../../ui/PanelCard';
import { roomTypeLabel } from '../../../views/roomFilter';
import type { RoomScheduleRow } from '../../../views/roomSchedule';
import { roomBlockId } from './RoomWeekBlock';

interface RoomListProps {
  rows: RoomScheduleRow[];
  summary: { overlapSlotCount: number; unusedRooms: number; assignmentsWithoutRoom: unknown[] };
  hasTimetable: boolean;
  canMove: boolean;
  onShow: (roomId: string) => void;
  onEdit: (roomId: string) => void;
  onMove: (roomId: string) => void;
}

export function RoomList({ rows, summary, hasTimetable, canMove, onShow, onEdit, onMove }: RoomListProps) {
  const overlapBad = hasTimetable && summary.overlapSlotCount > 0;
  return (
    <PanelCard title="教室の一覧" className="qx-no-print">
      <dl className="qx-room-stats">
        <div className="qx-room-stat">
          <dt>教室</dt>
          <dd>{rows.length} 室</dd>
        </div>
        <div className={`qx-room-stat${overlapBad ? ' qx-room-stat-bad' : ''}`}>
          <dt>重なりのあるコマ</dt>
          <dd>
            {summary.overlapSlotCount} コマ
            {hasTimetable && (summary.overlapSlotCount > 0 ? '（要確認）' : '（問題なし）')}
          </dd>
        </div>
        <div className="qx-room-stat">
          <dt>使われていない教室</dt>
          <dd>{summary.unusedRooms} 室</dd>
        </div>
        <div className="qx-room-stat">
          <dt>教室の入っていない授業</dt>
          <dd>{summary.assignmentsWithoutRoom.length} 件</dd>
        </div>
      </dl>
      {rows.length > 0 && (
        <div className="qx-table-scroll">
          <table className="qx-data-table">
            <thead>
              <tr>
                <th scope="col">教室</th>
                <th scope="col">種類</th>
                <th scope="col">授業</th>
                <th scope="col">週のコマ数</th>
                <th scope="col">重なり</th>
                <th scope="col">編集</th>
              </tr>
            </thead>
            <tbody>
              {rows.map((row) => (
                <tr key={row.roomId}>
                  <td>
                    <a
                      href={`#${roomBlockId(row.roomId)}`}
                      className="qx-strong-link"
                      onClick={(event) => {
                        event.preventDefault();
                        onShow(row.roomId);
                      }}
                    >
                      {row.name}
                    </a>
                  </td>
                  <td>{roomTypeLabel(row.type)}</td>
                  <td>{row.assignmentCount > 0 ? `${row.assignmentCount} 件` : '使われていません'}</td>
                  <td>
                    週 {row.usedPeriods} コマ／全 {row.totalPeriods} コマ
                  </td>
                  <td className={row.overlapSlots.length > 0 ? 'qx-bad' : undefined}>
                    {row.overlapSlots.length > 0 ? `重なり ${row.overlapSlots.length} コマ` : 'なし'}
                  </td>
                  <td>
                    <div className="qx-button-row">
                      <button
                        type="button"
                        className="qx-button qx-button-small"
                        onClick={() => onEdit(row.roomId)}
                      >
                        直す・消す
                      </button>
                      <button
                        type="button"
                        className="qx-button qx-button-small"
                        disabled={row.assignmentCount === 0 || !canMove}
                        onClick={() => onMove(row.roomId)}
                      >
                        授業を移す
                      </button>
                    </div>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </PanelCard>
  );
}
