// A question asked before an edit: the confirmation dialog shows it, with
// the texts several questions share.

export interface ConfirmOptions {
  title: string;
  /** One paragraph per entry. */
  body: string[];
  confirmLabel: string;
  /** "やめる" unless given. */
  cancelLabel?: string;
  /** The confirm button in the danger style: data is replaced or removed. */
  danger?: boolean;
  /** A second answer besides confirming and cancelling (e.g. 保存しないで移る); `ask` answers "alternate". */
  alternateLabel?: string;
  /** The alternate button in the danger style. */
  alternateDanger?: boolean;
}

/** What a question was answered: its confirm button, its alternate button, or cancel (also Escape). */
export type Answer = 'confirm' | 'alternate' | 'cancel';

export const DEFAULT_CANCEL_LABEL = 'やめる';

export const KEEP_A_COPY =
  '残しておきたいときは、先に「ファイル」→「ファイルに書き出す」で控えを取ってください。';

/** The question before "すべて消す" clears the project. */
export const RESET_QUESTION: ConfirmOptions = {
  title: 'すべて消しますか？',
  body: ['準備で入れた内容と時間割を消して、最初の状態に戻します。元には戻せません。', KEEP_A_COPY],
  confirmLabel: 'すべて消す',
  danger: true,
};
