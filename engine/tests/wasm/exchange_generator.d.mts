// Types of exchange_generator.mjs for the interface's TypeScript tests.

export interface Rng {
  next(): number;
  int(lo: number, hi: number): number;
  chance(p: number): boolean;
  pick<T>(list: readonly T[]): T;
  sample<T>(list: readonly T[], k: number): T[];
}

export function makeRng(seed: number): Rng;

export class RawNumber {
  constructor(text: string);
  text: string;
}

export class Members {
  constructor(pairs: Array<[string, unknown]>);
  pairs: Array<[string, unknown]>;
}

export interface WriteStyle {
  indent?: string;
  newline?: string;
  escapeNonAscii?: boolean;
  spaceAfterColon?: boolean;
}

export function randomNumberText(rng: Rng): string;
export function boundaryNumberTexts(): string[];

export function writeJson(value: unknown, style?: WriteStyle): string;

/** A project record as the application keeps it (loosely typed: it may carry faults). */
export type GeneratedStore = Record<string, unknown>;

export function randomStore(rng: Rng, size?: number): GeneratedStore;
export function exchangeDocument(
  store: GeneratedStore,
  now: Date,
  otherExtensions?: Record<string, unknown>,
): Record<string, unknown>;
export function foreignDocument(rng: Rng, size?: number): unknown;
export function documentText(rng: Rng, document: unknown): string;

export const FAULT_NAMES: string[];
export function breakDocument(
  rng: Rng,
  document: unknown,
  options?: { count?: number; faults?: string[] },
): { document: unknown; faults: string[] };

export const TEXT_FAULT_NAMES: string[];
export function breakText(rng: Rng, text: string, name?: string): { text: string; fault: string };

export interface GeneratedFile {
  text: string;
  description: string;
  valid: boolean;
}

export function randomExchangeFile(rng: Rng): GeneratedFile;
export function exchangeFiles(seed: number, count: number): GeneratedFile[];
