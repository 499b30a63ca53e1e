// Types of store_generator.mjs for the interface's TypeScript tests.

export interface Rng {
  next(): number;
  int(lo: number, hi: number): number;
  chance(p: number): boolean;
  pick<T>(list: readonly T[]): T;
  sample<T>(list: readonly T[], k: number): T[];
}

export function makeRng(seed: number): Rng;

export type Store = Record<string, unknown>;
export interface Cell {
  assignmentId: unknown;
  slot: unknown;
}

export const DAY_KEYS: string[];
export const LONE_LOW_SURROGATE: string;
export const LONE_HIGH_SURROGATE: string;
export const STORE_FAULTS: string[];
export const TIMETABLE_DAMAGES: string[];

export interface StoreOptions {
  classes?: number;
  oddness?: number;
  broken?: boolean;
}

export function randomStore(rng: Rng, options?: StoreOptions): Store;
export function breakStore(rng: Rng, store: Store, fault?: string): unknown;
export function randomTimetable(rng: Rng, store: Store): Cell[];
export function damageTimetable(
  rng: Rng,
  store: Store,
  timetable: Cell[],
  options?: { refusable?: boolean },
): unknown[];
export function verifyRequest(
  rng: Rng,
  store: unknown,
  timetable: unknown,
  options?: { brokenChance?: number },
): unknown;
