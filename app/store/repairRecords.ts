// Puts the fields of one stored record into the shape the pages and the
// engine rely on. A record that needs nothing is returned as it is; unknown
// keys are always kept. A missing field takes its default quietly; a value
// of the wrong type (null included) is replaced and counted, so that the
// reader can say that something was repaired. An optional field that is
// null is taken as absent, quietly.

import { isDayKey } from './days';
import { MAX_PERIODS_PER_DAY } from './limits';
import type { TimeSlot } from './types';
import { isObject, type JsonObject } from './values';

export class FieldRepair {
  private copy: JsonObject | null = null;
  /** A value of the wrong type was replaced. */
  wrong = false;

  constructor(private readonly record: JsonObject) {}

  get(key: string): unknown {
    return (this.copy ?? this.record)[key];
  }

  set(key: string, value: unknown, wrong: boolean): void {
    this.copy ??= { ...this.record };
    this.copy[key] = value;
    if (wrong) this.wrong = true;
  }

  drop(key: string, wrong: boolean): void {
    this.copy ??= { ...this.record };
    delete this.copy[key];
    if (wrong) this.wrong = true;
  }

  result(): JsonObject {
    return this.copy ?? this.record;
  }
}

const missing = (value: unknown): boolean => value === undefined;

export function text(fix: FieldRepair, key: string, fallback: () => string): void {
  const value = fix.get(key);
  if (typeof value !== 'string') fix.set(key, fallback(), !missing(value));
}

/** An optional text: kept when a string, removed otherwise. */
export function optionalText(fix: FieldRepair, key: string): void {
  const value = fix.get(key);
  if (value !== undefined && typeof value !== 'string') fix.drop(key, value !== null);
}

export function flag(fix: FieldRepair, key: string, fallback: boolean): void {
  const value = fix.get(key);
  if (typeof value !== 'boolean') fix.set(key, fallback, !missing(value));
}

/** A whole number within [min, max]: fractions are cut, values outside are brought in. */
export function whole(fix: FieldRepair, key: string, min: number, max: number, fallback: number): void {
  const value = fix.get(key);
  if (typeof value !== 'number' || !Number.isFinite(value)) {
    fix.set(key, fallback, !missing(value));
    return;
  }
  const bounded = Math.min(max, Math.max(min, Math.floor(value)));
  if (bounded !== value) fix.set(key, bounded, true);
}

export function oneOf(fix: FieldRepair, key: string, values: readonly string[], fallback: string): void {
  const value = fix.get(key);
  if (typeof value !== 'string' || !values.includes(value)) fix.set(key, fallback, !missing(value));
}

/** A list of texts: other elements are dropped; anything but a list becomes empty. */
export function textList(fix: FieldRepair, key: string): void {
  const value = fix.get(key);
  if (!Array.isArray(value)) {
    fix.set(key, [], !missing(value));
    return;
  }
  const texts = value.filter((x) => typeof x === 'string');
  if (texts.length !== value.length) fix.set(key, texts, true);
}

/** A slot on one of the seven days, within the periods any day can hold. */
export function isStoredSlot(value: unknown): value is TimeSlot {
  if (!isObject(value) || !isDayKey(value.day)) return false;
  const period = value.period;
  return (
    typeof period === 'number' && Number.isInteger(period) && period >= 1 && period <= MAX_PERIODS_PER_DAY
  );
}

export function slotList(fix: FieldRepair, key: string): void {
  const value = fix.get(key);
  if (!Array.isArray(value)) {
    fix.set(key, [], !missing(value));
    return;
  }
  const slots = value.filter(isStoredSlot);
  if (slots.length !== value.length) fix.set(key, slots, true);
}
