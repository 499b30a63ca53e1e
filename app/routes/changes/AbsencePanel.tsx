// The date's absences, and the form "休む先生を入れる".

import { useId, useRef, useState } from 'react';
import { inYear } from '../../changes/calendar';
import type { ChangesContext } from '../../changes/dayPlan';
import { ABSENCE_REASONS, type AbsenceReason, type IsoDate } from '../../changes/types';
import { newId } from '../../store/ids';
import { CheckboxList } from '../../ui/CheckboxList';
import { Form } from '../../ui/Form';
import { FieldError, LabelledField } from '../../ui/LabelledField';
import { PanelCard } from '../../ui/PanelCard';
import { SelectField } from '../../ui/SelectField';
import { useAppActions } from '../../ui/appActions';
import { useChanges } from '../../ui/useChanges';
import { TeacherSelect } from './fields';

const periodsText = (periods: number[]) => (periods.length === 0 ? '終日' : `${periods.join('・')}限`);

export function AbsencePanel({
  ctx,
  date,
  periods,
}: {
  ctx: ChangesContext;
  date: IsoDate;
  periods: number;
}) {
  const { store } = useChanges();
  const { notify } = useAppActions();
  const absences = ctx.document.absences.filter((a) => a.date === date);
  const formHeading = useRef<HTMLHeadingElement>(null);
  return (
    <PanelCard title="この日の休み" className="qx-no-print">
      {absences.length === 0 ? (
        <p className="qx-muted">この日に休む先生はまだ入っていません。</p>
      ) : (
        <ul className="qx-ch-list">
          {absences.map((a) => {
            const name = ctx.index.teachers.get(a.teacherId)?.name ?? '?';
            return (
              <li key={a.id}>
                <span>
                  {name} 先生 {periodsText(a.periods)} {a.reason}
                  {a.note && `（${a.note}）`}
                </span>
                <button
                  type="button"
                  className="qx-button qx-button-small qx-button-ghost"
                  aria-label={`${name} 先生の休みを消す`}
                  onClick={() => {
                    store.dispatch({ type: 'removeAbsence', id: a.id }, `${name} 先生の休みを消す`);
                    notify(`${name} 先生の休みを消しました。`);
                    formHeading.current?.focus();
                  }}
                >
                  消す
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <h3 ref={formHeading} tabIndex={-1} className="qx-ch-subtitle">
        休む先生を入れる
      </h3>
      <AbsenceForm ctx={ctx} date={date} periods={periods} />
    </PanelCard>
  );
}

function AbsenceForm({ ctx, date, periods }: { ctx: ChangesContext; date: IsoDate; periods: number }) {
  const { store } = useChanges();
  const { notify } = useAppActions();
  const [teacherId, setTeacherId] = useState('');
  const [wholeDay, setWholeDay] = useState(true);
  const [chosen, setChosen] = useState<string[]>([]);
  const [reason, setReason] = useState<AbsenceReason>('出張');
  const [note, setNote] = useState('');
  const [error, setError] = useState('');
  const errorId = useId();

  const submit = () => {
    const name = ctx.index.teachers.get(teacherId)?.name;
    const list = wholeDay ? [] : chosen.map(Number).sort((a, b) => a - b);
    if (!name) return setError('休む先生を選んでください。');
    if (!wholeDay && list.length === 0)
      return setError('休む時限を選んでください（終日なら「終日」を選びます）。');
    if (!inYear(ctx.document.calendar, date))
      return setError('この日付は年度の外です。「年間の予定」で年度を確かめてください。');
    if (ctx.document.absences.some((a) => a.date === date && a.teacherId === teacherId))
      return setError(`${name} 先生の休みは、この日にもう入っています。直すときは消してから入れ直します。`);
    setError('');
    store.dispatch(
      {
        type: 'addAbsence',
        absence: { id: newId('absence'), teacherId, date, periods: list, reason, note: note.trim() },
      },
      `${name} 先生の休みを入れる`,
    );
    notify(`${name} 先生の休み（${periodsText(list)}）を入れました。欠ける授業を下で決めます。`);
    setTeacherId('');
    setChosen([]);
    setNote('');
  };

  return (
    <Form onSubmit={submit} className="qx-ch-form">
      <TeacherSelect ctx={ctx} value={teacherId} onChange={setTeacherId} />
      <fieldset className="qx-ch-radios">
        <legend className="qx-field-label">休む時間</legend>
        <label className="qx-check">
          <input type="radio" name="absence-span" checked={wholeDay} onChange={() => setWholeDay(true)} />
          終日
        </label>
        <label className="qx-check">
          <input type="radio" name="absence-span" checked={!wholeDay} onChange={() => setWholeDay(false)} />
          時限を選ぶ
        </label>
      </fieldset>
      {!wholeDay && (
        <CheckboxList
          legend="休む時限"
          groups={[
            {
              items: Array.from({ length: periods }, (_, i) => ({
                value: String(i + 1),
                label: `${i + 1}限`,
              })),
            },
          ]}
          selected={chosen}
          onChange={setChosen}
        />
      )}
      <SelectField label="理由" value={reason} onChange={(v) => setReason(v as AbsenceReason)} fit>
        {ABSENCE_REASONS.map((r) => (
          <option key={r} value={r}>
            {r}
          </option>
        ))}
      </SelectField>
      <LabelledField label="メモ">
        {({ id }) => (
          <input id={id} className="qx-input" value={note} onChange={(e) => setNote(e.target.value)} />
        )}
      </LabelledField>
      <FieldError id={errorId} text={error} />
      <div>
        <button type="submit" className="qx-button qx-button-primary">
          休みを入れる
        </button>
      </div>
    </Form>
  );
}
