// The open forms that hold changes not yet saved, and what leaving them does:
// nothing is dropped without the school choosing to save, to drop, or to stay.

import { unsavedQuestion, type Answer, type ConfirmOptions, type LeavingWay } from './question';

/** One open form, as it reports itself while shown. */
export interface OpenForm {
  /** Its name in the question (e.g. 授業の編集). */
  label: string;
  /** It holds changes that are not saved. */
  dirty: boolean;
  /** Saves the changes; false when they could not be saved (the form then says why). */
  save: () => boolean | void | Promise<boolean | void>;
  /** Drops the changes; leaving the page drops them anyway, so this may do nothing. */
  discard?: () => void;
}

type Listener = (dirty: boolean) => void;

/** The open forms, by a key each form keeps while it is shown. */
export class OpenForms {
  private readonly forms = new Map<string, OpenForm>();
  private readonly listeners = new Set<Listener>();
  private wasDirty = false;

  /** Adds or refreshes a form. */
  report(key: string, form: OpenForm): void {
    this.forms.set(key, form);
    this.changed();
  }

  /** A form that is no longer shown. */
  remove(key: string): void {
    if (this.forms.delete(key)) this.changed();
  }

  get(key: string): OpenForm | undefined {
    return this.forms.get(key);
  }

  /** The forms holding changes, in the order they were first shown. */
  dirty(): OpenForm[] {
    return [...this.forms.values()].filter((form) => form.dirty);
  }

  /** Told whenever "some form holds changes" turns true or false. */
  listen(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private changed(): void {
    const dirty = this.dirty().length > 0;
    if (dirty === this.wasDirty) return;
    this.wasDirty = dirty;
    for (const listener of this.listeners) listener(dirty);
  }
}

/**
 * Asks about the forms that hold changes and carries out the answer: saving
 * each (stay when one cannot be saved), dropping each, or staying. True when
 * the way out may be taken.
 */
export async function mayLeave(
  forms: readonly OpenForm[],
  way: LeavingWay,
  ask: (question: ConfirmOptions) => Promise<Answer>,
): Promise<boolean> {
  const dirty = forms.filter((form) => form.dirty);
  if (dirty.length === 0) return true;
  const answer = await ask(unsavedQuestion(way, [...new Set(dirty.map((form) => form.label))]));
  if (answer === 'cancel') return false;
  if (answer === 'alternate') {
    for (const form of dirty) form.discard?.();
    return true;
  }
  for (const form of dirty) {
    if ((await form.save()) === false) return false;
  }
  return true;
}

/** Plain data compared by value: the same keys with the same values, arrays in the same order. */
export function sameData(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  if (Array.isArray(a) && Array.isArray(b))
    return a.length === b.length && a.every((value, i) => sameData(value, b[i]));
  const left = a as Record<string, unknown>;
  const right = b as Record<string, unknown>;
  const keys = Object.keys(left).filter((key) => left[key] !== undefined);
  const otherKeys = Object.keys(right).filter((key) => right[key] !== undefined);
  return keys.length === otherKeys.length && keys.every((key) => sameData(left[key], right[key]));
}

/**
 * The steps from one history entry to another, from the entries' positions
 * that the router keeps in each entry's state; null when either is unknown.
 */
export function historySteps(fromIndex: unknown, toState: unknown): number | null {
  const toIndex =
    typeof toState === 'object' && toState !== null ? (toState as { idx?: unknown }).idx : undefined;
  if (typeof fromIndex !== 'number' || typeof toIndex !== 'number') return null;
  if (!Number.isInteger(fromIndex) || !Number.isInteger(toIndex)) return null;
  return toIndex - fromIndex;
}
