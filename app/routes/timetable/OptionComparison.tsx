// The table that compares the options, with a row per figure and the lists
// under it.

import { useMemo } from 'react';
import {
  compareOptions,
  optionTeacherTotals,
  pairDifferences,
  sameRowsTitle,
  sameRowText,
  unplacedEntries,
  BEST_MARK,
  type ComparisonRow,
} from '../../builder/optionComparison';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { OptionProps } from './optionProps';

export function OptionComparison({ options, actions, busy }: Omit<OptionProps, 'hasTimetable'>) {
  const { state } = useTimetableStore();
  const { list } = options.session;
  // Out of date options are still read, but neither previewed nor adopted.
  const { stale } = options;
  const preview = options.previewed?.id ?? null;
  const candidates = list.options;
  // The teacher totals do not read the live timetable: a hand move only renews the "changed" row.
  const totals = useMemo(
    () => optionTeacherTotals(candidates, { assignments: state.assignments, teachers: state.teachers }),
    [candidates, state.assignments, state.teachers],
  );
  const comparison = useMemo(
    () => compareOptions(candidates, totals, state.timetable),
    [candidates, totals, state.timetable],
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
                    disabled={busy || stale}
                    onClick={() => actions.preview(preview === o.id ? null : o.id)}
                  >
                    {preview === o.id ? '下見をやめる' : '下見する'}
                  </button>
                  <button
                    type="button"
                    className="qx-button qx-button-small qx-button-primary"
                    disabled={busy || stale || comparison.current[i]}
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
