import { describe, expect, it } from 'vitest';
import { asciiOfFullWidth, readCount } from './numberText';

it('folds only the full-width characters asked for', () => {
  expect(asciiOfFullWidth('令和８年 Ｒ８．５ ①', /[０-９．]/g)).toBe('令和8年 Ｒ8.5 ①');
  expect(asciiOfFullWidth('Ｒ８', /[０-９Ａ-Ｚ]/g)).toBe('R8');
});

describe('a count typed into a field', () => {
  const bounds = { min: 1, max: 10 };

  it.each([
    ['3', 3],
    ['３', 3],
    ['  7 ', 7],
    ['\t１０\u3000', 10],
    ['+2', 2],
    ['007', 7],
    ['1', 1],
  ])('stores %j as %i', (text, value) => {
    expect(readCount(text, bounds, '週コマ数')).toEqual({ value });
  });

  // Each text that cannot be stored names the field and says why; none reads as a number.
  it.each([
    ['2.5', '週コマ数に小数は使えません。1〜10 の整数で入れてください。'],
    ['３．５', '週コマ数に小数は使えません。1〜10 の整数で入れてください。'],
    ['.5', '週コマ数に小数は使えません。1〜10 の整数で入れてください。'],
    ['0', '週コマ数は 1 以上にしてください（1〜10 の整数）。'],
    ['-2', '週コマ数は 1 以上にしてください（1〜10 の整数）。'],
    ['－２', '週コマ数は 1 以上にしてください（1〜10 の整数）。'],
    ['-99999999999999999999', '週コマ数は 1 以上にしてください（1〜10 の整数）。'],
    ['11', '週コマ数が大きすぎます。10 までにしてください（1〜10 の整数）。'],
    ['99999', '週コマ数が大きすぎます。10 までにしてください（1〜10 の整数）。'],
    ['99999999999999999999', '週コマ数が大きすぎます。10 までにしてください（1〜10 の整数）。'],
    ['abc', '週コマ数は数字だけで入れてください（1〜10 の整数）。'],
    ['"5"', '週コマ数は数字だけで入れてください（1〜10 の整数）。'],
    ['3\t2', '週コマ数は数字だけで入れてください（1〜10 の整数）。'],
    ['1e3', '週コマ数は数字だけで入れてください（1〜10 の整数）。'],
    ['', '週コマ数を入れてください（1〜10 の整数）。'],
    ['   ', '週コマ数を入れてください（1〜10 の整数）。'],
  ])('explains %j', (text, message) => {
    expect(readCount(text, bounds, '週コマ数')).toEqual({ message });
  });

  it('takes 0 where the range starts at 0, and reads -0 as 0', () => {
    expect(readCount('0', { min: 0, max: 10 }, '土曜のコマ数')).toEqual({ value: 0 });
    expect(readCount('-0', { min: 0, max: 10 }, '土曜のコマ数')).toEqual({ value: 0 });
  });

  it('takes a count as large as a safe integer allows, and calls one digit more too large', () => {
    const wide = { min: 1, max: 999_999_999_999_999 };
    expect(readCount('999999999999999', wide, '数')).toEqual({ value: 999_999_999_999_999 });
    expect(readCount('1000000000000000', wide, '数')).toHaveProperty('message');
  });
});
