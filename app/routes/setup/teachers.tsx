// "/setup/teachers": teachers with what they teach, their unavailable
// periods and run limit; a list of names can be pasted in at once.

import '../../assets/setup.css';
import { memo, useCallback, useId, useMemo, useRef, useState, type RefObject } from 'react';
import { RecordEntry, RecordFormButtons, RecordListPanel } from '../../ui/RecordEntries';
import {
  emptyTeacherForm,
  limitChoices,
  pastedTeachers,
  pastedTeachersCaption,
  teacherFormFrom,
  teacherFromForm,
  teachersFromPaste,
  teacherSubjectLine,
  type TeacherForm,
} from '../../setup/teachers';
import { useMasterListEdit } from '../../ui/useMasterListEdit';
import { useRecordRemoval } from '../../ui/useRecordRemoval';
import { UndoBar } from '../../ui/UndoBar';
import { newId } from '../../store/ids';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { Subject, Teacher } from '../../store/types';
import { useAppActions } from '../../ui/appActions';
import { CheckboxList } from '../../ui/CheckboxList';
import { FieldError, FieldWarning, LabelledField } from '../../ui/LabelledField';
import { sameNameWarning } from '../../school/sameNames';
import { useNameLabels, type NameLabels } from '../../ui/useNameLabels';
import { SelectField } from '../../ui/SelectField';
import { Form } from '../../ui/Form';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { PastePreviewTable } from '../../ui/PastePreviewTable';
import { SlotChips } from '../../ui/SlotChip';
import { SlotGrid } from '../../ui/SlotGrid';
import { StepNav } from '../../ui/StepNav';
import { setupNeighbours } from '../../progress/setupSteps';
import { WholeNumberField } from '../../ui/WholeNumberField';
import { readWholeNumber } from '../../text/numberText';
import { sortedClasses } from '../../school/classOrder';
import { byCategory } from '../../school/categories';
import { focusAfterRemoval, focusAfterSave, focusOpener, recordRow } from '../../ui/focusAfter';

export default function SetupTeachersPage() {
  const { state } = useTimetableStore();
  const { teachers, subjects } = state;
  const labels = useNameLabels();
  const [editingId, setEditingId] = useState<string | null>(null);
  const [form, setForm] = useState<TeacherForm>(emptyTeacherForm);
  const formRef = useRef<HTMLFormElement>(null);

  // Stable while only the form changes, so that a keystroke leaves the list as it is.
  const resetForm = useCallback(() => {
    setEditingId(null);
    setForm(emptyTeacherForm());
  }, []);

  const open = useCallback((teacher: Teacher) => {
    setEditingId(teacher.id);
    setForm(teacherFormFrom(teacher));
    formRef.current?.scrollIntoView({ block: 'start', behavior: 'smooth' });
    formRef.current?.querySelector('input')?.focus({ preventScroll: true });
  }, []);

  const removal = useRecordRemoval();
  const { remove: removeRecord } = removal;
  const remove = useCallback(
    async (teacher: Teacher, button: HTMLElement) => {
      const moveOn = focusAfterRemoval(button, () => formRef.current?.querySelector('input'));
      if (!(await removeRecord('teacher', teacher))) return;
      if (teacher.id === editingId) resetForm();
      moveOn();
    },
    [removeRecord, editingId, resetForm],
  );

  return (
    <SetupPageFrame
      title="教員"
      description="氏名と担当の教科を登録します。授業を入れない時間と、同じ授業を何コマまで続けてよいかも、教員ごとに決められます。時間割を組むときと、衝突を調べるときに使います。"
    >
      <div className="qx-undo-bar-slot qx-no-print">
        <UndoBar message={removal.undoMessage} onUndo={removal.undo} />
      </div>
      <div className="qx-setup-columns">
        <div className="qx-setup-stack">
          <TeacherFormPanel
            formRef={formRef}
            form={form}
            setForm={setForm}
            editing={teachers.find((t) => t.id === editingId) ?? null}
            onDone={(saved) => {
              if (saved) focusAfterSave(formRef.current, editingId);
              else if (editingId) focusOpener(recordRow(editingId));
              resetForm();
            }}
          />
          <PasteTeachersPanel />
        </div>

        <TeacherList
          teachers={teachers}
          subjects={subjects}
          labels={labels}
          editingId={editingId}
          onOpen={open}
          onRemove={remove}
        />
      </div>

      <StepNav {...setupNeighbours('/setup/teachers')} />
    </SetupPageFrame>
  );
}

const TeacherList = memo(function TeacherList({
  teachers,
  subjects,
  labels,
  editingId,
  onOpen,
  onRemove,
}: {
  teachers: readonly Teacher[];
  subjects: readonly Subject[];
  labels: NameLabels;
  editingId: string | null;
  onOpen: (teacher: Teacher) => void;
  onRemove: (teacher: Teacher, button: HTMLElement) => Promise<void>;
}) {
  return (
    <RecordListPanel title="登録済み教員" emptyText="まだ教員がありません。" count={teachers.length}>
      {teachers.map((teacher) => (
        <RecordEntry
          key={teacher.id}
          name={labels.teacher(teacher)}
          editing={teacher.id === editingId}
          onOpen={() => onOpen(teacher)}
          onRemove={(button) => void onRemove(teacher, button)}
          recordId={teacher.id}
          details={
            <SlotChips slots={teacher.unavailableSlots ?? []} label={`${teacher.name}の授業を入れない時間`} />
          }
        >
          <strong>{labels.teacher(teacher)}</strong>
          <span className="qx-entry-line">{teacherSubjectLine(teacher, subjects)}</span>
          <span className="qx-entry-line">連続上限: {teacher.maxConsecutiveLessons}コマ以上禁止</span>
        </RecordEntry>
      ))}
    </RecordListPanel>
  );
});

function TeacherFormPanel({
  formRef,
  form,
  setForm,
  editing,
  onDone,
}: {
  formRef: RefObject<HTMLFormElement | null>;
  form: TeacherForm;
  setForm: (change: (form: TeacherForm) => TeacherForm) => void;
  editing: Teacher | null;
  /** Saved, or left without saving. */
  onDone: (saved: boolean) => void;
}) {
  const { state } = useTimetableStore();
  const { teachers, subjects, classes, settings } = state;
  const editList = useMasterListEdit();
  const { notify } = useAppActions();
  const [error, setError] = useState('');
  const labels = useNameLabels();
  const ids = { slotsHint: useId(), error: useId(), warning: useId() };
  const warning = sameNameWarning('教員', form.name, teachers, editing?.id ?? null);
  const set = <K extends keyof TeacherForm>(key: K, value: TeacherForm[K]) =>
    setForm((f) => ({ ...f, [key]: value }));

  const subjectGroups = useMemo(
    () =>
      byCategory(subjects, (s) => s.category).map((group) => ({
        label: group.category,
        items: group.items.map((s) => ({ value: s.id, label: labels.subject(s) })),
      })),
    [subjects, labels],
  );

  const submit = async () => {
    const reading = teacherFromForm(form, editing ?? { id: newId('teacher') });
    if (reading.error !== undefined) {
      setError(reading.error);
      return;
    }
    setError('');
    const { teacher } = reading;
    const stored = editing
      ? await editList(
          { list: 'teachers', items: teachers.map((t) => (t.id === teacher.id ? teacher : t)) },
          `「${teacher.name}」の授業を入れない時間や連続上限を変える`,
        )
      : await editList({ list: 'teachers', items: [...teachers, teacher] }, `教員「${teacher.name}」を足す`);
    if (!stored) return;
    notify(editing ? `「${teacher.name}」を直しました。` : `「${teacher.name}」を足しました。`);
    onDone(true);
  };

  return (
    <PanelCard title={editing ? '教員を編集' : '教員を追加'}>
      <Form onSubmit={submit} formRef={formRef}>
        <LabelledField label="氏名">
          {({ id }) => (
            <input
              id={id}
              className="qx-input"
              value={form.name}
              aria-describedby={
                [error && ids.error, warning && ids.warning].filter(Boolean).join(' ') || undefined
              }
              onChange={(event) => set('name', event.target.value)}
            />
          )}
        </LabelledField>
        <FieldWarning id={ids.warning} text={warning} />
        <LabelledField label="教科">
          {({ id }) => (
            <input
              id={id}
              className="qx-input"
              placeholder="例: 数学"
              value={form.subject}
              onChange={(event) => set('subject', event.target.value)}
            />
          )}
        </LabelledField>
        <CheckboxList
          legend="教科マスタとの紐付け（任意）"
          groups={subjectGroups}
          selected={form.subjectIds}
          onChange={(values) => set('subjectIds', values)}
          scroll
          emptyText="教科がまだありません。「教育課程表」で科目を入れると選べます。"
        />
        <div className="qx-form-row qx-form-row-top">
          <SelectField
            label="担任クラス（任意）"
            value={form.homeroomClassId}
            onChange={(value) => set('homeroomClassId', value)}
          >
            <option value="">担任なし</option>
            {form.homeroomClassId && !classes.some((c) => c.id === form.homeroomClassId) && (
              <option value={form.homeroomClassId}>消された学級</option>
            )}
            {sortedClasses(classes).map((c) => (
              <option key={c.id} value={c.id}>
                {labels.schoolClass(c)}
              </option>
            ))}
          </SelectField>
          <LabelledField label="分掌（任意）">
            {({ id }) => (
              <input
                id={id}
                className="qx-input"
                placeholder="例: 教務部長"
                value={form.committee}
                onChange={(event) => set('committee', event.target.value)}
              />
            )}
          </LabelledField>
          <LabelledField label="年次（任意）">
            {({ id }) => (
              <WholeNumberField
                id={id}
                min={1}
                max={60}
                placeholder="例: 5"
                what="年次"
                count={readWholeNumber(form.years)}
                onCount={(years) => set('years', String(years))}
                onCleared={() => set('years', '')}
              />
            )}
          </LabelledField>
        </div>
        <SelectField
          label="同一授業の連続上限"
          hint="この教員の授業で何コマ以上の連続を避けるか設定します。"
          value={form.limit}
          fit
          onChange={(value) => set('limit', Number(value))}
        >
          {limitChoices(settings.periodsPerDay, form.limit).map((value) => (
            <option key={value} value={value}>
              {value}コマ以上連続にしない
            </option>
          ))}
        </SelectField>
        <div className="qx-field">
          <span className="qx-field-label" aria-hidden="true">
            授業を入れない時間
          </span>
          <SlotGrid
            periodsPerDay={settings.periodsPerDay}
            selected={form.unavailableSlots}
            onChange={(slots) => set('unavailableSlots', slots)}
            label="授業を入れない時間"
            describedBy={ids.slotsHint}
            tone="block"
          />
          <p id={ids.slotsHint} className="qx-hint">
            押した時限には、この教員の授業を入れません。矢印キーで動き、Enter かスペースで切り替えます。
          </p>
        </div>
        <FieldError id={ids.error} text={error} />
        <RecordFormButtons editing={editing !== null} onCancel={() => onDone(false)} />
      </Form>
    </PanelCard>
  );
}

function PasteTeachersPanel() {
  const { state } = useTimetableStore();
  const { teachers } = state;
  const editList = useMasterListEdit();
  const { notify } = useAppActions();
  const [text, setText] = useState('');
  const ids = { area: useId(), hint: useId() };
  const rows = useMemo(() => pastedTeachers(text, teachers), [text, teachers]);
  const added = rows.filter((row) => row.isNew).length;

  const add = async () => {
    const items = teachersFromPaste(rows);
    if (items.length === 0) return;
    if (
      !(await editList({ list: 'teachers', items: [...teachers, ...items] }, `教員 ${items.length} 名を足す`))
    )
      return;
    setText('');
    notify(`教員を ${items.length} 名足しました。`);
  };

  return (
    <details className="qx-details">
      <summary>まとめて貼り付けて足す</summary>
      <div className="qx-details-body">
        <div className="qx-field">
          <label htmlFor={ids.area} className="qx-field-label">
            名前リストをペースト
          </label>
          <textarea
            id={ids.area}
            className="qx-input qx-textarea"
            rows={5}
            aria-describedby={ids.hint}
            placeholder={'山田 太郎\n佐藤 花子\t数学\n鈴木 一郎,英語'}
            value={text}
            onChange={(event) => setText(event.target.value)}
          />
          <p id={ids.hint} className="qx-hint">
            1行1教員。タブまたはカンマ区切りで「氏名[tab]教科」と入力できます。
          </p>
        </div>
        {rows.length > 0 && (
          <PastePreviewTable
            caption={pastedTeachersCaption(rows)}
            columns={['氏名', '教科']}
            rows={rows.map((row) => ({
              cells: [row.name, row.subject || '—'],
              status: row.isNew ? '新規' : '重複',
              skipped: !row.isNew,
            }))}
          />
        )}
        <div>
          <button type="button" className="qx-button qx-button-primary" disabled={added === 0} onClick={add}>
            {added > 0 ? `${added}名を追加する` : '追加できる教員がいません'}
          </button>
        </div>
      </div>
    </details>
  );
}
