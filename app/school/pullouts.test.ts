import { expect, it } from 'vitest';
import { isPullout } from './pullouts';

it('takes a lesson listing where its students come from as a pull-out, even an empty list', () => {
  expect(
    [{ pulloutSources: [] }, { pulloutSources: [{ classId: 'c', subjectIds: [] }] }, {}].map(isPullout),
  ).toEqual([true, true, false]);
});
