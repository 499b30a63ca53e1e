// "/curriculum/:id": one course-program document — its name, its columns,
// the editable table and the export as a workbook.

import '../../assets/curriculum.css';
import '../../assets/setup.css';
import { useId, useRef, useState } from 'react';
import type { CurriculumAction } from '../../curriculum/reducer';
import { columnLabelLines } from '../../curriculum/columns';
import { deletedColumns, deletedRow } from '../../curriculum/undoDelete';
import { useParams } from 'react-router';
import { useCurriculumStore } from '../../ui/CurriculumStoreProvider';
import { SCHOOL_TYPE_LABELS, isJuniorHigh, type CurriculumDocument } from '../../curriculum/types';
import { hostSaveFile } from '../../host/hostCommands';
import { AppLink } from '../../ui/AppLink';
import { useAppActions } from '../../ui/appActions';
import { onActionKeys } from '../../ui/keys';
import { PanelCard } from '../../ui/PanelCard';
import { sameNameWarning } from '../../school/sameNames';
import { ColumnEditor, addCourseKey } from './ColumnEditor';
import { HighSchoolTable } from './HighSchoolTable';
import { JuniorHighTable } from './JuniorHighTable';
import type { DeleteRow } from './tableParts';
import { focusEdited, focusOpener } from '../../ui/focusAfter';

/** The name as a button; pressed, it becomes a field whose text is selected. */
function DocumentName({
  name,
  warningFor,
  onRename,
}: {
  name: string;
  /** The note when another document already has the name being typed. */
  warningFor: (name: string) => string | null;
  onRename: (name: string) => void;
}) {
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState(name);
  const warningId = useId();
  const buttonRef = useRef<HTMLButtonElement>(null);
  if (!editing)
    return (
      <button
        ref={buttonRef}
        type="button"
        className="qx-cp-name-button"
        title="名前を変える"
        onClick={() => {
          setDraft(name);
          setEditing(true);
        }}
      >
        {name || '（名前なし）'}
      </button>
    );
  /** Enter keeps the keyboard on the name; leaving the field by Tab or pointer goes where the user went. */
  const finish = (byKey: boolean) => {
    const next = draft.trim();
    if (next !== '' && next !== name) onRename(next);
    setEditing(false);
    if (byKey) focusEdited(() => buttonRef.current);
  };
  const warning = warningFor(draft);
  return (
    <>
      <input
        className="qx-input qx-cp-name-input"
        aria-label="書類名"
        aria-describedby={warning ? warningId : undefined}
        value={draft}
        autoFocus
        onFocus={(event) => event.target.select()}
        onChange={(event) => setDraft(event.target.value)}
        // Escape marks the field, so that the blur of its removal saves nothing.
        onBlur={(event) => {
          if (!event.currentTarget.dataset.cancelled) finish(false);
        }}
        onKeyDown={(event) => {
          const field = event.currentTarget;
          onActionKeys({
            onEnter: () => finish(true),
            onEscape: () => {
              field.dataset.cancelled = 'true';
              setEditing(false);
              focusOpener(() => buttonRef.current);
            },
          })(event);
        }}
      />
      {warning && (
        <span id={warningId} className="qx-field-warning qx-cp-name-warning" role="status">
          <span aria-hidden="true">⚠ </span>
          {warning}
        </span>
      )}
    </>
  );
}

/** The last delete, until it is undone or another delete takes its place. */
interface LastDelete {
  message: string;
  undo: CurriculumAction;
  /** Where the focus goes once it is undone. */
  focusAfterUndo: string[];
}

const DELETE_ROW_ACTIONS = {
  rows: 'deleteRow',
  specialRows: 'deleteSpecialRow',
  jhRows: 'deleteJHRow',
} as const;

/** Once the change is drawn, focuses the first element found of `selectors`. */
function focusSoon(selectors: string[]) {
  setTimeout(() => {
    for (const selector of selectors) {
      const element = document.querySelector<HTMLElement>(selector);
      if (element) {
        element.focus();
        element.scrollIntoView({ block: 'nearest' });
        return;
      }
    }
  }, 0);
}

const deleteButtonOf = (rowId: string) => `[data-row-id="${CSS.escape(rowId)}"] .qx-cp-delete`;

function DocumentEditor({ doc }: { doc: CurriculumDocument }) {
  const { state, dispatch } = useCurriculumStore();
  const { notify } = useAppActions();
  const headingId = useId();
  const [exporting, setExporting] = useState(false);
  const [lastDelete, setLastDelete] = useState<LastDelete | null>(null);
  const docId = doc.id;

  // A deleted row can be put back; the focus goes to the row after it (or the add button).
  const deleteRow: DeleteRow = (list, rowId, name, next) => {
    const deleted = deletedRow(doc, list, rowId);
    if (!deleted) return;
    dispatch({ type: DELETE_ROW_ACTIONS[list], payload: { docId, rowId } });
    setLastDelete({
      message: `「${name}」の行を消しました。`,
      undo: { type: 'restoreRow', payload: { docId, deleted } },
      focusAfterUndo: [deleteButtonOf(rowId)],
    });
    focusSoon([...(next ? [deleteButtonOf(next)] : []), `[data-add-row="${list}"]`]);
  };

  // Deleted columns (a course, or a department) can be put back with their values.
  const deleteColumns = (ids: string[]) => {
    const deleted = deletedColumns(doc, ids);
    const [first] = deleted.columns;
    if (!first) return;
    ids.forEach((columnId) => dispatch({ type: 'deleteGradeColumn', payload: { docId, columnId } }));
    const labels = deleted.columns.map(({ column }) => `「${columnLabelLines(column).join(' ')}」`);
    const place = [
      `[data-add-course="${CSS.escape(addCourseKey(first.column.grade, first.column.department))}"]`,
      `[data-add-department="${first.column.grade}"]`,
      '[data-add-grade]',
    ];
    setLastDelete({
      message: `${labels.join('、')}の列を消しました。`,
      undo: { type: 'restoreColumns', payload: { docId, deleted } },
      focusAfterUndo: place,
    });
    focusSoon(place);
  };

  function undoDelete() {
    if (!lastDelete) return;
    dispatch(lastDelete.undo);
    setLastDelete(null);
    notify(`${lastDelete.message.replace(/消しました。$/, '')}元に戻しました。`);
    focusSoon(lastDelete.focusAfterUndo);
  }

  async function exportDocument() {
    setExporting(true);
    try {
      // The workbook writer is loaded on the first export.
      const { exportWorkbook } = await import('../../curriculum/exportWorkbook');
      const fileName = await exportWorkbook(doc, hostSaveFile);
      if (fileName) notify(`${fileName} を書き出しました。`);
    } catch (error) {
      console.error('The workbook could not be written:', error);
      notify('Excel のファイルを作れませんでした。もう一度試してください。');
    } finally {
      setExporting(false);
    }
  }

  return (
    <section className="qx-page qx-cp-editor" aria-labelledby={headingId}>
      <header className="qx-page-head">
        <div className="qx-page-head-text">
          <p>
            <AppLink to="/curriculum">書類の一覧</AppLink>
          </p>
          <p className="qx-muted qx-cp-caption">教育課程表</p>
          <h1 id={headingId} className="qx-page-title">
            <DocumentName
              name={doc.name}
              warningFor={(name) => sameNameWarning('書類', name, state.documents, docId)}
              onRename={(name) => dispatch({ type: 'renameDocument', payload: { id: docId, name } })}
            />
          </h1>
          <p className="qx-muted">{SCHOOL_TYPE_LABELS[doc.schoolType]}</p>
        </div>
        <div className="qx-page-actions">
          <button
            type="button"
            className="qx-button qx-button-primary"
            disabled={exporting}
            onClick={exportDocument}
          >
            Excelエクスポート
          </button>
        </div>
      </header>
      <div className="qx-page-body">
        {/* At the top of the page and kept in view while scrolling: the undo of the last delete. */}
        {lastDelete && (
          <div className="qx-undo-bar qx-no-print" role="status">
            <span>{lastDelete.message}</span>
            <button type="button" className="qx-button qx-button-small" onClick={undoDelete}>
              元に戻す
            </button>
          </div>
        )}
        <p className="qx-page-lead">
          {isJuniorHigh(doc)
            ? '各セルをクリックして授業時数を直接編集できます。「Excelエクスポート」で文科省様式に近い形式でダウンロードできます。'
            : '各セルをクリックして単位数・科目名などを直接編集できます。「Excelエクスポート」で文科省様式に近い形式でダウンロードできます。'}
        </p>
        <PanelCard
          title="学年・学科・コース"
          description="学年ごとに学科をまとめ、その中にコースを追加できます。コース名が不要なら空欄のまま使えます。"
        >
          <ColumnEditor
            columns={doc.gradeColumns}
            showCourseCount
            onAdd={(column) => dispatch({ type: 'addGradeColumn', payload: { docId, column } })}
            onUpdate={(columnId, patch) =>
              dispatch({ type: 'updateGradeColumn', payload: { docId, columnId, patch } })
            }
            onDelete={deleteColumns}
          />
        </PanelCard>
        {isJuniorHigh(doc) ? (
          <JuniorHighTable doc={doc} dispatch={dispatch} onDeleteRow={deleteRow} notify={notify} />
        ) : (
          <HighSchoolTable doc={doc} dispatch={dispatch} onDeleteRow={deleteRow} notify={notify} />
        )}
        <p className="qx-muted">最終更新: {new Date(doc.updatedAt).toLocaleString('ja-JP')}</p>
      </div>
    </section>
  );
}

export default function CurriculumProgramPage() {
  const { id } = useParams();
  const { state } = useCurriculumStore();
  if (!state.loaded)
    return (
      <p className="qx-loading" role="status">
        読み込み中…
      </p>
    );
  const doc = state.documents.find((entry) => entry.id === id);
  if (!doc)
    return (
      <div className="qx-empty">
        <p className="qx-empty-text">教育課程表が見つかりません。</p>
        <AppLink to="/curriculum" className="qx-button">
          一覧へ戻る
        </AppLink>
      </div>
    );
  return <DocumentEditor key={doc.id} doc={doc} />;
}
