// The basic settings form: school name, grades and the periods of each day,
// typed as text (full-width digits read as digits), read back into whole
// numbers within their bounds before anything is stored.

import { DAY_KEYS, DAY_LABELS, periodCount } from '../store/days';
import type { DayKey, PeriodsPerDay, Settings } from '../store/types';
import { readWholeNumber } from '../text/numberText';

export interface Bounds {
  min: number;
  max: number;
}

export const GRADE_BOUNDS: Bounds = { min: 1, max: 6 };
const WEEKDAY_BOUNDS: Bounds = { min: 1, max: 10 };
const WEEKEND_BOUNDS: Bounds = { min: 0, max: 10 };

export const isWeekend = (day: DayKey) => day === 'sat' || day === 'sun';

/** Monday to Friday 1–10; Saturday and Sunday 0–10 (0 = no lessons). */
export function dayBounds(day: DayKey): Bounds {
  return isWeekend(day) ? WEEKEND_BOUNDS : WEEKDAY_BOUNDS;
}

export interface BasicForm {
  schoolName: string;
  grades: string;
  days: Record<DayKey, string>;
}

export type BasicField = 'grades' | DayKey;

export interface BasicValues {
  schoolName: string;
  grades: number;
  periodsPerDay: PeriodsPerDay;
}

export interface BasicReading {
  values: BasicValues;
  /** Fields whose text is no whole number: nothing is stored while there are any. */
  errors: Partial<Record<BasicField, string>>;
  /** Values brought within their bounds, said after saving ("月曜は 10 コマにしました"). */
  adjusted: string[];
}

/** The form as the stored settings fill it; a weekday without a value shows 6, a weekend day 0. */
export function basicFormFrom(settings: Settings): BasicForm {
  const days = {} as Record<DayKey, string>;
  for (const day of DAY_KEYS) {
    const value = settings.periodsPerDay?.[day];
    days[day] = value === undefined || value === null ? (isWeekend(day) ? '0' : '6') : String(value);
  }
  return { schoolName: settings.schoolName ?? '', grades: String(settings.grades ?? ''), days };
}

/** A field's name in messages: 学年数, 月曜のコマ数. */
export const fieldName = (field: BasicField) =>
  field === 'grades' ? '学年数' : `${DAY_LABELS[field]}曜のコマ数`;

/**
 * Reads one number field: empty text is the lowest value; a whole number is
 * brought within the bounds; anything else (a fraction, letters) is an error.
 */
function readField(field: BasicField, text: string, bounds: Bounds, reading: BasicReading): number {
  if (text.trim() === '') return bounds.min;
  const value = readWholeNumber(text);
  if (value === null) {
    reading.errors[field] = `${fieldName(field)}は ${bounds.min} から ${bounds.max} の整数で入れてください。`;
    return bounds.min;
  }
  const clamped = Math.min(bounds.max, Math.max(bounds.min, value));
  if (clamped !== value) reading.adjusted.push(`${fieldName(field)}は ${clamped} にしました`);
  return clamped;
}

export function readBasicForm(form: BasicForm): BasicReading {
  const reading: BasicReading = {
    values: { schoolName: form.schoolName.trim(), grades: 1, periodsPerDay: {} as PeriodsPerDay },
    errors: {},
    adjusted: [],
  };
  reading.values.grades = readField('grades', form.grades, GRADE_BOUNDS, reading);
  for (const day of DAY_KEYS)
    reading.values.periodsPerDay[day] = readField(day, form.days[day], dayBounds(day), reading);
  return reading;
}

/** The form differs from the stored settings (a field that cannot be read counts as a difference). */
export function basicFormDirty(form: BasicForm, settings: Settings): boolean {
  const { values, errors } = readBasicForm(form);
  if (Object.keys(errors).length > 0) return true;
  return (
    values.schoolName !== settings.schoolName ||
    values.grades !== settings.grades ||
    DAY_KEYS.some((day) => values.periodsPerDay[day] !== settings.periodsPerDay?.[day])
  );
}

/** The saved values panel: label and shown value. */
export function savedSettingRows(settings: Settings): [string, string][] {
  return [
    ['学校名', settings.schoolName],
    ['学年数', String(settings.grades)],
    ...DAY_KEYS.map((day): [string, string] => {
      const count = periodCount(settings.periodsPerDay ?? {}, day);
      return [DAY_LABELS[day], count > 0 ? `${count}限` : '休日'];
    }),
  ];
}

/** The toast after saving. */
export function basicSavedMessage(adjusted: readonly string[], removedLessons: number): string {
  let text = '基本設定を保存しました。';
  if (adjusted.length > 0) text += `（${adjusted.join('、')}）`;
  if (removedLessons > 0)
    text += `なくなった時限に置いてあった授業 ${removedLessons} コマを、時間割から外しました。`;
  return text;
}

/** Asked before a save that takes placed lessons out of the timetable. */
export function shortenedDaysQuestion(removedLessons: number) {
  return {
    title: '時間割のコマが外れます',
    body: [
      `コマ数を減らした曜日の、なくなる時限に置いてある授業 ${removedLessons} コマが、時間割から外れます。`,
      '外れた授業は、「2 組む」で置き直せます。',
    ],
    confirmLabel: '保存して外す',
    danger: true,
  };
}
