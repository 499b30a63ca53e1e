// What the change notice says, by class and by teacher, for a range of
// dates, read from the day plans the page shows.

import { classLabel } from '../evaluation/project';
import { datesFrom, shortDateLabel } from './dates';
import { dayPlan, type ChangesContext, type DayLesson } from './dayPlan';
import type { IsoDate } from './types';

export interface NoticeRow {
  date: IsoDate;
  period: number;
  /** Class labels joined by "・". */
  classes: string;
  /** The lesson as planned: 数I（青木）; empty for a lesson moved in or added. */
  planned: string;
  /** What happens instead. */
  instead: string;
  /** Who holds or supervises it. */
  who: string;
}

export interface NoticeByClass {
  classId: string;
  label: string;
  rows: NoticeRow[];
}

export interface TeacherNoticeRow {
  date: IsoDate;
  period: number;
  text: string;
}

export interface NoticeByTeacher {
  teacherId: string;
  name: string;
  rows: TeacherNoticeRow[];
}

const slotText = (slot: { date: IsoDate; period: number }, date: IsoDate) =>
  slot.date === date ? `${slot.period}限` : `${shortDateLabel(slot.date)}${slot.period}限`;

function names(ctx: ChangesContext, ids: readonly string[]): string {
  return ids.map((id) => ctx.index.teachers.get(id)?.name ?? '?').join('・');
}

function subject(ctx: ChangesContext, lesson: DayLesson): string {
  return ctx.index.subjects.get(lesson.assignment.subjectId)?.shortName ?? '?';
}

/** 数I（青木）. */
export function lessonText(
  ctx: ChangesContext,
  lesson: DayLesson,
  teacherIds = lesson.assignment.teacherIds,
) {
  return `${subject(ctx, lesson)}（${names(ctx, teacherIds)}）`;
}

/** What happens to a changed lesson, in the notice's words. */
export function insteadText(ctx: ChangesContext, lesson: DayLesson, date: IsoDate): string {
  switch (lesson.status) {
    case 'cover':
      return `代講 ${subject(ctx, lesson)}`;
    case 'selfStudy':
      return '自習';
    case 'cancel':
      return '休講';
    case 'swapOut':
      return `${slotText(lesson.counterpart!, date)}へ移動`;
    case 'swapIn':
      return `${subject(ctx, lesson)}（${slotText(lesson.counterpart!, date)}から移動）`;
    case 'extra':
      return `補講 ${subject(ctx, lesson)}`;
    case 'event':
      return '行事';
    default:
      return '';
  }
}

const CHANGED = new Set(['cover', 'selfStudy', 'cancel', 'swapOut', 'swapIn', 'extra']);

/** The changed lessons of the range by class, in project order; classes without a change are left out. */
export function noticeByClass(ctx: ChangesContext, from: IsoDate, to: IsoDate): NoticeByClass[] {
  const rows = new Map<string, NoticeRow[]>();
  for (const date of datesFrom(from, to)) {
    const lessons = dayPlan(ctx, date).lessons.filter((l) => CHANGED.has(l.status));
    lessons.sort((a, b) => a.period - b.period);
    for (const lesson of lessons) {
      const moved = lesson.status === 'swapIn' || lesson.status === 'extra';
      const row: NoticeRow = {
        date,
        period: lesson.period,
        classes: lesson.assignment.classIds.map((id) => classLabel(ctx.index, id)).join('・'),
        planned: moved ? '' : lessonText(ctx, lesson),
        instead: insteadText(ctx, lesson, date),
        who: lesson.held ? names(ctx, lesson.teacherIds) : '',
      };
      for (const classId of new Set(lesson.assignment.classIds))
        rows.set(classId, [...(rows.get(classId) ?? []), row]);
    }
  }
  return ctx.project.classes
    .filter((c) => rows.has(c.id))
    .map((c) => ({ classId: c.id, label: c.label, rows: rows.get(c.id)! }));
}

/** Per teacher (project order) the lessons they take on: covers, supervisions, lessons moved to them. */
export function noticeByTeacher(ctx: ChangesContext, from: IsoDate, to: IsoDate): NoticeByTeacher[] {
  const rows = new Map<string, TeacherNoticeRow[]>();
  const add = (teacherId: string, row: TeacherNoticeRow) =>
    rows.set(teacherId, [...(rows.get(teacherId) ?? []), row]);
  for (const date of datesFrom(from, to)) {
    const lessons = [...dayPlan(ctx, date).lessons].sort((a, b) => a.period - b.period);
    for (const lesson of lessons) {
      const classes = lesson.assignment.classIds.map((id) => classLabel(ctx.index, id)).join('・');
      const own = lesson.assignment.teacherIds;
      const row = (text: string) => ({ date, period: lesson.period, text: `${classes} ${text}` });
      if (lesson.status === 'cover')
        for (const id of lesson.teacherIds)
          if (!own.includes(id)) add(id, row(`${subject(ctx, lesson)}の代講`));
      if (lesson.status === 'selfStudy')
        for (const id of lesson.teacherIds) add(id, row(`自習監督（${subject(ctx, lesson)}）`));
      if (lesson.status === 'swapIn')
        for (const id of lesson.teacherIds)
          add(id, row(`${subject(ctx, lesson)}（${slotText(lesson.counterpart!, date)}から移動）`));
      if (lesson.status === 'extra')
        for (const id of lesson.teacherIds) add(id, row(`${subject(ctx, lesson)}の補講`));
      if (lesson.status === 'cancel' || lesson.status === 'swapOut')
        for (const id of own) add(id, row(`${subject(ctx, lesson)} → ${insteadText(ctx, lesson, date)}`));
    }
  }
  return ctx.project.teachers
    .filter((t) => rows.has(t.id))
    .map((t) => ({ teacherId: t.id, name: t.name, rows: rows.get(t.id)! }));
}

/** 月 4/7 3限 as the notice writes a slot: 4/7（月）3限. */
export function noticeSlot(date: IsoDate, period: number): string {
  return `${shortDateLabel(date)} ${period}限`;
}
