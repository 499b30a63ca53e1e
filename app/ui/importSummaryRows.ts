// The rows of the import dialog's "読み込む内容" panel.

import type { ImportSummary } from '../exchange/importExchange';
import { OWN_APP_ID } from '../exchange/types';

export const OTHER_APP_NOTE =
  'ほかのアプリが書いたファイルなので、授業の配置から割り当てを組み立て直します。固定コマと同日重複回避の設定は入りません。';

/** How the exporter tag is shown: our own tag by name, any other as it stands. */
export function exporterLabel(tag: string): string {
  return tag === OWN_APP_ID ? 'このアプリ（Zorvan）' : tag;
}

/** The export time in the Japanese date-and-time form, or the raw text when it is not a date. */
export function exportTimeText(text: string): string {
  const time = new Date(text);
  return Number.isNaN(time.getTime()) ? text : time.toLocaleString('ja-JP');
}

export function importSummaryRows(summary: ImportSummary): [label: string, value: string][] {
  return [
    ['名前', summary.schoolName],
    ['書き出したアプリ', exporterLabel(summary.exportedBy)],
    ['書き出した日時', exportTimeText(summary.exportedAt)],
    ['クラス', `${summary.classes} 件`],
    ['教員', `${summary.teachers} 名`],
    ['教室', `${summary.rooms} 件`],
    ['科目', `${summary.subjects} 件`],
    ['授業割り当て', `${summary.assignments} 件`],
    ['配置済みのコマ', `${summary.placedLessons} コマ`],
  ];
}
