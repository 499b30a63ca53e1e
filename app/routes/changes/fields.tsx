// The fields the daily-changes pages share: a date, and a teacher chosen
// from the project's teachers in Japanese order.

import type { ChangesContext } from '../../changes/dayPlan';
import { isIsoDate } from '../../changes/dates';
import type { IsoDate } from '../../changes/types';
import { compareJa } from '../../text/japaneseOrder';
import { LabelledField } from '../../ui/LabelledField';
import { SelectField } from '../../ui/SelectField';

/** A date field that hands on only whole, real dates. */
export function DateField({
  label,
  value,
  onChange,
}: {
  label: string;
  value: string;
  onChange: (value: IsoDate) => void;
}) {
  return (
    <LabelledField label={label}>
      {({ id }) => (
        <input
          id={id}
          type="date"
          className="qx-input qx-ch-date"
          value={value}
          onChange={(e) => isIsoDate(e.target.value) && onChange(e.target.value)}
        />
      )}
    </LabelledField>
  );
}

export function TeacherSelect({
  ctx,
  value,
  onChange,
}: {
  ctx: ChangesContext;
  value: string;
  onChange: (teacherId: string) => void;
}) {
  const teachers = [...ctx.project.teachers].sort((a, b) => compareJa(a.name, b.name));
  return (
    <SelectField label="先生" value={value} onChange={onChange} fit>
      <option value="">えらんでください</option>
      {teachers.map((t) => (
        <option key={t.id} value={t.id}>
          {t.name}
        </option>
      ))}
    </SelectField>
  );
}
