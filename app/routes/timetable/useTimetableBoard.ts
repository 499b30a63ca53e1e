// The board's model for the builder page: the checks of the shown timetable,
// the columns and rows, the selection, and the walk to the next conflict.

import { useCallback, useEffect, useMemo, useReducer } from 'react';
import {
  boardSelectionReducer,
  initialBoardSelection,
  type BoardSelection,
  type BoardSelectionAction,
} from '../../board/boardSelection';
import {
  boardColumns,
  boardContext,
  boardRows,
  cellKey,
  conflictsPerGrade,
  gradesOf,
  nextConflict,
  resolveGradeFilter,
  type BoardContext,
  type BoardRow,
  type GradeFilter,
} from '../../board/boardView';
import { adjacencyEvaluation, type AdjacencyEvaluation } from '../../evaluation/adjacency';
import { conflictMap } from '../../evaluation/conflictMap';
import { pulloutHits, type PulloutHits } from '../../evaluation/pullout';
import type { SchoolClass, TimetableCell } from '../../store/types';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';

export interface BoardModel {
  /** The timetable on the board: the previewed option's while previewing, else the store's. */
  shown: readonly TimetableCell[];
  previewing: boolean;
  /** The id of the previewed option. */
  previewId?: number;
  ctx: BoardContext;
  columns: SchoolClass[];
  rows: BoardRow[];
  grades: number[];
  filter: GradeFilter;
  conflictsByGrade: Map<number, number>;
  /** Conflicts of the store's timetable. */
  conflicts: Map<string, string>;
  adjacency: AdjacencyEvaluation;
  pullout: PulloutHits;
  selection: BoardSelection;
  dispatchSelection(action: BoardSelectionAction): void;
  goToNextConflict(): void;
  clearSelection(): void;
}

/** Scrolls the board cell into the middle of the view and focuses it. */
export function focusBoardCell(key: string): void {
  requestAnimationFrame(() => {
    const button = document.querySelector<HTMLButtonElement>(`[data-cell="${CSS.escape(key)}"]`);
    if (!button) return;
    button.scrollIntoView({ behavior: 'smooth', block: 'center', inline: 'center' });
    button.focus({ preventScroll: true });
  });
}

export function useTimetableBoard(
  options: { preview?: readonly TimetableCell[] | null; previewId?: number; diff?: ReadonlySet<string> } = {},
): BoardModel {
  const { state, project } = useTimetableStore();
  const { settings, classes, subjects, teachers, rooms, assignments, timetable } = state;
  const previewing = Boolean(options.preview);
  const shown = options.preview ?? timetable;
  const [selection, dispatchSelection] = useReducer(boardSelectionReducer, initialBoardSelection);

  const conflicts = useMemo(() => conflictMap(project, timetable), [project, timetable]);
  const shownConflicts = useMemo(
    () => (shown === timetable ? conflicts : conflictMap(project, shown)),
    [project, shown, timetable, conflicts],
  );
  const adjacency = useMemo(() => adjacencyEvaluation(project, shown), [project, shown]);
  const pullout = useMemo(() => pulloutHits(project, shown), [project, shown]);
  const ctx = useMemo(
    () =>
      boardContext({
        assignments,
        subjects,
        rooms,
        teachers,
        classes,
        timetable: shown,
        conflicts: shownConflicts,
        adjacencyHits: adjacency.hits,
        pulloutBreaches: pullout.hits,
        diff: options.diff,
      }),
    [
      assignments,
      subjects,
      rooms,
      teachers,
      classes,
      shown,
      shownConflicts,
      adjacency,
      pullout,
      options.diff,
    ],
  );
  const filter = resolveGradeFilter(selection.filter, classes);
  const columns = useMemo(() => boardColumns(classes, filter), [classes, filter]);
  const rows = useMemo(() => boardRows(settings.periodsPerDay), [settings.periodsPerDay]);
  const grades = useMemo(() => gradesOf(classes), [classes]);
  const conflictsByGrade = useMemo(
    () => conflictsPerGrade(shownConflicts, shown, assignments, classes),
    [shownConflicts, shown, assignments, classes],
  );

  // A chosen lesson that the selected class no longer has resets to "空きにする".
  useEffect(() => {
    if (!selection.choice) return;
    const stillThere = assignments.some(
      (a) => a.id === selection.choice && a.classIds.includes(selection.classId),
    );
    if (!stillThere) dispatchSelection({ type: 'choose', payload: '' });
  }, [assignments, selection.choice, selection.classId]);

  const goToNextConflict = useCallback(() => {
    const target = nextConflict(conflicts, timetable, ctx.assignments, selection.conflictCursor);
    if (!target) return;
    dispatchSelection({ type: 'conflictCursor', payload: target.nextCursor });
    dispatchSelection({
      type: 'select',
      payload: {
        classId: target.classId,
        slotKey: `${target.slot.day}-${target.slot.period}`,
        choice: target.assignmentId,
      },
    });
    const grade = classes.find((c) => c.id === target.classId)?.grade;
    if (filter !== 'all' && grade !== undefined && grade !== filter)
      dispatchSelection({ type: 'filter', payload: grade });
    focusBoardCell(cellKey(target.classId, target.slot));
  }, [conflicts, timetable, ctx, selection.conflictCursor, classes, filter]);

  const clearSelection = useCallback(() => dispatchSelection({ type: 'clearSlot' }), []);

  return {
    shown,
    previewing,
    previewId: previewing ? options.previewId : undefined,
    ctx,
    columns,
    rows,
    grades,
    filter,
    conflictsByGrade,
    conflicts,
    adjacency,
    pullout,
    selection,
    dispatchSelection,
    goToNextConflict,
    clearSelection,
  };
}
