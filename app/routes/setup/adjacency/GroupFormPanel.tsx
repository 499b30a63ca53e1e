// The form of one subject group: its name, whole categories and single subjects.

import type { Project } from '../../../evaluation/project';
import { CheckboxList } from '../../../ui/CheckboxList';
import { LabelledField } from '../../../ui/LabelledField';
import { SelectField } from '../../../ui/SelectField';
import { EditorPanel } from '../lessons/EditorPanel';

export interface GroupForm {
  id: string | null;
  name: string;
  filter: string;
  categories: string[];
  subjectIds: string[];
  opened: number;
}

export function GroupFormPanel({
  form,
  subjects,
  categories,
  onChange,
  onSave,
  onCancel,
}: {
  form: GroupForm;
  subjects: Project['subjects'];
  categories: string[];
  onChange: (form: GroupForm) => void;
  onSave: () => void;
  onCancel: () => void;
}) {
  const shownCategories = form.filter ? categories.filter((c) => c === form.filter) : categories;
  const shownSubjects = form.filter ? subjects.filter((s) => s.category === form.filter) : subjects;
  const whole = new Set(form.categories);
  const ready = form.name.trim() !== '' && (form.categories.length > 0 || form.subjectIds.length > 0);
  return (
    <EditorPanel
      title={form.id === null ? 'グループを作る' : `グループ「${form.name || '名前なし'}」を直す`}
      openKey={form.opened}
      onEscape={onCancel}
    >
      <LabelledField label="グループの名前">
        {({ id }) => (
          <input
            id={id}
            className="qx-input"
            placeholder="例: 実習"
            value={form.name}
            onChange={(e) => onChange({ ...form, name: e.target.value })}
          />
        )}
      </LabelledField>
      <SelectField
        label="下の一覧を教科で絞る"
        value={form.filter}
        onChange={(value) => onChange({ ...form, filter: value })}
      >
        <option value="">すべての教科</option>
        {categories.map((c) => (
          <option key={c} value={c}>
            {c}
          </option>
        ))}
      </SelectField>
      <CheckboxList
        legend="教科まるごと"
        groups={[{ items: shownCategories.map((c) => ({ value: c, label: c })) }]}
        selected={form.categories.filter((c) => shownCategories.includes(c))}
        onChange={(chosen) =>
          onChange({
            ...form,
            categories: [...form.categories.filter((c) => !shownCategories.includes(c)), ...chosen],
          })
        }
      />
      <CheckboxList
        legend="科目を1つずつ"
        scroll
        groups={[
          {
            items: shownSubjects.map((s) => ({
              value: s.id,
              label: s.name,
              disabled: whole.has(s.category),
              note: whole.has(s.category) ? '教科まるごとに入っています' : undefined,
            })),
          },
        ]}
        selected={shownSubjects
          .filter((s) => whole.has(s.category) || form.subjectIds.includes(s.id))
          .map((s) => s.id)}
        onChange={(chosen) =>
          onChange({
            ...form,
            subjectIds: [
              ...form.subjectIds.filter((id) => !shownSubjects.some((s) => s.id === id)),
              ...chosen.filter((id) => !whole.has(subjects.find((s) => s.id === id)?.category ?? '')),
            ],
          })
        }
      />
      <p className="qx-hint">名前と、教科か科目を1つ以上選ぶと、保存できます。</p>
      <div className="qx-button-row">
        <button type="button" className="qx-button qx-button-primary" disabled={!ready} onClick={onSave}>
          {form.id === null ? 'グループを作る' : 'グループを直す'}
        </button>
        <button type="button" className="qx-button" onClick={onCancel}>
          やめる
        </button>
      </div>
    </EditorPanel>
  );
}
