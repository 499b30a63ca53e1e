// The exchange document (format "timetable-exchange", version 1).

import type { DayKey, Extensions } from '../store/types';

export const EXCHANGE_FORMAT = 'timetable-exchange';
export const EXCHANGE_VERSION = 1;
/** The identifier this application writes as `exportedBy` and its extension key. */
export const OWN_APP_ID = 'zorvan';

export interface ExchangeDay {
  id: DayKey;
  label: string;
  periods: number;
}

export interface ExchangeTeacher {
  id: string;
  name: string;
}

export interface ExchangeClass {
  id: string;
  grade: number | null;
  code: string;
  label: string;
}

export interface ExchangeRoom {
  id: string;
  name: string;
}

export interface ExchangeSubject {
  id: string;
  name: string;
  shortName?: string;
  group?: string;
}

export interface ExchangeLesson {
  id: string;
  day: DayKey;
  period: number;
  subjectId: string | null;
  teacherIds: string[];
  classIds: string[];
  roomIds: string[];
  linkId: string | null;
}

export interface ExchangeBlock {
  teacherId: string;
  day: DayKey;
  period: number;
}

export interface ExchangeFile {
  format: typeof EXCHANGE_FORMAT;
  version: number;
  name: string;
  exportedAt: string;
  exportedBy: string;
  days: ExchangeDay[];
  teachers: ExchangeTeacher[];
  classes: ExchangeClass[];
  rooms: ExchangeRoom[];
  subjects: ExchangeSubject[];
  lessons: ExchangeLesson[];
  blocks: ExchangeBlock[];
  extensions: Extensions;
}

/**
 * The answer of exchange-file validation. An accepted file is well formed:
 * every list entry has the shape above and every reference resolves.
 */
export type ExchangeValidation =
  { ok: true; file: ExchangeFile; warnings: string[] } | { ok: false; errors: string[] };

/** The engine's answer to tt_validate: the validation without the document, keys in sorted order. */
export type ExchangeValidationAnswer = { ok: true; warnings: string[] } | { errors: string[]; ok: false };

/** Validates the text of an exchange file (the engine's tt_validate or the interface's own twin). */
export type ExchangeValidator = (text: string) => ExchangeValidation;
