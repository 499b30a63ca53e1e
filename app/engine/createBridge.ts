// What the interface asks of its engine instance, with the interface's own
// implementations behind it: the generator and the exchange-file validator
// prefer the engine and fall back to their own twins, which answer alike.

import type { ExchangeValidation, ExchangeValidator } from '../exchange/types';
import type { GenerationResult, Store, TimetableCell } from '../store/types';
import { isObject, type JsonObject } from '../store/values';
import type { AnswerMarker, EngineInstance, StoreGenerator } from './types';
import { ENGINE_MARKER, GENERATION_ATTEMPTS, OWN_MARKER } from './types';

/** The interface's own twins, which answer when the engine cannot. */
export interface Fallbacks {
  generate: StoreGenerator;
  validate: ExchangeValidator;
}

/** The part of the engine's generator answer that the interface reads. */
export interface EngineGeneration extends JsonObject {
  timetable: TimetableCell[];
  warnings?: unknown;
}

export interface EngineValidation extends JsonObject {
  ok: boolean;
  errors?: unknown;
  warnings?: unknown;
}

export interface MarkedGeneration {
  result: GenerationResult;
  core: AnswerMarker;
}

export interface EngineBridge {
  generateWithEngine(store: Store, attempts: number): EngineGeneration | undefined;
  validateWithEngine(text: string): EngineValidation | undefined;
  /** Generates with the engine when it is ready, else with the own generator; tells which answered. */
  generateMarked(store: Store): MarkedGeneration;
  /** As generateMarked, recording the marker on the page. */
  generateForStore(store: Store): GenerationResult;
  validateExchangeText(text: string): ExchangeValidation;
  /** The engine is ready and offers the solver (tt_solve and tt_solve_moves). */
  solverAvailable(): boolean;
}

function isStringList(value: unknown): value is string[] {
  return Array.isArray(value) && value.every((item) => typeof item === 'string');
}

export function createEngineBridge(
  engine: EngineInstance,
  fallbacks: Fallbacks,
  recordMarker: (marker: AnswerMarker) => void,
): EngineBridge {
  function generateWithEngine(store: Store, attempts: number): EngineGeneration | undefined {
    const answer = engine.callEngine('tt_generate', JSON.stringify(store), attempts);
    if (!isObject(answer) || answer.ok === false || !Array.isArray(answer.timetable)) return undefined;
    return answer as EngineGeneration;
  }

  function validateWithEngine(text: string): EngineValidation | undefined {
    const answer = engine.callEngine('tt_validate', text);
    if (!isObject(answer) || typeof answer.ok !== 'boolean') return undefined;
    return answer as EngineValidation;
  }

  function generateMarked(store: Store): MarkedGeneration {
    if (engine.engineStatus() === 'ready') {
      const answer = generateWithEngine(store, GENERATION_ATTEMPTS);
      if (answer && Array.isArray(answer.warnings)) {
        return { result: { timetable: answer.timetable, warnings: answer.warnings }, core: ENGINE_MARKER };
      }
    }
    return { result: fallbacks.generate(store, GENERATION_ATTEMPTS), core: OWN_MARKER };
  }

  function generateForStore(store: Store): GenerationResult {
    const { result, core } = generateMarked(store);
    recordMarker(core);
    return result;
  }

  /** The engine's verdict, or undefined when the own validator must decide. */
  function engineVerdict(text: string): ExchangeValidation | undefined {
    if (engine.engineStatus() !== 'ready') return undefined;
    const answer = validateWithEngine(text);
    if (!answer) return undefined;
    if (!answer.ok) return isStringList(answer.errors) ? { ok: false, errors: answer.errors } : undefined;
    try {
      const file = JSON.parse(text.startsWith('\uFEFF') ? text.slice(1) : text);
      const warnings = isStringList(answer.warnings) ? answer.warnings : [];
      return { ok: true, file, warnings };
    } catch {
      return undefined;
    }
  }

  function validateExchangeText(text: string): ExchangeValidation {
    const verdict = engineVerdict(text);
    if (verdict) {
      recordMarker(ENGINE_MARKER);
      return verdict;
    }
    const result = fallbacks.validate(text);
    recordMarker(OWN_MARKER);
    return result;
  }

  return {
    generateWithEngine,
    validateWithEngine,
    generateMarked,
    generateForStore,
    validateExchangeText,
    solverAvailable: () =>
      engine.engineStatus() === 'ready' && engine.hasExport('tt_solve') && engine.hasExport('tt_solve_moves'),
  };
}
