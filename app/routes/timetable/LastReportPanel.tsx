// The report of the last build with the new method: the checks before it,
// the conversion's notes, the score by item, and undo of the build.

import { reportSummary } from '../../builder/buildTexts';
import { LimitedList } from './LimitedList';
import type { Builder } from './useBuilder';

export function LastReportPanel({ builder }: { builder: Builder }) {
  const { report, ms } = builder.session.lastReport!;
  const open = report.precheck.length + report.notes.length > 0;
  return (
    <details className="qx-build-section qx-last-report" open={open || undefined}>
      <summary>{reportSummary(report, ms)}</summary>
      <p className="qx-note">
        組んだ結果は、採る前に別の検査（重なりが無い・週コマ数が合う・固定が動いていない・続きコマが続いている・同時に動かす授業が同じコマにある）を通してあります。
      </p>
      {report.precheck.length > 0 && (
        <>
          <p className="qx-muted">組む前の検査で分かったこと</p>
          <LimitedList items={report.precheck} max={8} />
        </>
      )}
      {report.notes.length > 0 && (
        <>
          <p className="qx-muted">組むときに読み替えたもの・外したもの</p>
          <LimitedList items={report.notes} max={8} />
        </>
      )}
      <p>点数（小さいほどよい）: {report.scoreTotal}</p>
      {report.score.length === 0 ? (
        <p>減点はありません。</p>
      ) : (
        <table className="qx-score-table">
          <thead>
            <tr>
              <th scope="col">項目</th>
              <th scope="col">数</th>
              <th scope="col">点</th>
            </tr>
          </thead>
          <tbody>
            {report.score.map((line) => (
              <tr key={line.key}>
                <td>{line.label}</td>
                <td>{line.count}</td>
                <td>{line.cost}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <p className="qx-note">
        点数は、この項目についての目安です。点数が小さいことは、使いやすい時間割であることを保証しません。
      </p>
      {builder.session.undo && (
        <button type="button" className="qx-button" onClick={builder.undo}>
          組む前の時間割に戻す
        </button>
      )}
    </details>
  );
}
