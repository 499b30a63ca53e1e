// "/setup/rules": rules per subject (科目ごとの決まり) — runs, joint lessons,
// elective groups, teachers per lesson and the same-day setting, changed for
// a whole subject at once with a preview, a question and one step of undo.

import '../../assets/lessons.css';
import '../../assets/rules.css';
import { useCallback, useMemo, useRef, useState, type ReactNode } from 'react';
import {
  computeSubjectRules,
  type SubjectRulesInput,
  type SubjectRulesResult,
} from '../../setup/subjectRules/apply';
import { rowStatusLine, rowSubjectsText } from '../../setup/subjectRules/editor';
import { rowHasRule, ruleContext, ruleRows, type RuleRow } from '../../setup/subjectRules/rows';
import { ruleSuggestions } from '../../setup/subjectRules/suggestions';
import { subjectRulesCommand, unchangedRulesMessage } from '../../edits/subjectRules';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useChecklistProject } from '../../ui/useChecklistProject';
import { useEditCommand } from '../../ui/useEditCommand';
import { useAppActions } from '../../ui/appActions';
import { AppLink } from '../../ui/AppLink';
import { EmptyState } from '../../ui/EmptyState';
import { SelectField } from '../../ui/SelectField';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { setupNeighbours } from '../../progress/setupSteps';
import { StepNav } from '../../ui/StepNav';
import { useFormsGuard } from '../../ui/unsavedChanges';
import { RuleEditor } from './rules/RuleEditor';
import { focusAfter, focusOpener, focusUndo, markedElement } from '../../ui/focusAfter';

type RowFilter = 'all' | 'subject' | 'elective' | 'rules';

/** Applies computed rules after asking, with one step of undo. */
function useSubjectRulesEdit() {
  const { state } = useTimetableStore();
  const { notify } = useAppActions();
  // The undo stays offered when the page is left and opened again with nothing changed.
  const { run, undo, undoMessage } = useEditCommand('rules');
  const { teachers, assignments, timetable } = state;

  const apply = useCallback(
    async (name: string, result: SubjectRulesResult): Promise<boolean> => {
      if (!result.report.hasChanges) {
        notify(unchangedRulesMessage(name));
        return false;
      }
      const command = subjectRulesCommand({ teachers, assignments, timetable }, name, result);
      return (await run(command)) === 'stored';
    },
    [teachers, assignments, timetable, notify, run],
  );

  return { apply, undo, undoMessage };
}

type Editor = { kind: 'row'; key: string; opened: number } | { kind: 'bulk'; keys: string[]; opened: number };

export default function SetupRulesPage() {
  const { state } = useTimetableStore();
  const { assignments } = state;
  const input: SubjectRulesInput = useChecklistProject(state);
  const context = useMemo(() => ruleContext(input), [input]);
  const rows = useMemo(() => ruleRows(input, context), [input, context]);
  const suggestions = useMemo(
    () => ruleSuggestions(rows, assignments, context),
    [rows, assignments, context],
  );
  const edit = useSubjectRulesEdit();

  const [category, setCategory] = useState('');
  const [filter, setFilter] = useState<RowFilter>('all');
  const [checked, setChecked] = useState<string[]>([]);
  const [chosenSuggestions, setChosenSuggestions] = useState<string[]>([]);
  const [editor, setEditor] = useState<Editor | null>(null);
  // Opening another editor closes the open one: its choices are asked about first.
  const editorGuard = useFormsGuard();
  const opened = editor?.opened ?? 0;
  const undoRef = useRef<HTMLButtonElement>(null);
  const bulkRef = useRef<HTMLButtonElement>(null);
  const listRef = useRef<HTMLUListElement>(null);

  /** Closes the editor; the keyboard goes back to the button that opened it. */
  const closeEditor = () => {
    if (editor?.kind === 'row') focusOpener(markedElement('data-opener', editor.key, () => listRef.current));
    else if (editor) focusOpener(bulkRef.current);
    setEditor(null);
  };

  /** After undoing: the open editor, else the first row. */
  const undo = () => {
    edit.undo();
    focusAfter(
      () => document.querySelector<HTMLElement>('.qx-lesson-editor h2'),
      () => listRef.current?.querySelector('li'),
    );
  };

  const categories = useMemo(() => [...new Set(rows.flatMap((r) => r.categories))], [rows]);
  const shown = rows.filter(
    (r) =>
      (category === '' || r.categories.includes(category)) &&
      (filter === 'all' ||
        (filter === 'subject' && r.kind === 'subject') ||
        (filter === 'elective' && r.kind === 'elective') ||
        (filter === 'rules' && rowHasRule(r))),
  );
  const rowKeys = new Set(rows.map((r) => r.key));
  const checkedRows = rows.filter((r) => checked.includes(r.key));
  const editorRows =
    editor?.kind === 'row'
      ? rows.filter((r) => r.key === editor.key)
      : editor?.kind === 'bulk'
        ? rows.filter((r) => editor.keys.includes(r.key))
        : [];

  async function applyChosenSuggestions() {
    const chosen = suggestions.filter((s) => chosenSuggestions.includes(s.key));
    if (!chosen.length) return;
    const result = computeSubjectRules(
      input,
      chosen.map((s) => s.rule),
    );
    if (await edit.apply(`選んだ候補（${chosen.length} 件）`, result)) {
      setChosenSuggestions([]);
      focusUndo(() => undoRef.current);
    }
  }

  async function applyFromEditor(name: string, result: SubjectRulesResult) {
    const applied = await edit.apply(name, result);
    if (applied && editor?.kind === 'bulk') setEditor(null);
    if (applied) focusUndo(() => undoRef.current);
    return applied;
  }

  const renderEditor = (open: Editor) =>
    editorRows.length > 0 && (
      <RuleEditor
        key={`${open.kind}:${open.opened}`}
        input={input}
        context={context}
        rows={editorRows}
        openKey={open.opened}
        onApply={applyFromEditor}
        onClose={closeEditor}
      />
    );

  return (
    <SetupPageFrame
      title="科目ごとの決まり"
      description="授業を1件ずつ開かずに、科目ごとに、続きコマ・合同の授業・教員の人数をまとめて決めます。決めるものが無ければ、そのまま次へ進めます。"
    >
      {assignments.length === 0 ? (
        <EmptyState
          actions={
            <AppLink to="/setup/assignments" className="qx-button">
              授業割り当てを入れる →
            </AppLink>
          }
        >
          まだ授業割り当てがありません。先に授業割り当てを入れると、ここで科目ごとの決まりを決められます。
        </EmptyState>
      ) : (
        <>
          <PanelCard title="基本の考え方">
            <ul className="qx-pullout-rules">
              <li>
                同じクラスの同じ授業は、<strong>同じ日に1回</strong>
                が基本です。何も決めなければ、そう組みます。
              </li>
              <li>
                <strong>続けて入れたい授業</strong>
                （教員から「続けて」と依頼のあった授業。実習など）だけ、「回の切り方」で続きコマにします。
              </li>
              <li>「同じ日に2回あってよい」は、例外の指定です。ふつうは切のままにします。</li>
            </ul>
          </PanelCard>

          <div className="qx-undo-bar-slot qx-no-print">
            {edit.undoMessage && (
              <div className="qx-undo-bar" role="status">
                <span>{edit.undoMessage}</span>
                <button ref={undoRef} type="button" className="qx-button qx-button-small" onClick={undo}>
                  元に戻す
                </button>
              </div>
            )}
          </div>

          {suggestions.length > 0 && (
            <PanelCard
              title={`よくある決まりの候補（${suggestions.length} 件）`}
              description="科目の名前から選んだ候補です。勝手には当てはめません。学校のやり方に合うものだけを選んで、当てはめてください。"
            >
              <ul className="qx-rules-suggestions">
                {suggestions.map((s) => (
                  <li key={s.key}>
                    <label className="qx-check">
                      <input
                        type="checkbox"
                        checked={chosenSuggestions.includes(s.key)}
                        onChange={(e) =>
                          setChosenSuggestions((list) =>
                            e.target.checked ? [...list, s.key] : list.filter((k) => k !== s.key),
                          )
                        }
                      />
                      <span>
                        <strong>
                          {s.label} → {s.action}
                        </strong>
                        <span className="qx-hint qx-rules-reason">{s.reason}</span>
                      </span>
                    </label>
                  </li>
                ))}
              </ul>
              <div className="qx-button-row">
                <button
                  type="button"
                  className="qx-button qx-button-primary"
                  disabled={chosenSuggestions.length === 0}
                  onClick={() => void applyChosenSuggestions()}
                >
                  選んだ候補を当てはめる（{chosenSuggestions.length} 件）
                </button>
                <button
                  type="button"
                  className="qx-button"
                  onClick={() => setChosenSuggestions(suggestions.map((s) => s.key))}
                >
                  すべて選ぶ
                </button>
                <button type="button" className="qx-button" onClick={() => setChosenSuggestions([])}>
                  選択をやめる
                </button>
              </div>
            </PanelCard>
          )}

          <PanelCard
            title="科目と、選択の群"
            description="行の「変える」を押すと、その科目の決まりを変えられます。開いた欄で授業を選ぶと、一部のクラスだけに別の決まりを当てられます。行にチェックを付けると、いくつもの科目に同じ決まりをまとめて当てられます。選択の群（同時に動かす授業の組）は、科目とは別の行に出ます。"
          >
            <div className="qx-form-row">
              <SelectField label="教科" value={category} onChange={(value) => setCategory(value)}>
                <option value="">すべて</option>
                {categories.map((c) => (
                  <option key={c} value={c}>
                    {c}
                  </option>
                ))}
              </SelectField>
              <SelectField label="出す行" value={filter} onChange={(value) => setFilter(value as RowFilter)}>
                <option value="all">すべて</option>
                <option value="subject">科目だけ</option>
                <option value="elective">選択の群だけ</option>
                <option value="rules">決まりのある行だけ（続きコマ・合同・教員2人以上など）</option>
              </SelectField>
            </div>
            <div className="qx-button-row">
              <button
                type="button"
                className="qx-button qx-button-small"
                onClick={() => setChecked((list) => [...new Set([...list, ...shown.map((r) => r.key)])])}
              >
                出ている行をすべて選ぶ（{shown.length} 行）
              </button>
              <button type="button" className="qx-button qx-button-small" onClick={() => setChecked([])}>
                選択をやめる
              </button>
              <button
                ref={bulkRef}
                type="button"
                className="qx-button qx-button-small qx-button-primary"
                disabled={checkedRows.length === 0}
                onClick={() =>
                  void editorGuard.close(() =>
                    setEditor({ kind: 'bulk', keys: checkedRows.map((r) => r.key), opened: opened + 1 }),
                  )
                }
              >
                選んだ {checkedRows.length} 行をまとめて変える
              </button>
            </div>
            <p className="qx-muted" role="status">
              {rows.length} 行のうち {shown.length} 行を出しています。
            </p>
            {shown.length === 0 ? (
              <p className="qx-muted">この絞り込みに合う行はありません。</p>
            ) : (
              <ul className="qx-rules-rows" ref={listRef}>
                {shown.map((row) => (
                  <RuleRowItem
                    key={row.key}
                    row={row}
                    checked={checked.includes(row.key) && rowKeys.has(row.key)}
                    open={editor?.kind === 'row' && editor.key === row.key}
                    onCheck={(on) =>
                      setChecked((list) => (on ? [...list, row.key] : list.filter((k) => k !== row.key)))
                    }
                    onToggle={() =>
                      void editorGuard.close(() =>
                        editor?.kind === 'row' && editor.key === row.key
                          ? closeEditor()
                          : setEditor({ kind: 'row', key: row.key, opened: opened + 1 }),
                      )
                    }
                  >
                    {editor?.kind === 'row' && editor.key === row.key && renderEditor(editor)}
                  </RuleRowItem>
                ))}
              </ul>
            )}
          </PanelCard>

          {editor?.kind === 'bulk' && renderEditor(editor)}

          <p className="qx-note">
            1件だけ別の決まりにしたい授業は、<AppLink to="/setup/assignments">「授業割り当て」</AppLink>
            の「くわしい設定」で直せます。決めたら、次の「先に決めるコマ」で、体育や実習のように動かせない授業のコマを決めます。
          </p>
        </>
      )}
      <StepNav {...setupNeighbours('/setup/rules')} />
    </SetupPageFrame>
  );
}

function RuleRowItem({
  row,
  checked,
  open,
  onCheck,
  onToggle,
  children,
}: {
  row: RuleRow;
  checked: boolean;
  open: boolean;
  onCheck: (on: boolean) => void;
  onToggle: () => void;
  children?: ReactNode;
}) {
  return (
    <li className={`qx-rules-row${open ? ' qx-rules-row-open' : ''}`}>
      <label className="qx-rules-row-check">
        <input
          type="checkbox"
          checked={checked}
          aria-label={`${row.label} を選ぶ`}
          onChange={(e) => onCheck(e.target.checked)}
        />
      </label>
      <div className="qx-rules-row-text">
        <p className="qx-rules-row-head">
          {row.kind === 'elective' && <span className="qx-tag">選択の群</span>} <strong>{row.label}</strong>{' '}
          <span className="qx-muted">{rowSubjectsText(row)}</span>
        </p>
        <p className="qx-lesson-line">{rowStatusLine(row)}</p>
      </div>
      <button
        type="button"
        className="qx-button qx-button-small"
        aria-expanded={open}
        aria-label={`${open ? '閉じる' : '変える'}: ${row.label}`}
        data-opener={row.key}
        onClick={onToggle}
      >
        {open ? '閉じる' : '変える'}
      </button>
      {children && <div className="qx-rules-row-editor">{children}</div>}
    </li>
  );
}
