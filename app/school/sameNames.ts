// Records that share a name: schools do have two 1-1 in different programs,
// so equal names are allowed, but wherever they are listed or chosen each
// gets a detail that tells it apart — the first detail that differs within
// the group (grade, program, kind …), else its place in the list "（2つ目）".

import type { Room, SchoolClass, Subject, Teacher } from '../store/types';

export interface NamedRecord {
  id: string;
  name: string;
  /** Candidate details in order of preference; empty or missing ones never tell apart. */
  details: readonly (string | undefined)[];
}

const sameKey = (name: string) => name.trim();

/** Each record's shown label by id: the name alone when no other record has it. */
export function distinctLabels(records: readonly NamedRecord[]): Map<string, string> {
  const groups = new Map<string, NamedRecord[]>();
  for (const r of records) {
    const key = sameKey(r.name);
    groups.set(key, [...(groups.get(key) ?? []), r]);
  }
  const labels = new Map<string, string>();
  for (const group of groups.values()) {
    if (group.length === 1) {
      labels.set(group[0].id, group[0].name);
      continue;
    }
    const width = Math.max(...group.map((r) => r.details.length));
    let telling = -1;
    for (let i = 0; i < width && telling < 0; i++) {
      const values = group.map((r) => r.details[i]?.trim() ?? '');
      if (values.every((v) => v !== '') && new Set(values).size === group.length) telling = i;
    }
    group.forEach((r, k) =>
      labels.set(r.id, `${r.name}（${telling >= 0 ? r.details[telling]!.trim() : `${k + 1}つ目`}）`),
    );
  }
  return labels;
}

/**
 * The warning beside a name field when other records already carry the name
 * (`ownId` is the record being edited); null when the name is free.
 */
export function sameNameWarning(
  noun: string,
  name: string,
  others: readonly { id: string; name: string }[],
  ownId: string | null,
): string | null {
  const key = sameKey(name);
  if (key === '') return null;
  const count = others.filter((r) => r.id !== ownId && sameKey(r.name) === key).length;
  if (count === 0) return null;
  return `同じ名前の${noun}が、ほかに ${count} つあります。このまま保存できます。一覧や選ぶ欄では、見分けるための言葉（学科・学年・順番など）を名前に添えます。`;
}

export interface ProjectLists {
  classes: readonly SchoolClass[];
  teachers: readonly Teacher[];
  rooms: readonly Room[];
  subjects: readonly Subject[];
  coursePrograms?: readonly { id: string; name: string }[];
}

/** The shown labels of a project's classes, teachers, rooms and subjects, by id. */
export function projectLabels(project: ProjectLists) {
  const programs = new Map((project.coursePrograms ?? []).map((p) => [p.id, p.name] as const));
  const classLabels = new Map(project.classes.map((c) => [c.id, c.label] as const));
  return {
    classes: distinctLabels(
      project.classes.map((c) => ({
        id: c.id,
        name: c.label,
        details: [c.courseProgramId ? programs.get(c.courseProgramId) : undefined, `${c.grade}年`],
      })),
    ),
    teachers: distinctLabels(
      project.teachers.map((t) => ({
        id: t.id,
        name: t.name,
        details: [
          t.subject,
          t.homeroomClassId ? `${classLabels.get(t.homeroomClassId) ?? ''}担任` : undefined,
          t.committee,
        ],
      })),
    ),
    rooms: distinctLabels(
      project.rooms.map((r) => ({
        id: r.id,
        name: r.name,
        details: [r.type === 'special' ? '特別教室' : '通常教室'],
      })),
    ),
    subjects: distinctLabels(
      project.subjects.map((s) => ({ id: s.id, name: s.name, details: [s.category, s.shortName] })),
    ),
  };
}

export type ProjectLabels = ReturnType<typeof projectLabels>;
