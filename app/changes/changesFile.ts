// The changes document as a file of its own (*.changes.json), never part of
// the project's exchange file. Reading one either gives a whole document
// that fits the project or a refusal that says why; nothing half-applies.

import { isObject } from '../store/values';
import type { ChangesProject } from './dayPlan';
import { normalizeChangesWithNotes } from './normalize';
import type { ChangesDocument } from './types';

export const CHANGES_FILE_FORMAT = 'zorvan-changes';
export const CHANGES_FILE_VERSION = 1;

export function changesFileText(document: ChangesDocument, schoolName: string, now: Date): string {
  return JSON.stringify({
    format: CHANGES_FILE_FORMAT,
    version: CHANGES_FILE_VERSION,
    schoolName,
    exportedAt: now.toISOString(),
    calendar: document.calendar,
    absences: document.absences,
    changes: document.changes,
  });
}

/** サンプル高校-20250407.changes.json (characters a file name cannot hold become "_"). */
export function changesFileName(schoolName: string, now: Date): string {
  // eslint-disable-next-line no-control-regex
  let base = schoolName.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]/g, '_').trim();
  base = base.replace(/[.\s]+$/, '').trim() || 'timetable';
  const two = (n: number) => String(n).padStart(2, '0');
  const stamp = `${String(now.getFullYear()).padStart(4, '0')}${two(now.getMonth() + 1)}${two(now.getDate())}`;
  return `${base}-${stamp}.changes.json`;
}

export type ChangesFileReading =
  { ok: true; document: ChangesDocument; notes: string[] } | { ok: false; errors: string[] };

/** Reads a changes file against the project it must fit. */
export function readChangesFile(text: string, project: ChangesProject): ChangesFileReading {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return {
      ok: false,
      errors: ['JSON として読めません。書き出した「.changes.json」のファイルを選んでください。'],
    };
  }
  if (!isObject(value) || value.format !== CHANGES_FILE_FORMAT)
    return { ok: false, errors: ['日々の変更のファイルではありません（format が違います）。'] };
  if (value.version !== CHANGES_FILE_VERSION)
    return { ok: false, errors: [`このアプリでは読めない版です（version ${String(value.version)}）。`] };
  const { document, notes } = normalizeChangesWithNotes(value);
  const teachers = new Set(project.teachers.map((t) => t.id));
  const assignments = new Set(project.assignments.map((a) => a.id));
  const unknownTeachers = new Set(
    [...document.absences.map((a) => a.teacherId), ...document.changes.flatMap((c) => c.teacherIds)].filter(
      (id) => !teachers.has(id),
    ),
  );
  const unknownLessons = new Set(
    document.changes
      .map((c) => c.assignmentId)
      .filter((id): id is string => id !== null && !assignments.has(id)),
  );
  const errors: string[] = [];
  if (unknownTeachers.size > 0)
    errors.push(
      `いまのデータにいない先生が ${unknownTeachers.size} 人出てきます。別の学校のファイルではありませんか。`,
    );
  if (unknownLessons.size > 0)
    errors.push(
      `いまのデータにない授業が ${unknownLessons.size} 件出てきます。別の学校のファイルではありませんか。`,
    );
  return errors.length > 0 ? { ok: false, errors } : { ok: true, document, notes };
}
