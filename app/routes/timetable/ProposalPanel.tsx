// The proposal on the builder page: a timetable built over the present one,
// what it changes and what it could not place, to adopt or to drop.

import { changedCellsText, proposalLead, seconds } from '../../builder/buildTexts';
import { LimitedList } from './LimitedList';
import type { Builder } from './useBuilder';

export function ProposalPanel({ builder, busy }: { builder: Builder; busy: boolean }) {
  const proposal = builder.session.proposal!;
  const { report } = proposal;
  const lists: [string, string[]][] = [
    ['置けなかったコマ', report.unplaced],
    ['取り出し', report.pullout?.reasons ?? []],
    ['知らせ', report.notes],
  ];
  return (
    <div className="qx-proposal" role="region" aria-label="組み直した案">
      <p className="qx-proposal-title">組み直した案ができました（まだ採っていません）</p>
      <p>{proposalLead(report.mode)}</p>
      <dl className="qx-facts">
        <div>
          <dt>前と変わるコマ</dt>
          <dd>{changedCellsText(report)}</dd>
        </div>
        <div>
          <dt>置けたコマ</dt>
          <dd>
            {report.placedPeriods} ／ {report.requiredPeriods} コマ
          </dd>
        </div>
        <div>
          <dt>置けなかったコマ</dt>
          <dd>{report.unplacedPeriods} コマ</dd>
        </div>
        <div>
          <dt>計算の時間</dt>
          <dd>{seconds(proposal.ms)} 秒</dd>
        </div>
      </dl>
      {lists
        .filter(([, items]) => items.length > 0)
        .map(([label, items]) => (
          <div key={label}>
            <p className="qx-muted">{label}</p>
            <LimitedList items={items} max={5} />
          </div>
        ))}
      <div className="qx-build-row">
        <button type="button" className="qx-button qx-button-primary" disabled={busy} onClick={builder.adopt}>
          この案を採る
        </button>
        <button type="button" className="qx-button" onClick={builder.dropProposal}>
          やめる（いまの時間割のまま）
        </button>
      </div>
    </div>
  );
}
