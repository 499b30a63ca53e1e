// The banner above the board while an option is previewed.

import '../../assets/options.css';
import { useEffect, useId, useRef } from 'react';
import { diffTargetChoices, type DiffTarget } from '../../builder/optionSession';
import { sameTimetable } from '../../builder/buildTexts';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { OptionProps } from './optionProps';

/** Above the board while an option is previewed: what is shown, the difference marks, adopt and stop. */
export function PreviewBanner({ options, actions, busy, hasTimetable }: OptionProps) {
  const { state } = useTimetableStore();
  const { session, send, previewed, diff, previewRequest } = options;
  const selectId = useId();
  const bannerRef = useRef<HTMLDivElement>(null);
  // A preview the user asked for is brought into view, and the focus moves to its banner.
  useEffect(() => {
    const banner = bannerRef.current;
    if (previewRequest === 0 || !banner) return;
    banner.scrollIntoView({ block: 'start' });
    banner.focus({ preventScroll: true });
  }, [previewRequest]);
  if (!previewed) return null;
  const id = previewed.id;
  const choices = diffTargetChoices(session, hasTimetable);
  const value = String(session.diffTarget);
  const adopted = hasTimetable && sameTimetable(previewed.timetable, state.timetable);
  return (
    <div
      ref={bannerRef}
      className="qx-preview-banner qx-no-print"
      role="region"
      aria-label={`下見: 案${id}`}
      tabIndex={-1}
    >
      <p className="qx-preview-title">下見: 案{id}（まだ採っていません）</p>
      <p>
        下の表は、案{id}
        の時間割です。いまの時間割は変わっていません。下見のあいだは、コマの入れ替えはできません。
      </p>
      <div className="qx-build-row">
        <label className="qx-field qx-preview-diff" htmlFor={selectId}>
          <span className="qx-field-label">違う所に印を付ける</span>
          <select
            id={selectId}
            className="qx-select"
            value={value}
            onChange={(e) => {
              const chosen = choices.find((c) => String(c.value) === e.target.value);
              send({ type: 'diffTargetChosen', payload: (chosen?.value ?? 'none') as DiffTarget });
            }}
          >
            {choices.map((c) => (
              <option key={String(c.value)} value={String(c.value)}>
                {c.label}
              </option>
            ))}
          </select>
        </label>
        {session.diffTarget !== 'none' && (
          <span className="qx-preview-count">「違」の印: {diff?.size ?? 0} か所（全クラス）</span>
        )}
        <button
          type="button"
          className="qx-button qx-button-primary"
          disabled={busy || adopted}
          onClick={() => actions.adopt(id)}
        >
          {adopted ? '採用中' : 'この案を採る'}
        </button>
        <button type="button" className="qx-button" onClick={() => actions.preview(null)}>
          下見をやめる
        </button>
      </div>
    </div>
  );
}
