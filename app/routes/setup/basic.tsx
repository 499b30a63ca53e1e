// "/setup/basic": school name, grades and the periods of each day.

import '../../assets/setup.css';
import { useId, useState } from 'react';
import { useNavigate } from 'react-router';
import {
  GRADE_BOUNDS,
  basicFormDirty,
  basicFormFrom,
  basicSavedMessage,
  dayBounds,
  fieldName,
  isWeekend,
  readBasicForm,
  savedSettingRows,
  shortenedDaysQuestion,
  type BasicField,
  type BasicForm,
} from '../../setup/basicSettings';
import { DAY_KEYS, DAY_LABELS } from '../../store/days';
import { cellsWithinWeek } from '../../store/reducer';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { DayKey } from '../../store/types';
import { useAppActions } from '../../ui/appActions';
import { LabelledField } from '../../ui/LabelledField';
import { Form } from '../../ui/Form';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { StepNav } from '../../ui/StepNav';
import { setupNeighbours } from '../../progress/setupSteps';
import { WholeNumberField } from '../../ui/WholeNumberField';
import { useUnsavedChanges } from '../../ui/unsavedChanges';
import { readWholeNumber } from '../../text/numberText';

const NEXT = setupNeighbours('/setup/basic').next!;

export default function SetupBasicPage() {
  const { state, dispatch } = useTimetableStore();
  const { confirm, notify } = useAppActions();
  const navigate = useNavigate();
  const { settings, timetable } = state;

  // The form follows the stored settings whenever they change (a save, an import).
  const [form, setForm] = useState<BasicForm>(() => basicFormFrom(settings));
  const [formOf, setFormOf] = useState(settings);
  if (formOf !== settings) {
    setFormOf(settings);
    setForm(basicFormFrom(settings));
  }

  const { errors } = readBasicForm(form);
  const dirty = basicFormDirty(form, settings);
  useUnsavedChanges('基本設定', dirty, { save: () => save() });

  async function save(): Promise<boolean> {
    const reading = readBasicForm(form);
    const firstError = Object.keys(reading.errors)[0] as BasicField | undefined;
    if (firstError) {
      document.getElementById(fieldId(firstError))?.focus();
      return false;
    }
    const removed = timetable.length - cellsWithinWeek(timetable, reading.values.periodsPerDay).length;
    if (removed > 0 && !(await confirm(shortenedDaysQuestion(removed)))) return false;
    dispatch({ type: 'updateSettings', payload: reading.values });
    notify(basicSavedMessage(reading.adjusted, removed));
    return true;
  }

  const idBase = useId();
  const fieldId = (field: BasicField) => `${idBase}-${field}`;
  const setDay = (day: DayKey, text: string) => setForm((f) => ({ ...f, days: { ...f.days, [day]: text } }));

  const onSubmit = () => {
    if (dirty) void save();
    else navigate(NEXT);
  };

  return (
    <SetupPageFrame
      title="基本設定"
      description="学校名、学年数、曜日ごとのコマ数を決めます。土曜・日曜は 0 にすると授業なしになります。この後の画面の「月1限」などの選択肢は、ここで決めたコマ数から作られます。"
    >
      <PanelCard title="基本設定">
        <Form onSubmit={onSubmit}>
          <div className="qx-form-row qx-form-row-top">
            <LabelledField label="学校名" className="qx-field-wide">
              {({ id }) => (
                <input
                  id={id}
                  className="qx-input"
                  value={form.schoolName}
                  onChange={(event) => setForm((f) => ({ ...f, schoolName: event.target.value }))}
                />
              )}
            </LabelledField>
            <NumberEntry
              id={fieldId('grades')}
              label="学年数"
              what={fieldName('grades')}
              hint={`${GRADE_BOUNDS.min}〜${GRADE_BOUNDS.max}`}
              value={form.grades}
              bounds={GRADE_BOUNDS}
              error={errors.grades}
              onChange={(text) => setForm((f) => ({ ...f, grades: text }))}
            />
          </div>
          <fieldset className="qx-day-fields">
            <legend className="qx-field-label">曜日ごとのコマ数</legend>
            {DAY_KEYS.map((day) => (
              <NumberEntry
                key={day}
                id={fieldId(day)}
                label={`${DAY_LABELS[day]}曜`}
                what={fieldName(day)}
                hint={isWeekend(day) ? '0=休日' : undefined}
                value={form.days[day]}
                bounds={dayBounds(day)}
                error={errors[day]}
                onChange={(text) => setDay(day, text)}
              />
            ))}
          </fieldset>
          <FieldErrors errors={errors} idOf={(field) => `${fieldId(field)}-error`} />
          <div>
            <button type="submit" className="qx-button qx-button-primary">
              {dirty ? '保存する' : '次へ：教育課程表 →'}
            </button>
          </div>
        </Form>
      </PanelCard>

      <PanelCard title="保存済みの値">
        <dl className="qx-summary-rows">
          {savedSettingRows(settings).map(([label, value]) => (
            <div key={label} className="qx-summary-row">
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
      </PanelCard>

      <StepNav next={NEXT} onSaveAndNext={() => (dirty ? save() : true)} dirty={dirty} />
    </SetupPageFrame>
  );
}

function NumberEntry(props: {
  id: string;
  label: string;
  what: string;
  hint?: string;
  value: string;
  bounds: { min: number; max: number };
  error?: string;
  onChange: (text: string) => void;
}) {
  const hintId = `${props.id}-hint`;
  const errorId = `${props.id}-error`;
  const describedBy = [props.hint ? hintId : '', props.error ? errorId : ''].filter(Boolean).join(' ');
  return (
    <div className="qx-field qx-field-number">
      <label htmlFor={props.id} className="qx-field-label">
        {props.label}
      </label>
      <WholeNumberField
        id={props.id}
        what={props.what}
        count={readWholeNumber(props.value)}
        onCount={(value) => props.onChange(String(value))}
        min={props.bounds.min}
        max={props.bounds.max}
        aria-invalid={props.error ? true : undefined}
        aria-describedby={describedBy || undefined}
      />
      {props.hint && (
        <p id={hintId} className="qx-hint">
          {props.hint}
        </p>
      )}
    </div>
  );
}

/** What cannot be read, under the fields; each field points to its line. */
function FieldErrors({
  errors,
  idOf,
}: {
  errors: Partial<Record<BasicField, string>>;
  idOf: (field: BasicField) => string;
}) {
  const entries = Object.entries(errors) as [BasicField, string][];
  return (
    <ul className="qx-field-errors" role="alert">
      {entries.map(([field, text]) => (
        <li key={field} id={idOf(field)}>
          {text}
        </li>
      ))}
    </ul>
  );
}
