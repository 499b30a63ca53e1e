// Where the keyboard continues after an action that closed, removed or
// replaced the focused control: the edited row, the row after a removed one
// (or the list's add button when none is left), the control that opened a
// closed editor, the undo button after applying. Each intent waits for the
// page to draw the change, then focuses its target; when the target is not
// there, focus that was lost goes to the main region, so that the next Tab
// never starts over at the top of the page.

import { MAIN_REGION_ID } from './focusMain';

/** An element, or how to find it once the change is drawn. */
export type FocusTarget = HTMLElement | null | undefined | (() => HTMLElement | null | undefined);

const FOCUSABLE =
  'button:not([disabled]), [href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/** How long an intent waits for the change to be drawn. */
const WAIT_FRAMES = 60;

const resolve = (target: FocusTarget) => (typeof target === 'function' ? target() : target);

/** The element itself when it can take focus, else its first control. */
export function focusableIn(element: Element | null | undefined): HTMLElement | null {
  if (!(element instanceof HTMLElement)) return null;
  if (element.matches(FOCUSABLE)) return element;
  return element.querySelector<HTMLElement>(FOCUSABLE);
}

function lost(): boolean {
  const active = document.activeElement;
  return !active || active === document.body || !active.isConnected;
}

function place(element: HTMLElement | null | undefined): boolean {
  const target = focusableIn(element) ?? (element?.hasAttribute('tabindex') ? element : null);
  if (!target?.isConnected) return false;
  target.focus({ preventScroll: true });
  target.scrollIntoView?.({ block: 'nearest' });
  return document.activeElement === target;
}

function toMain(): void {
  if (lost()) document.getElementById(MAIN_REGION_ID)?.focus({ preventScroll: true });
}

/** Runs `step` on each frame once the page had a turn to draw, until it answers true or time is up. */
function eachFrame(step: () => boolean, onTimeout: () => void): void {
  let frames = 0;
  const tick = () => {
    if (step()) return;
    if (++frames >= WAIT_FRAMES) onTimeout();
    else requestAnimationFrame(tick);
  };
  setTimeout(() => requestAnimationFrame(tick), 0);
}

/** Focuses the first of the targets found once the change is drawn. */
export function focusAfter(...targets: FocusTarget[]): void {
  eachFrame(() => targets.some((t) => place(resolve(t))), toMain);
}

/** After saving or editing: the edited row (found afresh, since saving may draw it anew). */
export const focusEdited = (row: FocusTarget, fallback?: FocusTarget) => focusAfter(row, fallback);

/** After closing an editor or a dialog: the control that opened it. */
export const focusOpener = (opener: FocusTarget, fallback?: FocusTarget) => focusAfter(opener, fallback);

/** After applying a change that can be undone: its undo button. */
export const focusUndo = (undoButton: FocusTarget, fallback?: FocusTarget) =>
  focusAfter(undoButton, fallback);

/**
 * Before removing the row that holds `from`: answers what to call once the
 * row was removed. It waits for the row to leave the page, then focuses the
 * row now in its place, else the one before it, else `whenEmpty` (the list's
 * add button). Not called (the removal was declined), nothing moves.
 */
export function focusAfterRemoval(
  from: Element | null | undefined,
  whenEmpty: FocusTarget,
  rowSelector = 'li',
): () => void {
  const row = from?.closest(rowSelector) ?? null;
  const list = row?.parentElement ?? null;
  const index = row && list ? [...list.children].indexOf(row) : -1;
  return () =>
    eachFrame(
      () => {
        if (row?.isConnected) return false;
        const rows = list?.isConnected ? [...list.children].filter((r) => r.matches(rowSelector)) : [];
        const next = rows[Math.min(index, rows.length - 1)];
        if (next && place(next as HTMLElement)) return true;
        if (place(resolve(whenEmpty))) return true;
        toMain();
        return true;
      },
      () => focusAfter(whenEmpty),
    );
}

/** The element under `root` whose data attribute `name` (data-record-id) holds `value`, found when asked. */
export const markedElement =
  (name: string, value: string, root: () => ParentNode | null | undefined = () => document) =>
  () =>
    [...(root()?.querySelectorAll<HTMLElement>(`[${name}]`) ?? [])].find(
      (e) => e.getAttribute(name) === value,
    );

/** The row marked with a record's id (`data-record-id`), found when asked. */
export const recordRow = (id: string) => markedElement('data-record-id', id);

/**
 * After a record form was saved: the edited record's row, or, after adding,
 * the form's first field again, ready for the next record.
 */
export function focusAfterSave(form: FocusTarget, editedId: string | null): void {
  const firstField = () => resolve(form)?.querySelector<HTMLElement>('input, select, textarea');
  if (editedId === null) focusAfter(firstField);
  else focusEdited(recordRow(editedId), firstField);
}
