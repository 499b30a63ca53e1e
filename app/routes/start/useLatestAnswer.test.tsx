// @vitest-environment jsdom
import { act, useEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { describe, expect, it } from 'vitest';
import { useLatestAnswer } from './useLatestAnswer';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

describe('useLatestAnswer', () => {
  it('runs one input at a time, skips inputs overtaken meanwhile, and keeps the last answer while busy', async () => {
    const started: string[] = [];
    const finish: ((value: string) => void)[] = [];
    const run = (input: string) => {
      started.push(input);
      return new Promise<string>((resolve) => finish.push(resolve));
    };
    let shown: { output: string | null; busy: boolean } = { output: null, busy: false };
    function Probe({ input }: { input: string }) {
      const answer = useLatestAnswer(input, input, run);
      useEffect(() => {
        shown = answer;
      });
      return null;
    }
    const root = createRoot(document.createElement('div'));
    await act(async () => root.render(<Probe input="a" />));
    expect(shown).toEqual({ output: null, busy: true });
    for (const input of ['ab', 'abc', 'abcd']) await act(async () => root.render(<Probe input={input} />));
    expect(started).toEqual(['a']);

    await act(async () => finish[0]('A'));
    // The answer for "a" is shown, still busy; only the newest input runs next.
    expect(shown).toEqual({ output: 'A', busy: true });
    expect(started).toEqual(['a', 'abcd']);

    await act(async () => finish[1]('ABCD'));
    expect(shown).toEqual({ output: 'ABCD', busy: false });
    expect(started).toEqual(['a', 'abcd']);
    act(() => root.unmount());
  });
});
