// @vitest-environment jsdom
// Where focus lands once an action's change is drawn.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { focusAfter, focusAfterRemoval, focusAfterSave } from './focusAfter';
import { MAIN_REGION_ID } from './focusMain';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'requestAnimationFrame'] });
  document.body.innerHTML = `
    <main id="${MAIN_REGION_ID}" tabindex="-1">
      <form><input id="name"></form>
      <ul id="list">
        ${['a', 'b', 'c'].map((k) => `<li data-record-id="${k}"><span>${k}</span><button id="open-${k}">${k}</button><button id="del-${k}">削除</button></li>`).join('')}
      </ul>
    </main>`;
});
afterEach(() => vi.useRealTimers());

const $ = (id: string) => document.getElementById(id)!;
const drawn = () => vi.advanceTimersByTime(100);
const removeRow = (key: string) => document.querySelector(`[data-record-id="${key}"]`)!.remove();

describe('focus after removing a row', () => {
  it.each([
    ['a middle row: the row now in its place', 'b', 'open-c'],
    ['the last row: the row before it', 'c', 'open-b'],
  ])('%s', (_, key, expected) => {
    $(`del-${key}`).focus();
    const moveOn = focusAfterRemoval($(`del-${key}`), () => $('name'));
    moveOn();
    drawn(); // still drawn: focus waits for the row to go
    expect(document.activeElement?.id).toBe(`del-${key}`);
    removeRow(key);
    drawn();
    expect(document.activeElement?.id).toBe(expected);
  });

  it('the add field when no row is left', () => {
    const moveOn = focusAfterRemoval($('del-a'), () => $('name'));
    for (const k of ['a', 'b', 'c']) removeRow(k);
    moveOn();
    drawn();
    expect(document.activeElement?.id).toBe('name');
  });
});

describe('focus after other actions', () => {
  it('after saving: the edited row, or the form for the next record', () => {
    focusAfterSave(document.querySelector('form'), 'b');
    drawn();
    expect(document.activeElement?.id).toBe('open-b');
    focusAfterSave(document.querySelector('form'), null);
    drawn();
    expect(document.activeElement?.id).toBe('name');
  });

  it('waits for a target drawn later, and gives lost focus to the main region when none comes', () => {
    focusAfter(() => document.getElementById('later'));
    vi.advanceTimersByTime(20);
    $('list').insertAdjacentHTML('beforeend', '<li><button id="later">元に戻す</button></li>');
    drawn();
    expect(document.activeElement?.id).toBe('later');

    $('later').remove();
    focusAfter(() => null);
    vi.advanceTimersByTime(5000);
    expect(document.activeElement?.id).toBe(MAIN_REGION_ID);
  });
});
