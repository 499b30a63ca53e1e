// The week grid of the fixed-lessons page: a button per slot that shows how
// many of the selected lessons are fixed there (all, some, none), or, without
// a selection, how many lessons are. One tab stop; the arrow keys move to
// the next slot that exists in their direction.

import { useImperativeHandle, useMemo, useRef, type KeyboardEvent, type Ref } from 'react';
import { sameSlot, slotKey } from '../../../store/days';
import type { Assignment, PeriodsPerDay, TimeSlot } from '../../../store/types';
import { CheckIcon, LockIcon, WarningIcon } from '../../../ui/icons';
import { daysInUse, weekGrid } from '../../../views/weekGrid';
import { type FixedProblem } from '../../../setup/fixedProblems';
import { slotCells, fixedGridMove } from '../../../setup/fixedWeekGrid';

export interface FixedWeekGridProps {
  periodsPerDay: PeriodsPerDay;
  assignments: readonly Assignment[];
  selected: ReadonlySet<string>;
  problems: readonly FixedProblem[];
  /** The slot holding the tab stop. */
  focused: TimeSlot;
  onFocusSlot: (slot: TimeSlot) => void;
  onPress: (slot: TimeSlot) => void;
  describedBy?: string;
  ref?: Ref<FixedWeekGridHandle>;
}

export interface FixedWeekGridHandle {
  /** Moves the keyboard focus to a slot's button. */
  focusSlot(slot: TimeSlot): void;
}

export function FixedWeekGrid({
  periodsPerDay,
  assignments,
  selected,
  problems,
  focused,
  onFocusSlot,
  onPress,
  describedBy,
  ref,
}: FixedWeekGridProps) {
  const buttons = useRef(new Map<string, HTMLButtonElement>());
  useImperativeHandle(ref, () => ({ focusSlot: (slot) => buttons.current.get(slotKey(slot))?.focus() }), []);
  const days = daysInUse(periodsPerDay);
  const cellAt = useMemo(() => slotCells(assignments, selected, problems), [assignments, selected, problems]);
  const { periods } = weekGrid(periodsPerDay);

  const onKeyDown = (event: KeyboardEvent<HTMLTableElement>) => {
    if (!event.key.startsWith('Arrow')) return;
    event.preventDefault();
    const next = fixedGridMove(periodsPerDay, focused, event.key);
    if (!next) return;
    onFocusSlot(next);
    buttons.current.get(slotKey(next))?.focus();
  };

  return (
    <div className="qx-scroll-x">
      <table className="qx-fixed-grid" onKeyDown={onKeyDown} aria-describedby={describedBy}>
        <thead>
          <tr>
            <th scope="col">時限</th>
            {days.map((d) => (
              <th key={d.key} scope="col">
                {d.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {periods.map((period) => (
            <tr key={period}>
              <th scope="row">{period}</th>
              {days.map((d) => {
                if (period > d.periods)
                  return (
                    <td key={d.key} className="qx-fixed-grid-none">
                      <span aria-hidden="true">―</span>
                      <span className="qx-visually-hidden">時限なし</span>
                    </td>
                  );
                const slot: TimeSlot = { day: d.key, period };
                const cell = cellAt(slot);
                return (
                  <td key={d.key}>
                    <button
                      type="button"
                      ref={(element) => {
                        if (element) buttons.current.set(slotKey(slot), element);
                        else buttons.current.delete(slotKey(slot));
                      }}
                      className={`qx-fixed-slot qx-fixed-slot-${cell.state}${cell.warn ? ' qx-fixed-slot-warn' : ''}`}
                      tabIndex={sameSlot(slot, focused) ? 0 : -1}
                      aria-pressed={
                        cell.state === 'all'
                          ? true
                          : cell.state === 'some'
                            ? 'mixed'
                            : cell.state === 'none'
                              ? false
                              : undefined
                      }
                      aria-label={cell.label}
                      data-slot={slotKey(slot)}
                      onFocus={() => onFocusSlot(slot)}
                      onClick={() => onPress(slot)}
                    >
                      <span className="qx-fixed-slot-state">
                        {cell.state === 'all' && (
                          <>
                            <CheckIcon size={14} />
                            固定
                          </>
                        )}
                        {cell.state === 'some' && '一部'}
                        {cell.state === 'none' && 'なし'}
                        {cell.state === 'idle' && cell.fixed > 0 && (
                          <>
                            <LockIcon />
                            全体
                          </>
                        )}
                      </span>
                      <span className="qx-fixed-slot-count">
                        {cell.state === 'idle'
                          ? cell.fixed > 0
                            ? `${cell.fixed}件`
                            : '0'
                          : `${cell.fixed}/${cell.selected}`}
                      </span>
                      {cell.warn && (
                        <span className="qx-fixed-slot-note">
                          <WarningIcon size={12} />
                          注意
                        </span>
                      )}
                    </button>
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
