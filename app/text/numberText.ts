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
