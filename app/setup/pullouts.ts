// Pull-out lessons (取り出し) as their page edits them: the form, its live
// checks and sums, what saving stores (a new gathering class or subject when
// asked, the timetable trimmed to the weekly count), the two removals, and
// the lines that describe each pull-out.

import { assignmentRooms, withRooms } from '../board/lessons';
import { indexProject, type Project } from '../evaluation/project';
import { pulloutSourceText, type PulloutDiagnosis, type PulloutStatus } from '../evaluation/pullout';
import { assignmentLabel } from '../solve/labels';
import { compareSlots } from '../school/slots';
import { defaultShortName } from '../school/shortNames';
import { sameSlot, weekPeriods } from '../store/days';
import { newId } from '../store/ids';
import type {
  Assignment,
  SchoolClass,
  Store,
  StorePulloutSource,
  Subject,
  TimetableCell,
} from '../store/types';
import { readWholeNumber } from '../text/numberText';
import { isPullout } from '../school/pullouts';
import { distinctFixedSlots } from '../school/fixedSlots';

export type PulloutProject = Project & Pick<Store, 'timetable'>;

/** The subject a new pull-out starts with, by name. */
export const DEFAULT_PULLOUT_SUBJECT = '取り出し';

export interface PulloutForm {
  /** The pull-out edited; null for a new one. */
  id: string | null;
  /** The gathering class; '' = a new class. */
  classId: string;
  newClassName: string;
  newClassGrade: number;
  /** '' = a new subject. */
  subjectId: string;
  newSubjectName: string;
  /** '' = none. */
  teacherId: string;
  secondTeacherId: string;
  /** The third teacher on, kept as they are. */
  otherTeacherIds: string[];
  /** '' = no room. */
  roomId: string;
  weeklyText: string;
  sources: StorePulloutSource[];
}

function subjectStart(subjects: readonly Subject[], subjectId?: string) {
  const subject =
    subjects.find((s) => s.id === subjectId) ??
    (subjectId === undefined ? subjects.find((s) => s.name === DEFAULT_PULLOUT_SUBJECT) : undefined);
  return subject
    ? { subjectId: subject.id, newSubjectName: '' }
    : { subjectId: '', newSubjectName: DEFAULT_PULLOUT_SUBJECT };
}

export function newPulloutForm(project: Project): PulloutForm {
  return {
    id: null,
    classId: '',
    newClassName: '',
    newClassGrade: 1,
    ...subjectStart(project.subjects),
    teacherId: '',
    secondTeacherId: '',
    otherTeacherIds: [],
    roomId: '',
    weeklyText: '2',
    sources: [],
  };
}

/** The form of a stored pull-out; sources whose class is gone are left out. */
export function pulloutFormFrom(project: Project, pullout: Assignment): PulloutForm {
  const classes = new Set(project.classes.map((c) => c.id));
  const first = pullout.classIds.find((id) => classes.has(id)) ?? '';
  const [teacherId = '', secondTeacherId = '', ...otherTeacherIds] = pullout.teacherIds;
  return {
    id: pullout.id,
    classId: first,
    newClassName: '',
    newClassGrade: 1,
    ...subjectStart(project.subjects, pullout.subjectId),
    teacherId,
    secondTeacherId,
    otherTeacherIds,
    roomId: assignmentRooms(pullout)[0] ?? '',
    weeklyText: String(pullout.weeklyPeriods),
    sources: (pullout.pulloutSources ?? [])
      .filter((s) => classes.has(s.classId) && s.classId !== first)
      .map((s) => ({ classId: s.classId, subjectIds: [...s.subjectIds] })),
  };
}

/** Choosing the gathering class takes it out of the sources. */
export function withGatheringClass(form: PulloutForm, classId: string): PulloutForm {
  return { ...form, classId, sources: form.sources.filter((s) => s.classId !== classId) };
}

export interface SourceSubject {
  subjectId: string;
  /** 数学I（週3コマ） */
  label: string;
  periods: number;
}

/** The subjects a source class may miss: those of its lessons that are not pull-outs, in subject order. */
export function sourceSubjects(project: Project, classId: string): SourceSubject[] {
  const periods = new Map<string, number>();
  for (const a of project.assignments) {
    if (isPullout(a) || !a.classIds.includes(classId)) continue;
    periods.set(a.subjectId, (periods.get(a.subjectId) ?? 0) + (a.weeklyPeriods || 0));
  }
  return project.subjects
    .filter((s) => periods.has(s.id))
    .map((s) => ({
      subjectId: s.id,
      label: `${s.name}（週${periods.get(s.id)}コマ）`,
      periods: periods.get(s.id)!,
    }));
}

/** 選んだ科目の授業は、合わせて週5コマです。 — and when that is short of the weekly count, so. */
export function sourceSumText(project: Project, source: StorePulloutSource, weeklyText: string): string {
  const chosen = new Set(source.subjectIds);
  const sum = sourceSubjects(project, source.classId)
    .filter((s) => chosen.has(s.subjectId))
    .reduce((n, s) => n + s.periods, 0);
  const weekly = readWholeNumber(weeklyText);
  const short = weekly !== null && sum > 0 && sum < weekly ? `取り出しの週${weekly}コマに足りません。` : '';
  return `選んだ科目の授業は、合わせて週${sum}コマです。${short}`;
}

/** Why the form cannot be saved yet, in the order the page lists them. */
export function pulloutFormProblems(project: Project, form: PulloutForm): string[] {
  const problems: string[] = [];
  if (!form.classId && !form.newClassName.trim()) problems.push('集まるクラスの名前を入れてください。');
  if (!form.subjectId && !form.newSubjectName.trim()) problems.push('科目の名前を入れてください。');
  const weekly = readWholeNumber(form.weeklyText);
  const week = weekPeriods(project.settings.periodsPerDay);
  if (weekly === null || weekly < 1) problems.push('週コマ数は 1 以上にしてください。');
  else if (week > 0 && weekly > week) problems.push(`週コマ数は、1週間のコマ数（${week}）までです。`);
  if (form.sources.length === 0) problems.push('対象のクラスを1つ以上足してください。');
  for (const source of form.sources) {
    if (source.subjectIds.length > 0) continue;
    const label = project.classes.find((c) => c.id === source.classId)?.label ?? '消えたクラス';
    problems.push(`${label} の抜けてよい科目を、1つ以上選んでください。`);
  }
  return problems;
}

/** 保存する決まり: 週2コマ。置くコマでは、1-1（数学I・国語）、… になっていること。 */
export function pulloutRuleLine(project: Project, form: PulloutForm): string {
  const index = indexProject(project);
  const weekly = readWholeNumber(form.weeklyText) ?? 1;
  const sources = form.sources.map((s) => pulloutSourceText(index, s)).join('、');
  return `保存する決まり: 週${weekly}コマ。置くコマでは、${sources} になっていること。`;
}

export interface PulloutSave {
  classes: SchoolClass[];
  subjects: Subject[];
  assignments: Assignment[];
  timetable: TimetableCell[];
  /** The pull-out's id. */
  id: string;
}

/**
 * The lesson's entries cut to its weekly count: those at its fixed slots
 * first, then the earliest in the week; the other lessons' entries stay.
 */
export function trimPlacedEntries(
  timetable: readonly TimetableCell[],
  lesson: Pick<Assignment, 'id' | 'weeklyPeriods' | 'fixedSlots'>,
): TimetableCell[] {
  const own = timetable.filter((c) => c.assignmentId === lesson.id);
  if (own.length <= lesson.weeklyPeriods) return [...timetable];
  const fixed = (c: TimetableCell) => lesson.fixedSlots.some((s) => sameSlot(s, c.slot));
  const kept = new Set(
    [...own]
      .sort((a, b) => Number(fixed(b)) - Number(fixed(a)) || compareSlots(a.slot, b.slot))
      .slice(0, lesson.weeklyPeriods),
  );
  return timetable.filter((c) => c.assignmentId !== lesson.id || kept.has(c));
}

/** What saving the form stores with one "applyPullout". */
export function savePullout(
  project: PulloutProject,
  form: PulloutForm,
  makeId: (prefix: 'class' | 'subject' | 'assignment') => string = newId,
): PulloutSave {
  let classes = [...project.classes];
  let classId = form.classId;
  if (!classId) {
    const grade = Math.max(1, Math.floor(form.newClassGrade) || 1);
    const classNum = Math.max(0, ...classes.filter((c) => c.grade === grade).map((c) => c.classNum)) + 1;
    classId = makeId('class');
    classes = [...classes, { id: classId, grade, classNum, label: form.newClassName.trim() }];
  }

  let subjects = [...project.subjects];
  let subjectId = form.subjectId;
  if (!subjectId) {
    const name = form.newSubjectName.trim();
    const same = subjects.find((s) => s.name === name);
    subjectId = same?.id ?? makeId('subject');
    if (!same) {
      const shortName = defaultShortName(name);
      subjects = [
        ...subjects,
        { id: subjectId, category: '特別支援', name, shortName, requiresSpecialRoom: false },
      ];
    }
  }

  const weekly = Math.max(1, Math.floor(readWholeNumber(form.weeklyText) ?? 1));
  const existing = form.id === null ? undefined : project.assignments.find((a) => a.id === form.id);
  const start: Assignment = existing ?? {
    id: makeId('assignment'),
    classIds: [],
    subjectId: '',
    teacherIds: [],
    roomId: '',
    weeklyPeriods: 1,
    fixedSlots: [],
    avoidSameDay: false,
  };
  let pullout: Assignment = {
    ...start,
    classIds: [classId],
    subjectId,
    teacherIds: [
      ...new Set([form.teacherId, form.secondTeacherId, ...form.otherTeacherIds].filter((id) => id !== '')),
    ],
    weeklyPeriods: weekly,
    fixedSlots: (start.fixedSlots ?? []).slice(0, weekly),
    pulloutSources: form.sources
      .filter((s) => s.classId !== classId)
      .map((s) => ({ classId: s.classId, subjectIds: [...s.subjectIds] })),
  };
  if (form.roomId !== (assignmentRooms(start)[0] ?? ''))
    pullout = withRooms(pullout, form.roomId ? [form.roomId] : []);

  const assignments = existing
    ? project.assignments.map((a) => (a.id === existing.id ? pullout : a))
    : [...project.assignments, pullout];
  return {
    classes,
    subjects,
    assignments,
    timetable: trimPlacedEntries(project.timetable, pullout),
    id: pullout.id,
  };
}

/** "授業ごと消す": the lesson and its placed entries go; classes and subjects stay. */
export function removePullout(project: PulloutProject, id: string): Omit<PulloutSave, 'id'> {
  return {
    classes: [...project.classes],
    subjects: [...project.subjects],
    assignments: project.assignments.filter((a) => a.id !== id),
    timetable: project.timetable.filter((c) => c.assignmentId !== id),
  };
}

/** "決まりを外す": an ordinary lesson again; its placed entries stay. */
export function dropPulloutRule(project: PulloutProject, id: string): Omit<PulloutSave, 'id'> {
  return {
    classes: [...project.classes],
    subjects: [...project.subjects],
    assignments: project.assignments.map((a) => {
      if (a.id !== id) return a;
      const { pulloutSources: _dropped, ...rest } = a;
      return rest;
    }),
    timetable: [...project.timetable],
  };
}

export interface PulloutCard {
  assignment: Assignment;
  label: string;
  /** 1-1・週 2 コマ */
  headline: string;
  /** 教員: 青木 ／ 教室: なし ／ 固定 1 コマ */
  staff: string;
  /** 対象と、抜けてよい科目: … */
  sources: string;
  problems: string[];
  /** With a timetable: what is placed and whether the rule holds. */
  status: string | null;
}

/** Each pull-out as its card describes it. */
export function pulloutCards(
  project: Project,
  diagnoses: readonly PulloutDiagnosis[],
  statuses: readonly PulloutStatus[] | null,
): PulloutCard[] {
  const index = indexProject(project);
  const problemsOf = new Map(diagnoses.map((d) => [d.assignmentId, d.problems.map((p) => p.message)]));
  const statusOf = new Map((statuses ?? []).map((s) => [s.assignmentId, s]));
  return project.assignments.filter(isPullout).map((a) => {
    const label = assignmentLabel(index, a.id);
    const teachers = a.teacherIds.map((id) => index.teachers.get(id)?.name ?? '?');
    const rooms = assignmentRooms(a);
    const room = rooms.length ? (index.rooms.get(rooms[0])?.name ?? '消えた教室') : 'なし';
    const fixedCount = distinctFixedSlots(a).length;
    const fixed = fixedCount ? ` ／ 固定 ${fixedCount} コマ` : '';
    const sources = (a.pulloutSources ?? []).map((s) => pulloutSourceText(index, s));
    const status = statuses ? statusOf.get(a.id) : undefined;
    return {
      assignment: a,
      label,
      headline: `${label}・週 ${a.weeklyPeriods} コマ`,
      staff: `教員: ${teachers.length ? teachers.join('・') : '未設定'} ／ 教室: ${room}${fixed}`,
      sources: `対象と、抜けてよい科目: ${sources.length ? sources.join('、') : 'まだ選んでいません'}`,
      problems: problemsOf.get(a.id) ?? [],
      status: status ? statusText(status) : null,
    };
  });
}

function statusText(status: PulloutStatus): string {
  const placed = `いまの時間割: ${status.placed} コマを置いてあります（週 ${status.weekly} コマ）。`;
  if (status.count > 0)
    return `${placed}決まりを破っている所が ${status.count} か所あります。「2 組む」で直してください。`;
  return status.placed > 0 ? `${placed}決まりは守れています。` : placed;
}
