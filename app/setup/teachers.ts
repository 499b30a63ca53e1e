// Teachers as the teachers page edits them: the form and the record it
// makes, the run-limit choices, the line that says what a teacher teaches,
// and teachers pasted as a list of names.

import { DEFAULT_MAX_CONSECUTIVE_LESSONS } from '../store/defaults';
import { DAY_KEYS, periodCount } from '../store/days';
import { newId } from '../store/ids';
import type { PeriodsPerDay, Subject, Teacher, TimeSlot } from '../store/types';
import { readWholeNumber } from '../text/numberText';
import { cellText, parsePastedRows } from '../text/pastedRows';

export interface TeacherForm {
  name: string;
  subject: string;
  subjectIds: string[];
  /** "" = 担任なし */
  homeroomClassId: string;
  committee: string;
  years: string;
  limit: number;
  unavailableSlots: TimeSlot[];
}

export const emptyTeacherForm = (): TeacherForm => ({
  name: '',
  subject: '',
  subjectIds: [],
  homeroomClassId: '',
  committee: '',
  years: '',
  limit: DEFAULT_MAX_CONSECUTIVE_LESSONS,
  unavailableSlots: [],
});

export function teacherFormFrom(teacher: Teacher): TeacherForm {
  return {
    name: teacher.name,
    subject: teacher.subject ?? '',
    subjectIds: [...(teacher.subjectIds ?? [])],
    homeroomClassId: teacher.homeroomClassId ?? '',
    committee: teacher.committee ?? '',
    years: teacher.yearsOfService === undefined ? '' : String(teacher.yearsOfService),
    limit: teacher.maxConsecutiveLessons ?? DEFAULT_MAX_CONSECUTIVE_LESSONS,
    unavailableSlots: [...(teacher.unavailableSlots ?? [])],
  };
}

export type TeacherReading = { teacher: Teacher; error?: undefined } | { teacher?: undefined; error: string };

/**
 * The teacher the form stores under `base`'s id. Optional fields left empty
 * are omitted (an edit removes them); other fields of the record stay.
 */
export function teacherFromForm(form: TeacherForm, base: Teacher | { id: string }): TeacherReading {
  const name = form.name.trim();
  if (!name) return { error: '氏名を入れてください。' };
  let years: number | undefined;
  if (form.years.trim()) {
    const value = readWholeNumber(form.years);
    if (value === null || value < 1) return { error: '年次は 1 以上の整数で入れてください。' };
    years = value;
  }
  const {
    subject: _subject,
    homeroomClassId: _homeroom,
    committee: _committee,
    yearsOfService: _years,
    ...rest
  } = base as Teacher;
  const teacher: Teacher = {
    ...rest,
    name,
    subjectIds: [...form.subjectIds],
    unavailableSlots: [...form.unavailableSlots],
    maxConsecutiveLessons: form.limit,
  };
  const subject = form.subject.trim();
  const committee = form.committee.trim();
  if (subject) teacher.subject = subject;
  if (form.homeroomClassId) teacher.homeroomClassId = form.homeroomClassId;
  if (committee) teacher.committee = committee;
  if (years !== undefined) teacher.yearsOfService = years;
  return { teacher };
}

/** The run limits offered: 3 … the longest day (at least 3), and the teacher's own value. */
export function limitChoices(periodsPerDay: PeriodsPerDay, current?: number): number[] {
  const longest = Math.max(
    DEFAULT_MAX_CONSECUTIVE_LESSONS,
    ...DAY_KEYS.map((d) => periodCount(periodsPerDay, d)),
  );
  const choices = Array.from({ length: longest - 2 }, (_, i) => i + 3);
  if (current !== undefined && Number.isInteger(current) && !choices.includes(current)) {
    choices.push(current);
    choices.sort((a, b) => a - b);
  }
  return choices;
}

/** What the teacher teaches: the text, else the linked subjects' short names, else that there is none. */
export function teacherSubjectLine(teacher: Teacher, subjects: readonly Subject[]): string {
  if (teacher.subject) return teacher.subject;
  if (teacher.subjectIds?.length)
    return teacher.subjectIds.map((id) => subjects.find((s) => s.id === id)?.shortName ?? '不明').join(', ');
  return '担当教科なし';
}

// ---------------------------------------------------------------- pasted names

export interface PastedTeacher {
  name: string;
  subject: string;
  /** No registered teacher has this name. */
  isNew: boolean;
}

/**
 * One teacher a line: name, then subject (split at tabs, or at commas in a
 * line without a tab). A line without a name is left out; a name repeated
 * within the text is new each time.
 */
export function pastedTeachers(text: string, teachers: readonly Teacher[]): PastedTeacher[] {
  const registered = new Set(teachers.map((t) => t.name.trim()));
  return parsePastedRows(text, { commas: true })
    .map(([name, subject]) => ({ name: cellText(name), subject: cellText(subject) }))
    .filter((row) => row.name !== '')
    .map((row) => ({ ...row, isNew: !registered.has(row.name) }));
}

export function pastedTeachersCaption(rows: readonly PastedTeacher[]): string {
  return `プレビュー (${rows.length}件、うち新規 ${rows.filter((r) => r.isNew).length}件)`;
}

export function teachersFromPaste(
  rows: readonly PastedTeacher[],
  makeId = () => newId('teacher'),
): Teacher[] {
  return rows
    .filter((row) => row.isNew)
    .map((row) => {
      const teacher: Teacher = {
        id: makeId(),
        name: row.name,
        subjectIds: [],
        unavailableSlots: [],
        maxConsecutiveLessons: DEFAULT_MAX_CONSECUTIVE_LESSONS,
      };
      if (row.subject) teacher.subject = row.subject;
      return teacher;
    });
}
