// "📋 一括貼り付け": subjects pasted from a spreadsheet, previewed before they are added.

import { useId, useMemo, useState } from 'react';
import { pastedSubjects, pastedSubjectsCaption, plainSubject } from '../../setup/subjects';
import { useMasterListEdit } from '../../setup/useMasterListEdit';
import { useTimetableStore } from '../../store/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { Modal } from '../../ui/Modal';
import { PastePreviewTable } from '../../ui/PastePreviewTable';

export function PasteSubjectsDialog({ onClose }: { onClose: () => void }) {
  const { state } = useTimetableStore();
  const { subjects } = state;
  const editList = useMasterListEdit();
  const { notify } = useAppActions();
  const [text, setText] = useState('');
  const titleId = useId();
  const helpId = useId();
  const rows = useMemo(() => pastedSubjects(text, subjects), [text, subjects]);
  const fresh = rows.filter((row) => !row.duplicate);

  const add = async () => {
    const added = fresh.map((row) => plainSubject(row.category, row.name, row.shortName));
    if (added.length === 0) return;
    if (
      !(await editList({ list: 'subjects', items: [...subjects, ...added] }, `科目 ${added.length} 件を足す`))
    )
      return;
    notify(`科目を ${added.length} 件足しました。`);
    onClose();
  };

  return (
    <Modal labelledBy={titleId} onClose={onClose} closeOnBackdrop className="qx-paste-dialog">
      <div className="qx-dialog-head">
        <h2 id={titleId} className="qx-dialog-title">
          📋 一括貼り付け
        </h2>
        <button
          type="button"
          className="qx-button qx-button-small qx-button-ghost"
          aria-label="閉じる"
          onClick={onClose}
        >
          ✕
        </button>
      </div>
      <div className="qx-dialog-body">
        <p id={helpId}>
          Excelやスプレッドシートからコピーした内容を貼り付けてください。
          <br />
          列の順番: <code>教科名[Tab]科目名[Tab]短縮名</code>（短縮名・教科名は省略可）
        </p>
        <textarea
          className="qx-input qx-textarea"
          aria-label="貼り付ける内容"
          aria-describedby={helpId}
          rows={6}
          autoFocus
          placeholder={'国語\t現代の国語\t現代語\n数学\t数学I\t数I'}
          value={text}
          onChange={(event) => setText(event.target.value)}
        />
        {rows.length > 0 && (
          <PastePreviewTable
            caption={pastedSubjectsCaption(rows)}
            columns={['教科', '科目名', '短縮名']}
            rows={rows.map((row) => ({
              cells: [row.category, row.name, row.shortName],
              status: row.duplicate ? '重複' : '追加',
              skipped: row.duplicate,
            }))}
          />
        )}
      </div>
      <div className="qx-dialog-actions">
        <button type="button" className="qx-button" onClick={onClose}>
          キャンセル
        </button>
        <button
          type="button"
          className="qx-button qx-button-primary"
          disabled={fresh.length === 0}
          onClick={add}
        >
          {fresh.length}件を追加
        </button>
      </div>
    </Modal>
  );
}
