// Small pieces the two course-program tables share.

import { Fragment } from 'react';
import { isSingleTotal, totalText, type TotalRange } from '../../school/electiveTotals';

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

/** The last cell of a row: its delete button, spoken with the row's name. */
export function DeleteRowCell({ name, onDelete }: { name: string; onDelete: () => void }) {
  return (
    <td>
      <button
        type="button"
        className="qx-button qx-button-small qx-button-ghost"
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
export function AddRowRow({ span, label, onAdd }: { span: number; label: string; onAdd: () => void }) {
  return (
    <tr className="qx-cp-add-row">
      <td colSpan={span}>
        <button type="button" className="qx-button qx-button-small" onClick={onAdd}>
          {label}
        </button>
      </td>
    </tr>
  );
}
