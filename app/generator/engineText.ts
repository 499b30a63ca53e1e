// The engine receives the interface's values as JSON text. These helpers
// answer, for a value, what the engine's reader and writer make of that text
// where they differ from JSON.parse and JSON.stringify: the reader refuses an
// escaped high surrogate without its low half and nesting deeper than 256
// levels; the writer refuses an answer holding a lone surrogate (kept from a
// request's escaped low surrogate), because it would not be valid UTF-8.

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

export const UNWRITABLE_ANSWER = '結果を書き出せません: 対になっていないサロゲートの文字は書き出せません';

/** "1行 5列" for a position in a one-line text: columns count characters from 1. */
function positionText(text: string, index: number): string {
  return `1行 ${[...text.slice(0, index)].length + 1}列`;
}

const unreadable = (text: string, index: number, what: string): string =>
  `JSON として読めません（${positionText(text, index)}: ${what}）`;

const isHex = (c: string): boolean => /^[0-9a-fA-F]$/.test(c);

/**
 * The reader's fault for a text written by JSON.stringify, or undefined when
 * the engine reads it as JSON.parse does.
 */
export function jsonTextFault(text: string | undefined): string | undefined {
  if (text === undefined) return unreadable('', 0, '中身が空です'); // sent as the empty text
  let depth = 0;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      if (c === '"') inString = false;
      else if (c === '\\') {
        if (text[i + 1] === 'u' && [2, 3, 4, 5].every((k) => isHex(text[i + k] ?? ''))) {
          const unit = parseInt(text.slice(i + 2, i + 6), 16);
          // JSON.stringify escapes only lone surrogates, so a high one is never followed by its low half.
          if (unit >= 0xd800 && unit <= 0xdbff) return unreadable(text, i, 'サロゲートの組が正しくありません');
          i += 5;
        } else {
          i += 1;
        }
      }
    } else if (c === '"') {
      inString = true;
    } else if (c === '[' || c === '{') {
      depth += 1;
      if (depth > MAX_DEPTH) return unreadable(text, i, '入れ子が深すぎます');
    } else if (c === ']' || c === '}') {
      depth -= 1;
    }
  }
  return undefined;
}

const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;

/** Whether any string inside the value holds a surrogate that is not half of a pair. */
export function holdsLoneSurrogate(value: unknown): boolean {
  if (typeof value === 'string') return LONE_SURROGATE.test(value);
  if (Array.isArray(value)) return value.some(holdsLoneSurrogate);
  if (typeof value === 'object' && value !== null) return Object.values(value).some(holdsLoneSurrogate);
  return false;
}

/** The answer, or the writer's failure when it holds a lone surrogate. */
export function checkedAnswer<T>(answer: T): T | EngineFailure {
  return holdsLoneSurrogate(answer) ? engineFailure(UNWRITABLE_ANSWER) : answer;
}

/** The JSON text of a value and the value as the engine's reader would see it (JSON.parse of that text). */
export function asJson(value: unknown): { text: string | undefined; value: unknown } {
  const text = JSON.stringify(value) as string | undefined;
  return { text, value: text === undefined ? undefined : JSON.parse(text) };
}
