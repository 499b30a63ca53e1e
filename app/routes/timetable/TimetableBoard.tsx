// The timetable board: one column per class, one row per day and period, with
// the swap panel beside it where the selected cell is changed by hand.

import {
  memo,
  startTransition,
  useId,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type ReactNode,
} from 'react';
import { moveInGrid } from '../../board/boardSelection';
import { boardCells, type BoardCell, type GradeFilter } from '../../board/boardView';
import { slotKey } from '../../store/days';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AppLink } from '../../ui/AppLink';
import { EmptyState } from '../../ui/EmptyState';
import { actionKey } from '../../ui/keys';
import type { RoomEdit } from '../../ui/RoomEditor';
import { useToastPlace } from '../../ui/toastPlace';
import { SwapPanel } from './SwapPanel';
import type { BoardModel } from './useTimetableBoard';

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
  const toastPlace = useToastPlace();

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

  // Another set of columns renews every cell: drawn as a transition, so the window keeps answering.
  const showClasses = (filter: GradeFilter) =>
    startTransition(() => board.dispatchSelection({ type: 'filter', payload: filter }));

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
        <div className="qx-board-toast-place" ref={toastPlace} />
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
                  onClick={() => showClasses(grade)}
                >
                  {grade}年{n > 0 && <span className="qx-board-filter-conflicts">（衝突 {n}）</span>}
                </button>
              );
            })}
            <button
              type="button"
              className="qx-button qx-button-small qx-board-filter-button"
              aria-pressed={board.filter === 'all'}
              onClick={() => showClasses('all')}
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

  // Cells that show the same as before keep their objects, so their buttons are not drawn again.
  const [grid, setGrid] = useState(() => ({
    ctx,
    rows,
    columns,
    cells: boardCells(ctx, rows, columns, new Map()),
  }));
  let cells = grid.cells;
  if (grid.ctx !== ctx || grid.rows !== rows || grid.columns !== columns) {
    cells = boardCells(ctx, rows, columns, new Map(grid.cells.flat().map((c) => [c.key, c])));
    setGrid({ ctx, rows, columns, cells });
  }

  // The handlers the cells share read the latest grid through this ref, so they never change.
  const latest = useRef({ cells, rows, columns, selection, previewing, active, board });
  useLayoutEffect(() => {
    latest.current = { cells, rows, columns, selection, previewing, active, board };
  });

  const handlers = useMemo<CellHandlers>(() => {
    function select(cell: BoardCell) {
      latest.current.board.dispatchSelection({
        type: 'select',
        payload: { classId: cell.classId, slotKey: slotKey(cell.slot), choice: cell.lessonIds[0] ?? '' },
      });
    }
    function focusAt(position: GridPosition) {
      setActive(position);
      const key = latest.current.cells[position.row]?.[position.column]?.key;
      if (!key) return;
      const button = gridRef.current?.querySelector<HTMLButtonElement>(`[data-cell="${CSS.escape(key)}"]`);
      button?.focus();
      button?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }
    return {
      press(position, cell) {
        setActive(position);
        select(cell);
      },
      focus(position) {
        const { active } = latest.current;
        if (position.row !== active.row || position.column !== active.column) setActive(position);
      },
      key(event, position, cell) {
        const { rows, columns, selection, previewing, board } = latest.current;
        // Enter selects here rather than through the button's click, and never while composing.
        if (event.key === 'Enter') {
          event.preventDefault();
          if (actionKey(event) === 'enter' && !previewing) select(cell);
          return;
        }
        if (actionKey(event) === 'escape') {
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
      },
    };
  }, []);

  if (rows.length === 0) {
    return (
      <p className="qx-alert qx-alert-warning">
        曜日ごとのコマ数が、どの曜日も 0 です。基本設定で時限を決めると、表が出ます。
      </p>
    );
  }

  return (
    // A preview's cells cannot be chosen, so the grid itself takes the focus and scrolls by keyboard.
    <div
      className="qx-board-scroll"
      {...(previewing
        ? { tabIndex: 0, role: 'region', 'aria-label': '下見の表（矢印キーで表を動かせます）' }
        : {})}
    >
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
              {cells[r].map((cell, c) => (
                <BoardCellButton
                  key={cell.key}
                  cell={cell}
                  row={r}
                  column={c}
                  selected={selection.slotKey === row.key && selection.classId === cell.classId}
                  tabStop={r === bounded.row && c === bounded.column}
                  previewing={previewing}
                  compact={compact}
                  handlers={handlers}
                />
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

interface GridPosition {
  row: number;
  column: number;
}

interface CellHandlers {
  press(position: GridPosition, cell: BoardCell): void;
  focus(position: GridPosition): void;
  key(event: KeyboardEvent<HTMLElement>, position: GridPosition, cell: BoardCell): void;
}

interface BoardCellButtonProps {
  cell: BoardCell;
  row: number;
  column: number;
  selected: boolean;
  tabStop: boolean;
  previewing: boolean;
  compact: boolean;
  handlers: CellHandlers;
}

/** One cell of the grid; drawn again only when what it shows changes. */
const BoardCellButton = memo(function BoardCellButton({
  cell,
  row,
  column,
  selected,
  tabStop,
  previewing,
  compact,
  handlers,
}: BoardCellButtonProps) {
  const position = { row, column };
  return (
    <td role="gridcell" className="qx-board-cell-wrap">
      <button
        type="button"
        className={`qx-board-cell${selected ? ' qx-board-cell-selected' : ''}${cell.chips.length === 0 ? ' qx-board-cell-empty' : ''}${cell.marks.diff ? ' qx-board-cell-diff' : ''}`}
        data-cell={cell.key}
        tabIndex={tabStop ? 0 : -1}
        aria-label={cell.ariaLabel}
        aria-pressed={selected}
        disabled={previewing}
        onClick={() => handlers.press(position, cell)}
        onKeyDown={(event) => handlers.key(event, position, cell)}
        onFocus={() => handlers.focus(position)}
      >
        <CellContent cell={cell} compact={compact} />
      </button>
    </td>
  );
});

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
