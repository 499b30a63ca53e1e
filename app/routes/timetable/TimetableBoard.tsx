// The timetable board: one column per class, one row per day and period, and
// the swap panel beside it where the selected cell is changed by hand.

import { useId, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { isComposing } from '../../ui/keys';
import { moveInGrid } from '../../board/boardSelection';
import {
  boardCell,
  cellProblemLines,
  cellTitle,
  classLabelOf,
  currentLessons,
  lessonLabelOf,
  replacementOptions,
  subjectNameOf,
  type BoardCell,
} from '../../board/boardView';
import { isLongRun, linkGroupOf } from '../../board/lessons';
import {
  fixedHitsText,
  placeLesson,
  placementMessage,
  releaseFixedHits,
  toggleFixed,
} from '../../board/timetableUi';
import { slotKey } from '../../store/days';
import type { DayKey, TimeSlot } from '../../store/types';
import { useTimetableStore } from '../../store/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { AppLink } from '../../ui/AppLink';
import { EmptyState } from '../../ui/EmptyState';
import { useFixedLessonEdit } from '../fixedSlotsUi';
import { RoomEditor, RoomUndoBar, type RoomEdit } from '../roomUi';
import type { BoardModel } from './useTimetableBoard';

function parseSlotKey(key: string): TimeSlot | null {
  const match = /^(mon|tue|wed|thu|fri|sat|sun)-(\d+)$/.exec(key);
  return match ? { day: match[1] as DayKey, period: Number(match[2]) } : null;
}

export interface TimetableBoardProps {
  board: BoardModel;
  roomEdit: RoomEdit;
  busy: boolean;
  /** A hand edit is about to be stored: the builder drops its undo snapshot and proposal. */
  onEditedByHand(): void;
  /** Shown above the grid while previewing. */
  previewBanner?: ReactNode;
}

export function TimetableBoard({
  board,
  roomEdit,
  busy,
  onEditedByHand,
  previewBanner,
}: TimetableBoardProps) {
  const { state } = useTimetableStore();
  const headingId = useId();

  if (state.classes.length === 0) {
    return (
      <section className="qx-board-section" aria-label="時間割の表">
        <EmptyState
          actions={
            <AppLink to="/setup/classes" className="qx-button qx-button-primary">
              学級を入れる →
            </AppLink>
          }
        >
          まだ学級がありません。準備で学級を入れると、ここに時間割の表が出ます。
        </EmptyState>
      </section>
    );
  }

  const hint = board.previewing
    ? '下見です。「違」の印は、選んだ相手と中身が違うコマ、鍵の印は固定のコマです。'
    : state.timetable.length > 0
      ? 'コマを押すと、そのコマの授業を入れ替えたり、固定したりできます。鍵の印は固定のコマ、赤い破線の枠は衝突している所です。'
      : 'まだ空です。上の「自動で組む」を押すと、ここに時間割が入ります。空きのコマを押して、手で入れることもできます。';

  return (
    <section className="qx-board-section" aria-labelledby={headingId}>
      <div className="qx-board-head">
        <h2 id={headingId} className="qx-board-title">
          時間割の表
        </h2>
        {board.grades.length > 1 && (
          <div className="qx-board-filter qx-no-print" role="group" aria-label="表に出すクラス">
            <span className="qx-board-filter-label" aria-hidden="true">
              表に出すクラス
            </span>
            {board.grades.map((grade) => {
              const n = board.conflictsByGrade.get(grade) ?? 0;
              return (
                <button
                  key={grade}
                  type="button"
                  className="qx-button qx-button-small qx-board-filter-button"
                  aria-pressed={board.filter === grade}
                  onClick={() => board.dispatchSelection({ type: 'filter', payload: grade })}
                >
                  {grade}年{n > 0 && <span className="qx-board-filter-conflicts">（衝突 {n}）</span>}
                </button>
              );
            })}
            <button
              type="button"
              className="qx-button qx-button-small qx-board-filter-button"
              aria-pressed={board.filter === 'all'}
              onClick={() => board.dispatchSelection({ type: 'filter', payload: 'all' })}
            >
              すべて
            </button>
          </div>
        )}
      </div>
      <p className="qx-hint">{hint}</p>
      <div className="qx-board-layout">
        <div className="qx-board-main">
          {previewBanner}
          <BoardGrid board={board} />
        </div>
        <SwapPanel board={board} roomEdit={roomEdit} busy={busy} onEditedByHand={onEditedByHand} />
      </div>
    </section>
  );
}

function BoardGrid({ board }: { board: BoardModel }) {
  const { columns, rows, ctx, selection, previewing } = board;
  const compact = columns.length > 8;
  const [active, setActive] = useState({ row: 0, column: 0 });
  const gridRef = useRef<HTMLTableElement>(null);

  // The tab stop follows the selected cell when it is shown.
  const selectedRow = selection.slotKey ? rows.findIndex((r) => r.key === selection.slotKey) : -1;
  const selectedColumn = columns.findIndex((c) => c.id === selection.classId);
  const selectedAt = selectedRow >= 0 && selectedColumn >= 0 ? `${selectedRow},${selectedColumn}` : '';
  const [followedAt, setFollowedAt] = useState('');
  if (followedAt !== selectedAt) {
    setFollowedAt(selectedAt);
    if (selectedAt) setActive({ row: selectedRow, column: selectedColumn });
  }

  const bounded = {
    row: Math.min(active.row, Math.max(0, rows.length - 1)),
    column: Math.min(active.column, Math.max(0, columns.length - 1)),
  };

  const cells = useMemo(
    () => rows.map((row) => columns.map((c) => boardCell(ctx, c.id, { day: row.day, period: row.period }))),
    [rows, columns, ctx],
  );

  function focusAt(position: { row: number; column: number }) {
    setActive(position);
    const key = cells[position.row]?.[position.column]?.key;
    if (!key) return;
    const button = gridRef.current?.querySelector<HTMLButtonElement>(`[data-cell="${CSS.escape(key)}"]`);
    button?.focus();
    button?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  function onKeyDown(
    event: KeyboardEvent<HTMLElement>,
    position: { row: number; column: number },
    cell: BoardCell,
  ) {
    if (event.key === 'Enter') {
      event.preventDefault();
      if (isComposing(event) || previewing) return;
      select(cell);
      return;
    }
    if (event.key === 'Escape') {
      if (selection.slotKey) {
        event.preventDefault();
        board.clearSelection();
      }
      return;
    }
    const next = moveInGrid(
      event.key,
      position,
      { rows: rows.length, columns: columns.length },
      event.ctrlKey || event.metaKey,
    );
    if (!next) return;
    event.preventDefault();
    focusAt(next);
  }

  function select(cell: BoardCell) {
    board.dispatchSelection({
      type: 'select',
      payload: { classId: cell.classId, slotKey: slotKey(cell.slot), choice: cell.lessonIds[0] ?? '' },
    });
  }

  if (rows.length === 0) {
    return (
      <p className="qx-alert qx-alert-warning">
        曜日ごとのコマ数が、どの曜日も 0 です。基本設定で時限を決めると、表が出ます。
      </p>
    );
  }

  return (
    <div className="qx-board-scroll">
      <table
        ref={gridRef}
        className={`qx-board${compact ? ' qx-board-compact' : ''}`}
        role="grid"
        aria-label="時間割の表（矢印キーでコマを移り、Enter で選びます）"
        aria-rowcount={rows.length + 1}
        aria-colcount={columns.length + 1}
      >
        <thead>
          <tr role="row">
            <th role="columnheader" scope="col" className="qx-board-corner">
              時限
            </th>
            {columns.map((c) => (
              <th key={c.id} role="columnheader" scope="col" className="qx-board-class">
                {c.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row, r) => (
            <tr key={row.key} role="row" className={row.period === 1 ? 'qx-board-day-start' : undefined}>
              <th role="rowheader" scope="row" className="qx-board-slot">
                {row.label}
              </th>
              {cells[r].map((cell, c) => {
                const selected = selection.slotKey === row.key && selection.classId === cell.classId;
                const tabStop = r === bounded.row && c === bounded.column;
                return (
                  <td key={cell.key} role="gridcell" className="qx-board-cell-wrap">
                    <button
                      type="button"
                      className={`qx-board-cell${selected ? ' qx-board-cell-selected' : ''}${cell.chips.length === 0 ? ' qx-board-cell-empty' : ''}${cell.marks.diff ? ' qx-board-cell-diff' : ''}`}
                      data-cell={cell.key}
                      tabIndex={tabStop ? 0 : -1}
                      aria-label={cell.ariaLabel}
                      aria-pressed={selected}
                      disabled={previewing}
                      onClick={() => {
                        setActive({ row: r, column: c });
                        select(cell);
                      }}
                      onKeyDown={(event) => onKeyDown(event, { row: r, column: c }, cell)}
                      onFocus={() =>
                        (r !== active.row || c !== active.column) && setActive({ row: r, column: c })
                      }
                    >
                      <CellContent cell={cell} compact={compact} />
                    </button>
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function LockIcon() {
  return (
    <svg
      className="qx-lock-icon"
      viewBox="0 0 16 16"
      width="12"
      height="12"
      aria-hidden="true"
      focusable="false"
    >
      <path
        fill="currentColor"
        d="M8 1a3.5 3.5 0 0 0-3.5 3.5V7H4a1 1 0 0 0-1 1v6a1 1 0 0 0 1 1h8a1 1 0 0 0 1-1V8a1 1 0 0 0-1-1h-.5V4.5A3.5 3.5 0 0 0 8 1Zm-2 6V4.5a2 2 0 1 1 4 0V7H6Z"
      />
    </svg>
  );
}

function CellContent({ cell, compact }: { cell: BoardCell; compact: boolean }) {
  const { marks } = cell;
  return (
    <>
      {cell.chips.length === 0 ? (
        <span className="qx-board-empty-text">空き</span>
      ) : (
        cell.chips.map((chip) => (
          <span
            key={chip.assignmentIds.join(' ')}
            className={`qx-lesson-chip${chip.conflict ? ' qx-lesson-chip-conflict' : ''}${chip.fixed ? ' qx-lesson-chip-fixed' : ''}${chip.linked ? ' qx-lesson-chip-linked' : ''}`}
            title={chip.tooltip || undefined}
          >
            <span className="qx-lesson-chip-subject">{chip.subjectText}</span>
            <span className="qx-lesson-chip-room">{chip.roomText}</span>
            {(chip.fixed || chip.more > 0) && (
              <span className="qx-lesson-chip-badges">
                {chip.fixed && (
                  <span className="qx-lesson-chip-lock">
                    <LockIcon />
                    {!compact && '固定'}
                  </span>
                )}
                {chip.more > 0 && <span className="qx-lesson-chip-more">ほか{chip.more}</span>}
              </span>
            )}
          </span>
        ))
      )}
      {(marks.diff || marks.avoid || marks.prefer || marks.pullout) && (
        <span className="qx-board-marks" aria-hidden="true">
          {marks.diff && <span className="qx-mark qx-mark-diff">違</span>}
          {marks.avoid && <span className="qx-mark qx-mark-adjacency">続</span>}
          {marks.prefer && <span className="qx-mark qx-mark-adjacency">離</span>}
          {marks.pullout && <span className="qx-mark qx-mark-pullout">取</span>}
        </span>
      )}
    </>
  );
}

interface SwapPanelProps {
  board: BoardModel;
  roomEdit: RoomEdit;
  busy: boolean;
  onEditedByHand(): void;
}

function SwapPanel({ board, roomEdit, busy, onEditedByHand }: SwapPanelProps) {
  const { state, dispatch } = useTimetableStore();
  const { confirm } = useAppActions();
  const editFixed = useFixedLessonEdit();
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
      const confirmed = await confirm({
        title: '固定のコマを動かしますか？',
        body: [
          fixedHitsText(result.fixedHits, (id) => lessonLabelOf(ctx, ctx.assignments.get(id))),
          'このまま入れ替えると、そのコマの固定が外れます。固定を残すときは、やめてください。',
        ],
        confirmLabel: '固定を外して入れ替える',
      });
      if (!confirmed) {
        message('固定のコマなので、入れ替えをやめました。');
        return;
      }
      editFixed(releaseFixedHits(state.assignments, result.fixedHits), result.timetable);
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
    editFixed(result.assignments);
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
