import { describe, expect, it } from 'vitest';
import { NO_HOLIDAYS } from './holidays';
import { changesContext, dayPlan, type ChangesContext } from './dayPlan';
import { dayIssues } from './issues';
import { missingLessons, proposalsFor, type Proposal } from './proposals';
import { changesReducer } from './reducer';
import { absence, change, documentWith, MON, testSchool, testTimetable, TUE, WED } from './testSchool';
import type { ChangesDocument } from './types';

const school = testSchool();
const context = (document: ChangesDocument, timetable = school.timetable) =>
  changesContext(school, timetable, document, NO_HOLIDAYS);

function applied(ctx: ChangesContext, proposal: Proposal): ChangesContext {
  const document = changesReducer(ctx.document, {
    type: 'putChange',
    change: { id: 'chosen', ...proposal.change },
  });
  return context(document);
}

/** Every fault of the dates a proposal touches, before and after it. */
function faultsAdded(before: ChangesContext, proposal: Proposal): string[] {
  const after = applied(before, proposal);
  const dates = [proposal.change.date, proposal.change.toDate].filter((d): d is string => d !== null);
  return dates.flatMap((date) => {
    const had = new Set(dayIssues(before, date).map((i) => i.key));
    return dayIssues(after, date)
      .filter((i) => !had.has(i.key))
      .map((i) => `${date} ${i.text}`);
  });
}

const absentMonday = context(documentWith({ absences: [absence('t1', MON)] }));

describe('a teacher away all Monday', () => {
  const missing = missingLessons(absentMonday, MON);

  it('misses exactly that teacher’s Monday lessons', () => {
    expect(missing.map((m) => m.lesson.key)).toEqual(['1:m1', '2:m2', '4:m1']);
    expect(missing.every((m) => m.absentTeacherIds.join() === 't1' && m.change === null)).toBe(true);
  });

  it('offers only proposals that hold: no teacher away, unavailable or busy, no class or room twice', () => {
    for (const m of missing) {
      const proposals = proposalsFor(absentMonday, MON, m.lesson.key);
      expect(proposals.length).toBeGreaterThan(1);
      for (const proposal of proposals) {
        expect(faultsAdded(absentMonday, proposal), proposal.title).toEqual([]);
        expect(proposal.change.teacherIds).not.toContain('t1');
        const after = applied(absentMonday, proposal);
        expect(dayIssues(after, MON).filter((i) => i.lessonKeys.includes(m.lesson.key))).toEqual([]);
      }
    }
  });

  it('ranks swaps, then covers by subject, category and load, then self-study, then cancel', () => {
    const kinds = proposalsFor(absentMonday, MON, '1:m1').map((p) => p.kind);
    expect(kinds).toEqual([...kinds].sort((a, b) => rank(a) - rank(b)));
    expect(kinds.at(-1)).toBe('cancel');
    const covers = proposalsFor(absentMonday, MON, '1:m1').filter((p) => p.kind === 'cover');
    // 江藤 and 木村 teach 数学I, 太田 teaches 数学A, 石田 anything; 加藤 may not teach at mon 1, 上野 is teaching.
    expect(covers.map((p) => p.change.teacherIds.join())).toEqual(['t4', 't7', 't5', 't2']);

    // 江藤 has covered once this term already: 木村 comes first.
    const earlier = change({ date: TUE, period: 3, kind: 'cover', teacherIds: ['t4'] });
    const loaded = context(documentWith({ absences: [absence('t1', MON)], changes: [earlier] }));
    const ranked = proposalsFor(loaded, MON, '1:m1').filter((p) => p.kind === 'cover');
    expect(ranked.map((p) => p.change.teacherIds.join()).slice(0, 2)).toEqual(['t7', 't4']);
  });

  it('swaps across the week, moving a joint lesson with both its classes', () => {
    const swaps = proposalsFor(absentMonday, MON, '1:m1').filter((p) => p.kind === 'swap');
    // Tue 1 is the joint 体育: 1-2's 英 at mon 1 moves along. Tue 2 would bring 加藤 to mon 1, where he may not teach.
    expect(swaps.map((p) => `${p.change.toDate} ${p.change.toPeriod}`)).toEqual([`${TUE} 1`, `${WED} 2`]);
    const after = applied(absentMonday, swaps[0]!);
    const mon1 = dayPlan(after, MON).lessons.filter((l) => l.period === 1);
    expect(mon1.filter((l) => l.held).map((l) => l.assignment.id)).toEqual(['pe']);
    const tue1 = dayPlan(after, TUE).lessons.filter((l) => l.period === 1 && l.held);
    expect(tue1.map((l) => l.assignment.id).sort()).toEqual(['e2', 'm1']);
  });
});

function rank(kind: string): number {
  return ['swap', 'cover', 'selfStudy', 'cancel'].indexOf(kind);
}

describe('swaps', () => {
  it('moves linked lessons together or not at all', () => {
    const ctx = context(documentWith({ absences: [absence('t5', TUE)] }));
    const swaps = proposalsFor(ctx, TUE, '2:elA').filter((p) => p.kind === 'swap');
    expect(swaps.length).toBeGreaterThan(0);
    for (const swap of swaps) {
      const after = applied(ctx, swap);
      const gone = dayPlan(after, TUE)
        .lessons.filter((l) => l.status === 'swapOut')
        .map((l) => l.assignment.id);
      expect(gone.sort()).toEqual(['elA', 'elB']);
      expect(faultsAdded(ctx, swap)).toEqual([]);
    }
  });

  it('finds same-day swaps first when the teacher is away for some periods only', () => {
    const ctx = context(documentWith({ absences: [absence('t1', MON, [2])] }));
    const swaps = proposalsFor(ctx, MON, '2:m2').filter((p) => p.kind === 'swap');
    expect(swaps[0]?.change).toMatchObject({ toDate: MON, toPeriod: 5 });
    expect(swaps.length).toBeGreaterThan(1);
    expect(swaps.map((p) => p.change.toDate)).toEqual([...swaps.map((p) => p.change.toDate!)].sort());
  });
});

describe('an event that takes periods', () => {
  const event = { id: 'event-1', date: WED, periods: [2], name: '避難訓練' };
  const ctx = context(
    documentWith({
      absences: [absence('t1', MON)],
      calendar: { ...documentWith().calendar, events: [event] },
    }),
  );

  it('lists the lessons it takes, with nothing to choose', () => {
    const missing = missingLessons(ctx, WED);
    expect(missing.map((m) => [m.lesson.key, m.eventName])).toEqual([['2:j1', '避難訓練']]);
    expect(proposalsFor(ctx, WED, '2:j1')).toEqual([]);
    expect(dayPlan(ctx, WED).lessons.find((l) => l.key === '2:j1')?.held).toBe(false);
  });

  it('is never a swap’s target', () => {
    const swaps = proposalsFor(ctx, MON, '1:m1').filter((p) => p.kind === 'swap');
    expect(swaps.map((p) => `${p.change.toDate} ${p.change.toPeriod}`)).toEqual([`${TUE} 1`]);
  });
});

describe('a rebuilt timetable', () => {
  it('keeps a change whose lesson moved, marked for a look', () => {
    const cover = change({ date: MON, period: 1, kind: 'cover', teacherIds: ['t4'] });
    const swap = change({ date: MON, period: 4, kind: 'swap', toDate: WED, toPeriod: 2 });
    const document = documentWith({ absences: [absence('t1', MON)], changes: [cover, swap] });
    const before = dayPlan(context(document), MON);
    expect(before.stale).toEqual([]);
    const rebuilt = testTimetable().map((cell) =>
      cell.assignmentId === 'm1' && cell.slot.day === 'mon'
        ? { ...cell, slot: { day: 'mon' as const, period: 5 } }
        : cell,
    );
    const after = context(document, rebuilt);
    expect(dayPlan(after, MON).stale.map((c) => c.id)).toEqual([cover.id, swap.id]);
    expect(after.document.changes).toHaveLength(2);
    // The lesson now at mon 5 is missing again, with nothing chosen.
    expect(missingLessons(after, MON).find((m) => m.lesson.key === '5:m1')?.change).toBeNull();
  });
});
