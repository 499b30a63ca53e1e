// How much of the page's storage the course-program documents may take.
//
// The page's local storage holds about five million characters per origin in
// Chromium, and half of that where a character is counted as two bytes of a
// 5 MiB quota (WebKit, the desktop window's engine). The project, its kept
// copies and the daily changes share that room with the documents, and the
// project must always have room to be saved. The documents together may
// therefore take at most one million characters of their stored text: some
// forty large tables, far more than a school keeps, and still 1.5 million
// characters left for the project in the smallest storage (a large school's
// project with its timetable takes a few hundred thousand).

import { countText } from './limits';
import type { CurriculumDocument } from './types';

/** The most characters the stored documents may take together. */
export const DOCUMENTS_BUDGET = 1_000_000;

const sizes = new WeakMap<readonly CurriculumDocument[], number>();

/** Characters the collection takes in storage, as it is written there. */
export function documentsSize(documents: readonly CurriculumDocument[]): number {
  let size = sizes.get(documents);
  if (size === undefined) {
    size = JSON.stringify({ documents }).length;
    sizes.set(documents, size);
  }
  return size;
}

/** Characters one document takes in storage. */
export function documentSize(doc: CurriculumDocument): number {
  return JSON.stringify(doc).length;
}

/** A count of characters as the messages write it: 1.2 万文字, or 800 文字 below ten thousand. */
export function sizeText(characters: number): string {
  if (characters < 10_000) return `${countText(characters)} 文字`;
  return `${(Math.round(characters / 1_000) / 10).toLocaleString('en-US')} 万文字`;
}

/**
 * Why the documents after a change may not be stored, or null when they may.
 * A change that makes the collection no larger is always allowed, so that a
 * collection over the budget (kept from before it) can still be edited and
 * made smaller. `named` are the documents the change brings.
 */
export function budgetRefusal(
  before: readonly CurriculumDocument[],
  after: readonly CurriculumDocument[],
  named: readonly Pick<CurriculumDocument, 'name'>[],
): string | null {
  const size = documentsSize(after);
  if (size <= DOCUMENTS_BUDGET || size <= documentsSize(before)) return null;
  const names = named.length > 0 ? named.map((doc) => `「${doc.name}」`).join('') : '書類';
  return (
    `${names}は保存できません。教育課程表の書類は、時間割のデータを保存する場所を残すため、合わせて ` +
    `${sizeText(DOCUMENTS_BUDGET)}までにしています（入れると ${sizeText(size)}）。` +
    '使わない書類を、画面の上の知らせの「JSON に書き出す」で控えてから消すと、入れられます。'
  );
}

/** The documents by the room they take, largest first. */
export function documentsByRoom(
  documents: readonly CurriculumDocument[],
): { id: string; name: string; size: number }[] {
  return documents
    .map((doc) => ({ id: doc.id, name: doc.name, size: documentSize(doc) }))
    .sort((a, b) => b.size - a.size);
}
