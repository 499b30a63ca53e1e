// "/setup/classes": classes added by grade, named and linked to a course program.

import '../../assets/setup.css';
import { useId, useState } from 'react';
import {
  CLASS_COUNT_BOUNDS,
  DEFAULT_NEW_CLASS_COUNT,
  classHoursText,
  labelOnLeave,
  newClasses,
  withCourseProgram,
  withLabel,
} from '../../setup/classes';
import { DeleteButton } from '../../ui/RecordEntries';
import { quotedNames } from '../../setup/timetableLoss';
import { useMasterListEdit } from '../../ui/useMasterListEdit';
import { useRecordRemoval } from '../../ui/useRecordRemoval';
import { UndoBar } from '../../ui/UndoBar';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { CourseProgram, SchoolClass } from '../../store/types';
import { useAppActions } from '../../ui/appActions';
import { FieldError, FieldWarning, LabelledField } from '../../ui/LabelledField';
import { sameNameWarning } from '../../school/sameNames';
import { useNameLabels } from '../../ui/useNameLabels';
import { Form } from '../../ui/Form';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { StepNav } from '../../ui/StepNav';
import { setupNeighbours } from '../../progress/setupSteps';
import { readWholeNumber } from '../../text/numberText';
import { WholeNumberField } from '../../ui/WholeNumberField';
import { sortedClasses } from '../../school/classOrder';
import { focusAfterRemoval } from '../../ui/focusAfter';

export default function SetupClassesPage() {
  const { state } = useTimetableStore();
  const { classes, coursePrograms, subjects } = state;
  const editList = useMasterListEdit();
  const labels = useNameLabels();
  const named = classes.map((c) => ({ id: c.id, name: c.label }));

  const setLabel = (schoolClass: SchoolClass, label: string) =>
    void editList({ list: 'classes', items: withLabel(classes, schoolClass.id, label) }, 'クラス名を変える');

  const removal = useRecordRemoval();
  const remove = async (schoolClass: SchoolClass, button: HTMLElement) => {
    // With no class left, the keyboard continues in the panel that adds classes, above the list.
    const moveOn = focusAfterRemoval(button, () => button.closest('main')?.querySelector('input'));
    if (await removal.remove('class', { id: schoolClass.id, name: schoolClass.label })) moveOn();
  };

  return (
    <SetupPageFrame
      title="学級"
      description="学年ごとに、クラス数をまとめて足します。ここで作った学級が、授業割り当てと時間割の表の列になります。"
    >
      <div className="qx-undo-bar-slot qx-no-print">
        <UndoBar message={removal.undoMessage} onUndo={removal.undo} />
      </div>
      <AddClassesPanel />

      <PanelCard title="登録済み学級">
        {classes.length === 0 ? (
          <p className="qx-muted">まだ学級がありません。</p>
        ) : (
          <ul className="qx-record-list">
            {sortedClasses(classes).map((schoolClass) => (
              <ClassRow
                key={schoolClass.id}
                schoolClass={schoolClass}
                shownName={labels.schoolClass(schoolClass)}
                warning={sameNameWarning('学級', schoolClass.label, named, schoolClass.id)}
                programs={coursePrograms}
                hours={classHoursText(schoolClass, coursePrograms, subjects)}
                onLabel={(label) => setLabel(schoolClass, label)}
                onLeave={(text) => {
                  const label = labelOnLeave(schoolClass, text);
                  if (label !== schoolClass.label) setLabel(schoolClass, label);
                }}
                onProgram={(programId) =>
                  void editList(
                    { list: 'classes', items: withCourseProgram(classes, schoolClass.id, programId) },
                    '課程を変える',
                  )
                }
                onRemove={(button) => void remove(schoolClass, button)}
              />
            ))}
          </ul>
        )}
      </PanelCard>

      <StepNav {...setupNeighbours('/setup/classes')} />
    </SetupPageFrame>
  );
}

function AddClassesPanel() {
  const { state } = useTimetableStore();
  const { classes, coursePrograms, settings } = state;
  const editList = useMasterListEdit();
  const { notify } = useAppActions();
  const [grade, setGrade] = useState('1');
  const [count, setCount] = useState(String(DEFAULT_NEW_CLASS_COUNT));
  const [programId, setProgramId] = useState('');
  const [error, setError] = useState('');
  const ids = { program: useId(), error: useId() };
  const grades = Math.max(1, settings.grades);

  const add = async () => {
    const gradeValue = grade.trim() === '' ? 1 : readWholeNumber(grade);
    const countValue = readWholeNumber(count);
    if (gradeValue === null || countValue === null) {
      setError(
        gradeValue === null
          ? `学年は 1 から ${grades} の整数で入れてください。`
          : `クラス数は ${CLASS_COUNT_BOUNDS.min} から ${CLASS_COUNT_BOUNDS.max} の整数で入れてください。`,
      );
      return;
    }
    setError('');
    const g = Math.min(grades, Math.max(1, gradeValue));
    const n = Math.min(CLASS_COUNT_BOUNDS.max, Math.max(CLASS_COUNT_BOUNDS.min, countValue));
    const program = coursePrograms.some((p) => p.id === programId) ? programId : undefined;
    const added = newClasses(classes, g, n, program);
    const labels = added.map((c) => c.label);
    if (
      await editList({ list: 'classes', items: [...classes, ...added] }, `学級${quotedNames(labels)}を足す`)
    )
      notify(`${g}学年に ${labels.length} クラス（${labels.join('・')}）を足しました。`);
  };

  return (
    <PanelCard title="一括追加">
      <Form onSubmit={add} className="qx-form-row qx-form-row-top">
        {(
          [
            ['学年', grade, setGrade, 1, grades],
            ['クラス数', count, setCount, CLASS_COUNT_BOUNDS.min, CLASS_COUNT_BOUNDS.max],
          ] as const
        ).map(([label, value, onChange, min, max]) => (
          <LabelledField key={label} label={label}>
            {({ id }) => (
              <WholeNumberField
                id={id}
                what={label}
                count={readWholeNumber(value)}
                onCount={(n) => onChange(String(n))}
                min={min}
                max={max}
                aria-describedby={error ? ids.error : undefined}
              />
            )}
          </LabelledField>
        ))}
        <div className="qx-field">
          <label htmlFor={ids.program} className="qx-field-label">
            課程
          </label>
          <ProgramSelect
            id={ids.program}
            programs={coursePrograms}
            value={programId}
            onChange={setProgramId}
          />
        </div>
        <div className="qx-field">
          <span className="qx-field-label" aria-hidden="true">
            &nbsp;
          </span>
          <button type="submit" className="qx-button qx-button-primary">
            追加
          </button>
        </div>
      </Form>
      <FieldError id={ids.error} text={error} />
    </PanelCard>
  );
}

function ProgramSelect(props: {
  id?: string;
  label?: string;
  programs: readonly CourseProgram[];
  value: string;
  onChange: (programId: string) => void;
}) {
  const known = props.value === '' || props.programs.some((p) => p.id === props.value);
  return (
    <select
      id={props.id}
      aria-label={props.label}
      className="qx-select"
      value={props.value}
      onChange={(event) => props.onChange(event.target.value)}
    >
      <option value="">未設定</option>
      {!known && <option value={props.value}>消された課程</option>}
      {props.programs.map((program) => (
        <option key={program.id} value={program.id}>
          {program.name}
        </option>
      ))}
    </select>
  );
}

function ClassRow(props: {
  schoolClass: SchoolClass;
  /** The name with the detail that tells it from a class of the same name. */
  shownName: string;
  warning: string | null;
  programs: readonly CourseProgram[];
  hours: string;
  onLabel: (label: string) => void;
  onLeave: (text: string) => void;
  onProgram: (programId: string) => void;
  onRemove: (button: HTMLButtonElement) => void;
}) {
  const { schoolClass } = props;
  const nameId = useId();
  const warningId = useId();
  const where = `${schoolClass.grade}学年 ${schoolClass.classNum}組`;
  return (
    <li className="qx-record qx-class-row">
      <div className="qx-record-head">
        <strong className="qx-record-name">{props.shownName}</strong>
        <span className="qx-muted">{where}</span>
      </div>
      <div className="qx-field">
        <label htmlFor={nameId} className="qx-field-label">
          クラス名
        </label>
        <input
          id={nameId}
          className="qx-input"
          aria-label={`${where}のクラス名`}
          aria-describedby={props.warning ? warningId : undefined}
          value={schoolClass.label}
          onChange={(event) => props.onLabel(event.target.value)}
          onBlur={(event) => props.onLeave(event.target.value)}
        />
        <FieldWarning id={warningId} text={props.warning} />
      </div>
      <p className="qx-record-line">
        <span className="qx-muted">時間数</span> {props.hours}
      </p>
      {props.programs.length > 0 && (
        <div className="qx-field">
          <span className="qx-field-label" aria-hidden="true">
            課程
          </span>
          <ProgramSelect
            label={`${where}の課程`}
            programs={props.programs}
            value={schoolClass.courseProgramId ?? ''}
            onChange={props.onProgram}
          />
        </div>
      )}
      <DeleteButton name={props.shownName} onClick={props.onRemove} />
    </li>
  );
}
