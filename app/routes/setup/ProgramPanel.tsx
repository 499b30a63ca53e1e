// The curriculum page's middle column: the chosen program's name, its
// subjects by category with their weekly hours, the warning against the
// week, and the drop area for subjects dragged from the palette. Every drag
// has a key: a row's "外す" button takes the subject out.

import '../../assets/setup.css';
import { Fragment, useState, type DragEvent } from 'react';
import {
  HOURS_BOUNDS,
  programTable,
  programTotal,
  programWarning,
  withHours,
  withoutSubject,
  withProgram,
  withSubjectAdded,
  type CurriculumDrag,
} from '../../setup/programHours';
import { dropClasses, startSubjectDrag, useSubjectDropTarget } from './subjectDrag';
import { useMasterListEdit } from '../../ui/useMasterListEdit';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { CourseProgram, Subject } from '../../store/types';
import { onActionKeys } from '../../ui/keys';
import { WholeNumberField } from '../../ui/WholeNumberField';
import { weekPeriods } from '../../store/days';
import { focusAfterRemoval } from '../../ui/focusAfter';

export interface ProgramPanelProps {
  program: CourseProgram | null;
  drag: CurriculumDrag | null;
  onDrag: (drag: CurriculumDrag | null) => void;
}

export function ProgramPanel({ program, drag, onDrag }: ProgramPanelProps) {
  const { state } = useTimetableStore();
  const { subjects, coursePrograms, settings } = state;
  const editList = useMasterListEdit();
  const save = (changed: CourseProgram, change: string) =>
    editList({ list: 'coursePrograms', items: withProgram(coursePrograms, changed) }, change);
  const nameOf = (subjectId: string) => subjects.find((s) => s.id === subjectId)?.name ?? '科目';
  const accepting = drag?.source === 'palette';
  const dropTarget = useSubjectDropTarget('palette', (subjectId) => {
    onDrag(null);
    if (program)
      void save(withSubjectAdded(program, subjectId), `「${program.name}」に「${nameOf(subjectId)}」を足す`);
  });

  if (!program)
    return (
      <section className="qx-panel qx-curriculum-program" aria-label="課程の科目">
        <p className="qx-muted">左から課程を選ぶか、新しい課程を追加してください。</p>
      </section>
    );

  const total = programTotal(program, subjects);
  const warning = programWarning(total, weekPeriods(settings.periodsPerDay));
  const table = programTable(program, subjects);

  const removeProgram = () =>
    editList({ list: 'coursePrograms', items: coursePrograms.filter((p) => p.id !== program.id) }, '', {
      question: {
        title: `「${program.name}」を消しますか？`,
        body: ['この課程に入れた科目と週のコマ数が消えます。組んである時間割も空になります。'],
        confirmLabel: '消す',
        danger: true,
      },
      message: `「${program.name}」を消しました。`,
    });

  return (
    <section
      className={`qx-panel qx-curriculum-program${dropClasses(accepting, dropTarget.hovered)}`}
      aria-label="課程の科目"
      {...dropTarget.handlers}
    >
      <ProgramName program={program} onRename={(name) => save({ ...program, name }, '課程の名前を変える')} />
      <div className="qx-row-between qx-program-tools">
        <p className="qx-hint">右の科目パレットからドラッグして追加。行をドラッグして戻すこともできます。</p>
        <button
          type="button"
          className="qx-button qx-button-small qx-button-danger-text"
          onClick={removeProgram}
        >
          課程を削除
        </button>
      </div>
      {warning && (
        <div className="qx-alert qx-alert-warning" role="status">
          {warning}
        </div>
      )}
      {accepting && <p className="qx-drop-hint">ここにドロップして追加</p>}

      {subjects.length === 0 ? (
        <p className="qx-muted">右のパレットから科目を追加してください。</p>
      ) : table.length === 0 ? (
        <div className="qx-drop-area">
          <span className="qx-drop-plus" aria-hidden="true">
            ＋
          </span>
          <span>右の科目パレットからドラッグしてください</span>
        </div>
      ) : (
        <table className="qx-data-table qx-program-table">
          <thead>
            <tr>
              <th scope="col">
                <span className="qx-visually-hidden">ドラッグ</span>
              </th>
              <th scope="col">科目名</th>
              <th scope="col">週時数</th>
              <th scope="col">
                <span className="qx-visually-hidden">外す</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {table.map((group) => (
              <Fragment key={group.category}>
                <tr className="qx-program-category">
                  <th scope="rowgroup" colSpan={4}>
                    {group.category}
                  </th>
                </tr>
                {group.items.map(({ subject, hours }) => (
                  <SubjectRow
                    key={subject.id}
                    subject={subject}
                    hours={hours}
                    onDragStart={(event) => {
                      startSubjectDrag(event, 'table', subject.id, subject.name);
                      onDrag({ subjectId: subject.id, source: 'table' });
                    }}
                    onDragEnd={() => onDrag(null)}
                    onHours={(value) =>
                      save(withHours(program, subject.id, value), `「${subject.name}」の週時数を変える`)
                    }
                    onRemove={(button) => {
                      // The next subject row, else the panel's first control (its name).
                      const moveOn = focusAfterRemoval(
                        button,
                        () => button.closest('section')?.querySelector('button'),
                        'tr[draggable]',
                      );
                      void save(
                        withoutSubject(program, subject.id),
                        `「${program.name}」から「${subject.name}」を外す`,
                      ).then((stored) => stored && moveOn());
                    }}
                  />
                ))}
                <tr className="qx-program-subtotal">
                  <td />
                  <td>小計</td>
                  <td>{group.subtotal}</td>
                  <td />
                </tr>
              </Fragment>
            ))}
          </tbody>
        </table>
      )}
      <p className="qx-program-sum">この課程の合計: {total}時間</p>
    </section>
  );
}

/** The program's name as an editable heading; leaving it stores a changed, non-empty name. */
function ProgramName({ program, onRename }: { program: CourseProgram; onRename: (name: string) => void }) {
  const [text, setText] = useState(program.name);
  const [shownFor, setShownFor] = useState(program);
  if (shownFor !== program) {
    setShownFor(program);
    setText(program.name);
  }
  const leave = () => {
    const name = text.trim();
    if (name && name !== program.name) onRename(name);
    else setText(program.name);
  };
  return (
    <input
      className="qx-input qx-program-title"
      aria-label="課程名"
      placeholder="例：1年普通科"
      title="教育課程表は学年ごとに作ることが多いため、学年を含めた名称にしてください"
      value={text}
      onChange={(event) => setText(event.target.value)}
      onBlur={leave}
      onKeyDown={onActionKeys({
        onEnter: () => (document.activeElement as HTMLElement | null)?.blur(),
        onEscape: () => setText(program.name),
      })}
    />
  );
}

function SubjectRow(props: {
  subject: Subject;
  hours: number;
  onDragStart: (event: DragEvent) => void;
  onDragEnd: () => void;
  onHours: (hours: number) => Promise<boolean>;
  /** Given the button, from which focus moves on once the row is gone. */
  onRemove: (button: HTMLButtonElement) => void;
}) {
  const { subject, hours } = props;
  return (
    <tr draggable onDragStart={props.onDragStart} onDragEnd={props.onDragEnd}>
      <td className="qx-drag-handle" title="ドラッグして戻す" aria-hidden="true">
        ⠿
      </td>
      <td>{subject.name}</td>
      <td>
        <WholeNumberField
          className="qx-hours-input"
          aria-label={`${subject.name}の週時数`}
          min={HOURS_BOUNDS.min}
          max={HOURS_BOUNDS.max}
          what="週時数"
          storeWhen="leave"
          count={hours}
          onCount={props.onHours}
        />
      </td>
      <td>
        <button
          type="button"
          className="qx-button qx-button-small qx-button-ghost"
          aria-label={`「${subject.name}」を課程から外す`}
          title="課程から外す"
          onClick={(event) => props.onRemove(event.currentTarget)}
        >
          外す
        </button>
      </td>
    </tr>
  );
}
