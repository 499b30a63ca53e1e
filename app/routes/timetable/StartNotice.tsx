// The notice at the top of the builder after a start from a course program:
// what was made, and where the school goes next. It stays, over reloads of
// the window's session, until it is closed.

import '../../assets/start.css';
import { useId, useState } from 'react';
import { pageStorage } from '../../store/pageStorage';
import { clearStartSummary, readStartSummary } from '../../starter/startSummaryStorage';
import { AppLink } from '../../ui/AppLink';

export function StartNotice() {
  const headingId = useId();
  // Read once, when the page is first shown.
  const [lines, setLines] = useState(() => readStartSummary(pageStorage('session')));
  if (lines.length === 0) return null;
  return (
    <section className="qx-alert qx-alert-info qx-start-notice" aria-labelledby={headingId}>
      <div className="qx-start-notice-head">
        <h2 id={headingId} className="qx-alert-title">
          教育課程表から準備データを作りました
        </h2>
        <button
          type="button"
          className="qx-button qx-button-small"
          onClick={() => {
            clearStartSummary(pageStorage('session'));
            setLines([]);
          }}
        >
          この知らせを閉じる
        </button>
      </div>
      <p>
        作った直後は、どの授業も「1コマずつ・クラスごと・教員1人」です。実習の続きコマ、体育の合同、選択の授業のまとめ方は、
        <AppLink to="/setup/rules">「科目ごとの決まり」</AppLink>
        で科目ごとにまとめて決められます。そのあと<AppLink to="/setup/fixed">「先に決めるコマ」</AppLink>
        で動かせない授業を決めて、もう一度組みます。
      </p>
      <ul className="qx-start-summary">
        {lines.map((line, index) => (
          <li key={index}>{line}</li>
        ))}
      </ul>
    </section>
  );
}
