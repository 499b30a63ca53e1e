// A labelled drop-down list: the label, the list and an optional hint under
// it, with the chosen value handed on as text.

import type { ReactNode } from 'react';
import { LabelledField } from './LabelledField';

export interface SelectFieldProps {
  label: ReactNode;
  hint?: ReactNode;
  className?: string;
  value: string | number;
  onChange: (value: string) => void;
  disabled?: boolean;
  /** As narrow as its longest option, instead of the field's width. */
  fit?: boolean;
  /** The list's options. */
  children: ReactNode;
}

export function SelectField({
  label,
  hint,
  className,
  value,
  onChange,
  disabled,
  fit,
  children,
}: SelectFieldProps) {
  return (
    <LabelledField label={label} hint={hint} className={className}>
      {({ id, hintId }) => (
        <select
          id={id}
          aria-describedby={hintId}
          className={fit ? 'qx-select qx-select-fit' : 'qx-select'}
          value={value}
          disabled={disabled}
          onChange={(e) => onChange(e.target.value)}
        >
          {children}
        </select>
      )}
    </LabelledField>
  );
}
