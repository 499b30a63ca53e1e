// A field for a whole number. It is a text field, so that digits typed with
// the Japanese input method ("２") arrive as typed and are read as digits;
// the up and down arrows step within the bounds, as a number field's do.

import type { InputHTMLAttributes, KeyboardEvent } from 'react';
import { onActionKeys } from './keys';
import { clampedWholeNumber, readWholeNumber } from '../text/numberText';

export interface WholeNumberFieldProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'value' | 'onChange' | 'min' | 'max' | 'type'
> {
  value: string;
  onChange: (text: string) => void;
  min: number;
  max: number;
  /** Enter pressed outside composition. */
  onEnter?: () => void;
}

export function WholeNumberField({
  value,
  onChange,
  min,
  max,
  onEnter,
  className,
  ...rest
}: WholeNumberFieldProps) {
  const current = readWholeNumber(value);
  const actionKeys = onActionKeys({ onEnter });

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      const step = event.key === 'ArrowUp' ? 1 : -1;
      onChange(String(current === null ? min : clampedWholeNumber(String(current + step), min, max, min)));
      return;
    }
    actionKeys(event);
  };

  return (
    <input
      {...rest}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      role="spinbutton"
      aria-valuemin={min}
      aria-valuemax={max}
      aria-valuenow={current ?? undefined}
      className={`qx-input qx-number-input${className ? ` ${className}` : ''}`}
      value={value}
      onChange={(event) => onChange(event.target.value)}
      onKeyDown={onKeyDown}
    />
  );
}
