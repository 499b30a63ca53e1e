// @vitest-environment jsdom
import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { MemoryRouter } from 'react-router';
import { expect, it, vi } from 'vitest';
import { MemoryStorage } from '../store/memoryStorage';
import { TimetableStoreProvider } from './TimetableStoreProvider';
import { RouteErrorBoundary } from './RouteErrorBoundary';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function Page({ fails }: { fails: boolean }) {
  if (fails) throw new Error('the page failed');
  return <p>the page</p>;
}

it('shows our error screen for a failing page, keeps it within the navigation, and tries again on the next', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  const container = document.createElement('div');
  const root = createRoot(container);
  const show = (resetKey: string, fails: boolean) =>
    act(async () =>
      root.render(
        <TimetableStoreProvider
          generate={() => ({ timetable: [], warnings: [] })}
          loadEngine={() => true}
          storage={new MemoryStorage()}
        >
          <MemoryRouter>
            <RouteErrorBoundary resetKey={resetKey}>
              <Page fails={fails} />
            </RouteErrorBoundary>
          </MemoryRouter>
        </TimetableStoreProvider>,
      ),
    );
  const title = () => container.querySelector('h1')?.textContent;

  await show('first', true);
  // The screen's code arrives a moment later.
  for (let i = 0; i < 2000 && !title(); i++) await act(() => new Promise((r) => setTimeout(r, 5)));
  expect(title()).toBe('問題が起きて、この画面を表示できませんでした');
  expect(container.querySelector('details p')?.textContent).toBe('the page failed');

  await show('first', false); // the same navigation: the screen stays
  expect(title()).toBe('問題が起きて、この画面を表示できませんでした');

  await show('second', false); // going elsewhere tries again
  expect(container.textContent).toBe('the page');
  act(() => root.unmount());
  vi.restoreAllMocks();
});
