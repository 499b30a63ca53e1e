import { expect, it } from 'vitest';
import { distinctFixedSlots, fixedSlotCount } from './fixedSlots';

it('counts and lists a lesson’s fixed slots each once, however often stored', () => {
  const twice = {
    fixedSlots: [
      { day: 'mon' as const, period: 1 },
      { day: 'mon' as const, period: 1 },
    ],
  };
  expect(fixedSlotCount([twice, { fixedSlots: [] }, twice])).toBe(2);
  expect(distinctFixedSlots(twice)).toEqual([{ day: 'mon', period: 1 }]);
  expect(distinctFixedSlots({} as never)).toEqual([]);
});
