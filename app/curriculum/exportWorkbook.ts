// Writing a course-program document as an .xlsx workbook that prints like the
// paper table: thin borders, wrapped headings, A4 landscape fitted to one
// page wide, and the title and heading rows repeated on every printed page.

import { safeFileBaseName } from '../exchange/writeExchangeFile';
import { WORKBOOK_MEDIA_TYPE, writeWorkbook, type SaveBytes } from '../workbook/writeWorkbook';
import type { CurriculumDocument } from './types';
import { workbookLayout } from './workbookLayout';

export { WORKBOOK_MEDIA_TYPE, type SaveBytes };

/** The document name made safe for a file, with ".xlsx". */
export function workbookFileName(doc: Pick<CurriculumDocument, 'name'>): string {
  return `${safeFileBaseName(doc.name, '教育課程表')}.xlsx`;
}

/** The workbook's bytes. */
export async function buildWorkbook(doc: CurriculumDocument): Promise<Uint8Array> {
  return writeWorkbook([workbookLayout(doc)]);
}

/** Builds the workbook and saves it; answers the file name when saved, else null. */
export async function exportWorkbook(doc: CurriculumDocument, saveFile: SaveBytes): Promise<string | null> {
  const fileName = workbookFileName(doc);
  const saved = await saveFile(fileName, await buildWorkbook(doc), WORKBOOK_MEDIA_TYPE);
  return saved ? fileName : null;
}
