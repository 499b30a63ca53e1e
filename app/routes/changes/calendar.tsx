// "/changes/calendar": the school year, its terms, closed days and events
// (one by one or pasted from a spreadsheet), the national holidays, a month
// view and the class days of each weekday per term.

import { useId, useState } from 'react';
import { classDayCounts, dayStatus, eventsOn, monthWeeks, yearIsSet } from '../../changes/calendar';
import { outsideYear, mergeDays, readCalendarRows, readPeriodsText } from '../../changes/calendarRows';
import { datesFrom, isIsoDate, localIsoDate, shortDateLabel } from '../../changes/dates';
import type { Calendar, IsoDate } from '../../changes/types';
import { DAY_KEYS, DAY_LABELS } from '../../store/days';
import { newId } from '../../store/ids';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { Form } from '../../ui/Form';
import { FieldError, LabelledField } from '../../ui/LabelledField';
import { PanelCard } from '../../ui/PanelCard';
import { parsePastedRows } from '../../text/pastedRows';
import { useChanges, useHolidays } from '../../ui/useChanges';
import { ChangesFrame } from './ChangesFrame';
import { DateField } from './fields';

/** The April-to-March year that holds the date. */
function schoolYearOf(date: IsoDate): [IsoDate, IsoDate] {
  const year = Number(date.slice(0, 4)) - (Number(date.slice(5, 7)) < 4 ? 1 : 0);
  return [`${year}-04-01`, `${year + 1}-03-31`];
}

/** Three terms as many high schools keep them. */
function threeTerms(start: IsoDate): Calendar['terms'] {
  const y = Number(start.slice(0, 4));
  return [
    { name: '1学期', start: `${y}-04-07`, end: `${y}-07-19` },
    { name: '2学期', start: `${y}-09-01`, end: `${y}-12-24` },
    { name: '3学期', start: `${y + 1}-01-08`, end: `${y + 1}-03-24` },
  ];
}

export default function ChangesCalendarPage() {
  const { document, store } = useChanges();
  const { notify } = useAppActions();
  const calendar = document.calendar;
  const setCalendar = (next: Calendar, label: string) =>
    store.dispatch({ type: 'setCalendar', calendar: next }, label);

  return (
    <ChangesFrame
      current="/changes/calendar"
      description="年度・学期・休校日・行事を入れると、授業日が決まります。祝日は自動で休みになります（授業をする祝日は、ここで授業日にできます）。"
    >
      <PanelCard title="年度と学期">
        <div className="qx-ch-datebar">
          <DateField
            label="年度の始まり"
            value={calendar.yearStart}
            onChange={(v) => setCalendar({ ...calendar, yearStart: v }, '年度の始まりを変える')}
          />
          <DateField
            label="年度の終わり"
            value={calendar.yearEnd}
            onChange={(v) => setCalendar({ ...calendar, yearEnd: v }, '年度の終わりを変える')}
          />
          <button
            type="button"
            className="qx-button qx-button-small"
            onClick={() => {
              const [yearStart, yearEnd] = schoolYearOf(localIsoDate(new Date()));
              setCalendar(
                {
                  ...calendar,
                  yearStart,
                  yearEnd,
                  terms: calendar.terms.length ? calendar.terms : threeTerms(yearStart),
                },
                '今年度を入れる',
              );
              notify(`${yearStart} 〜 ${yearEnd} を年度にしました。`);
            }}
          >
            今年度（4月〜3月）と3学期を入れる
          </button>
        </div>
        {yearIsSet(calendar) && calendar.yearEnd < calendar.yearStart && (
          <p className="qx-field-errors">年度の終わりが始まりより前です。</p>
        )}
        <TermList calendar={calendar} setCalendar={setCalendar} />
      </PanelCard>
      <DaysPanel calendar={calendar} setCalendar={setCalendar} />
      <HolidaysPanel calendar={calendar} setCalendar={setCalendar} />
      <MonthPanel calendar={calendar} />
      <ClassDaysPanel calendar={calendar} />
    </ChangesFrame>
  );
}

type SetCalendar = (next: Calendar, label: string) => void;

function TermList({ calendar, setCalendar }: { calendar: Calendar; setCalendar: SetCalendar }) {
  const [name, setName] = useState('');
  const [start, setStart] = useState('');
  const [end, setEnd] = useState('');
  const [error, setError] = useState('');
  const add = () => {
    if (!isIsoDate(start) || !isIsoDate(end) || end < start)
      return setError('学期の始まりと終わりの日付を入れてください（終わりは始まりより後）。');
    const outside = outsideYear([start, end], calendar.yearStart, calendar.yearEnd);
    if (outside) return setError(outside);
    setError('');
    const termName = name.trim() || `${calendar.terms.length + 1}学期`;
    setCalendar(
      {
        ...calendar,
        terms: [...calendar.terms, { name: termName, start, end }].sort((a, b) =>
          a.start < b.start ? -1 : 1,
        ),
      },
      `学期「${termName}」を足す`,
    );
    setName('');
  };
  return (
    <>
      <h3 className="qx-ch-subtitle">学期</h3>
      {calendar.terms.length === 0 ? (
        <p className="qx-muted">学期がないときは、年度の全体を授業の期間とします。</p>
      ) : (
        <ul className="qx-ch-list">
          {calendar.terms.map((t, i) => (
            <li key={`${t.name}-${t.start}`}>
              <span>
                {t.name}: {t.start} 〜 {t.end}
              </span>
              <button
                type="button"
                className="qx-button qx-button-small qx-button-ghost"
                aria-label={`学期「${t.name}」を消す`}
                onClick={() =>
                  setCalendar(
                    { ...calendar, terms: calendar.terms.filter((_, j) => j !== i) },
                    `学期「${t.name}」を消す`,
                  )
                }
              >
                消す
              </button>
            </li>
          ))}
        </ul>
      )}
      <Form onSubmit={add} className="qx-ch-form qx-ch-inline">
        <LabelledField label="学期の名前">
          {({ id }) => (
            <input id={id} className="qx-input" value={name} onChange={(e) => setName(e.target.value)} />
          )}
        </LabelledField>
        <DateField label="始まり" value={start} onChange={setStart} />
        <DateField label="終わり" value={end} onChange={setEnd} />
        <button type="submit" className="qx-button qx-button-small">
          学期を足す
        </button>
        <FieldError text={error} />
      </Form>
    </>
  );
}

function DaysPanel({ calendar, setCalendar }: { calendar: Calendar; setCalendar: SetCalendar }) {
  const { notify } = useAppActions();
  const [kind, setKind] = useState<'closed' | 'event'>('closed');
  const [date, setDate] = useState('');
  const [name, setName] = useState('');
  const [periods, setPeriods] = useState('');
  const [pasted, setPasted] = useState('');
  const [error, setError] = useState('');
  const radio = useId();
  const label = kind === 'closed' ? '休校日' : '行事';

  const addEntries = (entries: { date: IsoDate; name: string; periods: number[] }[]) => {
    const outside = outsideYear(
      entries.map((e) => e.date),
      calendar.yearStart,
      calendar.yearEnd,
    );
    if (outside) return setError(outside);
    setError('');
    if (kind === 'closed')
      setCalendar(
        { ...calendar, closedDays: mergeDays(calendar.closedDays, entries) },
        `${label}を ${entries.length} 件足す`,
      );
    else
      setCalendar(
        {
          ...calendar,
          events: [...calendar.events, ...entries.map((e) => ({ id: newId('event'), ...e }))].sort((a, b) =>
            a.date < b.date ? -1 : a.date > b.date ? 1 : 0,
          ),
        },
        `${label}を ${entries.length} 件足す`,
      );
    notify(`${label}を ${entries.length} 件足しました。`);
    return true;
  };
  const addOne = () => {
    if (!isIsoDate(date)) return setError('日付を入れてください。');
    const list = readPeriodsText(periods);
    if (list === null) return setError('時限が読めません（空欄で終日、3,4 や 3-5 のように書きます）。');
    if (addEntries([{ date, name: name.trim(), periods: kind === 'event' ? list : [] }])) setName('');
  };
  const rows = readCalendarRows(parsePastedRows(pasted, { commas: true }));

  return (
    <PanelCard
      title="休校日と行事"
      description="1件ずつ入れるか、表計算ソフトから「日付・名前・時限」の列をコピーして貼り付けます。時限が空欄の行事は終日です。"
    >
      <fieldset className="qx-ch-radios">
        <legend className="qx-field-label">入れるもの</legend>
        {(['closed', 'event'] as const).map((k) => (
          <label key={k} className="qx-check">
            <input type="radio" name={radio} checked={kind === k} onChange={() => setKind(k)} />
            {k === 'closed' ? '休校日' : '行事'}
          </label>
        ))}
      </fieldset>
      <Form onSubmit={addOne} className="qx-ch-form qx-ch-inline">
        <DateField label="日付" value={date} onChange={setDate} />
        <LabelledField label="名前">
          {({ id }) => (
            <input id={id} className="qx-input" value={name} onChange={(e) => setName(e.target.value)} />
          )}
        </LabelledField>
        {kind === 'event' && (
          <LabelledField label="時限（空欄で終日）">
            {({ id }) => (
              <input
                id={id}
                className="qx-input qx-ch-short"
                value={periods}
                onChange={(e) => setPeriods(e.target.value)}
              />
            )}
          </LabelledField>
        )}
        <button type="submit" className="qx-button qx-button-small">
          {label}を足す
        </button>
      </Form>
      <LabelledField label="表から貼り付ける" hint="1行に1件: 日付（2025/4/29 など）、名前、時限（行事のみ）">
        {({ id, hintId }) => (
          <textarea
            id={id}
            aria-describedby={hintId}
            className="qx-input qx-ch-paste"
            value={pasted}
            onChange={(e) => setPasted(e.target.value)}
          />
        )}
      </LabelledField>
      {pasted.trim() !== '' && (
        <div className="qx-ch-paste-preview">
          <p>
            読めた行: {rows.entries.length} 件
            {rows.errors.length > 0 && `、読めない行: ${rows.errors.length} 件`}
          </p>
          <ul className="qx-ch-errors">
            {rows.errors.map((e) => (
              <li key={e}>{e}</li>
            ))}
          </ul>
          <button
            type="button"
            className="qx-button qx-button-small"
            disabled={rows.entries.length === 0 || rows.errors.length > 0}
            onClick={() =>
              addEntries(
                kind === 'closed' ? rows.entries.map((e) => ({ ...e, periods: [] })) : rows.entries,
              ) && setPasted('')
            }
          >
            貼り付けた {rows.entries.length} 件を{label}として足す
          </button>
        </div>
      )}
      <FieldError text={error} />
      <h3 className="qx-ch-subtitle">休校日（{calendar.closedDays.length} 日）</h3>
      <ul className="qx-ch-list">
        {calendar.closedDays.map((d) => (
          <li key={d.date}>
            <span>
              {shortDateLabel(d.date)} {d.name}
            </span>
            <button
              type="button"
              className="qx-button qx-button-small qx-button-ghost"
              aria-label={`${d.date} の休校日を消す`}
              onClick={() =>
                setCalendar(
                  { ...calendar, closedDays: calendar.closedDays.filter((x) => x.date !== d.date) },
                  `${d.date} の休校日を消す`,
                )
              }
            >
              消す
            </button>
          </li>
        ))}
      </ul>
      <h3 className="qx-ch-subtitle">行事（{calendar.events.length} 件）</h3>
      <ul className="qx-ch-list">
        {calendar.events.map((e) => (
          <li key={e.id}>
            <span>
              {shortDateLabel(e.date)} {e.name}（
              {e.periods.length === 0 ? '終日' : `${e.periods.join('・')}限`}）
            </span>
            <button
              type="button"
              className="qx-button qx-button-small qx-button-ghost"
              aria-label={`${e.date} の行事「${e.name}」を消す`}
              onClick={() =>
                setCalendar(
                  { ...calendar, events: calendar.events.filter((x) => x.id !== e.id) },
                  `行事「${e.name}」を消す`,
                )
              }
            >
              消す
            </button>
          </li>
        ))}
      </ul>
    </PanelCard>
  );
}

function HolidaysPanel({ calendar, setCalendar }: { calendar: Calendar; setCalendar: SetCalendar }) {
  const { holidays, loaded } = useHolidays();
  if (!yearIsSet(calendar)) return null;
  const inYear = [...holidays]
    .filter(([date]) => calendar.yearStart <= date && date <= calendar.yearEnd)
    .sort();
  return (
    <PanelCard
      title={`祝日（${inYear.length} 日）`}
      description="祝日は休みです。授業をする祝日は、チェックを入れて授業日にします。"
    >
      {!loaded && <p className="qx-muted">祝日を読み込んでいます…</p>}
      <div className="qx-ch-holidays">
        {inYear.map(([date, name]) => {
          const open = calendar.openDays.some((d) => d.date === date);
          return (
            <label key={date} className="qx-check">
              <input
                type="checkbox"
                checked={open}
                onChange={(e) =>
                  setCalendar(
                    {
                      ...calendar,
                      openDays: e.target.checked
                        ? mergeDays(calendar.openDays, [{ date, name }])
                        : calendar.openDays.filter((d) => d.date !== date),
                    },
                    e.target.checked ? `${name}を授業日にする` : `${name}を休みに戻す`,
                  )
                }
              />
              {shortDateLabel(date)} {name}
              {open && '（授業日）'}
            </label>
          );
        })}
      </div>
    </PanelCard>
  );
}

function MonthPanel({ calendar }: { calendar: Calendar }) {
  const { state } = useTimetableStore();
  const { holidays } = useHolidays();
  const today = localIsoDate(new Date());
  const first = yearIsSet(calendar) ? calendar.yearStart : today;
  const months = yearIsSet(calendar)
    ? [...new Set(datesFrom(calendar.yearStart, calendar.yearEnd).map((d) => d.slice(0, 7)))]
    : [today.slice(0, 7)];
  const [month, setMonth] = useState(
    months.includes(today.slice(0, 7)) ? today.slice(0, 7) : first.slice(0, 7),
  );
  const shown = months.includes(month) ? month : months[0]!;
  const weeks = monthWeeks(Number(shown.slice(0, 4)), Number(shown.slice(5, 7)));
  return (
    <PanelCard title="月ごとの予定">
      <LabelledField label="月">
        {({ id }) => (
          <select
            id={id}
            className="qx-select qx-select-fit"
            value={shown}
            onChange={(e) => setMonth(e.target.value)}
          >
            {months.map((m) => (
              <option key={m} value={m}>
                {Number(m.slice(0, 4))}年{Number(m.slice(5, 7))}月
              </option>
            ))}
          </select>
        )}
      </LabelledField>
      <table className="qx-ch-month" aria-label={`${Number(shown.slice(5, 7))}月の予定`}>
        <thead>
          <tr>
            {DAY_KEYS.map((d) => (
              <th key={d} scope="col">
                {DAY_LABELS[d]}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {weeks.map((week) => (
            <tr key={week.find(Boolean)}>
              {week.map((date, i) => {
                if (!date) return <td key={i} />;
                const status = dayStatus(calendar, holidays, state.settings.periodsPerDay, date);
                const events = eventsOn(calendar, date);
                return (
                  <td key={date} className={status.classDay ? 'qx-ch-classday' : 'qx-ch-offday'}>
                    <span className="qx-ch-daynum">{Number(date.slice(8))}</span>
                    <span className="qx-ch-daynote">
                      {status.classDay ? (status.holiday ? `授業日（${status.holiday}）` : '') : status.why}
                    </span>
                    {events.map((e) => (
                      <span key={e.id} className="qx-ch-daynote qx-ch-event">
                        {e.name || '行事'}
                      </span>
                    ))}
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </PanelCard>
  );
}

function ClassDaysPanel({ calendar }: { calendar: Calendar }) {
  const { state } = useTimetableStore();
  const { holidays } = useHolidays();
  const counts = classDayCounts(calendar, holidays, state.settings.periodsPerDay);
  const days = DAY_KEYS.filter((d) => (state.settings.periodsPerDay[d] ?? 0) > 0);
  return (
    <PanelCard title="曜日ごとの授業日数">
      {counts.length === 0 ? (
        <p className="qx-muted">年度を入れると、学期ごと・曜日ごとの授業日数が出ます。</p>
      ) : (
        <table className="qx-ch-table">
          <thead>
            <tr>
              <th scope="col">期間</th>
              {days.map((d) => (
                <th key={d} scope="col">
                  {DAY_LABELS[d]}
                </th>
              ))}
              <th scope="col">計</th>
            </tr>
          </thead>
          <tbody>
            {counts.map((c) => (
              <tr key={`${c.name}-${c.start}`}>
                <th scope="row">
                  {c.name}（{shortDateLabel(c.start)} 〜 {shortDateLabel(c.end)}）
                </th>
                {days.map((d) => (
                  <td key={d}>{c.perDay[d]}</td>
                ))}
                <td>{c.total}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </PanelCard>
  );
}
