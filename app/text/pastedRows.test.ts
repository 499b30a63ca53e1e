import { describe, expect, it } from 'vitest';
import { cellText, parsePastedRows, withoutTrailingEmptyCells } from './pastedRows';

describe('rows pasted from a spreadsheet', () => {
  // Texts as spreadsheets put them on the clipboard.
  it.each<[string, string, string[][]]>([
    [
      'Excel on Windows (CRLF, a closing line break)',
      '国語\t現代の国語\t現代語\r\n数学\t数学I\t数I\r\n',
      [
        ['国語', '現代の国語', '現代語'],
        ['数学', '数学I', '数I'],
      ],
    ],
    [
      'a web spreadsheet (LF, no closing line break)',
      '国語\t現代の国語\n数学\t数学I',
      [
        ['国語', '現代の国語'],
        ['数学', '数学I'],
      ],
    ],
    ['an old Mac program (CR)', '山田 太郎\r佐藤 花子\r', [['山田 太郎'], ['佐藤 花子']]],
    [
      'empty cells in the middle and at the end',
      '\t総合的な探究の時間\t\r\n理科\t\t\r\n',
      [
        ['', '総合的な探究の時間', ''],
        ['理科', '', ''],
      ],
    ],
    [
      'a cell with a line break inside, quoted',
      '"総合的な\n探究の時間"\t総合\r\n体育\t体育\r\n',
      [
        ['総合的な\n探究の時間', '総合'],
        ['体育', '体育'],
      ],
    ],
    ['a quoted line break written as CRLF', '"a\r\nb"\tc', [['a\nb', 'c']]],
    ['a cell with doubled quotes', '"英語 ""会話"""\t英会\n', [['英語 "会話"', '英会']]],
    ['a quote inside a cell that does not open it', '5"\t工具\n', [['5"', '工具']]],
    [
      'a quote that is never closed',
      '"山田\t数学\n佐藤\t英語',
      [
        ['"山田', '数学'],
        ['佐藤', '英語'],
      ],
    ],
    ['blank lines and lines of blanks', '\n\n国語\n  \n\t\n数学\n', [['国語'], ['数学']]],
  ])('%s', (_name, text, rows) => {
    expect(parsePastedRows(text)).toEqual(rows);
  });

  it.each<[string, string, string[][]]>([
    [
      'a CSV line',
      '山田 太郎,数学\n佐藤 花子,英語・論理表現\n',
      [
        ['山田 太郎', '数学'],
        ['佐藤 花子', '英語・論理表現'],
      ],
    ],
    ['a quoted CSV cell holding a comma', '"山田, 太郎",数学\r\n', [['山田, 太郎', '数学']]],
    ['a line with a tab keeps its commas', '山田\t数学,情報\n', [['山田', '数学,情報']]],
  ])('with commas: %s', (_name, text, rows) => {
    expect(parsePastedRows(text, { commas: true })).toEqual(rows);
  });

  it('reads commas as text unless asked', () => {
    expect(parsePastedRows('国語,現代の国語')).toEqual([['国語,現代の国語']]);
  });
});

describe('cell text', () => {
  it.each([
    ['  現代の国語 ', '現代の国語'],
    ['総合的な\n探究の時間', '総合的な探究の時間'],
    ['Health\nEducation', 'Health Education'],
    [undefined, ''],
  ])('%j reads %j', (cell, text) => {
    expect(cellText(cell)).toBe(text);
  });

  it('drops the empty cells at the end of a row only', () => {
    expect(withoutTrailingEmptyCells(['', '国語', ' ', ''])).toEqual(['', '国語']);
  });
});
