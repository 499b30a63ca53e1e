// The independent check of a date's lessons as they will be held: no teacher
// away, unavailable or in two places, no class or room in two lessons (linked
// lessons share them), nothing held where the calendar has no lesson.

import { classLabel, roomName, teacherName } from '../evaluation/project';
import { linkGroupOf } from '../school/linkGroups';
import { dayFrame, dayPlan, isAbsent, isUnavailable, type ChangesContext, type DayLesson } from './dayPlan';
import type { IsoDate } from './types';

export interface DayIssue {
  /** What and where, the same for the same fault: "teacher:teacher-…:3". */
  key: string;
  period: number;
  text: string;
  /** The lessons it concerns (their keys in the day plan). */
  lessonKeys: string[];
}

/**
 * The faults of the lessons held at one period of a date; with `focus`, only
 * those that concern the focused lessons (the ones a proposal moves or
 * changes), which is all a proposal can bring.
 */
export function periodIssues(
  ctx: ChangesContext,
  date: IsoDate,
  period: number,
  held: readonly DayLesson[],
  focus?: readonly DayLesson[],
): DayIssue[] {
  const frame = dayFrame(ctx, date);
  const issues: DayIssue[] = [];
  const add = (key: string, text: string, lessons: readonly DayLesson[]) =>
    issues.push({ key: `${key}:${period}`, period, text, lessonKeys: lessons.map((l) => l.key) });
  if (held.length === 0) return issues;
  if (!frame.status.classDay || period > frame.periods || frame.taken.has(period))
    add('closed', `授業のない時限（${period}限）に授業が入っています`, held);
  const shared = (ids: (l: DayLesson) => readonly string[], linkExcuses: boolean) => {
    const wanted = focus ? new Set(focus.flatMap(ids)) : null;
    const by = new Map<string, DayLesson[]>();
    for (const lesson of held)
      for (const id of ids(lesson)) {
        if (wanted && !wanted.has(id)) continue;
        const list = by.get(id);
        if (!list) by.set(id, [lesson]);
        else if (list[list.length - 1] !== lesson) list.push(lesson);
      }
    return [...by].filter(([, lessons]) => {
      if (lessons.length < 2) return false;
      if (!linkExcuses) return true;
      const group = linkGroupOf(lessons[0]!.assignment);
      return group === undefined || lessons.some((l) => linkGroupOf(l.assignment) !== group);
    });
  };
  for (const lesson of focus ?? held)
    for (const t of new Set(lesson.teacherIds)) {
      if (isAbsent(ctx, t, date, period))
        add(`absent:${t}:${lesson.key}`, `休みの先生が入っています: ${teacherName(ctx.index, t)}`, [lesson]);
      if (isUnavailable(ctx, t, frame.day, period))
        add(`unavailable:${t}:${lesson.key}`, `授業を入れない時間です: ${teacherName(ctx.index, t)}`, [
          lesson,
        ]);
    }
  for (const [t, lessons] of shared((l) => l.teacherIds, false))
    add(`teacher:${t}`, `先生が重なっています: ${teacherName(ctx.index, t)}`, lessons);
  for (const [c, lessons] of shared((l) => l.assignment.classIds, true))
    add(`class:${c}`, `クラスが重なっています: ${classLabel(ctx.index, c)}`, lessons);
  for (const [r, lessons] of shared((l) => l.roomIds, true))
    add(`room:${r}`, `教室が重なっています: ${roomName(ctx.index, r)}`, lessons);
  return issues;
}

/** Every fault of a date's lessons as they will be held. */
export function dayIssues(ctx: ChangesContext, date: IsoDate): DayIssue[] {
  const plan = dayPlan(ctx, date);
  const byPeriod = new Map<number, DayLesson[]>();
  for (const lesson of plan.lessons)
    if (lesson.held) byPeriod.set(lesson.period, [...(byPeriod.get(lesson.period) ?? []), lesson]);
  return [...byPeriod.keys()]
    .sort((a, b) => a - b)
    .flatMap((period) => periodIssues(ctx, date, period, byPeriod.get(period)!));
}
