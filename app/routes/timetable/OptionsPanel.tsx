// The option comparison on the builder page: the options made so far, their
// comparison, the lists under it, the buttons and one teacher's week. Making
// options (OptionMaker) and the preview banner (PreviewBanner) sit elsewhere
// on the page.

import '../../assets/options.css';
import { useId } from 'react';
import { duplicatesLine, rejectedText, rejectedTitle } from '../../builder/optionComparison';
import { addRefusal, FULL_TEXT, KEEP_ADD_REFUSED, STALE_TEXT } from '../../builder/optionSession';
import { seconds } from '../../builder/buildTexts';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { Builder } from './useBuilder';
import type { OptionProps } from './optionProps';
import { OptionComparison } from './OptionComparison';
import { TeacherWeekComparison } from './TeacherWeekComparison';

/** "案を見比べる（N 個）": the comparison, the lists under it, the buttons and the teacher week. */
export function OptionsPanel({
  options,
  actions,
  busy,
  hasTimetable,
  builder,
}: OptionProps & { builder: Builder }) {
  const { state } = useTimetableStore();
  const { session, stale } = options;
  const { list } = session;
  const headingId = useId();
  const refusal = addRefusal(session, state, busy);
  const count = list.options.length;
  const duplicates = duplicatesLine(list.duplicates);
  return (
    <section className="qx-options" aria-labelledby={headingId}>
      <h3 id={headingId} className="qx-options-title">
        案を見比べる（{count} 個）
      </h3>
      {stale && (
        <p className="qx-alert qx-alert-warning" role="alert">
          {STALE_TEXT}
        </p>
      )}
      {count === 0 ? (
        <p className="qx-muted">並べられる案が、まだありません。</p>
      ) : (
        <OptionComparison options={options} actions={actions} busy={busy} />
      )}
      {duplicates && <p className="qx-note">{duplicates}</p>}
      {list.rejected.length > 0 && (
        <div className="qx-options-list">
          <p className="qx-muted">{rejectedTitle(list.rejected.length)}</p>
          <ul className="qx-list">
            {list.rejected.map((r, i) => (
              <li key={i}>{rejectedText(r)}</li>
            ))}
          </ul>
        </div>
      )}
      <div className="qx-build-row qx-no-print">
        <button
          type="button"
          className="qx-button"
          disabled={refusal !== null}
          onClick={() => void actions.addOne()}
        >
          もう1つ作る
        </button>
        {builder.session.undo && (
          <button type="button" className="qx-button" disabled={busy} onClick={builder.undo}>
            採る前の時間割に戻す
          </button>
        )}
        <button
          type="button"
          className="qx-button"
          disabled={busy || count === 0}
          onClick={() => void actions.clear()}
        >
          案をすべて消す
        </button>
      </div>
      <div className="qx-options-footer">
        {refusal === 'full' && <p>{FULL_TEXT}</p>}
        {refusal === 'keepChanged' && <p>{KEEP_ADD_REFUSED}</p>}
        {session.lastRunMs !== null && (
          <p>直前に案を作るのにかかった時間: {seconds(session.lastRunMs)} 秒。</p>
        )}
        <p>採らなかった案は、このページを離れるまで残ります（保存されるのは、採った時間割だけです）。</p>
      </div>
      {count > 0 && <TeacherWeekComparison options={options} hasTimetable={hasTimetable} />}
    </section>
  );
}
