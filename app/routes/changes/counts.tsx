// "/changes/counts": for the year or a term, covers and supervisions per
// teacher, and per class and subject the lessons planned, held, changed
// away and expected, against the standard hours, shortfalls marked.

import { useMemo, useState } from 'react';
import { countRanges, LESSONS_PER_UNIT, rangeFigures } from '../../changes/counts';
import { localIsoDate, shortDateLabel } from '../../changes/dates';
import { classLabel } from '../../evaluation/project';
import { AppLink } from '../../ui/AppLink';
import { EmptyState } from '../../ui/EmptyState';
import { compareJa } from '../../text/japaneseOrder';
import { PanelCard } from '../../ui/PanelCard';
import { SelectField } from '../../ui/SelectField';
import { ChangesFrame } from './ChangesFrame';
import { DateField } from './fields';
import { useChangesContext } from '../../ui/useChangesContext';

export default function ChangesCountsPage() {
  const { ctx } = useChangesContext();
  const calendar = ctx.document.calendar;
  const ranges = countRanges(calendar);
  const [rangeKey, setRangeKey] = useState('year');
  const [asOf, setAsOf] = useState(localIsoDate(new Date()));
  const [classId, setClassId] = useState('');
  const figures = useMemo(() => rangeFigures(ctx, rangeKey, asOf), [ctx, rangeKey, asOf]);
  const range = figures?.range;

  if (!range || !figures)
    return (
      <ChangesFrame current="/changes/counts" description="代講・自習監督の回数と、授業時数の見込みです。">
        <EmptyState actions={<AppLink to="/changes/calendar">年間の予定を入れる →</AppLink>}>
          年度がまだ入っていません。「年間の予定」で年度と学期を入れると、ここに回数と時数が出ます。
        </EmptyState>
      </ChangesFrame>
    );

  const teachers = [...ctx.project.teachers].sort((a, b) => compareJa(a.name, b.name));
  const rows = figures.subjects.filter((r) => classId === '' || r.classId === classId);
  const shortCount = figures.subjects.filter((r) => r.short).length;

  return (
    <ChangesFrame
      current="/changes/counts"
      description="代講・自習監督の回数と、授業時数の見込みです。「見込み」は、入れた変更をもとに期間の終わりまで数えた時数です。"
    >
      <div className="qx-ch-datebar">
        <SelectField label="期間" value={range.key} onChange={setRangeKey} fit>
          {ranges.map((r) => (
            <option key={r.key} value={r.key}>
              {r.name}（{shortDateLabel(r.start)} 〜 {shortDateLabel(r.end)}）
            </option>
          ))}
        </SelectField>
        <DateField label="実施済みとする日" value={asOf} onChange={setAsOf} />
      </div>

      <PanelCard title="代講と自習監督の回数">
        <table className="qx-ch-table" aria-label="先生ごとの回数">
          <thead>
            <tr>
              <th scope="col">先生</th>
              <th scope="col">代講</th>
              <th scope="col">自習監督</th>
            </tr>
          </thead>
          <tbody>
            {teachers.map((t) => {
              const tally = figures.tallies.get(t.id);
              return (
                <tr key={t.id}>
                  <th scope="row">{t.name}</th>
                  <td>{tally?.covers ?? 0}</td>
                  <td>{tally?.supervisions ?? 0}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </PanelCard>

      <PanelCard
        title="クラス・科目ごとの時数"
        description={`予定は、時間割の週のコマ数 × 期間の授業日（休校日・行事を除く）です。${range.key === 'year' ? `標準は 1 単位 = ${LESSONS_PER_UNIT} 単位時間で数えます。` : ''}`}
      >
        <p className={shortCount > 0 ? 'qx-ch-short-line' : 'qx-muted'}>
          {shortCount > 0
            ? `足りない見込みの科目が ${shortCount} 件あります（「不足」の印）。`
            : '足りない見込みの科目はありません。'}
        </p>
        <SelectField label="クラス" value={classId} onChange={setClassId} fit>
          <option value="">すべてのクラス</option>
          {ctx.project.classes.map((c) => (
            <option key={c.id} value={c.id}>
              {c.label}
            </option>
          ))}
        </SelectField>
        <div className="qx-table-wrap">
          <table className="qx-ch-table" aria-label="クラス・科目ごとの時数">
            <thead>
              <tr>
                <th scope="col">クラス</th>
                <th scope="col">科目</th>
                <th scope="col">予定</th>
                <th scope="col">実施済み</th>
                <th scope="col">変更で減った</th>
                <th scope="col">見込み</th>
                {range.key === 'year' && <th scope="col">標準</th>}
                <th scope="col">状態</th>
              </tr>
            </thead>
            <tbody>
              {rows.map((r) => (
                <tr key={`${r.classId}-${r.subjectId}`} className={r.short ? 'qx-ch-short-row' : undefined}>
                  <th scope="row">{classLabel(ctx.index, r.classId)}</th>
                  <td>{ctx.index.subjects.get(r.subjectId)?.name ?? '?'}</td>
                  <td>{r.planned}</td>
                  <td>{r.held}</td>
                  <td>{r.changedAway}</td>
                  <td>{r.expected}</td>
                  {range.key === 'year' && <td>{r.standard ?? '—'}</td>}
                  <td>{r.short ? '不足' : ''}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      </PanelCard>
    </ChangesFrame>
  );
}
