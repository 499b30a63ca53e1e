import { describe, expect, it } from 'vitest';
import { defaultSettings } from '../store/defaults';
import type { DayKey } from '../store/types';
import {
  basicFormDirty,
  basicFormFrom,
  readBasicForm,
  savedSettingRows,
  type BasicForm,
} from './basicSettings';

const form = (change: Partial<Omit<BasicForm, 'days'>> & { days?: Partial<Record<DayKey, string>> } = {}) => {
  const base = basicFormFrom(defaultSettings());
  return { ...base, ...change, days: { ...base.days, ...change.days } };
};

describe('reading the basic settings', () => {
  it.each<[string, BasicForm, Partial<Record<string, number>>, string[]]>([
    [
      'full-width digits',
      form({ grades: '２', days: { mon: '５', sat: '４' } }),
      { grades: 2, mon: 5, sat: 4 },
      [],
    ],
    [
      'empty fields take the lowest value',
      form({ grades: '', days: { tue: '', sun: '' } }),
      { grades: 1, tue: 1, sun: 0 },
      [],
    ],
    [
      'zero grades and a zero weekday',
      form({ grades: '0', days: { wed: '0' } }),
      { grades: 1, wed: 1 },
      ['学年数は 1 にしました', '水曜のコマ数は 1 にしました'],
    ],
    [
      'values above their bounds',
      form({ grades: '9', days: { mon: '12', sat: '11' } }),
      { grades: 6, mon: 10, sat: 10 },
      ['学年数は 6 にしました', '月曜のコマ数は 10 にしました', '土曜のコマ数は 10 にしました'],
    ],
    ['a negative weekend day', form({ days: { sun: '-1' } }), { sun: 0 }, ['日曜のコマ数は 0 にしました']],
  ])('%s', (_name, typed, values, adjusted) => {
    const reading = readBasicForm(typed);
    expect(reading.errors).toEqual({});
    const got = { grades: reading.values.grades, ...reading.values.periodsPerDay };
    expect(got).toMatchObject(values);
    expect(reading.adjusted).toEqual(adjusted);
  });

  it('refuses a fraction or letters, naming the field and its bounds, and stores nothing then', () => {
    const reading = readBasicForm(form({ grades: '2.5', days: { mon: '5.5', sat: 'あ' } }));
    expect(reading.errors).toEqual({
      grades: '学年数は 1 から 6 の整数で入れてください。',
      mon: '月曜のコマ数は 1 から 10 の整数で入れてください。',
      sat: '土曜のコマ数は 0 から 10 の整数で入れてください。',
    });
    expect(basicFormDirty(form({ days: { mon: '5.5' } }), defaultSettings())).toBe(true);
  });

  it('is clean when the form reads as the stored values, however they were typed', () => {
    const settings = defaultSettings();
    expect(basicFormDirty(form({ schoolName: ' 新規高校 ', days: { mon: '６' } }), settings)).toBe(false);
    expect(basicFormDirty(form({ days: { sat: '1' } }), settings)).toBe(true);
    expect(basicFormDirty(form({ schoolName: '北高校' }), settings)).toBe(true);
  });

  it('fills a missing weekday with 6 and a missing weekend day with 0', () => {
    const settings = defaultSettings();
    const { mon: _mon, sat: _sat, ...rest } = settings.periodsPerDay;
    const filled = basicFormFrom({ ...settings, periodsPerDay: rest as typeof settings.periodsPerDay });
    expect([filled.days.mon, filled.days.sat]).toEqual(['6', '0']);
  });

  it('shows a day without lessons as 休日 in the saved values', () => {
    const rows = new Map(savedSettingRows(defaultSettings()));
    expect([rows.get('学校名'), rows.get('学年数'), rows.get('月'), rows.get('土')]).toEqual([
      '新規高校',
      '3',
      '6限',
      '休日',
    ]);
  });
});
