// The engine receives the interface's values as JSON text. These helpers
// answer, for a value, what the engine's reader makes of that text where it
// differs from JSON.parse: it refuses nesting deeper than 256 levels and an
// escaped surrogate that is not half of a pair (JSON.stringify writes exactly
// the lone ones as escapes).

/** Containers may nest this deep; one more level is refused. */
const MAX_DEPTH = 256;

/** {"error": …, "ok": false}: how the engine answers a request it cannot serve. */
export interface EngineFailure {
  error: string;
  ok: false;
}

export function engineFailure(message: string): EngineFailure {
  return { error: message, ok: false };
}

/** "1行 5列" for a position in a one-line text: columns count characters from 1. */
function positionText(text: string, index: number): string {
  return `1行 ${[...text.slice(0, index)].length + 1}列`;
}

const unreadable = (text: string, index: number, what: string): string =>
  `JSON として読めません（${positionText(text, index)}: ${what}）`;

const isHex = (c: string): boolean => /^[0-9a-fA-F]$/.test(c);

const SURROGATE_FAULT = 'サロゲートの組が正しくありません';

/**
 * The reader's fault for a text written by JSON.stringify, or undefined when
 * the engine reads it as JSON.parse does. An escaped high surrogate is refused
 * where its escape starts; a string holding an escaped low one is refused once
 * read, just after its closing quote.
 */
export function jsonTextFault(text: string | undefined): string | undefined {
  if (text === undefined) return unreadable('', 0, '中身が空です'); // sent as the empty text
  let depth = 0;
  let inString = false;
  let loneLow = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      if (c === '"') {
        inString = false;
        if (loneLow) return unreadable(text, i + 1, SURROGATE_FAULT);
      } else if (c === '\\') {
        if (text[i + 1] === 'u' && [2, 3, 4, 5].every((k) => isHex(text[i + k] ?? ''))) {
          const unit = parseInt(text.slice(i + 2, i + 6), 16);
          if (unit >= 0xd800 && unit <= 0xdbff) return unreadable(text, i, SURROGATE_FAULT);
          if (unit >= 0xdc00 && unit <= 0xdfff) loneLow = true;
          i += 5;
        } else {
          i += 1;
        }
      }
    } else if (c === '"') {
      inString = true;
      loneLow = false;
    } else if (c === '[' || c === '{') {
      depth += 1;
      if (depth > MAX_DEPTH) return unreadable(text, i, '入れ子が深すぎます');
    } else if (c === ']' || c === '}') {
      depth -= 1;
    }
  }
  return undefined;
}

/** The JSON text of a value and the value as the engine's reader would see it (JSON.parse of that text). */
export function asJson(value: unknown): { text: string | undefined; value: unknown } {
  const text = JSON.stringify(value) as string | undefined;
  return { text, value: text === undefined ? undefined : JSON.parse(text) };
}
