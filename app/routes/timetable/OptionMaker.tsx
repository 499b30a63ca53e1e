// "案をいくつか作って、見比べて選ぶ": making several options from the current timetable.

import '../../assets/options.css';
import { useId } from 'react';
import { MOVEMENT_DEGREES, OPTION_COUNTS, type MovementDegree } from '../../builder/optionRun';
import type { OptionProps } from './optionProps';

/** "案をいくつか作って、見比べて選ぶ": how many, how far from the current timetable, and the buttons. */
export function OptionMaker({ options, actions, busy, hasTimetable }: OptionProps) {
  const { session, send } = options;
  const countId = useId();
  const degreeId = useId();
  return (
    // Folded until opened, so that a laptop screen shows the board under the build bar.
    <details className="qx-options-maker qx-no-print">
      <summary>案をいくつか作って、見比べて選ぶ</summary>
      <div className="qx-options-choices">
        <label className="qx-field" htmlFor={countId}>
          <span className="qx-field-label">作る数</span>
          <select
            id={countId}
            className="qx-select"
            value={session.count}
            disabled={busy}
            onChange={(e) => send({ type: 'countChosen', payload: Number(e.target.value) })}
          >
            {OPTION_COUNTS.map((n) => (
              <option key={n} value={n}>
                {n}つ
              </option>
            ))}
          </select>
        </label>
        {hasTimetable && (
          <label className="qx-field" htmlFor={degreeId}>
            <span className="qx-field-label">いまの時間割から動かしてよい度合い</span>
            <select
              id={degreeId}
              className="qx-select"
              value={session.degree}
              disabled={busy}
              onChange={(e) => send({ type: 'degreeChosen', payload: e.target.value as MovementDegree })}
            >
              {MOVEMENT_DEGREES.map((d) => (
                <option key={d.key} value={d.key}>
                  {d.label}
                </option>
              ))}
            </select>
          </label>
        )}
      </div>
      <div className="qx-build-row">
        <button
          type="button"
          className="qx-button"
          disabled={busy}
          onClick={() => void actions.make('fresh')}
        >
          案を{session.count}つ作る（はじめから組む）
        </button>
        {hasTimetable && (
          <button
            type="button"
            className="qx-button"
            disabled={busy}
            onClick={() => void actions.make('keep')}
          >
            案を{session.count}つ作る（手で直したところを残す）
          </button>
        )}
      </div>
      <p className="qx-note">
        作った案は、採るまで時間割を変えません。「はじめから組む」は、固定のコマだけを残して、案ごとに違う置き方を探します。
        {hasTimetable &&
          '「手で直したところを残す」は、いまの時間割を出発点にします。「置くのに要る分だけ」は、置けていないコマを置くための分しか動かさないので、全部置けている時間割では案がどれも同じになります。時間割を整えたいときは「少しだけ」「中くらい」「多め」を選びます（固定のコマは、どれでも動きません）。'}
      </p>
    </details>
  );
}
