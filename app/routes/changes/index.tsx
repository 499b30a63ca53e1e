// "/changes": one date at a time — the day's timetable by class with every
// change marked, the absences and events, the lessons that cannot be held
// with their proposals, and the change notice to print.

import { useState } from 'react';
import { useSearchParams } from 'react-router';
import { eventsOn, nearestClassDay } from '../../changes/calendar';
import { isIsoDate, localIsoDate, longDateLabel } from '../../changes/dates';
import { dayPlan } from '../../changes/dayPlan';
import { dayIssues } from '../../changes/issues';
import { changeLessonKey } from '../../changes/normalize';
import { KIND_LABELS, type IsoDate } from '../../changes/types';
import { hostPrintPage } from '../../host/hostCommands';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AppLink } from '../../ui/AppLink';
import { EmptyState } from '../../ui/EmptyState';
import { PrinterIcon } from '../../ui/icons';
import { PanelCard } from '../../ui/PanelCard';
import { usePrintPageStyle } from '../../ui/usePrintPageStyle';
import { A4_OVERRIDE_CSS, A4_OVERRIDE_ID } from '../../views/printLayout';
import { useChanges } from '../../ui/useChanges';
import { AbsencePanel } from './AbsencePanel';
import { ChangeNotice } from './ChangeNotice';
import { ChangesFrame } from './ChangesFrame';
import { DateField } from './fields';
import { DayTable } from './DayTable';
import { MissingLessons } from './MissingLessons';
import { useChangesContext } from '../../ui/useChangesContext';

const A4_PORTRAIT = { id: A4_OVERRIDE_ID, css: A4_OVERRIDE_CSS };

export default function ChangesDayPage() {
  const { state } = useTimetableStore();
  const { store } = useChanges();
  const { ctx } = useChangesContext();
  const [params, setParams] = useSearchParams();
  const asked = params.get('date');
  const date: IsoDate = isIsoDate(asked) ? asked : localIsoDate(new Date());
  const setDate = (next: IsoDate) => setParams({ date: next }, { replace: true });
  // The notice's range follows the date until it is changed for that date.
  const [printChoice, setPrintChoice] = useState({ date, from: date, to: date });
  const chosen = printChoice.date === date ? printChoice : { date, from: date, to: date };
  const printFrom = chosen.from;
  const printTo = chosen.to;
  const setPrintFrom = (from: IsoDate) => setPrintChoice({ ...chosen, from });
  const setPrintTo = (to: IsoDate) => setPrintChoice({ ...chosen, to });
  // The change notice prints on A4 portrait.
  usePrintPageStyle(A4_PORTRAIT);

  const ready = state.classes.length > 0 && state.timetable.length > 0;
  const plan = dayPlan(ctx, date);
  const issues = dayIssues(ctx, date);
  const events = eventsOn(ctx.document.calendar, date);
  const periodsPerDay = state.settings.periodsPerDay;
  const step = (direction: 1 | -1) => {
    const next = nearestClassDay(ctx.document.calendar, ctx.holidays, periodsPerDay, date, direction);
    if (next) setDate(next);
  };
  const printRange = printFrom <= printTo ? [printFrom, printTo] : [printTo, printFrom];

  return (
    <ChangesFrame
      current="/changes"
      description="休む先生を入れると、その日に欠ける授業と、入れ替え・代講・自習の候補が出ます。決めた変更は、この日の表と変更連絡に出ます。"
    >
      {!ready ? (
        <EmptyState actions={<AppLink to="/timetable">時間割を組む →</AppLink>}>
          まだ時間割がありません。「2 組む」で時間割を組むと、その時間割をもとに日々の変更を入れられます。
        </EmptyState>
      ) : (
        <>
          <div className="qx-ch-datebar qx-no-print">
            <button type="button" className="qx-button qx-button-small" onClick={() => step(-1)}>
              ← 前の授業日
            </button>
            <DateField label="日付" value={date} onChange={setDate} />
            <button type="button" className="qx-button qx-button-small" onClick={() => step(1)}>
              次の授業日 →
            </button>
            <p className="qx-ch-daystate" role="status">
              {longDateLabel(date)}
              {plan.status.classDay ? '' : ` 授業はありません（${plan.status.why}）`}
              {plan.status.classDay &&
                plan.status.holiday &&
                ` 祝日（${plan.status.holiday}）ですが授業日です`}
            </p>
          </div>

          {events.length > 0 && (
            <p className="qx-alert qx-alert-info qx-no-print">
              行事:{' '}
              {events
                .map(
                  (e) =>
                    `${e.name || '行事'}（${e.periods.length === 0 ? '終日' : `${e.periods.join('・')}限`}）`,
                )
                .join('、')}
            </p>
          )}

          {plan.stale.length > 0 && (
            <div className="qx-alert qx-alert-warning qx-no-print" role="alert">
              <p className="qx-alert-title">確かめてください（{plan.stale.length} 件）</p>
              <p>
                時間割や予定が変わったため、次の変更はいまの時間割に当てはまりません。消さずに残してあります。
              </p>
              <ul className="qx-ch-list">
                {plan.stale.map((c) => {
                  const a = c.assignmentId ? ctx.index.assignments.get(c.assignmentId) : undefined;
                  const subject = a ? (ctx.index.subjects.get(a.subjectId)?.name ?? '?') : '?';
                  return (
                    <li key={changeLessonKey(c)}>
                      <span>
                        {c.period}限 {subject}（{KIND_LABELS[c.kind]}）
                      </span>
                      <button
                        type="button"
                        className="qx-button qx-button-small qx-button-ghost"
                        onClick={() =>
                          store.dispatch(
                            { type: 'removeChange', id: c.id },
                            `${c.period}限 ${subject}の変更を消す`,
                          )
                        }
                      >
                        消す
                      </button>
                    </li>
                  );
                })}
              </ul>
            </div>
          )}

          {plan.status.classDay && (
            <>
              <AbsencePanel ctx={ctx} date={date} periods={plan.periods} />
              <MissingLessons ctx={ctx} date={date} />
              <PanelCard title="この日の時間割" className="qx-no-print">
                {issues.length > 0 && (
                  <p className="qx-alert qx-alert-danger">
                    決まりに合わない所が {issues.length} か所あります（表の印の所）。
                  </p>
                )}
                <DayTable
                  ctx={ctx}
                  plan={plan}
                  issues={issues}
                  classIds={state.classes.map((c) => c.id)}
                  label={`${longDateLabel(date)}の時間割`}
                />
              </PanelCard>
            </>
          )}

          <PanelCard
            title="変更連絡"
            className="qx-no-print"
            description="クラス別と先生別の変更連絡を A4 縦で印刷します。"
          >
            <div className="qx-ch-datebar">
              <DateField label="から" value={printFrom} onChange={setPrintFrom} />
              <DateField label="まで" value={printTo} onChange={setPrintTo} />
              <button type="button" className="qx-button qx-button-primary" onClick={() => hostPrintPage()}>
                <PrinterIcon />
                変更連絡を印刷する
              </button>
              <span className="qx-print-note">A4 縦</span>
            </div>
          </PanelCard>
          <ChangeNotice ctx={ctx} from={printRange[0]!} to={printRange[1]!} />
        </>
      )}
    </ChangesFrame>
  );
}
