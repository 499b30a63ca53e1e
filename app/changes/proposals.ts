// What can be done with a lesson that cannot be held as planned, ranked:
// swaps with a lesson of the same classes (the same date first, then the
// other class days of the week), covers (teachers of the same subject, then
// of the same category, then anyone; fewer covers this term first),
// self-study (fewer supervisions first), and the cancel that is always
// possible. Pure and deterministic; every proposal is checked against the
// period's lessons as they would be held.

import { subjectNames } from '../evaluation/project';
import type { Assignment } from '../store/types';
import { addDays, dayKeyOf, shortDateLabel, weekStart } from './dates';
import {
  dayFrame,
  dayPlan,
  heldAt,
  isAbsent,
  lessonAt,
  isUnavailable,
  swapUnits,
  withDocument,
  type ChangesContext,
  type DayLesson,
} from './dayPlan';
import { teacherTallies, type TeacherTally } from './counts';
import { dayIssues, periodIssues } from './issues';
import { termOf, yearIsSet } from './calendar';
import type { Change, ChangeKind, IsoDate } from './types';
import { DAY_LABELS } from '../store/days';

/** A change ready to be stored (the id is given when it is chosen). */
export type NewChange = Omit<Change, 'id'>;

export interface Proposal {
  kind: ChangeKind;
  change: NewChange;
  /** What happens: 「3限の英Iと入れ替え」. */
  title: string;
  /** Why it is possible. */
  reason: string;
}

/** Why a lesson of the day cannot be held as planned. */
export interface MissingLesson {
  lesson: DayLesson;
  absentTeacherIds: string[];
  /** The event that takes its period, or null. */
  eventName: string | null;
  /** The change chosen for it, or null. */
  change: Change | null;
}

/** The date's lessons whose teacher is away at their period, or whose period an event takes. */
export function missingLessons(ctx: ChangesContext, date: IsoDate): MissingLesson[] {
  const plan = dayPlan(ctx, date);
  const result: MissingLesson[] = [];
  for (const lesson of plan.lessons) {
    if (lesson.status === 'swapIn' || lesson.status === 'extra') continue;
    const absent = [...new Set(lesson.assignment.teacherIds)].filter((t) =>
      isAbsent(ctx, t, date, lesson.period),
    );
    const event =
      lesson.status === 'event'
        ? (ctx.document.calendar.events.find(
            (e) => e.date === date && (e.periods.length === 0 || e.periods.includes(lesson.period)),
          )?.name ?? '行事')
        : null;
    if (absent.length === 0 && event === null) continue;
    result.push({ lesson, absentTeacherIds: absent, eventName: event, change: lesson.change });
  }
  return result;
}

/** The range whose covers and supervisions rank the teachers: the date's term, else the year, else all. */
export function tallyRange(ctx: ChangesContext, date: IsoDate): [IsoDate, IsoDate] {
  const calendar = ctx.document.calendar;
  const term = termOf(calendar, date);
  if (term) return [term.start, term.end];
  if (yearIsSet(calendar)) return [calendar.yearStart, calendar.yearEnd];
  return ['0000-01-01', '9999-12-31'];
}

const issueKeys = (issues: { key: string }[]) => new Set(issues.map((i) => i.key));

/**
 * The faults that holding `after` at the period brings, that the period has
 * not as it stands; only those of the `changed` lessons are looked for.
 */
export function newIssues(
  ctx: ChangesContext,
  date: IsoDate,
  period: number,
  after: readonly DayLesson[],
  changed: readonly DayLesson[],
) {
  const memo = `${date}:${period}`;
  let had = ctx.periodFaults.get(memo);
  if (!had) {
    had = issueKeys(periodIssues(ctx, date, period, heldAt(dayPlan(ctx, date), period)));
    ctx.periodFaults.set(memo, had);
  }
  return periodIssues(ctx, date, period, after, changed).filter((i) => !had.has(i.key));
}

function names(ctx: ChangesContext, ids: readonly string[]): string {
  return ids.map((id) => ctx.index.teachers.get(id)?.name ?? '?').join('・');
}

function shortNames(ctx: ChangesContext, lessons: readonly Assignment[]): string {
  return [...new Set(lessons.map((a) => ctx.index.subjects.get(a.subjectId)?.shortName ?? '?'))].join('・');
}

/**
 * The proposals for one lesson of the date (its key in the day plan), as if
 * it had no change yet. None for a lesson an event takes: it is simply not
 * held.
 */
export function proposalsFor(ctx: ChangesContext, date: IsoDate, lessonKey: string): Proposal[] {
  const current = dayPlan(ctx, date).lessons.find((l) => l.key === lessonKey);
  if (!current || current.status === 'event' || current.status === 'swapIn' || current.status === 'extra')
    return [];
  const base = current.change
    ? withDocument(ctx, {
        ...ctx.document,
        changes: ctx.document.changes.filter((c) => c !== current.change),
      })
    : ctx;
  const plan = dayPlan(base, date);
  const lesson = plan.lessons.find((l) => l.key === lessonKey);
  if (!lesson || lesson.status !== 'planned') return [];
  const [from, to] = tallyRange(base, date);
  const tallies = teacherTallies(base, from, to);
  const free = freeTeachers(base, date, lesson);
  return [
    ...swapProposals(base, date, lesson),
    ...coverProposals(base, date, lesson, free, tallies),
    ...selfStudyProposals(base, date, lesson, free, tallies),
    cancelProposal(date, lesson),
  ];
}

function change(
  date: IsoDate,
  lesson: DayLesson,
  kind: ChangeKind,
  extra: Partial<NewChange> = {},
): NewChange {
  return {
    date,
    period: lesson.period,
    assignmentId: lesson.assignment.id,
    kind,
    teacherIds: [],
    roomIds: [],
    toDate: null,
    toPeriod: null,
    note: '',
    ...extra,
  };
}

function cancelProposal(date: IsoDate, lesson: DayLesson): Proposal {
  return {
    kind: 'cancel',
    change: change(date, lesson, 'cancel'),
    title: '休講',
    reason: 'いつでもできます。この授業は1時間減ります。',
  };
}

/** The week's class days, the lesson's date first, then the others in order. */
function swapDates(ctx: ChangesContext, date: IsoDate): IsoDate[] {
  const monday = weekStart(date);
  const others = Array.from({ length: 7 }, (_, i) => addDays(monday, i)).filter((d) => d !== date);
  return [date, ...others].filter((d) => dayFrame(ctx, d).status.classDay);
}

function swapProposals(ctx: ChangesContext, date: IsoDate, lesson: DayLesson): Proposal[] {
  const proposals: Proposal[] = [];
  const plan = dayPlan(ctx, date);
  const beforeA = heldAt(plan, lesson.period);
  for (const toDate of swapDates(ctx, date)) {
    const frame = dayFrame(ctx, toDate);
    const planB = dayPlan(ctx, toDate);
    for (let toPeriod = 1; toPeriod <= frame.periods; toPeriod++) {
      // The lesson's own teachers must be able to teach at the other slot.
      if (
        lesson.assignment.teacherIds.some(
          (t) => isAbsent(ctx, t, toDate, toPeriod) || isUnavailable(ctx, t, frame.day, toPeriod),
        )
      )
        continue;
      const units = swapUnits(
        ctx,
        { date, period: lesson.period, assignmentId: lesson.assignment.id },
        { date: toDate, period: toPeriod },
      );
      if (!units) continue;
      const leavingA = units.a.map((a) => lessonAt(plan, lesson.period, `${lesson.period}:${a.id}`));
      const leavingB = units.b.map((a) => lessonAt(planB, toPeriod, `${toPeriod}:${a.id}`));
      if ([...leavingA, ...leavingB].some((l) => l === undefined || l.status !== 'planned')) continue;
      const moved = (list: (DayLesson | undefined)[], period: number) =>
        list.map((l) => ({
          ...l!,
          key: `${period}:${l!.assignment.id}:in`,
          period,
          status: 'swapIn' as const,
        }));
      const beforeB = heldAt(planB, toPeriod);
      const arrivingA = moved(leavingB, lesson.period);
      const arrivingB = moved(leavingA, toPeriod);
      const afterA = [...beforeA.filter((l) => !leavingA.includes(l)), ...arrivingA];
      const afterB = [...beforeB.filter((l) => !leavingB.includes(l)), ...arrivingB];
      if (newIssues(ctx, date, lesson.period, afterA, arrivingA).length > 0) continue;
      if (newIssues(ctx, toDate, toPeriod, afterB, arrivingB).length > 0) continue;
      const where = toDate === date ? `${toPeriod}限` : `${shortDateLabel(toDate)} ${toPeriod}限`;
      const here = toDate === date ? `${lesson.period}限` : `${DAY_LABELS[dayKeyOf(date)]}${lesson.period}限`;
      const there = toDate === date ? `${toPeriod}限` : `${DAY_LABELS[frame.day]}${toPeriod}限`;
      const teachersA = [...new Set(units.a.flatMap((a) => a.teacherIds))];
      const teachersB = [...new Set(units.b.flatMap((a) => a.teacherIds))];
      proposals.push({
        kind: 'swap',
        change: change(date, lesson, 'swap', { toDate, toPeriod }),
        title: `${where}の${shortNames(ctx, units.b)}と入れ替え`,
        reason:
          `${names(ctx, teachersA)} 先生は${there}、${names(ctx, teachersB)} 先生は${here}が空いています。` +
          (units.a.length + units.b.length > 2
            ? `一緒に動く授業: ${shortNames(ctx, [...units.a, ...units.b])}`
            : ''),
      });
    }
  }
  return proposals;
}

/** Teachers present, available and not teaching at the lesson's period, in project order. */
function freeTeachers(ctx: ChangesContext, date: IsoDate, lesson: DayLesson): string[] {
  const held = heldAt(dayPlan(ctx, date), lesson.period);
  const busy = new Set(held.flatMap((l) => l.teacherIds));
  const day = dayKeyOf(date);
  return ctx.project.teachers
    .map((t) => t.id)
    .filter(
      (id) =>
        !busy.has(id) &&
        !lesson.assignment.teacherIds.includes(id) &&
        !isAbsent(ctx, id, date, lesson.period) &&
        !isUnavailable(ctx, id, day, lesson.period),
    );
}

/** The period's lessons with this lesson held by other teachers. */
function checked(ctx: ChangesContext, date: IsoDate, lesson: DayLesson, teacherIds: string[]): boolean {
  const changed = { ...lesson, teacherIds };
  const after = heldAt(dayPlan(ctx, date), lesson.period).map((l) => (l === lesson ? changed : l));
  return newIssues(ctx, date, lesson.period, after, [changed]).length === 0;
}

function coverProposals(
  ctx: ChangesContext,
  date: IsoDate,
  lesson: DayLesson,
  free: string[],
  tallies: Map<string, TeacherTally>,
): Proposal[] {
  const a = lesson.assignment;
  const present = a.teacherIds.filter((t) => !isAbsent(ctx, t, date, lesson.period));
  const proposals: Proposal[] = [];
  if (
    present.length > 0 &&
    present.length < new Set(a.teacherIds).size &&
    checked(ctx, date, lesson, present)
  )
    proposals.push({
      kind: 'cover',
      change: change(date, lesson, 'cover', { teacherIds: present }),
      title: `${names(ctx, present)} 先生だけで行う`,
      reason: 'いっしょに教えている先生が出ています。',
    });
  const subject = ctx.index.subjects.get(a.subjectId);
  const tier = (teacherId: string) => {
    const ids = ctx.index.teachers.get(teacherId)?.subjectIds ?? [];
    if (ids.includes(a.subjectId)) return 0;
    if (subject && ids.some((id) => ctx.index.subjects.get(id)?.category === subject.category)) return 1;
    return 2;
  };
  const order = new Map(ctx.project.teachers.map((t, i) => [t.id, i]));
  const candidates = free
    .map((id) => ({ id, tier: tier(id), covers: tallies.get(id)?.covers ?? 0 }))
    .sort((x, y) => x.tier - y.tier || x.covers - y.covers || order.get(x.id)! - order.get(y.id)!);
  for (const candidate of candidates) {
    const teacherIds = [...present, candidate.id];
    if (!checked(ctx, date, lesson, teacherIds)) continue;
    const teaches = subjectNames(ctx.index, ctx.index.teachers.get(candidate.id)?.subjectIds ?? []);
    const why =
      candidate.tier === 0
        ? `${subject?.name ?? 'この科目'}を教えています`
        : candidate.tier === 1
          ? `同じ教科（${subject?.category}）の${teaches[0] ?? ''}を教えています`
          : 'この時限が空いています';
    proposals.push({
      kind: 'cover',
      change: change(date, lesson, 'cover', { teacherIds }),
      title: `代講: ${names(ctx, [candidate.id])}`,
      reason: `${why}。この期間の代講 ${candidate.covers} 回。`,
    });
  }
  return proposals;
}

function selfStudyProposals(
  ctx: ChangesContext,
  date: IsoDate,
  lesson: DayLesson,
  free: string[],
  tallies: Map<string, TeacherTally>,
): Proposal[] {
  const order = new Map(ctx.project.teachers.map((t, i) => [t.id, i]));
  return free
    .map((id) => ({ id, supervisions: tallies.get(id)?.supervisions ?? 0 }))
    .sort((x, y) => x.supervisions - y.supervisions || order.get(x.id)! - order.get(y.id)!)
    .filter((candidate) => checked(ctx, date, lesson, [candidate.id]))
    .map((candidate) => ({
      kind: 'selfStudy' as const,
      change: change(date, lesson, 'selfStudy', { teacherIds: [candidate.id] }),
      title: `自習（監督: ${names(ctx, [candidate.id])}）`,
      reason: `この時限が空いています。この期間の自習監督 ${candidate.supervisions} 回。`,
    }));
}

/**
 * The faults a change chosen by hand would bring to the dates it touches
 * (none for a change that breaks no rule): the question before it is kept.
 */
export function faultsOfChange(ctx: ChangesContext, newChange: Change): string[] {
  const without = ctx.document.changes.filter(
    (c) =>
      !(
        c.date === newChange.date &&
        c.period === newChange.period &&
        c.assignmentId === newChange.assignmentId
      ),
  );
  const before = withDocument(ctx, { ...ctx.document, changes: without });
  const after = withDocument(ctx, { ...ctx.document, changes: [...without, newChange] });
  const dates = [
    newChange.date,
    ...(newChange.toDate && newChange.toDate !== newChange.date ? [newChange.toDate] : []),
  ];
  const texts: string[] = [];
  for (const date of dates) {
    const had = new Set(dayIssues(before, date).map((i) => i.key));
    for (const issue of dayIssues(after, date))
      if (!had.has(issue.key)) texts.push(`${issue.period}限: ${issue.text}`);
    if (dayPlan(after, date).stale.some((c) => c === newChange))
      texts.push('この変更は、いまの時間割に当てはまりません');
  }
  return [...new Set(texts)];
}
