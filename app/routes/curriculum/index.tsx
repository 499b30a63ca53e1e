// "/curriculum": the course-program documents, their import from an AI
// assistant's JSON, and the way to a new one.

import '../../assets/curriculum.css';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import { useCurriculumStore } from '../../ui/CurriculumStoreProvider';
import { columnsSummary, shortDate } from '../../curriculum/pageModel';
import type { ParsedDocument } from '../../curriculum/parseCurriculumJson';
import { budgetRefusal } from '../../curriculum/storageBudget';
import { SCHOOL_TYPE_LABELS, type CurriculumDocument } from '../../curriculum/types';
import { AppLink } from '../../ui/AppLink';
import { useAppActions } from '../../ui/appActions';
import { EmptyState } from '../../ui/EmptyState';
import { PageFrame } from '../../ui/PageFrame';
import { distinctLabels } from '../../school/sameNames';
import { CurriculumImportDialog } from './CurriculumImportDialog';
import { focusAfterRemoval } from '../../ui/focusAfter';

/** Documents of the same name are told apart by entry year, school type, then the day of the last change. */
function documentLabels(documents: readonly CurriculumDocument[]): Map<string, string> {
  return distinctLabels(
    documents.map((d) => ({
      id: d.id,
      name: d.name || '（名前なし）',
      details: [
        d.entryYear ? `${d.entryYear}年度入学` : undefined,
        SCHOOL_TYPE_LABELS[d.schoolType],
        `更新 ${shortDate(d.updatedAt)}`,
      ],
    })),
  );
}

function DocumentCard({
  doc,
  shownName,
  onDelete,
}: {
  doc: CurriculumDocument;
  shownName: string;
  onDelete: (button: HTMLButtonElement) => void;
}) {
  return (
    <li className="qx-cp-card">
      <AppLink to={`/curriculum/${encodeURIComponent(doc.id)}`} className="qx-cp-card-link">
        <span className="qx-cp-card-name">{shownName}</span>
        <span className="qx-cp-card-meta">
          {SCHOOL_TYPE_LABELS[doc.schoolType]} ・ {doc.gradeCount}学年
        </span>
        <span className="qx-cp-card-meta">{columnsSummary(doc.gradeColumns)}</span>
        <span className="qx-cp-card-meta">更新: {shortDate(doc.updatedAt)}</span>
      </AppLink>
      <button
        type="button"
        className="qx-button qx-button-small qx-button-ghost qx-cp-card-delete"
        title="削除"
        aria-label={`「${shownName}」を削除`}
        onClick={(event) => onDelete(event.currentTarget)}
      >
        削除
      </button>
    </li>
  );
}

export default function CurriculumListPage() {
  const { state, dispatch } = useCurriculumStore();
  const { confirm } = useAppActions();
  const navigate = useNavigate();
  const [importing, setImporting] = useState(false);
  const labels = useMemo(() => documentLabels(state.documents), [state.documents]);

  const actions = (
    <>
      <button type="button" className="qx-button qx-button-primary" onClick={() => setImporting(true)}>
        JSON から読み込む
      </button>
      <AppLink to="/curriculum/new" className="qx-button">
        新しく作る
      </AppLink>
    </>
  );

  async function remove(doc: CurriculumDocument, button: HTMLElement) {
    // With no document left, the keyboard continues at the page's first way to add one.
    const moveOn = focusAfterRemoval(button, () =>
      button.closest('main')?.querySelector<HTMLElement>('.qx-button-primary'),
    );
    const ok = await confirm({
      title: `「${doc.name}」を消しますか？`,
      body: ['この教育課程表の書類を消します。元には戻せません。'],
      confirmLabel: '消す',
      danger: true,
    });
    if (!ok) return;
    dispatch({ type: 'deleteDocument', payload: { id: doc.id } });
    moveOn();
  }

  function importDocuments(documents: ParsedDocument[]): string | null {
    // All or none: refused before the first is added when together they leave the project no room.
    const incoming = documents.map((parsed) => parsed.doc);
    const refusal = budgetRefusal(state.documents, [...state.documents, ...incoming], incoming);
    // Told in the storage alert as well, with the documents to write out and remove.
    dispatch({ type: 'setRefusal', payload: refusal });
    if (refusal) return refusal;
    for (const doc of incoming) dispatch({ type: 'importDocument', payload: doc });
    setImporting(false);
    navigate(`/curriculum/${encodeURIComponent(documents[0].doc.id)}`);
    return null;
  }

  return (
    <PageFrame
      title="教育課程表の書類"
      description={
        <>
          学校全体の教育課程表を書類として作り、Excel
          に書き出せます。教育課程表から時間割の準備データを作るときは、
          <AppLink to="/start/curriculum">教育課程表から始める</AppLink>へ。
        </>
      }
      actions={state.loaded ? actions : undefined}
    >
      <p>
        <AppLink to="/setup/curriculum">← 準備の「教育課程表」へ戻る</AppLink>
      </p>
      {!state.loaded ? (
        <p className="qx-loading" role="status">
          読み込み中…
        </p>
      ) : state.documents.length === 0 ? (
        <EmptyState actions={actions}>
          <strong>まだ書類がありません</strong>
          <br />
          新しく作るか、JSON から読み込んで、最初の書類を足してください
        </EmptyState>
      ) : (
        <ul className="qx-cp-cards">
          {state.documents.map((doc) => (
            <DocumentCard
              key={doc.id}
              doc={doc}
              shownName={labels.get(doc.id) ?? doc.name}
              onDelete={(button) => void remove(doc, button)}
            />
          ))}
        </ul>
      )}
      {importing && <CurriculumImportDialog onClose={() => setImporting(false)} onImport={importDocuments} />}
    </PageFrame>
  );
}
