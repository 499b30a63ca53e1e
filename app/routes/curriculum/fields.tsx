// The fields of the course-program pages: text saved trimmed when the field
// is left, numbers shown empty for 0 and stored as whole numbers when left
// (with a note beside the field whenever what is stored is not what was
// typed), and a row copied from a spreadsheet spread across a row's cells.

import { useId, useState, type ChangeEvent, type ClipboardEvent, type InputHTMLAttributes } from 'react';
import { readNumberEntry, readPastedRow, type RowCell } from '../../curriculum/cellEntry';
import { onActionKeys } from '../../ui/keys';

type InputProps = Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'onChange' | 'onBlur' | 'onKeyDown' | 'onPaste'
>;

/** Answers true when it took a pasted text itself (a row spread or refused), false for an ordinary paste. */
export type PasteHandler = (text: string) => boolean;

/**
 * Keeps what is typed until the field is left (Enter leaves it, Escape drops
 * the draft); then `commit` gets the draft. A paste taken by `onPaste` drops
 * the draft. Answers the input's value and handlers.
 */
function useDraftInput<T>(
  value: T,
  toText: (value: T) => string,
  commit: (draft: string) => void,
  onPaste?: PasteHandler,
) {
  const [draft, setDraft] = useState<string | null>(null);
  const done = () => setDraft(null);
  return {
    value: draft ?? toText(value),
    onChange: (event: ChangeEvent<HTMLInputElement>) => setDraft(event.target.value),
    onBlur: () => {
      if (draft !== null) commit(draft);
      done();
    },
    onKeyDown: onActionKeys({
      onEnter: () => (document.activeElement as HTMLElement | null)?.blur(),
      onEscape: done,
    }),
    onPaste: (event: ClipboardEvent<HTMLInputElement>) => {
      if (!onPaste?.(event.clipboardData.getData('text/plain'))) return;
      event.preventDefault();
      done();
    },
  };
}

export function TextField({
  value,
  onCommit,
  onPasteText,
  ...rest
}: InputProps & { value: string; onCommit: (value: string) => void; onPasteText?: PasteHandler }) {
  const input = useDraftInput(
    value,
    (text) => text,
    (draft) => {
      // "国語 " is 国語: a blank at either end would make a second group of the same name.
      const text = draft.trim();
      if (text !== value) onCommit(text);
    },
    onPasteText,
  );
  return <input type="text" className="qx-input qx-cp-input" {...rest} {...input} />;
}

/**
 * A number of units (or hours) in a table cell: empty for 0, stored when the
 * field is left. What cannot be stored as typed is said beside the field.
 */
export function UnitsField({
  value,
  max,
  onCommit,
  onPasteText,
  ...rest
}: InputProps & {
  value: number;
  max: number;
  onCommit: (value: number) => void;
  onPasteText?: PasteHandler;
}) {
  const noteId = useId();
  const [note, setNote] = useState<string | null>(null);
  const input = useDraftInput(
    value,
    (number) => (number === 0 ? '' : String(number)),
    (draft) => {
      const entry = readNumberEntry(draft, value, max);
      setNote(entry.note);
      if (entry.value !== value) onCommit(entry.value);
    },
    onPasteText,
  );
  return (
    <>
      <input
        type="text"
        inputMode="numeric"
        className="qx-input qx-cp-number"
        aria-describedby={note ? noteId : undefined}
        {...rest}
        {...input}
      />
      {note && (
        <span id={noteId} className="qx-cp-cell-note" role="status">
          {note}
        </span>
      )}
    </>
  );
}

/** Where a cell of a row stores its value: a field of the row, or the row's value in a column. */
export type RowSlot<K extends string> = { field: K } | { column: string };

/**
 * Pasting into the cells of table rows: a row copied from a spreadsheet is
 * spread across the cells from the one pasted into; one that does not fit is
 * refused whole, and `tell` says why (the page's toast: nothing above the
 * table moves under the pointer).
 */
export function useRowPaste(tell: (message: string) => void) {
  /** The paste handler of cell `start` of a row; `apply` gets the values for the cells from there on. */
  const pasteInto =
    (cells: readonly RowCell[], start: number, apply: (values: (string | number)[]) => void): PasteHandler =>
    (text) => {
      const paste = readPastedRow(text, cells, start);
      if (paste.kind === 'single') return false;
      if (paste.kind === 'refused') tell(paste.message);
      else apply(paste.values);
      return true;
    };
  return { pasteInto };
}

/** The row's changes for values pasted from cell `start` on: fields set, column values merged into `values`. */
export function pastedPatch<K extends string>(
  slots: readonly RowSlot<K>[],
  start: number,
  pasted: readonly (string | number)[],
  values: Record<string, number>,
): { fields: Partial<Record<K, string | number>>; values: Record<string, number> } {
  const fields: Partial<Record<K, string | number>> = {};
  const next = { ...values };
  pasted.forEach((value, index) => {
    const slot = slots[start + index];
    if ('field' in slot) fields[slot.field] = value;
    else next[slot.column] = value as number;
  });
  return { fields, values: next };
}
