// A field for a whole number. It is a text field, so that digits typed with
// the Japanese input method ("２") arrive as typed and are read as digits;
// the up and down arrows step within the bounds, as a number field's do.
//
// Given the count it stands for (`count`, `onCount`), the field always shows
// what is stored, or says beside it why not: text that cannot be stored (a
// fraction, a value out of range, letters, an empty field) is kept while the
// message beside it says why, and leaving the field puts back the stored
// value with the message. Nothing typed is ever rounded, clamped or read as 1.

import {
  useId,
  useRef,
  useState,
  type FocusEvent,
  type InputHTMLAttributes,
  type KeyboardEvent,
} from 'react';
import { actionKey, onActionKeys } from './keys';
import { clampedWholeNumber, readCount, readWholeNumber, type CountReading } from '../text/numberText';

interface SharedProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'onChange' | 'min' | 'max' | 'type'
> {
  min: number;
  max: number;
  /** Enter pressed outside composition (with a count field: only when its text can be stored). */
  onEnter?: () => void;
}

/** The field over text its owner keeps and reads. */
export interface WholeNumberTextProps extends SharedProps {
  value: string;
  onChange: (text: string) => void;
}

/** The field over a count: it keeps the text typed itself and stores only counts within the bounds. */
export interface WholeNumberCountProps extends SharedProps {
  /** The value stored (in the project or in the open form); null shows an empty field. */
  count: number | null;
  /**
   * Stores a count typed. Answering false (a question declined) puts the
   * field back to the stored value.
   */
  onCount: (value: number) => void | boolean | Promise<boolean>;
  /** Given, an emptied field is stored as no value ("年次（任意）"); else an empty field is explained. */
  onCleared?: () => void;
  /** The field's name in its messages: 週コマ数. */
  what: string;
  /**
   * "typing" (the default, for forms saved as a whole): each count that can
   * be stored is stored as it is typed. "leave": stored when the field is
   * left or Enter is pressed (a field that saves to the project).
   */
  storeWhen?: 'typing' | 'leave';
}

export type WholeNumberFieldProps = WholeNumberTextProps | WholeNumberCountProps;

export function WholeNumberField(props: WholeNumberFieldProps) {
  return 'count' in props ? <CountField {...props} /> : <TextField {...props} />;
}

/** What every whole-number input is: a text field read as a spin button within the bounds. */
function numberInput(min: number, max: number, now: number | null, className: string | undefined) {
  return {
    type: 'text',
    inputMode: 'numeric',
    autoComplete: 'off',
    role: 'spinbutton',
    'aria-valuemin': min,
    'aria-valuemax': max,
    'aria-valuenow': now ?? undefined,
    className: `qx-input qx-number-input${className ? ` ${className}` : ''}`,
  } as const;
}

/** The count one step up or down from `from`, within the bounds. */
function stepped(from: number | null, key: string, min: number, max: number): number {
  if (from === null) return min;
  return clampedWholeNumber(String(from + (key === 'ArrowUp' ? 1 : -1)), min, max, min);
}

const isStep = (key: string) => key === 'ArrowUp' || key === 'ArrowDown';

function TextField({ value, onChange, min, max, onEnter, className, ...rest }: WholeNumberTextProps) {
  const current = readWholeNumber(value);
  const actionKeys = onActionKeys({ onEnter });

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (isStep(event.key)) {
      event.preventDefault();
      onChange(String(stepped(current, event.key, min, max)));
      return;
    }
    actionKeys(event);
  };

  return (
    <input
      {...rest}
      {...numberInput(min, max, current, className)}
      value={value}
      onChange={(event) => onChange(event.target.value)}
      onKeyDown={onKeyDown}
    />
  );
}

const shownOf = (count: number | null) => (count === null ? '' : String(count));

function CountField({
  count,
  onCount,
  onCleared,
  what,
  storeWhen = 'typing',
  min,
  max,
  onEnter,
  onFocus,
  onBlur,
  onKeyDown,
  className,
  'aria-describedby': describedBy,
  ...rest
}: WholeNumberCountProps) {
  const messageId = useId();
  const [text, setText] = useState(() => shownOf(count));
  const [message, setMessage] = useState('');
  // The stored value when the field was entered: what a form's count goes back to.
  const entered = useRef(count);

  const read = (typed: string): CountReading | { value: null } =>
    onCleared && typed.trim() === '' ? { value: null } : readCount(typed, { min, max }, what);
  const reading = read(text);

  // The value a form's count went back to while the text typed cannot be stored.
  const [heldBack, setHeldBack] = useState<number | null | undefined>(undefined);
  // A stored value changed elsewhere (a save, an undo, another form) shows at once.
  const [shownFor, setShownFor] = useState(count);
  if (shownFor !== count) {
    setShownFor(count);
    const ours = 'value' in reading ? reading.value === count : heldBack === count;
    if (!ours) {
      setText(shownOf(count));
      setMessage('');
    }
  }

  const store = (value: number | null) => (value === null ? onCleared?.() : onCount(value));

  /** Puts the stored value back, saying why the text typed was not stored. */
  const putBack = (to: number | null, why: string) => {
    setText(shownOf(to));
    setMessage(why ? `${why}元の ${to === null ? '空欄' : to} に戻しました。` : '');
  };

  /** Stores the text typed (a field that saves when left); false when it cannot be stored. */
  const commit = async (): Promise<boolean> => {
    if (!('value' in reading)) return false;
    const value = reading.value;
    if (value === count) {
      setText(shownOf(count));
      return true;
    }
    const answer = await store(value);
    if (answer === false) putBack(count, '');
    else setText(shownOf(value));
    return answer !== false;
  };

  const changed = (typed: string) => {
    setText(typed);
    const next = read(typed);
    setMessage('message' in next ? next.message : '');
    if (storeWhen !== 'typing') return;
    // A form holds each count as it is typed; while the text cannot be stored,
    // it holds the value it had when the field was entered.
    const held = 'value' in next ? next.value : entered.current;
    setHeldBack('value' in next ? undefined : held);
    if (held !== count) void store(held);
  };

  const keyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    onKeyDown?.(event);
    if (event.defaultPrevented) return;
    if (isStep(event.key)) {
      event.preventDefault();
      const from = 'value' in reading ? reading.value : count;
      changed(String(stepped(from, event.key, min, max)));
      return;
    }
    if (actionKey(event) !== 'enter') return;
    // Text that cannot be stored stays, with its message, and submits nothing.
    if (!('value' in reading)) {
      event.preventDefault();
      return;
    }
    if (storeWhen === 'leave') {
      event.preventDefault();
      void commit().then((stored) => stored && onEnter?.());
    } else if (onEnter) {
      event.preventDefault();
      onEnter();
    }
  };

  const focus = (event: FocusEvent<HTMLInputElement>) => {
    entered.current = count;
    onFocus?.(event);
  };

  const blur = (event: FocusEvent<HTMLInputElement>) => {
    if ('message' in reading) {
      const back = storeWhen === 'typing' ? entered.current : count;
      putBack(back, reading.message);
      if (back !== count) void store(back);
    } else if (storeWhen === 'leave') void commit();
    else setText(shownOf(count));
    onBlur?.(event);
  };

  const invalid = 'message' in reading;
  const described = [describedBy, message ? messageId : ''].filter(Boolean).join(' ');
  return (
    <>
      <input
        {...rest}
        {...numberInput(min, max, count, className)}
        aria-invalid={invalid || rest['aria-invalid'] ? true : undefined}
        aria-describedby={described || undefined}
        value={text}
        onChange={(event) => changed(event.target.value)}
        onKeyDown={keyDown}
        onFocus={focus}
        onBlur={blur}
      />
      <span id={messageId} className="qx-field-message" role="alert">
        {message}
      </span>
    </>
  );
}
