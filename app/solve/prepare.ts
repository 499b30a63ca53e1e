// Turns a solve request into the solver's problem: the engine converts the
// project, and we add what the conversion leaves out — the search settings,
// the adjacency rules and the pull-out rules.

import { effectiveAdjacencyRules } from '../evaluation/adjacency';
import { type Project } from '../evaluation/project';
import { isObject } from '../store/values';
import type { AdjacencyRule, Problem, ProblemEvent, Pullout } from './problem';
import { eventMembers } from './labels';
import type { SolveEngine, SolveRequest } from './types';
import { byId } from '../store/byId';
import { isPullout } from '../school/pullouts';

export const DEFAULT_SEED = 1;
export const DEFAULT_MOVED_WEIGHT = 1000;
const STEPS_PER_SESSION = 350;
const MIN_IMPROVE_STEPS = 200_000;
const MAX_IMPROVE_STEPS = 2_000_000;

export interface PreparedProblem {
  problem: Problem;
  seed: number;
  adjacencyRules: AdjacencyRule[];
  pulloutRules: Pullout[];
}

/** The seed of a request: a whole number ≥ 0, else 1. */
export function requestSeed(request: Pick<SolveRequest, 'seed'>): number {
  const { seed } = request;
  return typeof seed === 'number' && Number.isSafeInteger(seed) && seed >= 0 ? seed : DEFAULT_SEED;
}

function movedWeight(request: Pick<SolveRequest, 'movedWeight'>): number {
  const { movedWeight: w } = request;
  // The solver reads weights as whole numbers.
  return typeof w === 'number' && Number.isFinite(w) ? Math.round(w) : DEFAULT_MOVED_WEIGHT;
}

/** 350 improvement steps per session, between 200,000 and 2,000,000. */
export function improveStepsFor(events: readonly Pick<ProblemEvent, 'sessions'>[]): number {
  const sessions = events.reduce((sum, e) => sum + (Array.isArray(e.sessions) ? e.sessions.length : 0), 0);
  return Math.min(MAX_IMPROVE_STEPS, Math.max(MIN_IMPROVE_STEPS, STEPS_PER_SESSION * sessions));
}

/** A converted problem is recognised by its list of events. */
export function isProblem(answer: unknown): answer is Problem {
  return isObject(answer) && Array.isArray(answer.events);
}

/**
 * Converts the request's project with the engine and completes the problem;
 * undefined when the engine gave no usable problem.
 */
export function prepareProblem(request: SolveRequest, engine: SolveEngine): PreparedProblem | undefined {
  const answer = engine.problemFromStore({ store: request.store, useTimetable: request.mode === 'keep' });
  if (!isProblem(answer)) return undefined;

  const problem = structuredClone(answer);
  const converted = isObject(problem.options) ? problem.options : ({} as Partial<Problem['options']>);
  const seed = requestSeed(request);
  const adjacencyRules = adjacencyRulesFor(request.store, problem.events);
  const pulloutRules = pulloutRulesFor(request.store, problem.events);

  const options: Problem['options'] = {
    ...converted,
    seed,
    improveSteps: improveStepsFor(problem.events),
    keepPlacements: true,
    weights: {
      ...(isObject(converted.weights) ? converted.weights : {}),
      ...(request.mode === 'keep' ? { moved: movedWeight(request) } : {}),
      ...(isObject(request.weights) ? request.weights : {}),
    } as Problem['options']['weights'],
  } as Problem['options'];
  if (adjacencyRules.length) options.adjacency = adjacencyRules;
  if (pulloutRules.length) options.pullouts = pulloutRules;
  problem.options = options;
  return { problem, seed, adjacencyRules, pulloutRules };
}

/** The project's adjacency rules in terms of solver events. */
export function adjacencyRulesFor(
  project: Pick<Project, 'settings' | 'subjects' | 'assignments'>,
  events: readonly ProblemEvent[],
): AdjacencyRule[] {
  const subjectOf = new Map<string, string>();
  for (const a of project.assignments) if (!subjectOf.has(a.id)) subjectOf.set(a.id, a.subjectId);
  const eventsTeaching = (subjects: Set<string>) =>
    events
      .filter((e) => eventMembers(e).some((id) => subjects.has(subjectOf.get(id) ?? '\u0000')))
      .map((e) => e.id);

  const rules: AdjacencyRule[] = [];
  for (const { rule, first, second } of effectiveAdjacencyRules(project)) {
    const firstEvents = eventsTeaching(first);
    const secondEvents = eventsTeaching(second);
    if (firstEvents.length && secondEvents.length) {
      rules.push({ kind: rule.kind, first: firstEvents, second: secondEvents, ordered: rule.ordered });
    }
  }
  return rules;
}

/**
 * The project's pull-out lessons in terms of solver events: per pull-out event
 * and source class, the other events that class may leave for it.
 */
export function pulloutRulesFor(
  project: Pick<Project, 'classes' | 'assignments'>,
  events: readonly ProblemEvent[],
): Pullout[] {
  const classIds = new Set(project.classes.map((c) => c.id));
  const assignments = byId(project.assignments);
  const eventOf = new Map<string, ProblemEvent>();
  for (const e of events) for (const id of eventMembers(e)) if (!eventOf.has(id)) eventOf.set(id, e);
  const classesOf = (e: ProblemEvent) =>
    new Set(eventMembers(e).flatMap((id) => assignments.get(id)?.classIds ?? []));

  // event → source class → allowed subjects (intersected over the event's pull-outs)
  const wanted = new Map<ProblemEvent, Map<string, Set<string>>>();
  for (const a of project.assignments) {
    if (!isPullout(a)) continue;
    const event = eventOf.get(a.id);
    if (!event) continue;
    const eventClasses = classesOf(event);
    for (const source of a.pulloutSources ?? []) {
      if (
        !classIds.has(source.classId) ||
        a.classIds.includes(source.classId) ||
        eventClasses.has(source.classId)
      )
        continue;
      let sources = wanted.get(event);
      if (!sources) wanted.set(event, (sources = new Map()));
      const subjects = new Set(source.subjectIds);
      const earlier = sources.get(source.classId);
      sources.set(source.classId, earlier ? new Set([...earlier].filter((s) => subjects.has(s))) : subjects);
    }
  }

  const pullouts: Pullout[] = [];
  for (const [event, sources] of wanted) {
    pullouts.push({
      event: event.id,
      sources: [...sources].map(([classId, allowedSubjects]) => ({
        resource: `c:${classId}`,
        allowed: events
          .filter((other) => {
            if (other === event) return false;
            const teaching = eventMembers(other)
              .map((id) => assignments.get(id))
              .filter((m) => m !== undefined && m.classIds.includes(classId));
            return teaching.length > 0 && teaching.every((m) => allowedSubjects.has(m!.subjectId));
          })
          .map((other) => other.id),
      })),
    });
  }
  return pullouts;
}
