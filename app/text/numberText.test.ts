import { expect, it } from 'vitest';
import { asciiOfFullWidth } from './numberText';

it('folds only the full-width characters asked for', () => {
  expect(asciiOfFullWidth('令和８年 Ｒ８．５ ①', /[０-９．]/g)).toBe('令和8年 Ｒ8.5 ①');
  expect(asciiOfFullWidth('Ｒ８', /[０-９Ａ-Ｚ]/g)).toBe('R8');
});
