import { expect, it } from 'vitest';
import { distinctFixedSlots, fixedSlotCount } from './fixedSlots';

it('counts fixed slots as stored, and lists a lesson’s each once', () => {
  const twice = {
    fixedSlots: [
      { day: 'mon' as const, period: 1 },
      { day: 'mon' as const, period: 1 },
    ],
  };
  expect(fixedSlotCount([twice, { fixedSlots: [] }])).toBe(2);
  expect(distinctFixedSlots(twice)).toEqual([{ day: 'mon', period: 1 }]);
  expect(distinctFixedSlots({} as never)).toEqual([]);
});
