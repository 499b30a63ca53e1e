// "/setup/subjects": subjects one at a time, with short name, special room
// and usual room. Optional: the curriculum page adds subjects in bulk.

import '../../assets/setup.css';
import { useId, useRef, useState } from 'react';
import { RecordEntry, RecordFormButtons, RecordListPanel } from '../../ui/RecordEntries';
import {
  emptySubjectForm,
  missingSubjectFields,
  subjectFormFrom,
  subjectFromForm,
  subjectLine,
  type SubjectForm,
} from '../../setup/subjects';
import { useMasterListEdit } from '../../ui/useMasterListEdit';
import { useRecordRemoval } from '../../ui/useRecordRemoval';
import { UndoBar } from '../../ui/UndoBar';
import { newId } from '../../store/ids';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { Subject } from '../../store/types';
import { useAppActions } from '../../ui/appActions';
import { FieldError, FieldWarning, LabelledField } from '../../ui/LabelledField';
import { sameNameWarning } from '../../school/sameNames';
import { useNameLabels } from '../../ui/useNameLabels';
import { SelectField } from '../../ui/SelectField';
import { Form } from '../../ui/Form';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { StepNav } from '../../ui/StepNav';
import { setupNeighbours } from '../../progress/setupSteps';
import { focusAfterRemoval, focusAfterSave, focusOpener, recordRow } from '../../ui/focusAfter';

export default function SetupSubjectsPage() {
  const { state } = useTimetableStore();
  const { subjects, rooms } = state;
  const editList = useMasterListEdit();
  const { notify } = useAppActions();
  const [editingId, setEditingId] = useState<string | null>(null);
  const [form, setForm] = useState<SubjectForm>(emptySubjectForm);
  const [error, setError] = useState('');
  const formRef = useRef<HTMLFormElement>(null);
  const errorId = useId();
  const warningId = useId();
  const labels = useNameLabels();
  const editing = subjects.find((s) => s.id === editingId) ?? null;
  const warning = sameNameWarning('科目', form.name, subjects, editingId);
  const set = <K extends keyof SubjectForm>(key: K, value: SubjectForm[K]) =>
    setForm((f) => ({ ...f, [key]: value }));

  const resetForm = () => {
    setEditingId(null);
    setForm(emptySubjectForm());
    setError('');
  };

  const submit = async () => {
    const missing = missingSubjectFields(form);
    if (missing.length > 0) {
      setError(`${missing.join('・')}を入れてください。`);
      return;
    }
    const subject = subjectFromForm(form, editing ?? { id: newId('subject') });
    const stored = editing
      ? await editList(
          { list: 'subjects', items: subjects.map((s) => (s.id === subject.id ? subject : s)) },
          `教科「${subject.name}」を直す`,
        )
      : await editList({ list: 'subjects', items: [...subjects, subject] }, `教科「${subject.name}」を足す`);
    if (!stored) return;
    notify(editing ? `「${subject.name}」を直しました。` : `「${subject.name}」を足しました。`);
    resetForm();
    focusAfterSave(formRef.current, editing ? subject.id : null);
  };

  const open = (subject: Subject) => {
    setEditingId(subject.id);
    setForm(subjectFormFrom(subject));
    setError('');
    formRef.current?.scrollIntoView({ block: 'start', behavior: 'smooth' });
    formRef.current?.querySelector('input')?.focus({ preventScroll: true });
  };

  const removal = useRecordRemoval();
  const remove = async (subject: Subject, button: HTMLElement) => {
    const moveOn = focusAfterRemoval(button, () => formRef.current?.querySelector('input'));
    if (!(await removal.remove('subject', subject))) return;
    if (subject.id === editingId) resetForm();
    moveOn();
  };

  return (
    <SetupPageFrame
      title="教科（任意）"
      description="教科を1つずつ足したり直したりします。教育課程表で科目を入れていれば、ここは開かなくても時間割を組めます。表に出す短い名前や、ふだん使う教室を直したいときに使います。"
    >
      <div className="qx-undo-bar-slot qx-no-print">
        <UndoBar message={removal.undoMessage} onUndo={removal.undo} />
      </div>
      <div className="qx-setup-columns">
        <PanelCard title={editing ? '教科を編集' : '教科を追加'}>
          <Form onSubmit={submit} formRef={formRef}>
            {(
              [
                ['category', '教科名', '例: 国語'],
                ['name', '科目名', '例: 現代の国語'],
                ['shortName', '短縮名', '例: 現代語'],
              ] as const
            ).map(([key, label, placeholder]) => (
              <LabelledField key={key} label={label}>
                {({ id }) => (
                  <input
                    id={id}
                    className="qx-input"
                    placeholder={placeholder}
                    value={form[key]}
                    aria-describedby={
                      [error && errorId, key === 'name' && warning && warningId].filter(Boolean).join(' ') ||
                      undefined
                    }
                    onChange={(event) => set(key, event.target.value)}
                  />
                )}
              </LabelledField>
            ))}
            <FieldWarning id={warningId} text={warning} />
            <label className="qx-check">
              <input
                type="checkbox"
                checked={form.requiresSpecialRoom}
                onChange={(event) => set('requiresSpecialRoom', event.target.checked)}
              />
              <span>特別教室を使う</span>
            </label>
            <SelectField
              label="標準教室"
              value={form.defaultRoomId}
              fit
              onChange={(value) => set('defaultRoomId', value)}
            >
              <option value="">未設定</option>
              {form.defaultRoomId && !rooms.some((r) => r.id === form.defaultRoomId) && (
                <option value={form.defaultRoomId}>消された教室</option>
              )}
              {rooms.map((room) => (
                <option key={room.id} value={room.id}>
                  {labels.room(room)}
                </option>
              ))}
            </SelectField>
            <FieldError id={errorId} text={error} />
            <RecordFormButtons
              editing={editing !== null}
              onCancel={() => {
                if (editingId) focusOpener(recordRow(editingId));
                resetForm();
              }}
            />
          </Form>
        </PanelCard>

        <RecordListPanel title="登録済み教科" emptyText="まだ教科がありません。" count={subjects.length}>
          {subjects.map((subject) => (
            <RecordEntry
              key={subject.id}
              name={labels.subject(subject)}
              editing={subject.id === editingId}
              onOpen={() => open(subject)}
              onRemove={(button) => void remove(subject, button)}
              recordId={subject.id}
            >
              <strong>{labels.subject(subject)}</strong>
              <span className="qx-entry-line">{subjectLine(subject, rooms)}</span>
            </RecordEntry>
          ))}
        </RecordListPanel>
      </div>

      <StepNav {...setupNeighbours('/setup/subjects')} />
    </SetupPageFrame>
  );
}
