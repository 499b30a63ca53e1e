// The builder's method setting: the new or the old method, the old method's
// own options, and emptying the timetable.

import { useId } from 'react';
import { consecutiveLimitText } from '../../builder/buildTexts';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AppLink } from '../../ui/AppLink';
import type { Builder } from './useBuilder';

export function MethodSettings({
  builder,
  hasTimetable,
  dispatchOption,
}: {
  builder: Builder;
  hasTimetable: boolean;
  dispatchOption(on: boolean): void;
}) {
  const { state } = useTimetableStore();
  const { session } = builder;
  const busy = session.busy !== null;
  const name = useId();
  const unavailable = session.engine === 'no';
  const method = unavailable ? 'old' : session.method;
  return (
    <details className="qx-build-section qx-no-print">
      <summary>組み方の設定</summary>
      <fieldset className="qx-build-methods">
        <legend>組み方</legend>
        <label className="qx-check">
          <input
            type="radio"
            name={name}
            value="new"
            checked={method === 'new'}
            disabled={unavailable}
            onChange={() => builder.setMethod('new')}
          />
          <span>新しい組み方（続きコマ・複数の教室・同時に動かす授業に対応。置けなかった理由も出ます）</span>
        </label>
        <label className="qx-check">
          <input
            type="radio"
            name={name}
            value="old"
            checked={method === 'old'}
            onChange={() => builder.setMethod('old')}
          />
          <span>いままでの組み方</span>
        </label>
      </fieldset>
      {unavailable && (
        <p className="qx-alert qx-alert-warning">
          この環境では、新しい組み方の計算（WebAssembly）を読み込めなかったので、いままでの組み方で組みます。
        </p>
      )}
      <p className="qx-note">
        下の2つの設定（均等に散らす・続けてよいコマ数）は、いままでの組み方だけが読みます。新しい組み方は、同じ科目を同じ日に重ねないこと、クラスの空きコマを作らないこと、教員の1日のコマ数をならすことを、点数にして下げます。
      </p>
      <label className="qx-check">
        <input
          type="checkbox"
          checked={state.settings.generationOptions.balanceWeeklyLoad}
          onChange={(e) => dispatchOption(e.target.checked)}
        />
        <span>授業を、週の中でできるだけ均等に散らす</span>
      </label>
      <p>
        同じ授業を続けてよいコマ数: {consecutiveLimitText(state.teachers)}（教員ごとに決めます。
        <AppLink to="/setup/teachers">教員の画面で変える</AppLink>）
      </p>
      <button
        type="button"
        className="qx-button qx-button-danger"
        disabled={busy || !hasTimetable}
        onClick={() => void builder.clearTimetable()}
      >
        時間割を空にする
      </button>
    </details>
  );
}
