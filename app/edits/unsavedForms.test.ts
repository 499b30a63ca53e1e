import { describe, expect, it, vi } from 'vitest';
import type { Answer, ConfirmOptions } from './question';
import { historySteps, mayLeave, OpenForms, sameData, type OpenForm } from './unsavedForms';

function form(label: string, dirty: boolean, saved: boolean | Promise<boolean> = true): OpenForm {
  return { label, dirty, save: vi.fn(() => saved), discard: vi.fn() };
}

const answering = (answer: Answer) => vi.fn(async (_question: ConfirmOptions) => answer);

describe('leaving forms that hold changes', () => {
  it('goes without asking when no form holds changes', async () => {
    const ask = answering('cancel');
    expect(await mayLeave([form('基本設定', false)], 'page', ask)).toBe(true);
    expect(ask).not.toHaveBeenCalled();
  });

  it.each([
    ['confirm', true, 'save'],
    ['alternate', true, 'discard'],
    ['cancel', false, null],
  ] as const)('answered %s: goes %s and runs %s on every changed form only', async (answer, goes, run) => {
    const changed = [form('授業の編集', true), form('グループの編集', true)];
    const clean = form('基本設定', false);
    expect(await mayLeave([...changed, clean], 'page', answering(answer))).toBe(goes);
    for (const f of changed) {
      expect(f.save).toHaveBeenCalledTimes(run === 'save' ? 1 : 0);
      expect(f.discard).toHaveBeenCalledTimes(run === 'discard' ? 1 : 0);
    }
    expect(clean.save).not.toHaveBeenCalled();
    expect(clean.discard).not.toHaveBeenCalled();
  });

  it('stays when a form cannot be saved, and saves no form after it', async () => {
    const refused = form('取り出しの編集', true, Promise.resolve(false));
    const after = form('グループの編集', true);
    expect(await mayLeave([refused, after], 'page', answering('confirm'))).toBe(false);
    expect(after.save).not.toHaveBeenCalled();
  });

  it('names each changed form once, with the answers of the way out', async () => {
    const ask = answering('cancel');
    await mayLeave([form('授業の編集', true), form('授業の編集', true)], 'form', ask);
    const question = ask.mock.calls[0][0];
    expect(question.title).toBe('保存していない変更があります');
    expect(question.body[0]).toBe('「授業の編集」に、まだ保存していない変更があります。');
    expect([question.confirmLabel, question.alternateLabel, question.cancelLabel]).toEqual([
      '保存して閉じる',
      '保存しないで閉じる',
      '編集を続ける',
    ]);
    await mayLeave([form('基本設定', true)], 'page', ask);
    expect(ask.mock.calls[1][0].confirmLabel).toBe('保存して移る');
    expect(ask.mock.calls[1][0].cancelLabel).toBe('このページに残る');
  });
});

describe('the open forms', () => {
  it('tells only when "some form holds changes" turns', () => {
    const forms = new OpenForms();
    const told: boolean[] = [];
    forms.listen((dirty) => told.push(dirty));
    forms.report('a', form('A', false));
    forms.report('a', form('A', true));
    forms.report('b', form('B', true));
    forms.report('a', form('A', false));
    forms.remove('b');
    forms.remove('b');
    expect(told).toEqual([true, false]);
    expect(forms.dirty()).toEqual([]);
  });
});

describe('comparing form values', () => {
  it.each([
    [{ a: 1, list: ['x', 'y'] }, { list: ['x', 'y'], a: 1 }, true],
    [{ a: 1, gone: undefined }, { a: 1 }, true],
    [{ list: ['x', 'y'] }, { list: ['y', 'x'] }, false],
    [{ a: '1' }, { a: 1 }, false],
    [
      { nested: { slots: [{ day: 'mon', period: 1 }] } },
      { nested: { slots: [{ day: 'mon', period: 2 }] } },
      false,
    ],
    [[], {}, false],
    [null, {}, false],
  ])('%j and %j are the same: %s', (a, b, same) => {
    expect(sameData(a, b)).toBe(same);
  });
});

describe('history steps', () => {
  it.each([
    [3, { idx: 2 }, -1],
    [3, { idx: 5, key: 'k' }, 2],
    [null, { idx: 2 }, null],
    [3, null, null],
    [3, { idx: '2' }, null],
  ])('from %j to %j: %j', (from, to, steps) => {
    expect(historySteps(from, to)).toBe(steps);
  });
});
