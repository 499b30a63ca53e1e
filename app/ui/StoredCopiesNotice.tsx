// The notice under the top bar while copies of the stored project are kept
// aside (or saving waits because none could be kept): what happened, the
// repairs, and the ways to write the copy to a file or let it go.

import '../assets/storedCopies.css';
import { hostSaveFile } from '../host/hostCommands';
import { dateStamp, type KeptCopy } from '../store/persistence';
import { useTimetableStore } from './TimetableStoreProvider';
import { useAppActions } from './appActions';
import { heldText, keptCopyFileName, keptCopyText } from './storedCopyTexts';

/** Shown by the frame only while there is something to tell (a copy kept aside, or saving held). */
export default function StoredCopiesNotice() {
  const { storedCopies } = useTimetableStore();
  const { confirm, notify } = useAppActions();
  const { problem, held, copies, copyText, discardCopy, resumeSaving } = storedCopies;

  const writeCopy = async (key: string | null, stamp: string) => {
    const text = copyText(key);
    if (text === null) {
      notify('控えを読めませんでした。');
      return;
    }
    const name = keptCopyFileName(stamp);
    if (await hostSaveFile(name, text, 'application/json')) notify(`${name} を書き出しました。`);
  };

  const letGo = async (copy: KeptCopy) => {
    const confirmed = await confirm({
      title: '控えを消しますか？',
      body: [
        'この控えは、このパソコンから消えます。元には戻せません。',
        '必要なら、先に「控えを書き出す」でファイルにしてください。',
      ],
      confirmLabel: '控えを消す',
      danger: true,
    });
    if (confirmed) notify(discardCopy(copy.key) ? '控えを消しました。' : '控えを消せませんでした。');
  };

  const resume = async () => {
    const confirmed = await confirm({
      title: '保存を再開しますか？',
      body: [
        'このパソコンに保存されていた元のデータは、いまのデータで上書きされます。元には戻せません。',
        '必要なら、先に「控えを書き出す」でファイルにしてください。',
      ],
      confirmLabel: '保存を再開する',
      danger: true,
    });
    if (confirmed) resumeSaving();
  };

  const notes = problem?.notes ?? [];
  return (
    <div className="qx-stored-copies qx-no-print" role="region" aria-label="保存データの控え">
      {held && problem && (
        <div className="qx-alert qx-alert-danger">
          <p>{heldText(problem.reason)}</p>
          {notes.length > 0 && <NoteList notes={notes} />}
          <div className="qx-stored-copy-actions">
            <button
              type="button"
              className="qx-button qx-button-small"
              onClick={() => writeCopy(null, dateStamp(new Date()))}
            >
              控えを書き出す
            </button>
            <button type="button" className="qx-button qx-button-small qx-button-danger" onClick={resume}>
              保存を再開する
            </button>
          </div>
        </div>
      )}
      {copies.map((copy) => {
        const fresh = problem?.keptKey === copy.key;
        return (
          <div key={copy.key} className="qx-alert qx-alert-warning">
            <p>{keptCopyText(copy, fresh)}</p>
            {fresh && notes.length > 0 && <NoteList notes={notes} />}
            <div className="qx-stored-copy-actions">
              <button
                type="button"
                className="qx-button qx-button-small"
                onClick={() => writeCopy(copy.key, copy.stamp)}
              >
                控えを書き出す
              </button>
              <button type="button" className="qx-button qx-button-small" onClick={() => letGo(copy)}>
                控えを消す
              </button>
            </div>
          </div>
        );
      })}
    </div>
  );
}

function NoteList({ notes }: { notes: string[] }) {
  return (
    <ul className="qx-list">
      {notes.map((note, index) => (
        <li key={index}>{note}</li>
      ))}
    </ul>
  );
}
