// The curriculum page's right column, the subject palette: subjects not yet
// in the chosen program (dragged in, or added with their "+" button or the
// select), the drop place for rows dragged out, the width handle, and the
// ways to add subjects: pasted rows, the presets, one at a time.

import '../../assets/setup.css';
import { useEffect, useId, useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';
import {
  paletteChoices,
  paletteSubjects,
  withoutSubject,
  withProgram,
  withSubjectAdded,
  type CurriculumDrag,
} from '../../setup/programHours';
import {
  PALETTE_WIDTH,
  RESIZABLE_FROM_WINDOW_WIDTH,
  clampPaletteWidth,
  resizedPaletteWidth,
} from '../../setup/paletteWidth';
import {
  asksNewCategory,
  presetCategoryStates,
  presetSubjectsToAdd,
  quickFormSubject,
  type QuickSubjectForm,
} from '../../setup/subjects';
import { dropClasses, startSubjectDrag, useSubjectDropTarget } from './subjectDrag';
import { useMasterListEdit } from '../../ui/useMasterListEdit';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { CourseProgram, Subject } from '../../store/types';
import { useAppActions } from '../../ui/appActions';
import { onActionKeys } from '../../ui/keys';
import { byCategory, categoriesInOrder } from '../../school/categories';

export interface CurriculumPaletteProps {
  program: CourseProgram | null;
  drag: CurriculumDrag | null;
  onDrag: (drag: CurriculumDrag | null) => void;
  width: number;
  onWidth: (width: number) => void;
  onOpenPaste: () => void;
}

export function CurriculumPalette(props: CurriculumPaletteProps) {
  const { program, drag, onDrag } = props;
  const { state } = useTimetableStore();
  const { subjects, coursePrograms } = state;
  const editList = useMasterListEdit();
  const palette = paletteSubjects(program, subjects);
  const returning = drag?.source === 'table';

  const saveProgram = (changed: CourseProgram, change: string) =>
    editList({ list: 'coursePrograms', items: withProgram(coursePrograms, changed) }, change);
  const add = (subject: Subject) => {
    if (program)
      void saveProgram(
        withSubjectAdded(program, subject.id),
        `「${program.name}」に「${subject.name}」を足す`,
      );
  };

  const dropTarget = useSubjectDropTarget('table', (subjectId) => {
    onDrag(null);
    if (!program) return;
    const name = subjects.find((s) => s.id === subjectId)?.name ?? '科目';
    void saveProgram(withoutSubject(program, subjectId), `「${program.name}」から「${name}」を外す`);
  });

  return (
    <aside
      className={`qx-panel qx-palette${dropClasses(returning, dropTarget.hovered)}`}
      aria-labelledby="qx-palette-title"
      {...dropTarget.handlers}
    >
      <ResizeHandle width={props.width} onWidth={props.onWidth} />
      <div className="qx-panel-head">
        <h2 id="qx-palette-title" className="qx-panel-title">
          科目パレット
        </h2>
        {returning && <span className="qx-drop-hint">← 戻す</span>}
      </div>
      {returning && <p className="qx-drop-hint">ここにドロップして削除</p>}

      <ChoiceAdd program={program} palette={palette} onAdd={add} />

      {subjects.length === 0 ? (
        <p className="qx-muted">下のフォームから科目を追加してください。</p>
      ) : program && palette.length === 0 ? (
        <p className="qx-muted">すべての科目が追加済みです。</p>
      ) : (
        <div className="qx-palette-groups">
          {byCategory(palette, (s) => s.category).map((group) => (
            <div key={group.category} className="qx-palette-group">
              <p className="qx-checkbox-group-label">{group.category}</p>
              <ul className="qx-palette-list">
                {group.items.map((subject) => (
                  <li
                    key={subject.id}
                    className="qx-palette-item"
                    draggable={program !== null}
                    onDragStart={(event) => {
                      startSubjectDrag(event, 'palette', subject.id, subject.name);
                      onDrag({ subjectId: subject.id, source: 'palette' });
                    }}
                    onDragEnd={() => onDrag(null)}
                  >
                    <span className="qx-drag-handle" aria-hidden="true">
                      ⠿
                    </span>
                    <span className="qx-palette-name">{subject.name}</span>
                    {program && (
                      <button
                        type="button"
                        className="qx-button qx-button-small qx-button-ghost qx-palette-add"
                        aria-label={`「${subject.name}」を課程に足す`}
                        title="課程に足す"
                        onClick={() => add(subject)}
                      >
                        +
                      </button>
                    )}
                  </li>
                ))}
              </ul>
            </div>
          ))}
        </div>
      )}

      <button type="button" className="qx-button qx-button-small" onClick={props.onOpenPaste}>
        📋 貼り付けで一括追加
      </button>
      <PresetButtons />
      <QuickSubjectAdd />
    </aside>
  );
}

/** The handle on the palette's left edge: drag to resize, double click to reset, arrows by keyboard. */
function ResizeHandle({ width, onWidth }: { width: number; onWidth: (width: number) => void }) {
  const start = useRef<{ x: number; width: number } | null>(null);
  const resizable = () => window.innerWidth >= RESIZABLE_FROM_WINDOW_WIDTH;

  const end = () => {
    start.current = null;
    document.documentElement.classList.remove('qx-resizing-columns');
  };
  useEffect(() => end, []);

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    if (!resizable()) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
    start.current = { x: event.clientX, width };
    document.documentElement.classList.add('qx-resizing-columns');
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    if (start.current) onWidth(resizedPaletteWidth(start.current.width, start.current.x, event.clientX));
  };
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const step = event.key === 'ArrowLeft' ? 1 : event.key === 'ArrowRight' ? -1 : 0;
    if (step === 0 || !resizable()) return;
    event.preventDefault();
    onWidth(clampPaletteWidth(width + step * PALETTE_WIDTH.step));
  };

  return (
    <div
      className="qx-palette-resize qx-no-print"
      role="separator"
      aria-orientation="vertical"
      aria-label="科目パレットの幅を変更"
      aria-valuemin={PALETTE_WIDTH.min}
      aria-valuemax={PALETTE_WIDTH.max}
      aria-valuenow={width}
      title="ドラッグで幅変更。ダブルクリックで初期幅に戻す"
      tabIndex={0}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={end}
      onPointerCancel={end}
      onLostPointerCapture={end}
      onDoubleClick={() => onWidth(PALETTE_WIDTH.initial)}
      onKeyDown={onKeyDown}
    />
  );
}

/** "教科選択で追加": the palette's subjects in a select, for adding without dragging. */
function ChoiceAdd({
  program,
  palette,
  onAdd,
}: {
  program: CourseProgram | null;
  palette: Subject[];
  onAdd: (subject: Subject) => void;
}) {
  const [chosenId, setChosenId] = useState('');
  const selectId = useId();
  const choices = paletteChoices(palette);
  // The choice follows the palette: a chosen subject that left it gives way to the first one.
  const chosen = choices.some((c) => c.id === chosenId) ? chosenId : (choices[0]?.id ?? '');
  const disabled = !program || choices.length === 0;
  return (
    <div className="qx-field qx-choice-add">
      <label htmlFor={selectId} className="qx-field-label">
        教科選択で追加
      </label>
      <select
        id={selectId}
        className="qx-select"
        disabled={disabled}
        value={chosen}
        onChange={(event) => setChosenId(event.target.value)}
      >
        {choices.length === 0 && <option value="">追加できる科目がありません</option>}
        {choices.map((choice) => (
          <option key={choice.id} value={choice.id}>
            {choice.text}
          </option>
        ))}
      </select>
      <button
        type="button"
        className="qx-button qx-button-small"
        disabled={disabled}
        onClick={() => {
          const subject = palette.find((s) => s.id === chosen);
          if (subject) onAdd(subject);
        }}
      >
        選択した科目を追加
      </button>
    </div>
  );
}

/** "よく使う科目": one button per preset category that adds the subjects not yet in the project. */
function PresetButtons() {
  const { state } = useTimetableStore();
  const { subjects } = state;
  const editList = useMasterListEdit();
  const { notify } = useAppActions();
  const [open, setOpen] = useState(false);
  const listId = useId();
  return (
    <div className="qx-presets">
      <button
        type="button"
        className="qx-button qx-button-small qx-button-ghost"
        aria-expanded={open}
        aria-controls={listId}
        onClick={() => setOpen((value) => !value)}
      >
        よく使う科目 {open ? '▲' : '▼'}
      </button>
      <div id={listId} className="qx-chip-row" hidden={!open}>
        {presetCategoryStates(subjects).map((preset) => {
          const count = preset.missing.length;
          return (
            <button
              key={preset.category}
              type="button"
              className="qx-chip"
              disabled={count === 0}
              onClick={async () => {
                const added = presetSubjectsToAdd(preset);
                const change = `「${preset.category}」の科目 ${added.length} 件を足す`;
                if (await editList({ list: 'subjects', items: [...subjects, ...added] }, change))
                  notify(`「${preset.category}」の科目を ${added.length} 件足しました。`);
              }}
            >
              {preset.category} {count > 0 ? `+${count}` : '追加済み'}
            </button>
          );
        })}
      </div>
    </div>
  );
}

const emptyQuickForm = (category = ''): QuickSubjectForm => ({
  category,
  newCategory: false,
  customCategory: '',
  name: '',
  shortName: '',
});

/** "+ 科目を追加": one subject with its category, name and short name. */
function QuickSubjectAdd() {
  const { state } = useTimetableStore();
  const { subjects } = state;
  const editList = useMasterListEdit();
  const { notify } = useAppActions();
  const [form, setForm] = useState<QuickSubjectForm>(emptyQuickForm);
  const nameRef = useRef<HTMLInputElement>(null);
  const customRef = useRef<HTMLInputElement>(null);
  const categories = categoriesInOrder(subjects);
  const asksNew = asksNewCategory(form, categories);
  const shownCategory = categories.includes(form.category) ? form.category : (categories[0] ?? '');
  const ready = quickFormSubject(form, categories, () => '') !== null;
  const ids = { title: useId(), category: useId() };

  const add = async () => {
    const subject = quickFormSubject(form, categories);
    if (!subject) return;
    if (
      !(await editList({ list: 'subjects', items: [...subjects, subject] }, `科目「${subject.name}」を足す`))
    )
      return;
    setForm(emptyQuickForm(subject.category));
    notify(`「${subject.name}」を足しました。`);
    nameRef.current?.focus();
  };
  const keys = (event: KeyboardEvent<HTMLInputElement>) => onActionKeys({ onEnter: () => void add() })(event);

  return (
    <div className="qx-quick-subject" role="group" aria-labelledby={ids.title}>
      <p id={ids.title} className="qx-field-label">
        + 科目を追加
      </p>
      {categories.length > 0 && (
        <select
          className="qx-select"
          aria-label="教科"
          id={ids.category}
          value={asksNew ? 'new' : String(categories.indexOf(shownCategory))}
          onChange={(event) => {
            const value = event.target.value;
            const newCategory = value === 'new';
            setForm((f) => ({
              ...f,
              newCategory,
              category: newCategory ? f.category : categories[Number(value)],
            }));
            if (newCategory) setTimeout(() => customRef.current?.focus());
          }}
        >
          {categories.map((category, index) => (
            <option key={category} value={String(index)}>
              {category}
            </option>
          ))}
          <option value="new">新しい教科名を入力</option>
        </select>
      )}
      {asksNew && (
        <input
          ref={customRef}
          className="qx-input"
          aria-label="新しい教科名"
          placeholder="新しい教科名（例：総合実践）"
          value={form.customCategory}
          onChange={(event) => setForm((f) => ({ ...f, customCategory: event.target.value }))}
          onKeyDown={keys}
        />
      )}
      <input
        ref={nameRef}
        className="qx-input"
        aria-label="科目名"
        placeholder="科目名（例：現代の国語）"
        value={form.name}
        onChange={(event) => setForm((f) => ({ ...f, name: event.target.value }))}
        onKeyDown={keys}
      />
      <input
        className="qx-input"
        aria-label="短縮名"
        placeholder="短縮名（例：国語）"
        value={form.shortName}
        onChange={(event) => setForm((f) => ({ ...f, shortName: event.target.value }))}
        onKeyDown={keys}
      />
      <button
        type="button"
        className="qx-button qx-button-small qx-button-primary"
        disabled={!ready}
        onClick={add}
      >
        追加
      </button>
    </div>
  );
}
