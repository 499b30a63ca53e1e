// The text of a chosen file. Files are meant to be UTF-8; a file saved in
// Shift_JIS (the older Windows default, e.g. by Notepad or Excel) is read as
// such when its bytes are valid Shift_JIS, and the school is told so. Any
// other file is refused with how to save it as UTF-8, instead of being read
// as broken characters.

export type FileTextResult =
  | { ok: true; text: string; /** Said to the school when the file was not UTF-8. */ note: string | null }
  | { ok: false; message: string };

/** How to save a file as UTF-8, for the messages. */
export const SAVE_AS_UTF8 =
  'メモ帳で開き、「名前を付けて保存」で文字コードを「UTF-8」にして保存し直してから、選び直してください。';

function decoded(bytes: Uint8Array, encoding: string): string | null {
  try {
    return new TextDecoder(encoding, { fatal: true }).decode(bytes);
  } catch {
    return null;
  }
}

/** The text of a file's bytes, named `name` in the messages. A leading byte-order mark is dropped. */
export function decodeFileText(name: string, bytes: Uint8Array): FileTextResult {
  const utf8 = decoded(bytes, 'utf-8');
  if (utf8 !== null) return { ok: true, text: utf8, note: null };
  const shiftJis = decoded(bytes, 'shift_jis');
  if (shiftJis !== null)
    return {
      ok: true,
      text: shiftJis,
      note: `「${name}」は UTF-8 ではなかったので、Shift_JIS として読みました。文字が化けているときは、${SAVE_AS_UTF8}`,
    };
  return {
    ok: false,
    message: `「${name}」は UTF-8 の文字で書かれていないので、読めません。${SAVE_AS_UTF8}`,
  };
}

/** The text of a chosen file; a file that cannot be opened is reported like one that cannot be read. */
export async function readFileText(file: Blob & { name: string }): Promise<FileTextResult> {
  let bytes: Uint8Array;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    return { ok: false, message: `「${file.name}」を開けませんでした。もう一度選び直してください。` };
  }
  return decodeFileText(file.name, bytes);
}
