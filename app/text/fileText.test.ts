import { describe, expect, it } from 'vitest';
import { decodeFileText, readFileText } from './fileText';

// "国語" in Shift_JIS, inside a JSON text.
const SHIFT_JIS_KOKUGO = [0x8d, 0x91, 0x8c, 0xea];
const bytes = (...parts: (string | number[])[]) =>
  new Uint8Array(parts.flatMap((part) => (typeof part === 'string' ? [...Buffer.from(part)] : part)));

describe('the text of a chosen file', () => {
  it.each([
    ['UTF-8', bytes('{"category": "国語"}'), '{"category": "国語"}'],
    ['UTF-8 with a byte-order mark', bytes([0xef, 0xbb, 0xbf], '{}'), '{}'],
    ['an empty file', bytes(), ''],
  ])('reads %s as it is, without a note', (_name, input, text) => {
    expect(decodeFileText('a.json', input)).toEqual({ ok: true, text, note: null });
  });

  it('reads valid Shift_JIS as such and says so, with how to save as UTF-8', () => {
    const read = decodeFileText('表.json', bytes('{"category": "', SHIFT_JIS_KOKUGO, '"}'));
    expect(read).toMatchObject({ ok: true, text: '{"category": "国語"}' });
    expect(read.ok && read.note).toMatch(
      /^「表.json」は UTF-8 ではなかったので、Shift_JIS として読みました。.*「UTF-8」にして保存し直して/,
    );
  });

  it('refuses bytes that are neither, naming the file and how to save it as UTF-8', () => {
    // 0x80 and 0xff begin no character in either encoding.
    const read = decodeFileText('表.json', bytes('{"a": "', [0x80, 0xff], '"}'));
    expect(read.ok).toBe(false);
    expect(!read.ok && read.message).toMatch(
      /^「表.json」は UTF-8 の文字で書かれていないので、読めません。.*「UTF-8」にして保存し直して/,
    );
  });

  it('reports a file that cannot be opened', async () => {
    const file = { name: 'x.json', arrayBuffer: () => Promise.reject(new Error('gone')) } as unknown as File;
    expect(await readFileText(file)).toEqual({
      ok: false,
      message: '「x.json」を開けませんでした。もう一度選び直してください。',
    });
  });
});
