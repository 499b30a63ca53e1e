// Turning an AI assistant's answer into JSON values: cleaning what chat
// windows add, cutting out the JSON pieces (also several answers pasted
// together), a second try without trailing commas, and the diagnosis of a
// text that is no JSON, in words a school can send back to the assistant.

import { ANSWER_LIMITS } from './limits';

export const TOO_DEEP_ERROR = `JSON のかっこの入れ子が深すぎます（${ANSWER_LIMITS.depth} 重までにしてください）。`;

export const TRAILING_COMMA_WARNING = '最後の要素の後ろに余分なカンマがあったので、外して読みました。';

export const FILE_ANSWER_MESSAGE =
  'AI が JSON をファイルにして返しました（貼られたのは、ファイルの一覧です）。ファイルを開いて中身を貼るか、下の「ファイルを選ぶ」でダウンロードしたファイルを選んでください。または、AI に「ファイルにせず、JSON をこのチャットにそのまま書いてください」と頼んでください。';

/** The text without the entities, line-end backslashes and byte-order mark that chat windows leave. */
export function cleanAnswerText(text: string): string {
  return text
    .replace(/^\uFEFF/, '')
    .replace(/&#x20;|&#32;|&nbsp;/gi, ' ')
    .replace(/\\[ \t]*$/gm, '');
}

/** The code-fenced blocks that hold JSON, else the text without fence markers. */
function unfenced(text: string): string {
  const blocks = [...text.matchAll(/```[\w-]*[^\S\n]*\n?([\s\S]*?)```/g)]
    .map((match) => match[1])
    .filter((block) => block.includes('{'));
  if (blocks.length > 0) return blocks.join('\n');
  return text.replace(/```[\w-]*/g, '');
}

export interface Piece {
  text: string;
  /** False when the text ended before the piece's closing bracket. */
  complete: boolean;
  /** How deeply its brackets nest. */
  depth: number;
}

/** The next non-blank character at or after `from`. */
function nextNonBlank(text: string, from: number): string {
  const match = /\S/.exec(text.slice(from));
  return match ? match[0] : '';
}

/**
 * The JSON pieces of a text: every "{", and every "[" that opens a list of
 * objects or lists, starts a piece that ends at its matching bracket.
 * Brackets inside strings, and escaped quotes, are skipped.
 */
export function scanPieces(text: string): Piece[] {
  const pieces: Piece[] = [];
  let at = 0;
  while (at < text.length) {
    const ch = text[at];
    const opens = ch === '{' || (ch === '[' && '{['.includes(nextNonBlank(text, at + 1) || ' '));
    if (!opens) {
      at += 1;
      continue;
    }
    const start = at;
    let depth = 0;
    let deepest = 0;
    let inString = false;
    let end = -1;
    for (; at < text.length; at += 1) {
      const c = text[at];
      if (inString) {
        if (c === '\\') at += 1;
        else if (c === '"') inString = false;
      } else if (c === '"') inString = true;
      else if (c === '{' || c === '[') {
        depth += 1;
        deepest = Math.max(deepest, depth);
      } else if (c === '}' || c === ']') {
        depth -= 1;
        if (depth === 0) {
          end = at + 1;
          break;
        }
      }
    }
    if (end < 0) {
      pieces.push({ text: text.slice(start), complete: false, depth: deepest });
      break;
    }
    pieces.push({ text: text.slice(start, end), complete: true, depth: deepest });
    at = end;
  }
  return pieces;
}

/** The text with every comma that stands right before "}" or "]" removed, outside strings. */
export function withoutTrailingCommas(text: string): string {
  let out = '';
  let inString = false;
  for (let at = 0; at < text.length; at += 1) {
    const c = text[at];
    if (inString) {
      out += c;
      if (c === '\\') {
        at += 1;
        if (at < text.length) out += text[at];
      } else if (c === '"') inString = false;
      continue;
    }
    if (c === '"') inString = true;
    if (c === ',' && /^\s*[}\]]/.test(text.slice(at + 1))) continue;
    out += c;
  }
  return out;
}

/** Brackets opened and closed outside strings, and whether a string is left open. */
function bracketCounts(text: string): { opened: number; closed: number; openString: boolean } {
  let opened = 0;
  let closed = 0;
  let inString = false;
  for (let at = 0; at < text.length; at += 1) {
    const c = text[at];
    if (inString) {
      if (c === '\\') at += 1;
      else if (c === '"') inString = false;
    } else if (c === '"') inString = true;
    else if (c === '{' || c === '[') opened += 1;
    else if (c === '}' || c === ']') closed += 1;
  }
  return { opened, closed, openString: inString };
}

/** Why a text does not read as JSON, in words for the user. */
export function diagnoseSyntax(text: string): string {
  if (!text.includes('{'))
    return 'JSON が見つかりません。AI の返事のうち、{ で始まり } で終わる部分を貼ってください。';
  const { opened, closed, openString } = bracketCounts(text);
  if (openString || opened > closed)
    return `JSON の終わりのかっこ（ } や ] ）が足りません（開くかっこ ${opened} 個に対して、閉じるかっこ ${closed} 個）。AI の返事が途中で切れていないか確かめてください。`;
  if (/[\u201c\u201d]/.test(text))
    return 'JSON の中に、全角の引用符（“ ”）があります。半角の " に直してください。';
  return 'JSON の書き方に誤りがあります（かっこ・カンマ・引用符のどれかが合っていません）。';
}

/** A text that names a file the assistant made instead of writing JSON. */
export function isFileLink(value: unknown): boolean {
  if (typeof value !== 'string') return false;
  const text = value.trim();
  return text.startsWith('sandbox:') || text.includes('/mnt/data/') || /\.(json|zip)([?#].*)?$/i.test(text);
}

export type AnswerValues =
  { ok: true; values: unknown[]; warnings: string[] } | { ok: false; errors: string[]; kind?: 'files' };

/** The JSON values of one or several pasted texts. */
export function readAnswerValues(texts: readonly string[]): AnswerValues {
  const values: unknown[] = [];
  const warnings: string[] = [];
  let pieceNumber = 0;
  for (const text of texts) {
    const body = unfenced(text);
    const pieces = scanPieces(body);
    if (pieces.length === 0) {
      if (/sandbox:\/|\/mnt\/data\//.test(body))
        return { ok: false, errors: [FILE_ANSWER_MESSAGE], kind: 'files' };
      return { ok: false, errors: [diagnoseSyntax(body)] };
    }
    for (const piece of pieces) {
      pieceNumber += 1;
      if (piece.depth > ANSWER_LIMITS.depth) return { ok: false, errors: [TOO_DEEP_ERROR] };
      if (!piece.complete)
        return {
          ok: false,
          errors: [`${pieceNumber} つ目の JSON のあとが、途中で切れています。${diagnoseSyntax(piece.text)}`],
        };
      const parsed = parsePiece(piece.text);
      if (!parsed.ok) return { ok: false, errors: [diagnoseSyntax(piece.text)] };
      if (parsed.repaired && !warnings.includes(TRAILING_COMMA_WARNING))
        warnings.push(TRAILING_COMMA_WARNING);
      values.push(parsed.value);
    }
  }
  return { ok: true, values, warnings };
}

function parsePiece(text: string): { ok: true; value: unknown; repaired: boolean } | { ok: false } {
  try {
    return { ok: true, value: JSON.parse(text), repaired: false };
  } catch {
    try {
      return { ok: true, value: JSON.parse(withoutTrailingCommas(text)), repaired: true };
    } catch {
      return { ok: false };
    }
  }
}
