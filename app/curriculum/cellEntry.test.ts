import { describe, expect, it } from 'vitest';
import { readNumberEntry, readPastedRow, type RowCell } from './cellEntry';

describe('a number cell left with text typed in it', () => {
  it.each([
    ['', 5, 0, null],
    ['  ', 5, 0, null],
    ['3', 5, 3, null],
    ['３', 5, 3, null],
    ['99', 5, 99, null],
    ['3.7', 5, 3, '「3.7」は整数ではないので、3 にしました。'],
    ['３．５', 5, 3, '「３．５」は整数ではないので、3 にしました。'],
    ['100', 5, 5, '「100」は大きすぎます（99 まで）。前の値（5）のままです。'],
    [
      '99999999999999999999',
      5,
      5,
      '「99999999999999999999」は大きすぎます（99 まで）。前の値（5）のままです。',
    ],
    ['-2', 5, 5, '「-2」は入れられません（0 以上の整数）。前の値（5）のままです。'],
    ['abc', 5, 5, '「abc」は数ではありません。前の値（5）のままです。'],
    ['1e20', 0, 0, '「1e20」は数ではありません。前の値（0）のままです。'],
  ])('%j (stored %d) stores %d', (typed, current, value, note) => {
    expect(readNumberEntry(typed, current, 99)).toEqual({ value, note });
  });
});

describe('a row pasted into one cell', () => {
  const cells: RowCell[] = [
    { kind: 'text', name: '科目' },
    { kind: 'number', name: '1年の単位数', max: 99 },
    { kind: 'number', name: '2年の単位数', max: 99 },
    { kind: 'text', name: '履修方法' },
  ];

  it.each([
    ['a single value is an ordinary paste', '国語 ', 0, { kind: 'single' }],
    ['a single value ending in a line break too', '2\r\n', 1, { kind: 'single' }],
    [
      'a spreadsheet row is spread from the subject on, trimmed',
      '現代の国語\t2\t0\n',
      0,
      { kind: 'spread', values: ['現代の国語', 2, 0] },
    ],
    [
      'a full-width digit and an empty cell',
      '\t２\t\t必修 ',
      0,
      { kind: 'spread', values: ['', 2, 0, '必修'] },
    ],
    ['empty cells at the end are left out', '2\t3\t\t', 1, { kind: 'spread', values: [2, 3] }],
    ['a quoted cell keeps its tab', '"a\tb"\t1', 0, { kind: 'spread', values: ['a\tb', 1] }],
  ])('%s', (_name, text, start, expected) => {
    expect(readPastedRow(text, cells, start)).toEqual(expected);
  });

  it.each([
    [
      'more values than cells to the right',
      '2\t0\t必修',
      2,
      /値が 3 個あり、この欄から右の 2 個の欄に収まりません/,
    ],
    ['several lines', '国語\t2\n数学\t3\n', 0, /2 行あります。表には1行ずつ貼り付けてください。/],
    [
      'a fraction for units',
      '現代の国語\t2.5\t0',
      0,
      /2 番目の「2.5」は、1年の単位数に入りません（0〜99 の整数）/,
    ],
    ['a word for units', '現代の国語\t2\tabc', 0, /3 番目の「abc」は、2年の単位数に入りません/],
    ['a number over the bound', '現代の国語\t100', 0, /「100」は、1年の単位数に入りません/],
  ])('refuses %s', (_name, text, start, message) => {
    const paste = readPastedRow(text, cells, start);
    expect(paste.kind).toBe('refused');
    expect(paste.kind === 'refused' && paste.message).toMatch(message);
  });
});
