// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { copyText } from './clipboard';

const execCommand = vi.fn<(command: string) => boolean>();
Object.defineProperty(document, 'execCommand', { value: execCommand, configurable: true });

function setClipboard(writeText: ((text: string) => Promise<void>) | undefined) {
  Object.defineProperty(navigator, 'clipboard', {
    value: writeText ? { writeText } : undefined,
    configurable: true,
  });
}

afterEach(() => {
  execCommand.mockReset();
  setClipboard(undefined);
});

describe('copyText', () => {
  it('uses the clipboard API when the window allows it', async () => {
    const writeText = vi.fn(async () => {});
    setClipboard(writeText);
    await expect(copyText('プロンプト')).resolves.toBe(true);
    expect(writeText).toHaveBeenCalledWith('プロンプト');
    expect(execCommand).not.toHaveBeenCalled();
  });

  it.each([
    ['refuses the API', async () => Promise.reject(new DOMException('denied', 'NotAllowedError'))],
    ['has no clipboard API', undefined],
  ])('falls back to the copy command when the window %s, leaving nothing behind', async (_, writeText) => {
    setClipboard(writeText);
    let selected = '';
    execCommand.mockImplementation(() => {
      const area = document.activeElement as HTMLTextAreaElement;
      selected = area.value.slice(area.selectionStart, area.selectionEnd);
      return true;
    });
    const button = document.body.appendChild(document.createElement('button'));
    button.focus();
    await expect(copyText('全文')).resolves.toBe(true);
    expect(execCommand).toHaveBeenCalledWith('copy');
    expect(selected).toBe('全文');
    expect(document.querySelector('textarea')).toBeNull();
    expect(document.activeElement).toBe(button);
    button.remove();
  });

  it('reports failure when the copy command fails too', async () => {
    setClipboard(undefined);
    execCommand.mockReturnValue(false);
    await expect(copyText('x')).resolves.toBe(false);
  });
});
