import { describe, expect, it } from 'vitest';
import { actionKey, blockComposingEnter, onActionKeys } from './keys';
import { clampedWholeNumber, readWholeNumber } from '../text/numberText';
import { sortByJa } from '../text/japaneseOrder';

describe('action keys', () => {
  it.each([
    [{ key: 'Enter' }, 'enter'],
    [{ key: 'Escape' }, 'escape'],
    [{ key: 'a' }, null],
    [{ key: 'Enter', keyCode: 229 }, null],
    [{ key: 'Enter', nativeEvent: { isComposing: true } }, null],
    [{ key: 'Escape', isComposing: true }, null],
  ])('%j is %s', (event, expected) => {
    expect(actionKey(event)).toBe(expected);
  });

  it('runs only the handler given and prevents the default of that key alone', () => {
    const calls: string[] = [];
    const handle = onActionKeys({ onEnter: () => calls.push('enter') });
    const prevented: string[] = [];
    for (const key of ['Enter', 'Escape']) handle({ key, preventDefault: () => prevented.push(key) });
    expect(calls).toEqual(['enter']);
    expect(prevented).toEqual(['Enter']);
  });

  it('keeps a form from taking the Enter that confirms a conversion as a submit', () => {
    const prevented: string[] = [];
    for (const event of [{ key: 'Enter', keyCode: 229 }, { key: 'Enter' }, { key: 'a', isComposing: true }])
      blockComposingEnter({ ...event, preventDefault: () => prevented.push(JSON.stringify(event)) });
    expect(prevented).toEqual(['{"key":"Enter","keyCode":229}']);
  });
});

describe('numbers typed with the input method', () => {
  it.each([
    ['２', 2],
    [' 12 ', 12],
    ['１０', 10],
    ['－３', -3],
    ['1.5', null],
    ['', null],
    ['abc', null],
  ])('%j reads as %s', (text, expected) => {
    expect(readWholeNumber(text)).toBe(expected);
  });

  it('clamps to the bounds and falls back for text that is no number', () => {
    expect(clampedWholeNumber('０', 1, 10, 1)).toBe(1);
    expect(clampedWholeNumber('１５', 1, 10, 1)).toBe(10);
    expect(clampedWholeNumber('x', 1, 10, 1)).toBe(1);
  });
});

describe('Japanese order', () => {
  it('orders digits by value in the numeric variant and keeps equal names in place', () => {
    const items = ['10組', '2組', 'あ', 'ア', '2組'].map((name, i) => ({ name, i }));
    const sorted = sortByJa(items, (x) => x.name, true);
    expect(sorted.map((x) => x.name).slice(0, 3)).toEqual(['2組', '2組', '10組']);
    expect(sorted[0].i).toBe(1);
  });
});
