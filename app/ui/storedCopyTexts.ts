// What the notice about kept copies of the stored project says.

import type { KeptCopy, KeptReason } from '../store/persistence';

const OPENED: Record<KeptReason, string> = {
  unreadable: 'このパソコンに保存されていたデータを読めなかったので、新しいデータで始めました。',
  repaired: 'このパソコンに保存されていたデータに壊れた所があったので、直して開きました。',
};

/** The notice's text for a copy kept at this start (`fresh`) or at an earlier one. */
export function keptCopyText(copy: KeptCopy, fresh: boolean): string {
  const what = copy.reason === 'unreadable' ? '読めなかったデータ' : '直す前のデータ';
  if (fresh) {
    return `${OPENED[copy.reason]}${what}は、控えとして残してあります（${copy.keptAt}）。「控えを書き出す」でファイルにできます。`;
  }
  return `前に${what}の控えが、このパソコンに残っています（${copy.keptAt}）。「控えを書き出す」でファイルにできます。要らなければ「控えを消す」で消せます。`;
}

/** The notice's text while saving waits because no copy could be kept. */
export function heldText(reason: KeptReason): string {
  return `${OPENED[reason]}ただ、元のデータの控えを残す場所がありませんでした（容量を超えた可能性があります）。元のデータを守るため、いまは保存を止めています。「控えを書き出す」でファイルにしてから、「保存を再開する」を押してください。`;
}

/** The file name of a written copy: 保存データの控え-20250407-103000.json. */
export function keptCopyFileName(stamp: string): string {
  return `保存データの控え-${stamp}.json`;
}
