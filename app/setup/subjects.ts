// Subjects as the setup pages add them: one by one (the subjects page and the
// curriculum page's quick form), from the presets, or pasted from a
// spreadsheet; and how a registered subject is described.

import { defaultShortName } from '../school/shortNames';
import { SUBJECT_PRESETS, type PresetSubject } from '../school/subjectPresets';
import { newId } from '../store/ids';
import type { CourseProgram, Room, Subject } from '../store/types';
import { readWholeNumber } from '../text/numberText';
import { HOURS_BOUNDS } from './programHours';
import { cellText, parsePastedRows, withoutTrailingEmptyCells } from '../text/pastedRows';

/** The category of a subject whose category is not given. */
export const FALLBACK_CATEGORY = '教科';

type MakeId = () => string;
const subjectId: MakeId = () => newId('subject');

/** A subject without a special room. */
export function plainSubject(category: string, name: string, shortName: string, makeId = subjectId): Subject {
  return { id: makeId(), category, name, shortName, requiresSpecialRoom: false };
}

// ---------------------------------------------------------------- presets

export interface PresetCategoryState {
  category: string;
  /** Its preset subjects whose names no subject of the project has. */
  missing: readonly PresetSubject[];
}

export function presetCategoryStates(subjects: readonly Subject[]): PresetCategoryState[] {
  const names = new Set(subjects.map((s) => s.name));
  return SUBJECT_PRESETS.map(({ category, subjects: presets }) => ({
    category,
    missing: presets.filter((preset) => !names.has(preset.name)),
  }));
}

/** The subjects a preset category's button adds. */
export function presetSubjectsToAdd(state: PresetCategoryState, makeId = subjectId): Subject[] {
  return state.missing.map((preset) => plainSubject(state.category, preset.name, preset.shortName, makeId));
}

// ---------------------------------------------------------------- pasted rows

export interface PastedSubject {
  category: string;
  name: string;
  shortName: string;
  /** Weekly hours from a last cell that is a number (1–10); 0 when the row has none. */
  hours: number;
  /** A subject of the project already has this name. */
  duplicate: boolean;
}

/**
 * Rows of category, name and short name (split at tabs; a row of two cells
 * is category and name, of one cell the name). A row without a name is left
 * out; a missing category is "教科", a missing short name the first 4
 * characters of the name. A curriculum table copied with its hours ends each
 * row in a number: that last cell is the row's weekly hours (0 or less: not
 * taught; above 10: 10).
 */
export function pastedSubjects(text: string, subjects: readonly Subject[]): PastedSubject[] {
  const names = new Set(subjects.map((s) => s.name));
  const rows: PastedSubject[] = [];
  for (const row of parsePastedRows(text)) {
    let cells = withoutTrailingEmptyCells(row);
    const last = cells.length >= 2 ? readWholeNumber(cells[cells.length - 1]) : null;
    if (last !== null) cells = withoutTrailingEmptyCells(cells.slice(0, -1));
    const [category, name, shortName] =
      cells.length === 1 ? ['', cellText(cells[0]), ''] : cells.slice(0, 3).map(cellText);
    if (!name) continue;
    rows.push({
      category: category || FALLBACK_CATEGORY,
      name,
      shortName: shortName || defaultShortName(name),
      hours: last === null || last <= 0 ? 0 : Math.min(HOURS_BOUNDS.max, last),
      duplicate: names.has(name),
    });
  }
  return rows;
}

export interface PastedSubjectsResult {
  subjects: Subject[];
  /** The program with the pasted hours, or null when it does not change. */
  program: CourseProgram | null;
  added: number;
  withHours: number;
}

/**
 * What pasting adds: one subject per new row, and, in the chosen program,
 * the hours of every row that has them (new or already registered).
 */
export function applyPastedSubjects(
  rows: readonly PastedSubject[],
  subjects: readonly Subject[],
  program: CourseProgram | null,
  makeId = subjectId,
): PastedSubjectsResult {
  const added = rows
    .filter((row) => !row.duplicate)
    .map((row) => ({ row, subject: plainSubject(row.category, row.name, row.shortName, makeId) }));
  const all = [...subjects, ...added.map((a) => a.subject)];
  const timed = program ? rows.filter((row) => row.hours > 0) : [];
  let changed = program;
  for (const row of timed) {
    const subject = added.find((a) => a.row === row)?.subject ?? all.find((s) => s.name === row.name);
    if (subject && changed)
      changed = { ...changed, subjectHours: { ...changed.subjectHours, [subject.id]: row.hours } };
  }
  return {
    subjects: all,
    program: timed.length > 0 ? changed : null,
    added: added.length,
    withHours: timed.length,
  };
}

export function pastedSubjectsCaption(rows: readonly PastedSubject[]): string {
  const duplicates = rows.filter((row) => row.duplicate).length;
  const added = rows.length - duplicates;
  return `プレビュー（${added}件追加${duplicates > 0 ? ` / ${duplicates}件スキップ（重複）` : ''}）`;
}

/** The status of a pasted row in the preview. */
export function pastedSubjectStatus(row: PastedSubject, program: CourseProgram | null): string {
  const hours = program && row.hours > 0 ? `・週${row.hours}` : '';
  return (row.duplicate ? '重複' : '追加') + hours;
}

// ---------------------------------------------------------------- the quick form

export interface QuickSubjectForm {
  /** The chosen category of the project. */
  category: string;
  /** "新しい教科名を入力" is chosen. */
  newCategory: boolean;
  customCategory: string;
  name: string;
  shortName: string;
}

/** The form asks for a new category: chosen, or the project has none. */
export function asksNewCategory(form: QuickSubjectForm, categories: readonly string[]): boolean {
  return form.newCategory || categories.length === 0;
}

/** The subject the quick form adds, or null while its name (or its new category) is missing. */
export function quickFormSubject(
  form: QuickSubjectForm,
  categories: readonly string[],
  makeId = subjectId,
): Subject | null {
  const name = form.name.trim();
  const custom = form.customCategory.trim();
  if (!name || (asksNewCategory(form, categories) && !custom)) return null;
  const chosen = categories.includes(form.category) ? form.category : categories[0];
  const category = custom || chosen || FALLBACK_CATEGORY;
  return plainSubject(category, name, form.shortName.trim() || defaultShortName(name), makeId);
}

// ---------------------------------------------------------------- the subjects page

export interface SubjectForm {
  category: string;
  name: string;
  shortName: string;
  requiresSpecialRoom: boolean;
  /** "" = 未設定 */
  defaultRoomId: string;
}

export const emptySubjectForm = (): SubjectForm => ({
  category: '',
  name: '',
  shortName: '',
  requiresSpecialRoom: false,
  defaultRoomId: '',
});

export function subjectFormFrom(subject: Subject): SubjectForm {
  return {
    category: subject.category,
    name: subject.name,
    shortName: subject.shortName,
    requiresSpecialRoom: subject.requiresSpecialRoom === true,
    defaultRoomId: subject.defaultRoomId ?? '',
  };
}

/** The texts of the form that are still empty, by their labels. */
export function missingSubjectFields(form: SubjectForm): string[] {
  return (
    [
      ['教科名', form.category],
      ['科目名', form.name],
      ['短縮名', form.shortName],
    ] as const
  )
    .filter(([, text]) => !text.trim())
    .map(([label]) => label);
}

/** The subject the form stores under `id`; fields the record holds beyond the form are kept. */
export function subjectFromForm(form: SubjectForm, base: Subject | { id: string }): Subject {
  const { defaultRoomId: _old, ...rest } = base as Subject;
  const subject: Subject = {
    ...rest,
    category: form.category.trim(),
    name: form.name.trim(),
    shortName: form.shortName.trim(),
    requiresSpecialRoom: form.requiresSpecialRoom,
  };
  if (form.defaultRoomId) subject.defaultRoomId = form.defaultRoomId;
  return subject;
}

/** category · short name [· 特別教室] [· room] */
export function subjectLine(subject: Subject, rooms: readonly Room[]): string {
  const parts = [subject.category, subject.shortName];
  if (subject.requiresSpecialRoom) parts.push('特別教室');
  if (subject.defaultRoomId) parts.push(rooms.find((r) => r.id === subject.defaultRoomId)?.name ?? '不明');
  return parts.join(' · ');
}
