// A multiple choice as a list of checkboxes, in groups with a heading each,
// where some items may be shown but not chosen. Every page uses it in place
// of a multiple select.

import '../assets/setup.css';
import { useId, type ReactNode } from 'react';
import type { CheckboxGroup } from '../setup/choiceGroups';

export interface CheckboxListProps {
  legend: ReactNode;
  /** A long list scrolls within a box of limited height. */
  scroll?: boolean;
  groups: CheckboxGroup[];
  selected: readonly string[];
  /** The new choice: the values kept in their order, a newly ticked one at the end. */
  onChange: (values: string[]) => void;
  hint?: ReactNode;
  /** Shown when there is nothing to choose. */
  emptyText?: ReactNode;
}

/** The choice with `value` ticked or cleared; values that are not listed stay as they are. */
export function toggledValues(selected: readonly string[], value: string, on: boolean): string[] {
  const without = selected.filter((v) => v !== value);
  return on ? [...without, value] : without;
}

export function CheckboxList({
  legend,
  groups,
  selected,
  onChange,
  hint,
  emptyText,
  scroll,
}: CheckboxListProps) {
  const hintId = useId();
  const chosen = new Set(selected);
  const empty = groups.every((group) => group.items.length === 0);
  return (
    <fieldset className="qx-checkbox-list" aria-describedby={hint ? hintId : undefined}>
      <legend className="qx-field-label">{legend}</legend>
      {hint && (
        <p id={hintId} className="qx-hint">
          {hint}
        </p>
      )}
      {empty && emptyText && <p className="qx-muted">{emptyText}</p>}
      {!empty && (
        <div className={scroll ? 'qx-checkbox-scroll' : 'qx-checkbox-groups'}>
          {groups
            .filter((group) => group.items.length > 0)
            .map((group, index) => (
              <CheckboxGroupBlock
                key={group.label ?? index}
                group={group}
                chosen={chosen}
                onToggle={(value, on) => onChange(toggledValues(selected, value, on))}
              />
            ))}
        </div>
      )}
    </fieldset>
  );
}

function CheckboxGroupBlock({
  group,
  chosen,
  onToggle,
}: {
  group: CheckboxGroup;
  chosen: Set<string>;
  onToggle: (value: string, on: boolean) => void;
}) {
  const labelId = useId();
  return (
    <div
      className="qx-checkbox-group"
      role={group.label ? 'group' : undefined}
      aria-labelledby={group.label ? labelId : undefined}
    >
      {group.label && (
        <p id={labelId} className="qx-checkbox-group-label">
          {group.label}
        </p>
      )}
      <div className="qx-checkbox-items">
        {group.items.map((item) => (
          <label key={item.value} className={`qx-check${item.disabled ? ' qx-check-disabled' : ''}`}>
            <input
              type="checkbox"
              checked={chosen.has(item.value)}
              disabled={item.disabled}
              onChange={(event) => onToggle(item.value, event.target.checked)}
            />
            <span>
              {item.label}
              {item.note && <span className="qx-check-note">（{item.note}）</span>}
            </span>
          </label>
        ))}
      </div>
    </div>
  );
}
