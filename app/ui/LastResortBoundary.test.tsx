// @vitest-environment jsdom
import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { expect, it, vi } from 'vitest';
import { LastResortBoundary } from './LastResortBoundary';

const saved = vi.hoisted(() => [] as [string, string][]);
vi.mock('../host/hostCommands', () => ({
  hostSaveFile: (name: string, text: string) => {
    saved.push([name, text]);
    return Promise.resolve(true);
  },
}));

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function Broken(): never {
  throw new Error('the store failed');
}

it('shows our own screen when everything below fails, and writes the stored text as it is', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  localStorage.setItem('zorvan-store', '{"settings":{"schoolName":"東高校"}');
  const container = document.createElement('div');
  const root = createRoot(container);
  await act(async () =>
    root.render(
      <LastResortBoundary>
        <Broken />
      </LastResortBoundary>,
    ),
  );
  expect(container.querySelector('h1')?.textContent).toBe('問題が起きて、アプリを表示できませんでした');
  const button = [...container.querySelectorAll('button')].find(
    (b) => b.textContent === '保存データを書き出す',
  )!;
  await act(async () => button.click());
  expect(saved).toEqual([
    [expect.stringMatching(/^保存データ-\d{8}-\d{6}\.json$/), '{"settings":{"schoolName":"東高校"}'],
  ]);
  expect(container.querySelector('[role="status"]')?.textContent).toMatch(/を書き出しました。$/);
  act(() => root.unmount());
});
