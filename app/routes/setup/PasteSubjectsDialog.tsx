// "📋 一括貼り付け": subjects pasted from a spreadsheet, previewed before they are added.

import '../../assets/setup.css';
import { useId, useMemo, useState } from 'react';
import { withProgram } from '../../setup/programHours';
import {
  applyPastedSubjects,
  pastedSubjects,
  pastedSubjectsCaption,
  pastedSubjectStatus,
} from '../../setup/subjects';
import { useMasterListEdit } from '../../ui/useMasterListEdit';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { CourseProgram } from '../../store/types';
import { useAppActions } from '../../ui/appActions';
import { Modal } from '../../ui/Modal';
import { PastePreviewTable } from '../../ui/PastePreviewTable';

/** `program`: the chosen program, which takes the hours of rows that end in a number. */
export function PasteSubjectsDialog({
  program,
  onClose,
}: {
  program: CourseProgram | null;
  onClose: () => void;
}) {
  const { state } = useTimetableStore();
  const { subjects, coursePrograms } = state;
  const editList = useMasterListEdit();
  const { notify } = useAppActions();
  const [text, setText] = useState('');
  const titleId = useId();
  const helpId = useId();
  const rows = useMemo(() => pastedSubjects(text, subjects), [text, subjects]);
  const fresh = rows.filter((row) => !row.duplicate).length;
  const timed = program ? rows.filter((row) => row.hours > 0).length : 0;

  const add = async () => {
    const result = applyPastedSubjects(rows, subjects, program);
    if (result.added === 0 && !result.program) return;
    const change =
      result.added > 0 ? `科目 ${result.added} 件を足す` : `「${program?.name}」の週時数を変える`;
    if (result.added > 0 && !(await editList({ list: 'subjects', items: result.subjects }, change))) return;
    if (result.program) {
      const items = withProgram(coursePrograms, result.program);
      if (
        !(await editList(
          { list: 'coursePrograms', items },
          change,
          result.added > 0 ? { question: null } : {},
        ))
      )
        return;
    }
    const parts = [
      result.added > 0 ? `科目を ${result.added} 件足しました。` : '',
      result.program ? `「${result.program.name}」に ${result.withHours} 科目の週時数を入れました。` : '',
    ];
    notify(parts.join(''));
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
          {program && (
            <>
              <br />
              最後の列に週時数の数字があれば、「{program.name}」の週時数として入れます。
            </>
          )}
        </p>
        <textarea
          className="qx-input qx-textarea"
          aria-label="貼り付ける内容"
          aria-describedby={helpId}
          rows={6}
          data-autofocus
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
              status: pastedSubjectStatus(row, program),
              skipped: row.duplicate && !(program && row.hours > 0),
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
          disabled={fresh === 0 && timed === 0}
          onClick={add}
        >
          {fresh === 0 && timed > 0 ? '週時数を入れる' : `${fresh}件を追加`}
        </button>
      </div>
    </Modal>
  );
}
