// The desktop host's two commands, with what a plain browser does instead.
// The host puts its bridge on the page as a global object before any script
// runs; without it the interface is an ordinary web page.

export interface HostBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    __ZORVAN_HOST__?: HostBridge;
  }
}

/** The host's command bridge, or undefined in a plain browser. */
export function hostBridge(): HostBridge | undefined {
  const bridge = (globalThis as { __ZORVAN_HOST__?: unknown }).__ZORVAN_HOST__;
  if (typeof bridge !== 'object' || bridge === null) return undefined;
  return typeof (bridge as HostBridge).invoke === 'function' ? (bridge as HostBridge) : undefined;
}

// Slices keep String.fromCharCode's argument list within the engine's limits.
const BASE64_SLICE = 32768;

/** Standard base64 with padding, for any size of file. */
export function bytesToBase64(bytes: Uint8Array): string {
  const parts: string[] = [];
  for (let at = 0; at < bytes.length; at += BASE64_SLICE) {
    parts.push(String.fromCharCode(...bytes.subarray(at, at + BASE64_SLICE)));
  }
  return btoa(parts.join(''));
}

function toBytes(contents: string | Uint8Array | ArrayBuffer): Uint8Array {
  if (typeof contents === 'string') return new TextEncoder().encode(contents);
  return contents instanceof Uint8Array ? contents : new Uint8Array(contents);
}

const REVOKE_AFTER_MS = 1000;

function offerDownload(fileName: string, bytes: Uint8Array, mimeType: string): void {
  const url = URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: mimeType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), REVOKE_AFTER_MS);
}

/**
 * Saves a file where the user chooses (text is written as UTF-8). True when
 * it was written, or, in a plain browser, once the download was offered;
 * false when the user cancelled or saving failed.
 */
export async function hostSaveFile(
  fileName: string,
  contents: string | Uint8Array | ArrayBuffer,
  mimeType: string,
): Promise<boolean> {
  const bytes = toBytes(contents);
  const bridge = hostBridge();
  if (!bridge) {
    offerDownload(fileName, bytes, mimeType);
    return true;
  }
  try {
    const result = await bridge.invoke('save_file', {
      defaultName: fileName,
      contentsBase64: bytesToBase64(bytes),
    });
    return result === true;
  } catch (error) {
    console.error('ファイルを保存できませんでした。', error);
    return false;
  }
}

/** Opens the print dialog for the page; the page's own print where the host cannot. */
export async function hostPrintPage(): Promise<void> {
  const bridge = hostBridge();
  if (!bridge) {
    window.print();
    return;
  }
  try {
    await bridge.invoke('print_page');
  } catch (error) {
    console.error('印刷の窓を出せませんでした。', error);
    window.print();
  }
}

/**
 * Tells the desktop host whether the page holds unsaved changes, so that
 * closing the window asks first. A plain browser asks through the page's own
 * before-unload question instead.
 */
export function hostReportUnsaved(dirty: boolean): void {
  const bridge = hostBridge();
  if (!bridge) return;
  bridge.invoke('set_unsaved_changes', { dirty }).catch((error: unknown) => {
    console.warn('The host was not told of the unsaved changes:', error);
  });
}
