// The form that creates or changes a pull-out: the gathering class and the
// subject (existing or new), weekly count, two teachers, room, and the
// source classes with the subjects their pupils may miss, checked live.

import { useId, useState } from 'react';
import type { Project } from '../../../evaluation/project';
import {
  pulloutFormProblems,
  pulloutRuleLine,
  sourceSubjects,
  sourceSumText,
  withGatheringClass,
  type PulloutForm as Form,
} from '../../../setup/pullouts';
import { CheckboxList } from '../../../ui/CheckboxList';
import { sortByJa } from '../../../text/japaneseOrder';
import { LabelledField } from '../../../ui/LabelledField';
import { SelectField } from '../../../ui/SelectField';
import { WholeNumberField } from '../../../ui/WholeNumberField';
import { readWholeNumber } from '../../../text/numberText';
import { EditorPanel } from './EditorPanel';
import { sortedClasses } from '../../../school/classOrder';
import { weekPeriods } from '../../../store/days';
import { useNameLabels } from '../../../ui/useNameLabels';

export interface PulloutFormProps {
  project: Project;
  form: Form;
  onChange: (form: Form) => void;
  onSave: () => void;
  onCancel: () => void;
  /** Changes with every opening. */
  openKey: number;
}

/** An option for a chosen record that no longer exists, so the select shows it as such. */
function GoneOption({ value, known, label }: { value: string; known: boolean; label: string }) {
  return value !== '' && !known ? <option value={value}>{label}</option> : null;
}

export function PulloutForm({ project, form, onChange, onSave, onCancel, openKey }: PulloutFormProps) {
  const ids = useId();
  const labels = useNameLabels();
  const [sourceChoice, setSourceChoice] = useState('');
  const set = (patch: Partial<Form>) => onChange({ ...form, ...patch });
  const classes = sortedClasses(project.classes);
  const teachers = sortByJa(project.teachers, (t) => t.name, true);
  const knownTeacher = (id: string) => project.teachers.some((t) => t.id === id);
  const labelOf = (classId: string) => project.classes.find((c) => c.id === classId)?.label ?? '消えたクラス';
  const problems = pulloutFormProblems(project, form);
  const addable = classes.filter(
    (c) => c.id !== form.classId && !form.sources.some((s) => s.classId === c.id),
  );
  const grades = Array.from({ length: Math.max(1, project.settings.grades || 1) }, (_, i) => i + 1);
  const editing = form.id !== null;

  function addSource() {
    if (!addable.some((c) => c.id === sourceChoice)) return;
    set({ sources: [...form.sources, { classId: sourceChoice, subjectIds: [] }] });
    setSourceChoice('');
  }

  return (
    <EditorPanel title={editing ? '取り出しを直す' : '取り出しを作る'} openKey={openKey} onEscape={onCancel}>
      <div className="qx-form-row">
        <SelectField
          label="集まるクラス（特別支援学級など）"
          value={form.classId}
          onChange={(value) => onChange(withGatheringClass(form, value))}
        >
          <option value="">新しく作る</option>
          {classes.map((c) => (
            <option key={c.id} value={c.id}>
              {labels.schoolClass(c)}
            </option>
          ))}
        </SelectField>
        {form.classId === '' && (
          <>
            <LabelledField label="新しいクラスの名前">
              {({ id }) => (
                <input
                  id={id}
                  className="qx-input"
                  placeholder="例: ひまわり学級"
                  value={form.newClassName}
                  onChange={(e) => set({ newClassName: e.target.value })}
                />
              )}
            </LabelledField>
            <SelectField
              label="表で並べる学年"
              value={form.newClassGrade}
              onChange={(value) => set({ newClassGrade: Number(value) })}
            >
              {grades.map((g) => (
                <option key={g} value={g}>
                  {g}年
                </option>
              ))}
            </SelectField>
          </>
        )}
      </div>

      <div className="qx-form-row">
        <SelectField
          label="科目（表に出る名前）"
          value={form.subjectId}
          onChange={(value) => set({ subjectId: value })}
        >
          <option value="">新しく作る</option>
          {project.subjects.map((s) => (
            <option key={s.id} value={s.id}>
              {labels.subject(s)}
            </option>
          ))}
        </SelectField>
        {form.subjectId === '' && (
          <LabelledField label="新しい科目の名前">
            {({ id }) => (
              <input
                id={id}
                className="qx-input"
                placeholder="例: 取り出し"
                value={form.newSubjectName}
                onChange={(e) => set({ newSubjectName: e.target.value })}
              />
            )}
          </LabelledField>
        )}
        <LabelledField label="週コマ数">
          {({ id }) => (
            <WholeNumberField
              id={id}
              min={1}
              max={Math.max(1, weekPeriods(project.settings.periodsPerDay))}
              what="週コマ数"
              count={readWholeNumber(form.weeklyText)}
              onCount={(weekly) => set({ weeklyText: String(weekly) })}
            />
          )}
        </LabelledField>
      </div>

      <div className="qx-form-row">
        <SelectField
          label="担当の教員"
          value={form.teacherId}
          onChange={(value) => set({ teacherId: value })}
        >
          <option value="">未設定</option>
          <GoneOption value={form.teacherId} known={knownTeacher(form.teacherId)} label="?（消えた教員）" />
          {teachers.map((t) => (
            <option key={t.id} value={t.id} disabled={t.id === form.secondTeacherId}>
              {labels.teacher(t)}
            </option>
          ))}
        </SelectField>
        <SelectField
          label="担当の教員（2人目・任意）"
          value={form.secondTeacherId}
          onChange={(value) => set({ secondTeacherId: value })}
        >
          <option value="">なし</option>
          <GoneOption
            value={form.secondTeacherId}
            known={knownTeacher(form.secondTeacherId)}
            label="?（消えた教員）"
          />
          {teachers.map((t) => (
            <option key={t.id} value={t.id} disabled={t.id === form.teacherId}>
              {labels.teacher(t)}
            </option>
          ))}
        </SelectField>
        <SelectField label="教室" value={form.roomId} onChange={(value) => set({ roomId: value })}>
          <option value="">教室なし</option>
          <GoneOption
            value={form.roomId}
            known={project.rooms.some((r) => r.id === form.roomId)}
            label="消えた教室"
          />
          {project.rooms.map((r) => (
            <option key={r.id} value={r.id}>
              {labels.room(r)}
            </option>
          ))}
        </SelectField>
      </div>
      {form.otherTeacherIds.length > 0 && (
        <p className="qx-hint">
          3人目からの教員（{form.otherTeacherIds.length}{' '}
          人）は、そのまま残します。変えるときは「授業割り当て」で直してください。
        </p>
      )}

      <fieldset className="qx-pullout-sources" aria-describedby={`${ids}-sources-hint`}>
        <legend className="qx-field-label">対象のクラスと、抜けてよい科目</legend>
        <p id={`${ids}-sources-hint`} className="qx-hint">
          生徒がふだんいるクラスを足し、そのクラスで「この授業のときなら抜けてよい」科目を選びます。科目は、そのクラスの授業割り当てにあるものだけが出ます。
        </p>
        {form.sources.map((source) => {
          const label = labelOf(source.classId);
          const subjects = sourceSubjects(project, source.classId);
          return (
            <div key={source.classId} className="qx-pullout-source">
              <div className="qx-pullout-source-head">
                <span className="qx-pullout-source-label">{label}</span>
                <button
                  type="button"
                  className="qx-button qx-button-small qx-button-ghost"
                  aria-label={`${label} を対象から外す`}
                  onClick={() => set({ sources: form.sources.filter((s) => s !== source) })}
                >
                  対象から外す
                </button>
              </div>
              <CheckboxList
                legend={`${label} の抜けてよい科目`}
                groups={[{ items: subjects.map((s) => ({ value: s.subjectId, label: s.label })) }]}
                selected={source.subjectIds}
                onChange={(subjectIds) =>
                  set({ sources: form.sources.map((s) => (s === source ? { ...s, subjectIds } : s)) })
                }
                emptyText="このクラスには、まだ授業がありません。"
              />
              <p className="qx-pullout-sum" aria-live="polite">
                {sourceSumText(project, source, form.weeklyText)}
              </p>
            </div>
          );
        })}
        <div className="qx-form-row">
          <SelectField
            label="対象のクラスを足す"
            value={sourceChoice}
            onChange={(value) => setSourceChoice(value)}
          >
            <option value="">選んでください</option>
            {addable.map((c) => (
              <option key={c.id} value={c.id}>
                {labels.schoolClass(c)}
              </option>
            ))}
          </SelectField>
          <button type="button" className="qx-button" disabled={!sourceChoice} onClick={addSource}>
            このクラスを対象に足す
          </button>
        </div>
      </fieldset>

      <p
        className={problems.length ? 'qx-lesson-blockers' : 'qx-pullout-rule'}
        role="status"
        id={`${ids}-check`}
      >
        {problems.length ? `まだ保存できません: ${problems.join(' ')}` : pulloutRuleLine(project, form)}
      </p>
      <div className="qx-button-row">
        <button
          type="button"
          className="qx-button qx-button-primary"
          disabled={problems.length > 0}
          aria-describedby={`${ids}-check`}
          onClick={onSave}
        >
          {editing ? 'この内容で直す' : 'この取り出しを作る'}
        </button>
        <button type="button" className="qx-button qx-button-ghost" onClick={onCancel}>
          やめる
        </button>
      </div>
    </EditorPanel>
  );
}
