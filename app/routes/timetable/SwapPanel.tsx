// The swap panel beside the board: the selected cell's lessons, fixing them,
// their rooms, and putting another lesson into the cell or emptying it.

import { useId } from 'react';
import {
  cellProblemLines,
  cellTitle,
  classLabelOf,
  currentLessons,
  lessonLabelOf,
  replacementOptions,
  subjectNameOf,
} from '../../board/boardView';
import { isLongRun } from '../../board/lessons';
import { fixedHitsText, placeLesson, placementMessage, toggleFixed } from '../../board/handEdits';
import { fixedSlotsCommand, releaseHitsCommand } from '../../edits/fixedSlots';
import type { DayKey, TimeSlot } from '../../store/types';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useEditCommand } from '../../ui/useEditCommand';
import { RoomEditor, RoomUndoBar, type RoomEdit } from '../../ui/RoomEditor';
import type { BoardModel } from './useTimetableBoard';
import { linkGroupOf } from '../../school/linkGroups';

function parseSlotKey(key: string): TimeSlot | null {
  const match = /^(mon|tue|wed|thu|fri|sat|sun)-(\d+)$/.exec(key);
  return match ? { day: match[1] as DayKey, period: Number(match[2]) } : null;
}

export interface SwapPanelProps {
  board: BoardModel;
  roomEdit: RoomEdit;
  busy: boolean;
  onEditedByHand(): void;
}

export function SwapPanel({ board, roomEdit, busy, onEditedByHand }: SwapPanelProps) {
  const { state, dispatch } = useTimetableStore();
  const { run } = useEditCommand();
  const { selection, ctx } = board;
  const headingId = useId();
  const selectId = useId();
  const slot = selection.slotKey ? parseSlotKey(selection.slotKey) : null;
  const active = slot !== null && !board.previewing;

  if (!active) {
    return (
      <aside className="qx-swap-panel qx-no-print" aria-labelledby={headingId}>
        <h3 id={headingId} className="qx-swap-title">
          コマを入れ替える
        </h3>
        <p className="qx-hint">
          表のコマを押すと、ここにそのコマの授業が出て、別の授業に入れ替えたり、空きにしたり、そのコマを固定したりできます。
        </p>
        {board.conflicts.size > 0 && !board.previewing && (
          <button type="button" className="qx-button" onClick={board.goToNextConflict}>
            次の衝突へ
          </button>
        )}
        <RoomUndoBar roomEdit={roomEdit} />
      </aside>
    );
  }

  const classId = selection.classId;
  const title = cellTitle(slot, classLabelOf(ctx, classId));
  const lessons = currentLessons(ctx, classId, slot);
  const problems = cellProblemLines(ctx, classId, slot);
  const options = replacementOptions(state.assignments, ctx.subjects, state.timetable, classId);
  const chosen = ctx.assignments.get(selection.choice);
  const message = (text: string) => board.dispatchSelection({ type: 'message', payload: text });

  async function put() {
    if (!slot) return;
    const result = placeLesson({
      assignments: state.assignments,
      timetable: state.timetable,
      classId,
      target: slot,
      assignmentId: selection.choice || null,
      periodsPerDay: state.settings.periodsPerDay,
    });
    if (!result.ok) {
      message(result.message);
      return;
    }
    onEditedByHand();
    let released = 0;
    if (result.fixedHits.length > 0) {
      const hitsText = fixedHitsText(result.fixedHits, (id) => lessonLabelOf(ctx, ctx.assignments.get(id)));
      const { assignments, timetable } = state;
      const outcome = await run(
        releaseHitsCommand({ assignments, timetable }, result.fixedHits, result.timetable, hitsText),
      );
      if (outcome === 'declined') message('固定のコマなので、入れ替えをやめました。');
      if (outcome !== 'stored') return;
      released = result.fixedHits.length;
    } else {
      dispatch({ type: 'setTimetable', payload: result.timetable });
    }
    message(
      placementMessage({
        cellTitle: title,
        subjectName: chosen ? subjectNameOf(ctx, chosen) : null,
        linked: linkGroupOf(chosen) !== undefined,
        longRun: chosen ? isLongRun(chosen) : false,
        released,
      }),
    );
  }

  function toggle(assignmentId: string) {
    if (!slot) return;
    const label = lessonLabelOf(ctx, ctx.assignments.get(assignmentId));
    const result = toggleFixed(state.assignments, state.timetable, assignmentId, slot, label);
    if (!result) return;
    void run(fixedSlotsCommand(result.assignments));
    message(result.message);
  }

  return (
    <aside className="qx-swap-panel qx-no-print" aria-labelledby={headingId}>
      <div className="qx-swap-head">
        <div>
          <h3 id={headingId} className="qx-swap-title">
            えらんだコマ
          </h3>
          <p className="qx-swap-cell">{title}</p>
        </div>
        <button
          type="button"
          className="qx-button qx-button-ghost qx-button-small"
          aria-label="コマの選択をやめる"
          onClick={board.clearSelection}
        >
          ×
        </button>
      </div>

      <h4 className="qx-swap-subtitle">いまの授業</h4>
      {lessons.length === 0 ? (
        <p className="qx-muted">空き</p>
      ) : (
        <ul className="qx-swap-lessons">
          {lessons.map((lesson) => (
            <li key={lesson.assignmentId} className="qx-swap-lesson">
              <p className="qx-swap-lesson-name">
                {lesson.subjectName}
                {lesson.fixed && <span className="qx-tag qx-tag-fixed">固定</span>}
              </p>
              <p className="qx-swap-lesson-meta">{lesson.meta}</p>
              <button
                type="button"
                className="qx-button qx-button-small"
                disabled={busy}
                aria-pressed={lesson.fixed}
                onClick={() => toggle(lesson.assignmentId)}
              >
                {lesson.fixed ? 'このコマの固定を外す' : 'このコマを固定する'}
              </button>
              <details className="qx-swap-rooms">
                <summary>教室を変える</summary>
                <RoomEditor assignmentId={lesson.assignmentId} roomEdit={roomEdit} />
              </details>
            </li>
          ))}
        </ul>
      )}

      <RoomUndoBar roomEdit={roomEdit} />

      {problems.length > 0 && (
        <ul className="qx-swap-problems">
          {problems.map((line, i) => (
            <li key={i}>{line}</li>
          ))}
        </ul>
      )}

      <label className="qx-field" htmlFor={selectId}>
        <span className="qx-field-label">このコマに入れる授業</span>
        <select
          id={selectId}
          className="qx-select"
          value={selection.choice}
          onChange={(e) => board.dispatchSelection({ type: 'choose', payload: e.target.value })}
        >
          <option value="">空きにする</option>
          {options.map((o) => (
            <option key={o.assignmentId} value={o.assignmentId}>
              {o.label}
            </option>
          ))}
        </select>
      </label>
      <button
        type="button"
        className="qx-button qx-button-primary"
        disabled={busy}
        onClick={() => void put()}
      >
        {selection.choice ? 'この授業を入れる' : 'このコマを空きにする'}
      </button>
      <p className="qx-note">
        すでに置いてある授業を選ぶと、その授業のコマが1つ、ここへ移ります。このコマに元からあった授業は外れます。固定のコマが動くときは、先に確かめます。同時に動かす授業は一緒に動き、続きコマは続きごと動きます。
      </p>
      <p className="qx-swap-message" role="status" aria-live="polite">
        {selection.message}
      </p>
    </aside>
  );
}
