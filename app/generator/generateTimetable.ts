// The interface's own assignment-based generator: seeded attempts, the best
// kept, its result checked by the verifier. `generateTimetableAnswer` answers
// exactly what the engine's tt_generate answers for the same store;
// `generateTimetable` is the fallback used when the engine is not available or
// refuses the store, and reads the store leniently.

import type { StoreGenerator } from '../engine/types';
import type { Store, TimetableCell } from '../store/types';
import { Attempt, type AttemptResult } from './attempt';
import { buildContext, type Context } from './context';
import { asJson, engineFailure, jsonTextFault, type EngineFailure } from './engineText';
import { MAX_WEEK_SLOTS, type GenStore, type PlacedCell, type Violation } from './model';
import { ReadFault, readStoreLenient, readStoreStrict } from './readStore';
import { verifyCells } from './verifyTimetable';

/** What tt_generate answers for a store it accepts, keys in this order. */
export interface GenerationOutput {
  timetable: PlacedCell[];
  warnings: string[];
  requiredPeriods: number;
  placedPeriods: number;
  unplacedPeriods: number;
  attemptsRun: number;
  violations: Violation[];
}

export type GenerateAnswer = GenerationOutput | EngineFailure;

const UNREADABLE = '保存データを読めません: ';

/** The attempt count as the engine receives it (a 32-bit integer), at least 1. */
function attemptCount(attempts: number): number {
  const n = attempts | 0;
  return n < 1 ? 1 : n;
}

function better(x: AttemptResult, best: AttemptResult): boolean {
  if (x.placedCount !== best.placedCount) return x.placedCount > best.placedCount;
  if (x.unplaced !== best.unplaced) return x.unplaced < best.unplaced;
  return x.warnings.length < best.warnings.length;
}

/** The placements by slot number, then assignment order. */
function cellsOf(ctx: Context, result: AttemptResult): PlacedCell[] {
  const cells: PlacedCell[] = [];
  const slotCount = ctx.slots.length;
  ctx.slots.forEach((slot, s) => {
    ctx.assignments.forEach((info, a) => {
      if (result.placed[a * slotCount + s]) {
        cells.push({ assignmentId: info.source.id, slot: { day: slot.dayKey, period: slot.period } });
      }
    });
  });
  return cells;
}

/** Runs the generator on a store as read; `attempts` below 1 count as 1. */
export function generateFromModel(store: GenStore, attempts: number): GenerationOutput {
  const allowed = attemptCount(attempts);
  const ctx = buildContext(store);
  let best = new Attempt(ctx, 0).run();
  let attemptsRun = 1;
  for (let n = 1; n < allowed && best.unplaced > 0; n++) {
    const next = new Attempt(ctx, n).run();
    attemptsRun += 1;
    if (better(next, best)) best = next;
  }

  const timetable = cellsOf(ctx, best);
  const violations = verifyCells(store, timetable);
  // Each notice below goes in front of what is already there.
  const front: string[] = [];
  if (violations.length > 0) {
    front.push(
      `内部エラー: 生成した時間割の検査で${violations.length}件の違反が見つかりました（例: ${violations[0].message}）。この結果は正しくない可能性があります。`,
    );
  }
  if (best.unplaced > 0) {
    front.push(
      `全${ctx.requiredPeriods}コマの配置に向けて${allowed}パターンを試行しましたが、${best.unplaced}コマを配置できませんでした。`,
    );
  }
  for (const id of [...ctx.duplicateIds].reverse())
    front.push(`授業IDが重複しています: ${id}（最後の定義だけを使いました）`);
  return {
    timetable,
    warnings: front.concat(best.warnings),
    requiredPeriods: ctx.requiredPeriods,
    placedPeriods: timetable.length,
    unplacedPeriods: best.unplaced,
    attemptsRun,
    violations,
  };
}

function weekSlots(store: GenStore): number {
  return store.periodsPerDay.reduce((sum, n) => sum + n, 0);
}

const weekTooLarge = `settings.periodsPerDay の時限が多すぎます（1週で合計${MAX_WEEK_SLOTS}コマまで）`;

/**
 * tt_generate's answer for the JSON text of `store`: the generator's output,
 * or the failure object for a store the engine refuses.
 */
export function generateTimetableAnswer(store: unknown, attempts: number): GenerateAnswer {
  const json = asJson(store);
  const textFault = jsonTextFault(json.text);
  if (textFault !== undefined) return engineFailure(UNREADABLE + textFault);
  let model: GenStore;
  try {
    model = readStoreStrict(json.value, '');
  } catch (e) {
    if (e instanceof ReadFault) return engineFailure(UNREADABLE + e.message);
    throw e;
  }
  if (weekSlots(model) > MAX_WEEK_SLOTS) return engineFailure(UNREADABLE + weekTooLarge);
  return generateFromModel(model, attempts);
}

/** Why the fallback cannot generate: the week is larger than any school's. */
export const WEEK_TOO_LARGE_MESSAGE = `1週の時限が多すぎるため時間割を組めません（1週で合計${MAX_WEEK_SLOTS}コマまで）。基本設定の時限数を見直してください。`;

const skippedWarning = (position: number): string =>
  `授業データを読めないため飛ばしました: ${position}番目の授業（IDがありません）`;

/**
 * The interface's own generator, run where the engine is not available or
 * gives no usable answer. On every store the engine accepts it answers the
 * engine's output; other stores are read leniently, and assignments without
 * a text id are left out with a warning. A week of more than 1024 periods
 * throws an Error with a Japanese message.
 */
export function generateTimetable(store: unknown, attempts: number): GenerationOutput {
  const { store: model, skippedAssignments } = readStoreLenient(asJson(store).value);
  if (weekSlots(model) > MAX_WEEK_SLOTS) throw new Error(WEEK_TOO_LARGE_MESSAGE);
  const output = generateFromModel(model, attempts);
  if (skippedAssignments.length > 0)
    output.warnings = skippedAssignments.map(skippedWarning).concat(output.warnings);
  return output;
}

/** The fallback in the shape the engine bridge expects: the project record and the attempt count. */
export const generateForStoreOwn: StoreGenerator = (store: Store, attempts: number) => {
  const { timetable, warnings } = generateTimetable(store, attempts);
  // Cells of fixed slots outside the week keep their day text as it was stored.
  return { timetable: timetable as TimetableCell[], warnings };
};
