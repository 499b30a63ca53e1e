import { expect, it } from 'vitest';
import { defaultShortName } from './shortNames';

it.each([
  ['課題研究特論', '課題研究'],
  ['𠮷田学', '𠮷田学'],
  ['', ''],
])('the short name of %j is %j', (name, short) => {
  expect(defaultShortName(name)).toBe(short);
});
