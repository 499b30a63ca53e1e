// The option comparison on the builder page: making several options, the
// table that compares them, the preview banner above the board, and one
// teacher's week in every option.

import '../../assets/options.css';
import { useId, useMemo } from 'react';
import {
  compareOptions,
  duplicatesLine,
  pairDifferences,
  rejectedText,
  rejectedTitle,
  sameRowsTitle,
  sameRowText,
  unplacedEntries,
  BEST_MARK,
  type ComparisonRow,
} from '../../builder/optionComparison';
import { MOVEMENT_DEGREES, OPTION_COUNTS, type MovementDegree } from '../../builder/optionRun';
import {
  addRefusal,
  diffTargetChoices,
  FULL_TEXT,
  KEEP_ADD_REFUSED,
  STALE_TEXT,
  type DiffTarget,
} from '../../builder/optionSession';
import { sameTimetable, seconds } from '../../builder/buildTexts';
import { teacherWeek } from '../../builder/teacherWeek';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { sortByJa } from '../../text/japaneseOrder';
import type { Builder } from './useBuilder';
import type { OptionActions, OptionState } from './useOptions';

interface OptionProps {
  options: OptionState;
  actions: OptionActions;
  busy: boolean;
  hasTimetable: boolean;
}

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
        !stale && <Comparison options={options} actions={actions} busy={busy} />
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
      {!stale && count > 0 && <TeacherWeekComparison options={options} hasTimetable={hasTimetable} />}
    </section>
  );
}

function Comparison({ options, actions, busy }: Omit<OptionProps, 'hasTimetable'>) {
  const { state } = useTimetableStore();
  const { list, preview } = options.session;
  const candidates = list.options;
  const comparison = useMemo(
    () =>
      compareOptions(
        candidates,
        { assignments: state.assignments, teachers: state.teachers },
        state.timetable,
      ),
    [candidates, state.assignments, state.teachers, state.timetable],
  );
  const unplaced = useMemo(() => unplacedEntries(candidates), [candidates]);
  const pairs = useMemo(() => pairDifferences(candidates), [candidates]);
  return (
    <>
      <p className="qx-options-lead">
        <strong>どの数も、小さいほどよい数です。</strong>
        案の中でいちばん小さい数に「◎
        最小」を付けています（同じ数で並んだときは両方に付けます）。案のあいだで数が違う項目だけを表に出し、どの案も同じ数の項目は、表の下にまとめています。「下見する」を押すと、その案の時間割が下の表に出ます。採るまで、いまの時間割は変わりません。
      </p>
      <div className="qx-options-scroll">
        <table className="qx-options-table">
          <thead>
            <tr>
              <th scope="col" className="qx-options-item">
                項目（小さいほどよい）
              </th>
              {candidates.map((o, i) => (
                <th key={o.id} scope="col" className={preview === o.id ? 'qx-options-previewed' : undefined}>
                  <span className="qx-options-name">案{o.id}</span>
                  <span className="qx-options-note">{o.note}</span>
                  <span className="qx-options-badges">
                    {comparison.current[i] && <span className="qx-tag">いまの時間割と同じ</span>}
                    {o.report.unplacedPeriods > 0 && (
                      <span className="qx-tag qx-tag-warning">置けなかったコマあり</span>
                    )}
                    {preview === o.id && <span className="qx-tag qx-tag-info">下見中</span>}
                  </span>
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {comparison.rows.map((row) => (
              <ValueRow key={row.key} row={row} />
            ))}
            <tr className="qx-options-reference">
              <th scope="row">点数（参考）</th>
              {comparison.scores.map((score, i) => (
                <td key={i}>{score}</td>
              ))}
            </tr>
            <tr className="qx-options-reference">
              <th scope="row">計算の時間</th>
              {comparison.times.map((time, i) => (
                <td key={i}>{time} 秒</td>
              ))}
            </tr>
            <tr className="qx-options-choose qx-no-print">
              <th scope="row">えらぶ</th>
              {candidates.map((o, i) => (
                <td key={o.id}>
                  <button
                    type="button"
                    className="qx-button qx-button-small"
                    aria-pressed={preview === o.id}
                    disabled={busy}
                    onClick={() => actions.preview(preview === o.id ? null : o.id)}
                  >
                    {preview === o.id ? '下見をやめる' : '下見する'}
                  </button>
                  <button
                    type="button"
                    className="qx-button qx-button-small qx-button-primary"
                    disabled={busy || comparison.current[i]}
                    onClick={() => actions.adopt(o.id)}
                  >
                    {comparison.current[i] ? '採用中' : 'この案を採る'}
                  </button>
                </td>
              ))}
            </tr>
          </tbody>
        </table>
      </div>
      {comparison.rows.length === 0 && candidates.length >= 2 && (
        <p>数えた項目は、どの案も同じ数でした。下見で中身を見比べてください。</p>
      )}
      {comparison.sameRows.length > 0 && (
        <details className="qx-build-section">
          <summary>{sameRowsTitle(comparison.sameRows.length)}</summary>
          <ul className="qx-list">
            {comparison.sameRows.map((row) => (
              <li key={row.key}>{sameRowText(row)}</li>
            ))}
          </ul>
        </details>
      )}
      {unplaced.length > 0 && (
        <div className="qx-options-list">
          <p className="qx-muted">置けなかったコマのある案</p>
          {unplaced.map((entry) => (
            <div key={entry.optionId}>
              <p>{entry.head}</p>
              <ul className="qx-list qx-build-list">
                {entry.lines.map((line, i) => (
                  <li key={i}>{line}</li>
                ))}
              </ul>
            </div>
          ))}
        </div>
      )}
      {pairs.length > 0 && (
        <div className="qx-options-list">
          <p className="qx-muted">案どうしの違い（場所が違うコマの数）</p>
          <ul className="qx-options-pairs">
            {pairs.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        </div>
      )}
    </>
  );
}

function ValueRow({ row }: { row: ComparisonRow }) {
  return (
    <tr>
      <th scope="row">
        <span className="qx-options-label">{row.label}</span>
        {row.note && <span className="qx-options-note">{row.note}</span>}
      </th>
      {row.values.map((value, i) => {
        const unfinished = row.key === 'unplaced' && value > 0;
        return (
          <td
            key={i}
            className={
              (row.best[i] ? 'qx-options-best' : '') + (unfinished ? ' qx-options-unfinished' : '') ||
              undefined
            }
          >
            <span className="qx-options-value">{value}</span>
            {row.unit && ` ${row.unit}`}
            {row.best[i] && <span className="qx-options-mark">{BEST_MARK}</span>}
            {unfinished && <span className="qx-tag qx-tag-warning">未完成</span>}
          </td>
        );
      })}
    </tr>
  );
}

/** "教員1人の1週間を、案ごとに比べる": the chosen teacher's week in the current timetable and each option. */
function TeacherWeekComparison({ options, hasTimetable }: { options: OptionState; hasTimetable: boolean }) {
  const { state } = useTimetableStore();
  const { session, send } = options;
  const selectId = useId();
  const teachers = useMemo(() => sortByJa(state.teachers, (t) => t.name), [state.teachers]);
  const teacherId = teachers.some((t) => t.id === session.teacherId) ? session.teacherId : '';
  const columns = useMemo(
    () => [
      ...(hasTimetable ? [{ label: 'いま', timetable: state.timetable }] : []),
      ...session.list.options.map((o) => ({ label: `案${o.id}`, timetable: o.timetable })),
    ],
    [hasTimetable, state.timetable, session.list.options],
  );
  const week = useMemo(
    () =>
      teacherId
        ? teacherWeek(
            state,
            teacherId,
            columns.map((c) => c.timetable),
          )
        : null,
    [state, teacherId, columns],
  );
  return (
    <details className="qx-build-section qx-teacher-week" open={teacherId !== '' || undefined}>
      <summary>教員1人の1週間を、案ごとに比べる</summary>
      <label className="qx-field" htmlFor={selectId}>
        <span className="qx-field-label">比べる教員</span>
        <select
          id={selectId}
          className="qx-select"
          value={teacherId}
          onChange={(e) => send({ type: 'teacherChosen', payload: e.target.value })}
        >
          <option value="">選んでください</option>
          {teachers.map((t) => (
            <option key={t.id} value={t.id}>
              {t.name}
            </option>
          ))}
        </select>
      </label>
      {week && (
        <div className="qx-options-scroll">
          <table className="qx-options-table qx-teacher-week-table">
            <thead>
              <tr>
                <th scope="col">時限</th>
                {columns.map((c) => (
                  <th key={c.label} scope="col">
                    {c.label}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {week.rows.map((row) => (
                <tr key={row.key} className={row.differs ? 'qx-teacher-week-differs' : undefined}>
                  <th scope="row">
                    {row.label}
                    {row.differs && <span className="qx-teacher-week-mark">＊違う</span>}
                  </th>
                  {row.cells.map((text, i) => (
                    <td key={i}>{text}</td>
                  ))}
                </tr>
              ))}
              {week.footer.map((f) => (
                <tr key={f.label} className="qx-options-reference">
                  <th scope="row">{f.label}</th>
                  {f.values.map((v, i) => (
                    <td key={i}>
                      {v} {f.unit}
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </details>
  );
}

/** Above the board while an option is previewed: what is shown, the difference marks, adopt and stop. */
export function PreviewBanner({ options, actions, busy, hasTimetable }: OptionProps) {
  const { state } = useTimetableStore();
  const { session, send, previewed, diff } = options;
  const selectId = useId();
  if (!previewed) return null;
  const id = previewed.id;
  const choices = diffTargetChoices(session, hasTimetable);
  const value = String(session.diffTarget);
  const adopted = hasTimetable && sameTimetable(previewed.timetable, state.timetable);
  return (
    <div className="qx-preview-banner qx-no-print" role="region" aria-label={`下見: 案${id}`}>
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
