// The question asked before an edit empties a built timetable, naming the
// edit and what it costs.

import type { ConfirmOptions } from '../edits/question';

/** `change` names the edit as a phrase that "と、" can follow: 学級「1-3」を足す. */
export function timetableLossQuestion(change: string, placedLessons: number): ConfirmOptions {
  return {
    title: '組んである時間割が空になります',
    body: [
      `${change}と、組んである時間割（${placedLessons} コマ）が空になります。もう一度「2 組む」で組み直すことになります。`,
      '残しておきたいときは、先に「ファイル」→「ファイルに書き出す」で控えを取ってください。',
    ],
    confirmLabel: '時間割を空にして続ける',
    danger: true,
  };
}

/** 「a」「b」「c」 */
export function quotedNames(names: readonly string[]): string {
  return names.map((name) => `「${name}」`).join('');
}
