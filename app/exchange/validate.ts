// The interface's own exchange-file validator. It answers exactly what the
// engine's tt_validate answers — the same messages in the same order — and is
// used whenever the engine is not loaded or gives no usable answer.

import { DAY_KEYS, isDayKey } from '../store/days';
import { MAX_PERIODS_PER_DAY } from '../store/limits';
import { hasKey, isObject, type JsonObject } from '../store/values';
import { readJson } from './readJson';
import type { ExchangeFile, ExchangeValidation, ExchangeValidationAnswer } from './types';
import { EXCHANGE_FORMAT } from './types';

/** Texts longer than this many UTF-16 code units (10 MB) are refused unread. */
export const MAX_TEXT_UNITS = 10 * 1024 * 1024;
/** Messages kept in a rejection; the rest are counted in one closing line. */
export const MAX_MESSAGES = 50;

export const TEXT_TOO_LARGE_MESSAGE = 'ファイルが大きすぎます（10MB を超えています）。';
export const NOT_JSON_MESSAGE =
  'JSON として読めません。.timetable.json ファイルを選んでいるか確認してください。';
const NOT_AN_OBJECT_MESSAGE =
  'ファイルの最上位がオブジェクトではありません。.timetable.json ファイルではないようです。';
const WRONG_FORMAT_MESSAGE =
  'format が「timetable-exchange」ではありません。時間割の受け渡しファイルではないようです。';

/** Reads and validates the text of an exchange file. Never throws. */
export function parseExchangeFile(text: string): ExchangeValidation {
  if (text.length > MAX_TEXT_UNITS) return rejected([TEXT_TOO_LARGE_MESSAGE]);
  const reading = readJson(text.charCodeAt(0) === 0xfeff ? text.slice(1) : text);
  if (!reading.ok) return rejected([NOT_JSON_MESSAGE]);
  const errors = validateDocument(reading.value);
  if (errors.length > 0) return rejected(errors);
  return { ok: true, file: reading.value as ExchangeFile, warnings: [] };
}

/** The answer tt_validate gives for the same text: the result without the document. */
export function validationAnswer(result: ExchangeValidation): ExchangeValidationAnswer {
  return result.ok ? { ok: true, warnings: result.warnings } : { errors: result.errors, ok: false };
}

const rejected = (errors: string[]): ExchangeValidation => ({ ok: false, errors });

/** The messages that reject a parsed document, in order; empty when it is accepted. */
export function validateDocument(root: unknown): string[] {
  const stop = firstStop(root);
  if (stop !== null) return [stop];
  const document = root as JsonObject;
  const errors = new ErrorList();
  checkHeader(document, errors);
  const lists = findLists(document, errors);
  const days = checkEntries(lists.days, MASTER_LISTS.days, errors);
  checkDayIds(lists.days, errors);
  checkDayLengths(lists.days, errors);
  const known: Known = {
    days,
    periods: periodTable(lists.days),
    teachers: checkEntries(lists.teachers, MASTER_LISTS.teachers, errors),
    classes: checkEntries(lists.classes, MASTER_LISTS.classes, errors),
    rooms: checkEntries(lists.rooms, MASTER_LISTS.rooms, errors),
    subjects: checkEntries(lists.subjects, MASTER_LISTS.subjects, errors),
  };
  checkLessons(lists.lessons, known, errors);
  checkBlocks(lists.blocks, known, errors);
  return errors.result();
}

/** Collects every finding; only the first 50 are turned into text. */
class ErrorList {
  private readonly items: string[] = [];
  private total = 0;

  add(message: () => string): void {
    this.total += 1;
    if (this.items.length < MAX_MESSAGES) this.items.push(message());
  }

  result(): string[] {
    if (this.total <= this.items.length) return [...this.items];
    return [...this.items, `ほか ${this.total - MAX_MESSAGES} 件のエラーがあります。`];
  }
}

/** A number from the file as messages show it (the shortest digits that read back). */
const numberText = (value: number): string => String(value);

/** The member a reader sees: of repeated keys the last; undefined when absent. */
function field(entry: unknown, key: string): unknown {
  return isObject(entry) && hasKey(entry, key) ? entry[key] : undefined;
}

const isString = (value: unknown): value is string => typeof value === 'string';
/** A finite number without a fractional part (1.0 counts as 1). */
const isInteger = (value: unknown): value is number => typeof value === 'number' && Number.isInteger(value);
const isNullOrString = (value: unknown): boolean => value === null || isString(value);
const isAbsentOrString = (value: unknown): boolean => value === undefined || isString(value);
const isStringList = (value: unknown): value is string[] => Array.isArray(value) && value.every(isString);

/** The string `id` of an object entry, or null. */
function entryId(entry: unknown): string | null {
  const id = field(entry, 'id');
  return isString(id) ? id : null;
}

const duplicateMessage = (list: string, id: string): string =>
  `${list} の id「${id}」が重なっています。同じ一覧の中で id は別々にしてください。`;

/** The steps that stop reading with a single message; null when all pass. */
function firstStop(root: unknown): string | null {
  if (!isObject(root)) return NOT_AN_OBJECT_MESSAGE;
  if (field(root, 'format') !== EXCHANGE_FORMAT) return WRONG_FORMAT_MESSAGE;
  const version = field(root, 'version');
  if (typeof version === 'number' && version > 1) {
    return `新しい版のファイルです（version ${numberText(version)}）。このアプリは version 1 までしか読めません。アプリを更新してください。`;
  }
  return null;
}

function checkHeader(root: JsonObject, errors: ErrorList): void {
  const version = field(root, 'version');
  if (!isInteger(version) || version < 1) errors.add(() => 'version は 1 以上の整数にしてください。');
  if (!isString(field(root, 'name'))) errors.add(() => 'name（名前）は文字列にしてください。');
  if (!isString(field(root, 'exportedAt')))
    errors.add(() => 'exportedAt（書き出した日時）は文字列にしてください。');
  if (!isString(field(root, 'exportedBy')))
    errors.add(() => 'exportedBy（書き出したアプリ）は文字列にしてください。');
  if (!isObject(field(root, 'extensions'))) errors.add(() => 'extensions はオブジェクトにしてください。');
}

const LIST_KEYS = ['days', 'teachers', 'classes', 'rooms', 'subjects', 'lessons', 'blocks'] as const;
type ListKey = (typeof LIST_KEYS)[number];
type Lists = Record<ListKey, unknown[] | null>;

/** A list that is missing or not an array is reported and then read as absent. */
function findLists(root: JsonObject, errors: ErrorList): Lists {
  const lists = {} as Lists;
  for (const key of LIST_KEYS) {
    const value = field(root, key);
    lists[key] = null;
    if (value === undefined) errors.add(() => `${key} がありません。`);
    else if (!Array.isArray(value)) errors.add(() => `${key} は配列にしてください。`);
    else lists[key] = value;
  }
  return lists;
}

interface MasterList {
  name: string;
  hint: string;
  wellFormed: (entry: JsonObject) => boolean;
}

const MASTER_LISTS = {
  days: {
    name: 'days',
    hint: 'id・label・1以上の整数の periods が必要です',
    wellFormed: (e) => {
      const periods = field(e, 'periods');
      return isString(field(e, 'label')) && isInteger(periods) && periods >= 1;
    },
  },
  teachers: { name: 'teachers', hint: 'id・name が必要です', wellFormed: (e) => isString(field(e, 'name')) },
  classes: {
    name: 'classes',
    hint: 'id・grade（数または null）・code・label が必要です',
    wellFormed: (e) => {
      const grade = field(e, 'grade');
      return (
        (grade === null || isInteger(grade)) && isString(field(e, 'code')) && isString(field(e, 'label'))
      );
    },
  },
  rooms: { name: 'rooms', hint: 'id・name が必要です', wellFormed: (e) => isString(field(e, 'name')) },
  subjects: {
    name: 'subjects',
    hint: 'id・name が必要です。shortName・group は文字列です',
    wellFormed: (e) =>
      isString(field(e, 'name')) &&
      isAbsentOrString(field(e, 'shortName')) &&
      isAbsentOrString(field(e, 'group')),
  },
} satisfies Record<string, MasterList>;

/**
 * Walks one master list: malformed entries are reported and skipped, repeated
 * ids reported; answers the ids of the well-formed entries.
 */
function checkEntries(list: unknown[] | null, rule: MasterList, errors: ErrorList): Set<string> {
  const ids = new Set<string>();
  if (list === null) return ids;
  list.forEach((entry, index) => {
    const id = entryId(entry);
    if (id === null || !rule.wellFormed(entry as JsonObject)) {
      errors.add(() => `${rule.name} の ${index + 1} 番目の形が正しくありません（${rule.hint}）。`);
      return;
    }
    if (ids.has(id)) errors.add(() => duplicateMessage(rule.name, id));
    else ids.add(id);
  });
  return ids;
}

function checkDayIds(days: unknown[] | null, errors: ErrorList): void {
  for (const entry of days ?? []) {
    const id = entryId(entry);
    if (id !== null && !isDayKey(id)) {
      errors.add(() => `曜日の id「${id}」は使えません。${DAY_KEYS.join('・')} のどれかにしてください。`);
    }
  }
}

/** A day longer than any week can hold is refused before it reaches a page. */
function checkDayLengths(days: unknown[] | null, errors: ErrorList): void {
  for (const entry of days ?? []) {
    const id = entryId(entry);
    const periods = field(entry, 'periods');
    if (id !== null && isInteger(periods) && periods > MAX_PERIODS_PER_DAY) {
      errors.add(
        () =>
          `曜日 ${id} の時限 ${numberText(periods)} は多すぎます。1日 ${MAX_PERIODS_PER_DAY} 限までにしてください。`,
      );
    }
  }
}

/** Day id → periods, from every entry that has both, well-formed or not; the last entry wins. */
function periodTable(days: unknown[] | null): Map<string, number> {
  const table = new Map<string, number>();
  for (const entry of days ?? []) {
    const id = entryId(entry);
    const periods = field(entry, 'periods');
    if (id !== null && isInteger(periods)) table.set(id, periods);
  }
  return table;
}

interface Known {
  days: Set<string>;
  periods: Map<string, number>;
  teachers: Set<string>;
  classes: Set<string>;
  rooms: Set<string>;
  subjects: Set<string>;
}

function checkSlot(label: string, day: string, period: number, known: Known, errors: ErrorList): void {
  if (!known.days.has(day)) {
    errors.add(() => `${label} が、存在しない曜日 ${day} を指しています。`);
    return;
  }
  const last = known.periods.get(day) ?? 0;
  if (period < 1 || period > last) {
    errors.add(
      () =>
        `${label} の時限 ${numberText(period)} が範囲外です。曜日 ${day} は 1〜${numberText(last)} 限にしてください。`,
    );
  }
}

function checkRefs(label: string, kind: string, ids: string[], known: Set<string>, errors: ErrorList): void {
  for (const id of ids) {
    if (!known.has(id)) errors.add(() => `${label} が、存在しない${kind} ${id} を指しています。`);
  }
}

/** The members of a well-formed lesson that the checks read. */
interface WellFormedLesson {
  id: string;
  day: string;
  period: number;
  subjectId: string | null;
  teacherIds: string[];
  classIds: string[];
  roomIds: string[];
}

function wellFormedLesson(e: JsonObject): boolean {
  return (
    isString(field(e, 'day')) &&
    isInteger(field(e, 'period')) &&
    isNullOrString(field(e, 'subjectId')) &&
    isStringList(field(e, 'teacherIds')) &&
    isStringList(field(e, 'classIds')) &&
    isStringList(field(e, 'roomIds')) &&
    isNullOrString(field(e, 'linkId'))
  );
}

function checkLessons(lessons: unknown[] | null, known: Known, errors: ErrorList): void {
  if (lessons === null) return;
  const seen = new Set<string>();
  lessons.forEach((entry, index) => {
    const id = entryId(entry);
    if (id === null || !wellFormedLesson(entry as JsonObject)) {
      const which = id !== null ? `授業 ${id}` : `lessons の ${index + 1} 番目`;
      errors.add(
        () =>
          `${which} の形が正しくありません（id・day・整数の period・subjectId・teacherIds・classIds・roomIds・linkId が必要です）。`,
      );
      return;
    }
    const lesson = entry as WellFormedLesson;
    const label = `授業 ${id}`;
    if (seen.has(id)) errors.add(() => duplicateMessage('lessons', id));
    else seen.add(id);
    checkSlot(label, lesson.day, lesson.period, known, errors);
    const subjectId = lesson.subjectId;
    if (subjectId !== null && !known.subjects.has(subjectId)) {
      errors.add(() => `${label} が、存在しない科目 ${subjectId} を指しています。`);
    }
    checkRefs(label, '教員', lesson.teacherIds, known.teachers, errors);
    checkRefs(label, 'クラス', lesson.classIds, known.classes, errors);
    checkRefs(label, '教室', lesson.roomIds, known.rooms, errors);
  });
}

function checkBlocks(blocks: unknown[] | null, known: Known, errors: ErrorList): void {
  if (blocks === null) return;
  blocks.forEach((entry, index) => {
    const teacherId = field(entry, 'teacherId');
    const day = field(entry, 'day');
    const period = field(entry, 'period');
    if (!isString(teacherId) || !isString(day) || !isInteger(period)) {
      errors.add(
        () =>
          `blocks の ${index + 1} 番目の形が正しくありません（teacherId・day・整数の period が必要です）。`,
      );
      return;
    }
    const label = `ブロック ${index + 1} 番目（教員 ${teacherId}）`;
    if (!known.teachers.has(teacherId)) {
      errors.add(() => `${label} が、存在しない教員 ${teacherId} を指しています。`);
    }
    checkSlot(label, day, period, known, errors);
  });
}
