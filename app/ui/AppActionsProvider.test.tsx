// @vitest-environment jsdom
import { act, useEffect } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PageStorage } from '../store/pageStorage';
import { TimetableStoreProvider } from './TimetableStoreProvider';
import { AppActionsProvider } from './AppActionsProvider';
import { useAppActions, type AppActions } from './appActions';

vi.mock('../engine/bridge', () => ({ loadEngine: () => Promise.resolve(true) }));
// The sample without its generator worker: an empty first timetable.
vi.mock('./sampleLoading', async () => {
  const { sampleProject } = await import('../store/sampleProject');
  return {
    sampleWithTimetable: () =>
      Promise.resolve({ sample: sampleProject(), result: { timetable: [], warnings: [] } }),
  };
});

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
// jsdom has the element but not its modal methods.
HTMLDialogElement.prototype.showModal ??= function (this: HTMLDialogElement) {
  this.open = true;
};
HTMLDialogElement.prototype.close ??= function (this: HTMLDialogElement) {
  this.open = false;
};

let root: Root;
let container: HTMLElement;
let failWrites = false;

const storage: PageStorage = {
  getItem: () => null,
  setItem: () => {
    if (failWrites) throw new DOMException('quota', 'QuotaExceededError');
  },
};

let actions: AppActions;
/** Hands the actions out once they are there. */
function Probe({ onActions }: { onActions: (a: AppActions) => void }) {
  const current = useAppActions();
  useEffect(() => onActions(current), [current, onActions]);
  return null;
}
const takeActions = (a: AppActions) => {
  actions = a;
};

beforeEach(async () => {
  failWrites = false;
  vi.spyOn(console, 'error').mockImplementation(() => {});
  container = document.createElement('div');
  document.body.append(container);
  root = createRoot(container);
  const router = createMemoryRouter([
    {
      path: '*',
      element: (
        <AppActionsProvider>
          <Probe onActions={takeActions} />
        </AppActionsProvider>
      ),
    },
  ]);
  await act(async () =>
    root.render(
      <TimetableStoreProvider
        generate={() => ({ timetable: [], warnings: [] })}
        loadEngine={() => true}
        storage={storage}
      >
        <RouterProvider router={router} />
      </TimetableStoreProvider>,
    ),
  );
});

afterEach(async () => {
  act(() => root.unmount());
  container.remove();
  vi.restoreAllMocks();
  // Focus is given back a moment after the project is replaced: let that run
  // while the document is still there.
  await new Promise((resolve) => setTimeout(resolve, 150));
});

const toast = () => container.querySelector('.qx-toast-text')?.textContent ?? '';

/** Presses the confirm button of the open question. */
async function confirmQuestion(label: string) {
  const button = [...document.querySelectorAll('button')].find((b) => b.textContent === label)!;
  await act(async () => button.click());
}

describe('the toasts of sample data and clearing everything', () => {
  it.each([
    {
      saved: true,
      sample: 'サンプルデータを入れました。時間割も組んであります。',
      reset: 'すべて消しました。',
    },
    {
      saved: false,
      sample: 'サンプルデータを入れましたが、このパソコンには保存できませんでした。',
      reset: '画面のデータは消しましたが、このパソコンには保存できませんでした。',
    },
  ])('report success only when the project was saved (saved: $saved)', async ({ saved, sample, reset }) => {
    failWrites = !saved;
    let loaded: Promise<boolean> = Promise.resolve(false);
    await act(async () => {
      loaded = actions.loadSample();
    });
    await act(async () => {
      await loaded;
    });
    expect(toast()).toBe(sample);

    let cleared: Promise<boolean> = Promise.resolve(false);
    await act(async () => {
      cleared = actions.resetAll();
    });
    await confirmQuestion('すべて消す');
    await act(async () => {
      await cleared;
    });
    expect(toast()).toBe(reset);
  });
});

describe('a question with three answers', () => {
  it.each([
    { press: '保存する', answer: 'confirm' },
    { press: '保存しないで移る', answer: 'alternate' },
    { press: 'やめる', answer: 'cancel' },
  ])(
    'answers "$answer" for "$press"; confirm() is true only for the confirm button',
    async ({ press, answer }) => {
      const question = {
        title: '移りますか？',
        body: [],
        confirmLabel: '保存する',
        alternateLabel: '保存しないで移る',
      };
      let asked: Promise<string> = Promise.resolve('');
      await act(async () => {
        asked = actions.ask(question);
      });
      await confirmQuestion(press);
      expect(await asked).toBe(answer);

      let confirmed: Promise<boolean> = Promise.resolve(false);
      await act(async () => {
        confirmed = actions.confirm(question);
      });
      await confirmQuestion(press);
      expect(await confirmed).toBe(answer === 'confirm');
    },
  );
});
