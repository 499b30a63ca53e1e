// The course-program documents by the room they take in the page's storage,
// each with a way to keep a copy as a file and to remove it: shown when the
// project could not be saved, or a document was refused, for lack of room.
// Removing a document writes the project again at once.

import { useEffect, useRef } from 'react';
import { answerFileName, documentsAnswerText } from '../curriculum/answerExport';
import { documentsByRoom, documentsSize, sizeText } from '../curriculum/storageBudget';
import type { CurriculumDocument } from '../curriculum/types';
import { hostSaveFile } from '../host/hostCommands';
import { afterNextFrame } from '../store/afterNextFrame';
import { useAppActions } from './appActions';
import { useCurriculumStore } from './CurriculumStoreProvider';
import { useTimetableStore } from './TimetableStoreProvider';

export function DocumentsRoom() {
  const { state, dispatch } = useCurriculumStore();
  const { retrySave } = useTimetableStore();
  const { confirm, notify } = useAppActions();
  const exported = useRef(new Set<string>());

  // Fewer documents: the project may fit now (written once the documents' own save has freed the room).
  const count = state.documents.length;
  const before = useRef(count);
  useEffect(() => {
    if (count < before.current) afterNextFrame(retrySave);
    before.current = count;
  }, [count, retrySave]);

  if (!state.loaded) return <p>教育課程表の書類を調べています…</p>;
  if (count === 0) return null;

  async function exportDocument(doc: CurriculumDocument) {
    const fileName = answerFileName(doc);
    if (await hostSaveFile(fileName, documentsAnswerText([doc]), 'application/json')) {
      exported.current.add(doc.id);
      notify(`${fileName} を書き出しました。「JSON から読み込む」で元に戻せます。`);
    }
  }

  async function removeDocument(doc: CurriculumDocument) {
    const ok = await confirm({
      title: `「${doc.name}」を消しますか？`,
      body: exported.current.has(doc.id)
        ? ['この教育課程表の書類を消します。書き出したファイルは「JSON から読み込む」で読み込めます。']
        : [
            'この教育課程表の書類を消します。元には戻せません。',
            '残しておくときは、先に「JSON に書き出す」を押してください。',
          ],
      confirmLabel: '消す',
      danger: true,
    });
    if (ok) dispatch({ type: 'deleteDocument', payload: { id: doc.id } });
  }

  const byId = new Map(state.documents.map((doc) => [doc.id, doc]));
  return (
    <div className="qx-documents-room">
      <p>
        教育課程表の書類 {count} 枚が、このパソコンの保存場所を {sizeText(documentsSize(state.documents))}{' '}
        使っています。使わない書類を「JSON に書き出す」で控えてから消すと、場所が空きます。
      </p>
      <ul className="qx-plain-list">
        {documentsByRoom(state.documents).map(({ id, name, size }) => (
          <li key={id} className="qx-documents-room-item">
            <span>
              「{name}」（{sizeText(size)}）
            </span>
            <button
              type="button"
              className="qx-button qx-button-small"
              onClick={() => void exportDocument(byId.get(id)!)}
            >
              JSON に書き出す
            </button>
            <button
              type="button"
              className="qx-button qx-button-small qx-button-danger"
              aria-label={`「${name}」を消す`}
              onClick={() => void removeDocument(byId.get(id)!)}
            >
              消す
            </button>
          </li>
        ))}
      </ul>
    </div>
  );
}
