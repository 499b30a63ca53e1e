// Numbers typed into fields: full-width digits and signs from the Japanese
// input method ("２", "－") read as their ASCII forms.

/** The full-width characters of `which` (０-９, Ａ-Ｚ, ．…) as their ASCII forms; nothing else changes. */
export function asciiOfFullWidth(text: string, which: RegExp): string {
  return text.replace(which, (ch) => {
    const code = ch.charCodeAt(0);
    return code >= 0xff01 && code <= 0xff5e ? String.fromCharCode(code - 0xfee0) : ch;
  });
}

/** The text with full-width forms folded (NFKC) and surrounding blanks removed. */
export function foldedNumberText(text: string): string {
  return text
    .normalize('NFKC')
    .replace(/[\u2212\u30fc]/g, '-')
    .trim();
}

/** A whole number written in `text`, or null when it is not one. */
export function readWholeNumber(text: string): number | null {
  const folded = foldedNumberText(text);
  if (!/^[+-]?\d+$/.test(folded)) return null;
  const value = Number(folded);
  return Number.isSafeInteger(value) ? value : null;
}

/** A whole number within [min, max]: out-of-range values are clamped, text that is no number gives `fallback`. */
export function clampedWholeNumber(text: string, min: number, max: number, fallback: number): number {
  const value = readWholeNumber(text);
  if (value === null) return fallback;
  return Math.min(max, Math.max(min, value));
}

export interface CountBounds {
  min: number;
  max: number;
}

/** A count that can be stored, or why the text typed cannot be (in Japanese, naming the field). */
export type CountReading = { value: number } | { message: string };

// More digits than this is no count any school has; it is said to be too large
// (or too small) rather than read as a number JavaScript rounds.
const LONGEST_COUNT = 15;

/**
 * Reads a whole number typed for the field `name` within `bounds`: full-width
 * digits and surrounding blanks are fine; a fraction, a value out of range,
 * text that is no number and an empty field each give a message saying so.
 */
export function readCount(text: string, bounds: CountBounds, name: string): CountReading {
  const { min, max } = bounds;
  const range = `${min}〜${max} の整数`;
  const folded = foldedNumberText(text);
  if (folded === '') return { message: `${name}を入れてください（${range}）。` };
  const whole = /^([+-]?)0*(\d+)$/.exec(folded);
  if (whole) {
    const [, sign, digits] = whole;
    const negative = sign === '-' && digits !== '0';
    const tooLong = digits.length > LONGEST_COUNT;
    const value = tooLong ? Infinity : Number(digits) * (negative ? -1 : 1);
    if ((negative && tooLong) || value < min)
      return { message: `${name}は ${min} 以上にしてください（${range}）。` };
    if (value > max) return { message: `${name}が大きすぎます。${max} までにしてください（${range}）。` };
    return { value };
  }
  if (/^[+-]?(\d+\.\d*|\.\d+)$/.test(folded))
    return { message: `${name}に小数は使えません。${range}で入れてください。` };
  return { message: `${name}は数字だけで入れてください（${range}）。` };
}
