// Small pieces the two course-program tables share.

import { Fragment } from 'react';
import { isSingleTotal, totalText, type TotalRange } from '../../school/electiveTotals';
import type { RowListKey } from '../../curriculum/undoDelete';

/** A sum as the tables show it: empty for 0. */
export function shownNumber(value: number): string {
  return value === 0 ? '' : String(value);
}

/** A total as the table shows it: empty for 0, the range where an elective group's members differ. */
export function shownTotal(total: TotalRange): string {
  return isSingleTotal(total) ? shownNumber(total.min) : totalText(total);
}

export function LabelLines({ lines }: { lines: string[] }) {
  return (
    <>
      {lines.map((line, index) => (
        <Fragment key={index}>
          {index > 0 && <br />}
          {line}
        </Fragment>
      ))}
    </>
  );
}

/**
 * A row's delete: the list, the row, its name for the undo line, and the row
 * that takes the focus afterwards (null: the list's add button).
 */
export type DeleteRow = (list: RowListKey, rowId: string, name: string, next: string | null) => void;

/** The row after `rowId` in the order shown, else the one before, else null. */
export function rowAfter(shown: readonly { id: string }[], rowId: string): string | null {
  const at = shown.findIndex((row) => row.id === rowId);
  return shown[at + 1]?.id ?? shown[at - 1]?.id ?? null;
}

/** The last cell of a row: its delete button, spoken with the row's name. */
export function DeleteRowCell({ name, onDelete }: { name: string; onDelete: () => void }) {
  return (
    <td>
      <button
        type="button"
        className="qx-button qx-button-small qx-button-ghost qx-cp-delete"
        title="この行を削除"
        aria-label={`${name} の行を削除`}
        onClick={onDelete}
      >
        削除
      </button>
    </td>
  );
}

/** A row across the whole table holding one button that adds a row. */
export function AddRowRow({
  span,
  label,
  list,
  onAdd,
}: {
  span: number;
  label: string;
  /** The list the button adds to: the focus goes to it when the list's last row was deleted. */
  list: RowListKey;
  onAdd: () => void;
}) {
  return (
    <tr className="qx-cp-add-row">
      <td colSpan={span}>
        <button type="button" className="qx-button qx-button-small" data-add-row={list} onClick={onAdd}>
          {label}
        </button>
      </td>
    </tr>
  );
}
