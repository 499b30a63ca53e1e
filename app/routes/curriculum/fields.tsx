// The fields of the course-program pages: text saved when the field is left,
// numbers shown empty for 0 and stored as whole numbers when left.

import { useState, type ChangeEvent, type InputHTMLAttributes } from 'react';
import { readUnitsText } from '../../curriculum/pageModel';
import { onActionKeys } from '../../ui/keys';

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur' | 'onKeyDown'>;

/**
 * Keeps what is typed until the field is left (Enter leaves it, Escape drops
 * the draft); then `commit` gets the draft. Answers the input's value and
 * handlers.
 */
function useDraftInput<T>(value: T, toText: (value: T) => string, commit: (draft: string) => void) {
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
  };
}

export function TextField({
  value,
  onCommit,
  ...rest
}: InputProps & { value: string; onCommit: (value: string) => void }) {
  const input = useDraftInput(
    value,
    (text) => text,
    (draft) => {
      if (draft !== value) onCommit(draft);
    },
  );
  return <input type="text" className="qx-input qx-cp-input" {...rest} {...input} />;
}

/** A number of units in a table cell: empty for 0, stored when the field is left. */
export function UnitsField({
  value,
  onCommit,
  ...rest
}: InputProps & { value: number; onCommit: (value: number) => void }) {
  const input = useDraftInput(
    value,
    (number) => (number === 0 ? '' : String(number)),
    (draft) => {
      const number = readUnitsText(draft);
      if (number !== value) onCommit(number);
    },
  );
  return <input type="text" inputMode="numeric" className="qx-input qx-cp-number" {...rest} {...input} />;
}
