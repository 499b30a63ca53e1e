// The board's own state while the page is shown: the selected cell, the
// lesson chosen to put into it, the result line, the grade filter and the
// cursor into the conflict list.

import type { GradeFilter } from './boardView';

export interface BoardSelection {
  classId: string;
  /** Slot key of the selected cell; empty when nothing is selected. */
  slotKey: string;
  /** The lesson to put into the cell; empty means emptying it. */
  choice: string;
  message: string;
  /** Null until the user picks one: the default then applies. */
  filter: GradeFilter | null;
  conflictCursor: number;
}

export type BoardSelectionAction =
  | { type: 'select'; payload: { classId: string; slotKey: string; choice: string } }
  /** Clears the slot, the choice and the message; the class stays. */
  | { type: 'clearSlot' }
  | { type: 'choose'; payload: string }
  | { type: 'message'; payload: string }
  | { type: 'filter'; payload: GradeFilter }
  | { type: 'conflictCursor'; payload: number };

export const initialBoardSelection: BoardSelection = {
  classId: '',
  slotKey: '',
  choice: '',
  message: '',
  filter: null,
  conflictCursor: 0,
};

export function boardSelectionReducer(state: BoardSelection, action: BoardSelectionAction): BoardSelection {
  switch (action.type) {
    case 'select':
      return { ...state, ...action.payload, message: '' };
    case 'clearSlot':
      return state.slotKey || state.choice || state.message
        ? { ...state, slotKey: '', choice: '', message: '' }
        : state;
    case 'choose':
      return { ...state, choice: action.payload };
    case 'message':
      return { ...state, message: action.payload };
    case 'filter':
      return { ...state, filter: action.payload };
    case 'conflictCursor':
      return { ...state, conflictCursor: action.payload };
    default:
      return state;
  }
}

/** The cell the arrow keys lead to, kept inside the grid; null when the key is not a move. */
export function moveInGrid(
  key: string,
  position: { row: number; column: number },
  size: { rows: number; columns: number },
  ctrl = false,
): { row: number; column: number } | null {
  const { row, column } = position;
  const clampRow = (r: number) => Math.max(0, Math.min(size.rows - 1, r));
  const clampColumn = (c: number) => Math.max(0, Math.min(size.columns - 1, c));
  switch (key) {
    case 'ArrowUp':
      return { row: clampRow(row - 1), column };
    case 'ArrowDown':
      return { row: clampRow(row + 1), column };
    case 'ArrowLeft':
      return { row, column: clampColumn(column - 1) };
    case 'ArrowRight':
      return { row, column: clampColumn(column + 1) };
    case 'Home':
      return ctrl ? { row: 0, column: 0 } : { row, column: 0 };
    case 'End':
      return ctrl ? { row: size.rows - 1, column: size.columns - 1 } : { row, column: size.columns - 1 };
    case 'PageUp':
      return { row: clampRow(row - 6), column };
    case 'PageDown':
      return { row: clampRow(row + 6), column };
    default:
      return null;
  }
}
