// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { bytesToBase64, hostPrintPage, hostSaveFile, type HostBridge } from './hostCommands';

function installBridge(answer: (command: string, args?: Record<string, unknown>) => Promise<unknown>) {
  const invoke = vi.fn(answer);
  window.__ZORVAN_HOST__ = { invoke } satisfies HostBridge;
  return invoke;
}

afterEach(() => {
  delete window.__ZORVAN_HOST__;
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('bytesToBase64', () => {
  it('encodes across slice boundaries exactly as a one-piece encoder would', () => {
    for (const size of [0, 1, 2, 3, 32767, 32768, 32769, 100000]) {
      const bytes = Uint8Array.from({ length: size }, (_, i) => (i * 131) % 256);
      expect(bytesToBase64(bytes)).toBe(Buffer.from(bytes).toString('base64'));
    }
  });
});

describe('hostSaveFile with the host', () => {
  it('sends the name and the UTF-8 bytes to save_file', async () => {
    const invoke = installBridge(async () => true);
    await expect(hostSaveFile('時間割.timetable.json', '{"学校":"東"}', 'application/json')).resolves.toBe(
      true,
    );
    expect(invoke).toHaveBeenCalledWith('save_file', {
      defaultName: '時間割.timetable.json',
      contentsBase64: Buffer.from('{"学校":"東"}', 'utf8').toString('base64'),
    });
  });

  it('passes bytes through unchanged', async () => {
    const invoke = installBridge(async () => true);
    const bytes = new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0x00, 0xff]);
    await hostSaveFile('教育課程.xlsx', bytes.buffer, 'application/octet-stream');
    expect(invoke.mock.calls[0][1]).toEqual({ defaultName: '教育課程.xlsx', contentsBase64: 'UEsDBAD/' });
  });

  it.each([
    [true, true],
    [false, false],
    [null, false],
    ['true', false],
    [1, false],
  ])('answer %j resolves %j', async (answer, saved) => {
    installBridge(async () => answer);
    await expect(hostSaveFile('a.json', 'x', 'application/json')).resolves.toBe(saved);
  });

  it('logs a failed call and reports no save', async () => {
    installBridge(async () => {
      throw '保存する中身を読めませんでした: 長さが4の倍数ではありません（3文字）';
    });
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click');
    await expect(hostSaveFile('a.json', 'x', 'application/json')).resolves.toBe(false);
    expect(log).toHaveBeenCalledWith(
      'ファイルを保存できませんでした。',
      '保存する中身を読めませんでした: 長さが4の倍数ではありません（3文字）',
    );
    expect(click).not.toHaveBeenCalled(); // no download in the host
  });
});

describe('hostSaveFile in a plain browser', () => {
  let created: Blob[];
  beforeEach(() => {
    created = [];
    URL.createObjectURL = vi.fn((blob: Blob) => {
      created.push(blob);
      return 'blob:zorvan/1';
    });
    URL.revokeObjectURL = vi.fn();
  });

  it('offers the bytes as a download, then revokes the URL after a second', async () => {
    vi.useFakeTimers();
    let attached = false;
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      attached = document.body.contains(this);
    });
    await expect(hostSaveFile('週時間割.timetable.json', '{"a":"時"}', 'application/json')).resolves.toBe(
      true,
    );

    expect(click).toHaveBeenCalledOnce();
    const clicked = click.mock.contexts[0] as HTMLAnchorElement;
    expect(clicked.download).toBe('週時間割.timetable.json');
    expect(clicked.href).toBe('blob:zorvan/1');
    expect(attached).toBe(true);
    expect(document.body.contains(clicked)).toBe(false);
    expect(created[0].type).toBe('application/json');
    expect(Buffer.from(await created[0].arrayBuffer()).toString('utf8')).toBe('{"a":"時"}');

    vi.advanceTimersByTime(999);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:zorvan/1');
  });
});

describe('hostPrintPage', () => {
  it("uses the page's own print without the host", async () => {
    const print = vi.spyOn(window, 'print').mockImplementation(() => {});
    await hostPrintPage();
    expect(print).toHaveBeenCalledOnce();
  });

  it('asks the host, and prints nothing more when it answers', async () => {
    const invoke = installBridge(async () => null);
    const print = vi.spyOn(window, 'print').mockImplementation(() => {});
    await hostPrintPage();
    expect(invoke).toHaveBeenCalledWith('print_page');
    expect(print).not.toHaveBeenCalled();
  });

  it("logs a failed print and falls back to the page's own", async () => {
    installBridge(async () => {
      throw 'Printing is not available';
    });
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const print = vi.spyOn(window, 'print').mockImplementation(() => {});
    await hostPrintPage();
    expect(log).toHaveBeenCalledWith('印刷の窓を出せませんでした。', 'Printing is not available');
    expect(print).toHaveBeenCalledOnce();
  });
});
