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

/** How a form with unsaved changes is being left: the page, or only the form (closed, another choice). */
export type LeavingWay = 'page' | 'form';

/**
 * The question before a way out would drop unsaved changes: save and go,
 * go without saving, or stay. `forms` names the forms that hold changes.
 */
export function unsavedQuestion(way: LeavingWay, forms: readonly string[]): ConfirmOptions {
  const names = forms.map((name) => `「${name}」`).join('、');
  const page = way === 'page';
  return {
    title: '保存していない変更があります',
    body: [
      `${names}に、まだ保存していない変更があります。`,
      page
        ? '保存してから移るか、保存しないで移るかを選んでください。保存しないで移ると、この変更は消えます。'
        : '保存してから閉じるか、保存しないで閉じるかを選んでください。保存しないで閉じると、この変更は消えます。',
    ],
    confirmLabel: page ? '保存して移る' : '保存して閉じる',
    alternateLabel: page ? '保存しないで移る' : '保存しないで閉じる',
    alternateDanger: true,
    cancelLabel: page ? 'このページに残る' : '編集を続ける',
  };
}
