// The answer of a slow computation for the latest input, computed one at a
// time: while one runs, only the newest input waits, so fast typing never
// queues work. Until the answer for the current input comes, the last
// answer is kept and `busy` is true.

import { useEffect, useRef, useState } from 'react';

export function useLatestAnswer<I, O>(
  input: I,
  /** Equal keys are equal inputs. */
  key: string,
  run: (input: I) => Promise<O>,
): { output: O | null; busy: boolean } {
  const [answer, setAnswer] = useState<{ key: string; output: O | null } | null>(null);
  const latest = useRef({ key, input, run });
  const running = useRef(false);
  const alive = useRef(true);
  const answeredKey = answer?.key;

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);

  useEffect(() => {
    latest.current = { key, input, run };
    if (running.current || answeredKey === key) return;
    const start = () => {
      const job = latest.current;
      running.current = true;
      job
        .run(job.input)
        .then(
          (output) => alive.current && setAnswer({ key: job.key, output }),
          (error: unknown) => {
            if (!alive.current) return;
            console.error('The computation failed:', error);
            setAnswer({ key: job.key, output: null });
          },
        )
        .finally(() => {
          running.current = false;
          if (alive.current && latest.current.key !== job.key) start();
        });
    };
    start();
  });

  return { output: answer?.output ?? null, busy: answeredKey !== key };
}
