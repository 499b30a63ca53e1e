// A stand-in for the engine in the pipeline tests: a plain conversion of the
// project (one event per lesson or link group, fixed slots as fixed
// placements, no notes) and a solver that answers what the test gives it.

import { DAY_KEYS } from '../store/days';
import { normalizeSessionLengths } from '../store/normalize';
import type { Store } from '../store/types';
import type { Placement, Problem, ProblemEvent, SolveAnswer } from './problem';
import type { SolveEngine } from './types';

export function convert(store: Store, notes: string[] = []): Problem {
  const days = DAY_KEYS.filter((d) => store.settings.periodsPerDay[d] > 0).map((id) => ({
    id,
    periods: store.settings.periodsPerDay[id],
  }));
  const events: ProblemEvent[] = [];
  const placements: Placement[] = [];
  const linked = new Map<string, ProblemEvent>();
  for (const a of store.assignments) {
    const resources = [
      ...a.teacherIds.map((t) => `t:${t}`),
      ...a.classIds.map((c) => `c:${c}`),
      ...(a.roomId ? [`r:${a.roomId}`] : []),
    ];
    const existing = a.linkGroup ? linked.get(a.linkGroup) : undefined;
    if (existing) {
      existing.members!.push(a.id);
      existing.resources.push(...resources.filter((r) => !existing.resources.includes(r)));
      continue;
    }
    const event: ProblemEvent = {
      id: a.linkGroup ? `link:${a.linkGroup}` : a.id,
      resources,
      sessions: normalizeSessionLengths(a.sessionLengths ?? [], a.weeklyPeriods),
      allowSameDay: false,
      members: [a.id],
    };
    if (a.linkGroup) linked.set(a.linkGroup, event);
    events.push(event);
    a.fixedSlots.forEach((slot, session) =>
      placements.push({ eventId: event.id, session, day: slot.day, period: slot.period, fixed: true }),
    );
  }
  return {
    format: 'timetable-problem',
    version: 1,
    name: store.settings.schoolName,
    days,
    resources: [],
    events,
    placements,
    options: {
      seed: 1,
      constructSteps: 20000,
      improveSteps: 200000,
      historyLength: 0,
      keepPlacements: true,
      maxConsecutive: 4,
      weights: {
        unplaced: 100000,
        sameDay: 200,
        classHole: 300,
        teacherDayBalance: 4,
        teacherConsecutive: 30,
        teacherGap: 0,
        groupDayBalance: 2,
        edgePeriod: 5,
        acrossLunch: 50,
        moved: 0,
      },
    },
    ...(notes.length ? { notes } : {}),
  };
}

export function answer(extra: Partial<SolveAnswer> = {}): SolveAnswer {
  return {
    ok: true,
    precheck: [],
    placements: [],
    unplaced: [],
    requiredPeriods: 0,
    placedPeriods: 0,
    unplacedPeriods: 0,
    violations: [],
    ...extra,
  };
}

export interface FakeEngine extends SolveEngine {
  problems: Problem[];
  conversions: number;
}

/**
 * An engine whose solver answers `solved(problem)`; the problems it was given
 * are kept for the test to look at.
 */
export function fakeEngine(
  solved: (problem: Problem) => unknown,
  converted: (store: Store) => unknown = (store) => convert(store),
): FakeEngine {
  const engine: FakeEngine = {
    problems: [],
    conversions: 0,
    problemFromStore: (request) => {
      engine.conversions += 1;
      return converted(request.store as Store) as Problem;
    },
    solve: (problem) => {
      engine.problems.push(problem);
      return solved(problem) as SolveAnswer;
    },
  };
  return engine;
}

/** Placements as the solver gives them: p('a', 0, 'mon', 1). */
export function p(eventId: string, session: number, day: string, period: number, fixed = false): Placement {
  return { eventId, session, day, period, fixed };
}
