// Corner cases of the interface's own validator. The differential test holds
// it to the engine's answers on generated files; these name the cases.

import { describe, expect, it } from 'vitest';
import { smallSchool } from './fixtures';
import { importExchangeText } from './importExchange';
import { buildExchangeFile } from './writeExchangeFile';
import {
  MAX_TEXT_UNITS,
  NOT_JSON_MESSAGE,
  parseExchangeFile,
  TEXT_TOO_LARGE_MESSAGE,
  validationAnswer,
} from './validate';

const LESSON_SHAPE =
  '（id・day・整数の period・subjectId・teacherIds・classIds・roomIds・linkId が必要です）。';

function lesson(id: string, extra: Record<string, unknown> = {}) {
  return {
    id,
    day: 'mon',
    period: 1,
    subjectId: 's1',
    teacherIds: ['t1'],
    classIds: ['c1'],
    roomIds: ['r1'],
    linkId: null,
    ...extra,
  };
}

function base(): Record<string, unknown> {
  return {
    format: 'timetable-exchange',
    version: 1,
    name: '東高校',
    exportedAt: '2026-04-01T09:30:00.000Z',
    exportedBy: 'zorvan',
    days: [
      { id: 'mon', label: '月', periods: 6 },
      { id: 'tue', label: '火', periods: 5 },
    ],
    teachers: [{ id: 't1', name: '青木 和也' }],
    classes: [{ id: 'c1', grade: 1, code: '1', label: '1-1' }],
    rooms: [{ id: 'r1', name: '1-1教室' }],
    subjects: [{ id: 's1', name: '数学I', shortName: '数I', group: '数学' }],
    lessons: [lesson('L1'), lesson('L2', { day: 'tue', period: 5, linkId: '組1@tue-5' })],
    blocks: [{ teacherId: 't1', day: 'tue', period: 1 }],
    extensions: { zorvan: { store: {} } },
  };
}

/** The text of the base file changed by `change`. */
function text(change: (file: Record<string, unknown>) => void = () => {}): string {
  const file = base();
  change(file);
  return JSON.stringify(file);
}

const errorsOf = (input: string): string[] | 'accepted' => {
  const result = parseExchangeFile(input);
  return result.ok ? 'accepted' : result.errors;
};

describe('parseExchangeFile', () => {
  it('accepts a sound file and answers the parsed document', () => {
    const result = parseExchangeFile(`\uFEFF${text()}`);
    expect(result).toEqual({ ok: true, file: base(), warnings: [] });
    expect(JSON.stringify(validationAnswer(result))).toBe('{"ok":true,"warnings":[]}');
  });

  it('accepts what the writer writes, and import restores the project from it', () => {
    const school = smallSchool();
    const written = JSON.stringify(buildExchangeFile(school, new Date('2026-04-01T09:30:00.000Z'), {}));
    expect(parseExchangeFile(written).ok).toBe(true);
    const imported = importExchangeText(written, parseExchangeFile);
    expect(imported.ok && imported.payload.store.timetable).toEqual(school.timetable);
  });

  it.each<[string, string, string[] | 'accepted']>([
    [
      'version 2 stops at once',
      text((f) => Object.assign(f, { version: 2, name: 1, days: 'x' })),
      [
        '新しい版のファイルです（version 2）。このアプリは version 1 までしか読めません。アプリを更新してください。',
      ],
    ],
    [
      'version 1.5 is a newer version',
      text((f) => (f.version = 1.5)),
      [
        '新しい版のファイルです（version 1.5）。このアプリは version 1 までしか読めません。アプリを更新してください。',
      ],
    ],
    [
      'version "2" is not an integer',
      text((f) => (f.version = '2')),
      ['version は 1 以上の整数にしてください。'],
    ],
    [
      'version -0 is below 1',
      text().replace('"version":1', '"version":-0'),
      ['version は 1 以上の整数にしてください。'],
    ],
    ['version 1.0 is 1', text().replace('"version":1', '"version":1.0'), 'accepted'],
    [
      'another format stops at once',
      text((f) => Object.assign(f, { format: 'timetable', days: 1, lessons: [1] })),
      ['format が「timetable-exchange」ではありません。時間割の受け渡しファイルではないようです。'],
    ],
    [
      'a top level that is no object',
      '[]',
      ['ファイルの最上位がオブジェクトではありません。.timetable.json ファイルではないようです。'],
    ],
    ['text that is not JSON', '{"format":', [NOT_JSON_MESSAGE]],
    [
      'the header checks',
      text((f) => Object.assign(f, { name: null, exportedAt: 1, exportedBy: undefined, extensions: [] })),
      [
        'name（名前）は文字列にしてください。',
        'exportedAt（書き出した日時）は文字列にしてください。',
        'exportedBy（書き出したアプリ）は文字列にしてください。',
        'extensions はオブジェクトにしてください。',
      ],
    ],
    [
      'a missing list reads as empty',
      text((f) => Object.assign(f, { teachers: undefined, rooms: {} })),
      [
        'teachers がありません。',
        'rooms は配列にしてください。',
        '授業 L1 が、存在しない教員 t1 を指しています。',
        '授業 L1 が、存在しない教室 r1 を指しています。',
        '授業 L2 が、存在しない教員 t1 を指しています。',
        '授業 L2 が、存在しない教室 r1 を指しています。',
        'ブロック 1 番目（教員 t1） が、存在しない教員 t1 を指しています。',
      ],
    ],
    [
      'a well-formed day named monday',
      text((f) => {
        f.days = [
          { id: 'monday', label: 'Monday', periods: 6 },
          { id: 'tue', label: '火', periods: 5 },
        ];
        f.lessons = [lesson('L1', { day: 'monday' })];
      }),
      ['曜日の id「monday」は使えません。mon・tue・wed・thu・fri・sat・sun のどれかにしてください。'],
    ],
    [
      'periods 0 makes the day unknown',
      text((f) => ((f.days as unknown[])[0] = { id: 'mon', label: '月', periods: 0 })),
      [
        'days の 1 番目の形が正しくありません（id・label・1以上の整数の periods が必要です）。',
        '授業 L1 が、存在しない曜日 mon を指しています。',
      ],
    ],
    [
      'a day of 128 periods is read, one of 129 or 1e9 is refused',
      text((f) => {
        (f.days as unknown[])[0] = { id: 'mon', label: '月', periods: 128 };
        (f.days as unknown[]).push(
          { id: 'wed', label: '水', periods: 129 },
          { id: 'thu', label: '木', periods: 1e9 },
        );
      }),
      [
        '曜日 wed の時限 129 は多すぎます。1日 128 限までにしてください。',
        '曜日 thu の時限 1000000000 は多すぎます。1日 128 限までにしてください。',
      ],
    ],
    [
      'a later malformed day entry still sets the periods',
      text((f) => (f.days as unknown[]).push({ id: 'tue', periods: 3 })),
      [
        'days の 3 番目の形が正しくありません（id・label・1以上の整数の periods が必要です）。',
        '授業 L2 の時限 5 が範囲外です。曜日 tue は 1〜3 限にしてください。',
      ],
    ],
    [
      'a lesson without linkId',
      text((f) => {
        const { linkId: _, ...rest } = lesson('L1');
        f.lessons = [rest, { day: 'mon' }];
      }),
      [
        `授業 L1 の形が正しくありません${LESSON_SHAPE}`,
        `lessons の 2 番目 の形が正しくありません${LESSON_SHAPE}`,
      ],
    ],
    [
      'a class with grade null, and one without grade',
      text((f) => {
        f.classes = [
          { id: 'c1', grade: null, code: '1', label: '1-1' },
          { id: 'c2', code: '2', label: '1-2' },
        ];
      }),
      ['classes の 2 番目の形が正しくありません（id・grade（数または null）・code・label が必要です）。'],
    ],
    [
      'a subject whose shortName is null',
      text((f) => ((f.subjects as unknown[])[0] = { id: 's1', name: '数学I', shortName: null })),
      [
        'subjects の 1 番目の形が正しくありません（id・name が必要です。shortName・group は文字列です）。',
        '授業 L1 が、存在しない科目 s1 を指しています。',
        '授業 L2 が、存在しない科目 s1 を指しています。',
      ],
    ],
    [
      'an unknown id repeated in a list is reported each time',
      text((f) => (f.lessons = [lesson('L1', { teacherIds: ['x', 't1', 'x'] })])),
      ['授業 L1 が、存在しない教員 x を指しています。', '授業 L1 が、存在しない教員 x を指しています。'],
    ],
    [
      'repeated ids',
      text((f) => {
        f.teachers = [
          { id: 't1', name: 'a' },
          { id: 't1', name: 'b' },
        ];
        f.lessons = [lesson('L1'), lesson('L1')];
      }),
      [
        'teachers の id「t1」が重なっています。同じ一覧の中で id は別々にしてください。',
        'lessons の id「L1」が重なっています。同じ一覧の中で id は別々にしてください。',
      ],
    ],
    [
      'ids that name members of every object are plain ids',
      text((f) => {
        f.teachers = [
          { id: '__proto__', name: 'a' },
          { id: 'constructor', name: 'b' },
        ];
        f.lessons = [lesson('L1', { teacherIds: ['__proto__', 'constructor', 'toString'] })];
        f.blocks = [];
      }),
      ['授業 L1 が、存在しない教員 toString を指しています。'],
    ],
    [
      'numbers in messages',
      text((f) => (f.lessons = [lesson('A', { period: 1e21 }), lesson('B', { period: 0.1 })])),
      [
        '授業 A の時限 1e+21 が範囲外です。曜日 mon は 1〜6 限にしてください。',
        `授業 B の形が正しくありません${LESSON_SHAPE}`,
      ],
    ],
    [
      'period -0 is shown as 0',
      text((f) => (f.lessons = [lesson('A')])).replace('"period":1', '"period":-0'),
      ['授業 A の時限 0 が範囲外です。曜日 mon は 1〜6 限にしてください。'],
    ],
    [
      'blocks',
      text(
        (f) =>
          (f.blocks = [
            { teacherId: 'x', day: 'sun', period: 1 },
            { teacherId: 't1', day: 'mon', period: '1' },
            null,
          ]),
      ),
      [
        'ブロック 1 番目（教員 x） が、存在しない教員 x を指しています。',
        'ブロック 1 番目（教員 x） が、存在しない曜日 sun を指しています。',
        'blocks の 2 番目の形が正しくありません（teacherId・day・整数の period が必要です）。',
        'blocks の 3 番目の形が正しくありません（teacherId・day・整数の period が必要です）。',
      ],
    ],
    ['of repeated keys the last counts', `{"format":"x",${text().slice(1)}`, 'accepted'],
  ])('%s', (_, input, expected) => {
    expect(errorsOf(input)).toEqual(expected);
  });

  it('keeps 50 messages and counts the rest', () => {
    const input = text(
      (f) => (f.lessons = Array.from({ length: 120 }, (_, i) => lesson(`X${i}`, { day: 'sun' }))),
    );
    const errors = errorsOf(input) as string[];
    expect(errors).toHaveLength(51);
    expect(errors[49]).toBe('授業 X49 が、存在しない曜日 sun を指しています。');
    expect(errors[50]).toBe('ほか 70 件のエラーがあります。');
    expect(validationAnswer(parseExchangeFile(input))).toEqual({ errors, ok: false });
  });

  it('refuses texts beyond 10 MB counted in UTF-16 units, the byte order mark included', () => {
    const sound = text();
    const padded = (units: number) => `\uFEFF${sound}${' '.repeat(units - sound.length - 1)}`;
    expect(parseExchangeFile(padded(MAX_TEXT_UNITS)).ok).toBe(true);
    expect(errorsOf(padded(MAX_TEXT_UNITS + 1))).toEqual([TEXT_TOO_LARGE_MESSAGE]);
  }, 60_000);

  it.each<[string, string, string[] | 'accepted']>([
    [
      'a number beyond the double range written with a long exponent',
      text().replace('"version":1', '"version":1e400'),
      [NOT_JSON_MESSAGE],
    ],
    [
      'a number that becomes Infinity with a short exponent',
      text().replace('"version":1', '"version":10e308'),
      [
        '新しい版のファイルです（version Infinity）。このアプリは version 1 までしか読めません。アプリを更新してください。',
      ],
    ],
    [
      'an integer of 309 digits beyond a tenth of the largest double',
      text().replace('"version":1', `"version":-2${'0'.repeat(308)}`),
      [NOT_JSON_MESSAGE],
    ],
    [
      'a long exponent offset by fraction digits',
      text().replace('"periods":6', '"periods":0.001e309'),
      ['曜日 mon の時限 1e+306 は多すぎます。1日 128 限までにしてください。'],
    ],
    [
      'an escaped high surrogate alone',
      text().replace('"name":"東高校"', '"name":"\\ud83d"'),
      [NOT_JSON_MESSAGE],
    ],
    ['an escaped surrogate pair', text().replace('"name":"東高校"', '"name":"\\ud83d\\ude00"'), 'accepted'],
    [
      'an escaped low surrogate alone',
      text().replace('"name":"東高校"', '"name":"\\udc00"'),
      [NOT_JSON_MESSAGE],
    ],
    [
      'a lone surrogate in the text reads as U+FFFD',
      text((f) => {
        f.teachers = [{ id: 'LONE', name: 'a' }];
        f.lessons = [lesson('L1', { teacherIds: ['\uFFFD'] })];
        f.blocks = [];
      }).replace('LONE', '\uD800'),
      'accepted',
    ],
    [
      '256 levels of nesting',
      text((f) => (f.extensions = { deep: JSON.parse('['.repeat(254) + ']'.repeat(254)) })),
      'accepted',
    ],
    [
      '257 levels of nesting',
      text((f) => (f.extensions = { deep: JSON.parse('['.repeat(255) + ']'.repeat(255)) })),
      [NOT_JSON_MESSAGE],
    ],
  ])('reads JSON as the engine reads it: %s', (_, input, expected) => {
    expect(errorsOf(input)).toEqual(expected);
  });
});
