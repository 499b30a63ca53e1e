// Moving the lessons of some rooms into one: the form's state, which the room
// list can start with one room, and the section that previews and applies it.

import '../../../assets/views.css';
import { useId, useMemo, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { useTimetableStore } from '../../../ui/TimetableStoreProvider';
import { useAppActions } from '../../../ui/appActions';
import {
  MOVE_PREVIEW_PROMPT,
  roomMoveMessage,
  roomMovePreview,
  roomMovePreviewText,
  roomMoveQuestion,
  roomsWithout,
} from '../../../views/roomMove';
import type { RoomScheduleRow } from '../../../views/roomSchedule';
import type { RoomEdit } from '../../../ui/RoomEditor';

export interface MoveForm {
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

export interface MoveSectionRefs {
  sectionRef: RefObject<HTMLDetailsElement | null>;
  targetRef: RefObject<HTMLSelectElement | null>;
}

export function useMoveForm(): { form: MoveForm } & MoveSectionRefs {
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

export function MoveSection({
  form,
  sectionRef,
  targetRef,
  rows,
  roomEdit,
}: { form: MoveForm; rows: RoomScheduleRow[]; roomEdit: RoomEdit } & MoveSectionRefs) {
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
