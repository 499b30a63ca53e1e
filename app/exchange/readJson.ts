// Reading an exchange file's text as JSON exactly as the engine reads it, so
// that the interface's validator accepts and refuses the same texts.
//
// `JSON.parse` accepts a few texts that the engine's reader refuses: nesting
// deeper than 256 levels, an escaped surrogate that is not half of a pair,
// and some numbers beyond the range of a double. After a successful parse, one
// scan over the text looks for exactly these. The engine reads the text as
// UTF-8, so a lone surrogate in the text itself reads as U+FFFD there.

/** Containers may nest this deep; one more level is refused. */
export const MAX_JSON_DEPTH = 256;

export type JsonReading = { ok: true; value: unknown } | { ok: false };

const SURROGATE = /[\uD800-\uDFFF]/;
const REPLACEMENT = '\uFFFD';

/** Replaces each surrogate code unit that is not half of a pair. */
function replaceLoneSurrogates(text: string, replacement: string): string {
  if (!SURROGATE.test(text)) return text;
  let out = '';
  let from = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c < 0xd800 || c > 0xdfff) continue;
    if (c <= 0xdbff) {
      const next = text.charCodeAt(i + 1);
      if (next >= 0xdc00 && next <= 0xdfff) {
        i += 1;
        continue;
      }
    }
    out += text.slice(from, i) + replacement;
    from = i + 1;
  }
  return out + text.slice(from);
}

/** The text as UTF-8 encoding leaves it: every lone surrogate becomes U+FFFD. */
export function wellFormed(text: string): string {
  return replaceLoneSurrogates(text, REPLACEMENT);
}

/** Parses the text (no byte order mark) or refuses it. */
export function readJson(text: string): JsonReading {
  const source = wellFormed(text);
  let value: unknown;
  try {
    value = JSON.parse(source);
  } catch {
    return { ok: false };
  }
  return refusedByEngineReader(source) ? { ok: false } : { ok: true, value };
}

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const OPEN_BRACKET = 0x5b;
const OPEN_BRACE = 0x7b;
const MINUS = 0x2d;
const DIGIT_0 = 0x30;
const DIGIT_9 = 0x39;
const LOWER_U = 0x75;

const isDigit = (code: number): boolean => code >= DIGIT_0 && code <= DIGIT_9;

/** Whether a text that `JSON.parse` accepted holds something the engine's reader refuses. */
function refusedByEngineReader(text: string): boolean {
  let depth = 0;
  let i = 0;
  const n = text.length;
  while (i < n) {
    const c = text.charCodeAt(i);
    if (c === QUOTE) {
      i = skipString(text, i + 1);
      if (i < 0) return true;
    } else if (c === OPEN_BRACKET || c === OPEN_BRACE) {
      depth += 1;
      if (depth > MAX_JSON_DEPTH) return true;
      i += 1;
    } else if (c === 0x5d || c === 0x7d) {
      depth -= 1;
      i += 1;
    } else if (c === MINUS || isDigit(c)) {
      let end = i + 1;
      while (end < n && isNumberCharacter(text.charCodeAt(end))) end += 1;
      if (numberTooBig(text, i, end)) return true;
      i = end;
    } else {
      i += 1;
    }
  }
  return false;
}

const isNumberCharacter = (code: number): boolean =>
  isDigit(code) || code === 0x2e || code === 0x65 || code === 0x45 || code === 0x2b || code === MINUS;

/**
 * Walks a string from just after its opening quote; answers the index after
 * its closing quote, or −1 when it holds an escaped surrogate that is not
 * half of a pair (a high one followed at once by an escaped low one).
 */
function skipString(text: string, start: number): number {
  let i = start;
  for (;;) {
    const c = text.charCodeAt(i);
    if (c === QUOTE) return i + 1;
    if (c !== BACKSLASH) {
      i += 1;
      continue;
    }
    if (text.charCodeAt(i + 1) !== LOWER_U) {
      i += 2;
      continue;
    }
    const unit = parseInt(text.slice(i + 2, i + 6), 16);
    i += 6;
    if (unit >= 0xd800 && unit <= 0xdbff) {
      if (text.charCodeAt(i) !== BACKSLASH || text.charCodeAt(i + 1) !== LOWER_U) return -1;
      const low = parseInt(text.slice(i + 2, i + 6), 16);
      if (low < 0xdc00 || low > 0xdfff) return -1;
      i += 6;
    } else if (unit >= 0xdc00 && unit <= 0xdfff) {
      return -1;
    }
  }
}

/**
 * Whether the engine's reader refuses the number text[start, end) as too big.
 * It does so by its own rules, which only numbers with a three-digit exponent
 * or some three hundred digits can meet: the integer part stops it once the
 * running value reaches a tenth of the largest double, and a positive
 * exponent once it exceeds 308 plus the count of fraction digits read.
 */
function numberTooBig(text: string, start: number, end: number): boolean {
  if (end - start < 5) return false;
  let p = start;
  const digitAt = (k: number): number =>
    k < end && isDigit(text.charCodeAt(k)) ? text.charCodeAt(k) - DIGIT_0 : -1;
  const minus = text.charCodeAt(p) === MINUS;
  if (minus) p += 1;

  // The integer part, as 32-bit, then 64-bit, then double.
  let significantDigits = 0;
  let small = 0;
  let big = 0n;
  let useBig = false;
  let useDouble = false;
  let d = 0;
  if (digitAt(p) === 0) {
    p += 1;
  } else {
    small = digitAt(p);
    p += 1;
    const limit = minus ? 214748364 : 429496729;
    const lastDigit = minus ? 8 : 5;
    for (let digit = digitAt(p); digit >= 0; digit = digitAt(p)) {
      if (small >= limit && (small !== limit || digit > lastDigit)) {
        big = BigInt(small);
        useBig = true;
        break;
      }
      small = small * 10 + digit;
      significantDigits += 1;
      p += 1;
    }
  }
  if (useBig) {
    const limit = minus ? 0x0cccccccccccccccn : 0x1999999999999999n;
    const lastDigit = minus ? 8 : 5;
    for (let digit = digitAt(p); digit >= 0; digit = digitAt(p)) {
      if (big >= limit && (big !== limit || digit > lastDigit)) {
        d = Number(big);
        useDouble = true;
        break;
      }
      big = big * 10n + BigInt(digit);
      significantDigits += 1;
      p += 1;
    }
  }
  if (useDouble) {
    for (let digit = digitAt(p); digit >= 0; digit = digitAt(p)) {
      if (d >= Number.MAX_VALUE / 10) return true;
      d = d * 10 + digit;
      p += 1;
    }
  }

  // The fraction: digits count until 17 significant ones are read.
  let fractionDigits = 0;
  if (text.charCodeAt(p) === 0x2e) {
    p += 1;
    if (!useDouble) d = useBig ? Number(big) : small;
    for (let digit = digitAt(p); digit >= 0; digit = digitAt(p)) {
      if (significantDigits < 17) {
        d = d * 10 + digit;
        fractionDigits += 1;
        if (d > 0) significantDigits += 1;
      }
      p += 1;
    }
  }

  // A positive exponent.
  const e = text.charCodeAt(p);
  if (e !== 0x65 && e !== 0x45) return false;
  p += 1;
  if (text.charCodeAt(p) === MINUS) return false;
  if (text.charCodeAt(p) === 0x2b) p += 1;
  const maxExponent = 308 + fractionDigits;
  let exponent = digitAt(p);
  p += 1;
  for (let digit = digitAt(p); digit >= 0; digit = digitAt(p)) {
    exponent = exponent * 10 + digit;
    if (exponent > maxExponent) return true;
    p += 1;
  }
  return false;
}
