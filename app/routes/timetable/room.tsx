// "/timetable/room": each room's week, its double bookings, and the room
// edits (rename, retype, remove, add, move lessons, a lesson's rooms).

import { useId, useMemo, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { indexProject, lessonLabel } from '../../evaluation/project';
import { DAY_LABELS } from '../../store/days';
import { newId } from '../../store/ids';
import { useTimetableStore } from '../../store/TimetableStoreProvider';
import type { DayKey, Room, RoomType } from '../../store/types';
import { AppLink } from '../../ui/AppLink';
import { useAppActions } from '../../ui/appActions';
import { EmptyState } from '../../ui/EmptyState';
import { Modal } from '../../ui/Modal';
import { PanelCard } from '../../ui/PanelCard';
import { breaksPageAfter, printNote } from '../../views/printLayout';
import { roomFilterOptions, roomTypeLabel, type RoomFilterKey } from '../../views/roomFilter';
import {
  MOVE_PREVIEW_PROMPT,
  roomMoveMessage,
  roomMovePreview,
  roomMovePreviewText,
  roomMoveQuestion,
  roomsWithout,
} from '../../views/roomMove';
import { roomUsage, type RoomCell, type RoomUsageRow } from '../../views/roomUsage';
import { compactSlotLabel, weekGrid } from '../../views/weekGrid';
import { RoomEditor, RoomUndoBar, useRoomEdit, type RoomEdit } from '../roomUi';
import { ViewFrame } from './ViewFrame';
import { WeekTable } from './WeekTable';

interface LessonRoomDialog {
  title: string;
  assignmentIds: string[];
  overlapping: boolean;
}

const blockId = (roomId: string) => `qx-room-block-${roomId}`;

export default function RoomView() {
  const { state } = useTimetableStore();
  const { settings, classes, subjects, teachers, rooms, assignments, timetable } = state;
  const project = useMemo(
    () => ({ settings, classes, subjects, teachers, rooms, assignments }),
    [settings, classes, subjects, teachers, rooms, assignments],
  );
  const usage = useMemo(() => roomUsage(project, timetable), [project, timetable]);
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
    const block = document.getElementById(blockId(roomId));
    block?.scrollIntoView({ block: 'start', behavior: 'smooth' });
    block?.focus({ preventScroll: true });
  };

  return (
    <ViewFrame
      view="room"
      lead="教室ごとの1週間です。教室の重なりを確かめ、授業の教室を変えたり、教室をまとめたりできます。印刷すると、表に出している教室が1教室1枚で出ます。"
      canPrint={hasTimetable && shown.length > 0}
      printNote={printNote('room')}
      a4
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
        <section
          key={row.roomId}
          id={blockId(row.roomId)}
          tabIndex={-1}
          className={`qx-print-block qx-room-block${breaksPageAfter(index, shown.length) ? ' qx-page-break-after' : ''}`}
          aria-labelledby={`${blockId(row.roomId)}-title`}
        >
          <div className="qx-room-block-head">
            <h2 id={`${blockId(row.roomId)}-title`} className="qx-block-title">
              {row.name}
            </h2>
            <p className="qx-room-meta">
              {roomTypeLabel(row.type)}・週 {row.usedPeriods} コマ／全 {row.totalPeriods} コマ
              {row.assignmentCount === 0 ? '・使われていません' : ''}
            </p>
            {row.overlapSlots.length > 0 && (
              <p className="qx-bad">
                重なり {row.overlapSlots.length} コマ（{row.overlapSlots.map(compactSlotLabel).join('・')}）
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
                        setLessonDialog({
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
      ))}

      {editing && <RoomDialog room={editing} roomEdit={roomEdit} onClose={() => setEditing(null)} />}
      {lessonDialog && (
        <LessonRoomsDialog dialog={lessonDialog} roomEdit={roomEdit} onClose={() => setLessonDialog(null)} />
      )}
    </ViewFrame>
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

// ---------------------------------------------------------------- room list

interface RoomListProps {
  rows: RoomUsageRow[];
  summary: { overlapSlotCount: number; unusedRooms: number; assignmentsWithoutRoom: unknown[] };
  hasTimetable: boolean;
  canMove: boolean;
  onShow: (roomId: string) => void;
  onEdit: (roomId: string) => void;
  onMove: (roomId: string) => void;
}

function RoomList({ rows, summary, hasTimetable, canMove, onShow, onEdit, onMove }: RoomListProps) {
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
                      href={`#${blockId(row.roomId)}`}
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

// ---------------------------------------------------------------- moving lessons

interface MoveForm {
  sources: string[];
  setSources: (ids: string[]) => void;
  target: string;
  setTarget: (id: string) => void;
  removeSources: boolean;
  setRemoveSources: (on: boolean) => void;
  open: boolean;
  setOpen: (open: boolean) => void;
  /** Opens the section with one source room and moves the focus to the target's list. */
  startFrom: (roomId: string) => void;
}

interface MoveSectionRefs {
  sectionRef: RefObject<HTMLDetailsElement | null>;
  targetRef: RefObject<HTMLSelectElement | null>;
}

function useMoveForm(): { form: MoveForm } & MoveSectionRefs {
  const [sources, setSources] = useState<string[]>([]);
  const [target, setTarget] = useState('');
  const [removeSources, setRemoveSources] = useState(true);
  const [open, setOpen] = useState(false);
  const sectionRef = useRef<HTMLDetailsElement>(null);
  const targetRef = useRef<HTMLSelectElement>(null);

  const startFrom = (roomId: string) => {
    flushSync(() => {
      setSources([roomId]);
      setTarget((current) => (current === roomId ? '' : current));
      setOpen(true);
    });
    sectionRef.current?.scrollIntoView({ block: 'start', behavior: 'smooth' });
    targetRef.current?.focus({ preventScroll: true });
  };

  return {
    form: {
      sources,
      setSources,
      target,
      setTarget,
      removeSources,
      setRemoveSources,
      open,
      setOpen,
      startFrom,
    },
    sectionRef,
    targetRef,
  };
}

function MoveSection({
  form,
  sectionRef,
  targetRef,
  rows,
  roomEdit,
}: { form: MoveForm; rows: RoomUsageRow[]; roomEdit: RoomEdit } & MoveSectionRefs) {
  const { state } = useTimetableStore();
  const { confirm } = useAppActions();
  const targetId = useId();
  const hasTimetable = state.timetable.length > 0;
  const preview = useMemo(
    () => roomMovePreview(state, state.timetable, form.sources, form.target),
    [state, form.sources, form.target],
  );
  const line = preview ? roomMovePreviewText(preview, hasTimetable) : null;

  async function run() {
    if (!preview) return;
    const question = roomMoveQuestion(preview, hasTimetable, form.removeSources);
    if (!(await confirm(question))) return;
    roomEdit.apply(
      {
        rooms: form.removeSources ? roomsWithout(state.rooms, preview.sources) : [...state.rooms],
        assignments: preview.assignments,
      },
      roomMoveMessage(preview, hasTimetable),
    );
    form.setSources([]);
  }

  return (
    <details
      ref={sectionRef}
      className="qx-details qx-no-print"
      open={form.open}
      onToggle={(event) => form.setOpen((event.currentTarget as HTMLDetailsElement).open)}
    >
      <summary>教室の授業を、別の教室へまとめて移す</summary>
      <div className="qx-details-body">
        <p className="qx-muted">
          仮に分けてある教室（体育館1・体育館2
          など）を、実際の教室の数に合わせるときに使います。移す元の教室を使う授業が、すべて移り先の教室になります。
        </p>
        <fieldset className="qx-check-grid">
          <legend>移す元の教室（いくつでも）</legend>
          {rows
            .filter((row) => row.roomId !== form.target)
            .map((row) => (
              <label key={row.roomId} className="qx-check">
                <input
                  type="checkbox"
                  checked={form.sources.includes(row.roomId)}
                  onChange={(event) =>
                    form.setSources(
                      event.target.checked
                        ? [...form.sources, row.roomId]
                        : form.sources.filter((id) => id !== row.roomId),
                    )
                  }
                />
                <span>
                  {row.name}（授業 {row.assignmentCount} 件）
                </span>
              </label>
            ))}
        </fieldset>
        <div className="qx-form-row">
          <div className="qx-field">
            <label htmlFor={targetId} className="qx-field-label">
              移り先の教室
            </label>
            <select
              id={targetId}
              ref={targetRef}
              className="qx-select"
              value={form.target}
              onChange={(event) => form.setTarget(event.target.value)}
            >
              <option value="">えらんでください</option>
              {rows.map((row) => (
                <option key={row.roomId} value={row.roomId}>
                  {row.name}
                </option>
              ))}
            </select>
          </div>
          <label className="qx-check">
            <input
              type="checkbox"
              checked={form.removeSources}
              onChange={(event) => form.setRemoveSources(event.target.checked)}
            />
            <span>移したあと、空になった移す元の教室を消す</span>
          </label>
        </div>
        <p className={`qx-preview${line?.warning ? ' qx-preview-warning' : ''}`} aria-live="polite">
          {line ? line.text : MOVE_PREVIEW_PROMPT}
        </p>
        <div>
          <button type="button" className="qx-button qx-button-primary" disabled={!preview} onClick={run}>
            確かめて移す
          </button>
        </div>
      </div>
    </details>
  );
}

// ---------------------------------------------------------------- adding a room

// The name and type inputs that adding and editing a room share.
function RoomFields(props: {
  nameId: string;
  name: string;
  onName: (name: string) => void;
  typeId: string;
  type: RoomType;
  onType: (type: RoomType) => void;
}) {
  return (
    <>
      <div className="qx-field">
        <label htmlFor={props.nameId} className="qx-field-label">
          教室名
        </label>
        <input
          id={props.nameId}
          className="qx-input"
          value={props.name}
          onChange={(event) => props.onName(event.target.value)}
          onKeyDown={(event) => {
            // Enter that confirms an IME conversion is not a submit.
            if (event.key === 'Enter' && event.nativeEvent.isComposing) event.preventDefault();
          }}
        />
      </div>
      <div className="qx-field">
        <label htmlFor={props.typeId} className="qx-field-label">
          種類
        </label>
        <RoomTypeSelect id={props.typeId} value={props.type} onChange={props.onType} />
      </div>
    </>
  );
}

function RoomTypeSelect({
  id,
  value,
  onChange,
}: {
  id: string;
  value: RoomType;
  onChange: (type: RoomType) => void;
}) {
  return (
    <select
      id={id}
      className="qx-select"
      value={value}
      onChange={(event) => onChange(event.target.value as RoomType)}
    >
      <option value="normal">ふつうの教室</option>
      <option value="special">特別教室</option>
    </select>
  );
}

function AddRoomSection({ roomEdit }: { roomEdit: RoomEdit }) {
  const { state } = useTimetableStore();
  const [name, setName] = useState('');
  const [type, setType] = useState<RoomType>('normal');
  const nameId = useId();
  const typeId = useId();
  const trimmed = name.trim();

  const add = () => {
    if (trimmed === '') return;
    const room: Room = { id: newId('room'), name: trimmed, type };
    roomEdit.apply(
      { rooms: [...state.rooms, room], assignments: [...state.assignments] },
      `「${trimmed}」を足しました。`,
    );
    setName('');
  };

  return (
    <details className="qx-details qx-no-print">
      <summary>教室を足す</summary>
      <form
        className="qx-details-body"
        onSubmit={(event) => {
          event.preventDefault();
          add();
        }}
      >
        <div className="qx-form-row">
          <RoomFields
            nameId={nameId}
            name={name}
            onName={setName}
            typeId={typeId}
            type={type}
            onType={setType}
          />
          <button type="submit" className="qx-button qx-button-primary" disabled={trimmed === ''}>
            足す
          </button>
        </div>
      </form>
    </details>
  );
}

// ---------------------------------------------------------------- dialogs

function RoomDialog({ room, roomEdit, onClose }: { room: Room; roomEdit: RoomEdit; onClose: () => void }) {
  const { state } = useTimetableStore();
  const [name, setName] = useState(room.name);
  const [type, setType] = useState<RoomType>(room.type === 'special' ? 'special' : 'normal');
  const titleId = useId();
  const nameId = useId();
  const typeId = useId();
  const trimmed = name.trim();
  const changed = trimmed !== room.name || type !== room.type;

  const save = () => {
    if (trimmed === '' || !changed) return;
    roomEdit.apply(
      {
        rooms: state.rooms.map((r) => (r.id === room.id ? { ...r, name: trimmed, type } : r)),
        assignments: [...state.assignments],
      },
      `「${room.name}」を「${trimmed}」（${roomTypeLabel(type)}）に直しました。`,
    );
    onClose();
  };

  return (
    <Modal labelledBy={titleId} onClose={onClose}>
      <div className="qx-dialog-head">
        <h2 id={titleId} className="qx-dialog-title">
          「{room.name}」を直す
        </h2>
        <button
          type="button"
          className="qx-button qx-button-small qx-button-ghost"
          aria-label="閉じる"
          onClick={onClose}
        >
          ✕
        </button>
      </div>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
      >
        <div className="qx-dialog-body">
          <RoomFields
            nameId={nameId}
            name={name}
            onName={setName}
            typeId={typeId}
            type={type}
            onType={setType}
          />
          <p className="qx-hint">名前と種類を変えても、授業と時間割はそのままです。</p>
        </div>
        <div className="qx-dialog-actions qx-dialog-actions-split">
          <button
            type="button"
            className="qx-button qx-button-danger"
            onClick={() => {
              onClose();
              void roomEdit.removeRoomWithConfirm(room);
            }}
          >
            この教室を消す
          </button>
          <span className="qx-spacer" />
          <button type="button" className="qx-button" onClick={onClose}>
            やめる
          </button>
          <button type="submit" className="qx-button qx-button-primary" disabled={trimmed === '' || !changed}>
            保存する
          </button>
        </div>
      </form>
    </Modal>
  );
}

function LessonRoomsDialog({
  dialog,
  roomEdit,
  onClose,
}: {
  dialog: LessonRoomDialog;
  roomEdit: RoomEdit;
  onClose: () => void;
}) {
  const titleId = useId();
  return (
    <Modal labelledBy={titleId} onClose={onClose} className="qx-lesson-rooms-dialog">
      <div className="qx-dialog-head">
        <h2 id={titleId} className="qx-dialog-title">
          {dialog.title}
        </h2>
        <button type="button" className="qx-button qx-button-small" onClick={onClose}>
          閉じる
        </button>
      </div>
      <div className="qx-dialog-body">
        {dialog.overlapping && (
          <div className="qx-alert qx-alert-warning">
            <p>
              このコマは、別の授業どうしが同じ教室で重なっています。どちらかの教室を変えるか、「2
              組む」でコマを動かします。
            </p>
          </div>
        )}
        <RoomUndoBar roomEdit={roomEdit} />
        {dialog.assignmentIds.map((id) => (
          <RoomEditor key={id} assignmentId={id} roomEdit={roomEdit} />
        ))}
      </div>
    </Modal>
  );
}
