// The frame of the daily-changes pages: heading, the three tabs, the undo
// bar, the saving state and the document's file buttons.

import '../../assets/changes.css';
import { useRef, type ReactNode } from 'react';
import { changesFileName, changesFileText, readChangesFile } from '../../changes/changesFile';
import { hostSaveFile } from '../../host/hostCommands';
import { readFileText } from '../../text/fileText';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AppLink } from '../../ui/AppLink';
import { FileChooseButton } from '../../ui/FileChooseButton';
import { useAppActions } from '../../ui/appActions';
import { restoreFocusSoon } from '../../ui/focusMain';
import { PageFrame } from '../../ui/PageFrame';
import { useChanges } from '../../ui/useChanges';

const TABS = [
  { to: '/changes', label: 'この日の変更' },
  { to: '/changes/calendar', label: '年間の予定' },
  { to: '/changes/counts', label: '回数と時数' },
];

export function ChangesFrame({
  current,
  description,
  children,
}: {
  current: string;
  description: string;
  children: ReactNode;
}) {
  const { store, undo, saveError, held, problem } = useChanges();
  const { notify } = useAppActions();
  const undoButton = useRef<HTMLButtonElement>(null);
  const last = undo.at(-1);
  return (
    <PageFrame
      title="日々の変更"
      description={description}
      className="qx-changes"
      actions={<ChangesFileButtons />}
      above={
        <nav className="qx-tabs qx-no-print" aria-label="日々の変更の画面">
          {TABS.map((tab) => (
            <AppLink
              key={tab.to}
              to={tab.to}
              className="qx-tab"
              aria-current={tab.to === current ? 'page' : undefined}
            >
              {tab.label}
            </AppLink>
          ))}
        </nav>
      }
    >
      {saveError && (
        <p className="qx-alert qx-alert-danger qx-no-print" role="alert">
          エラー: {saveError}
        </p>
      )}
      {problem && (
        <div className="qx-alert qx-alert-warning qx-no-print" role="status">
          <p className="qx-alert-title">保存されていた日々の変更を直して読みました</p>
          <ul>
            {problem.notes.map((note) => (
              <li key={note}>{note}</li>
            ))}
          </ul>
          {held && (
            <button type="button" className="qx-button qx-button-small" onClick={() => store.resumeSaving()}>
              保存を再開する
            </button>
          )}
        </div>
      )}
      {last && (
        <div className="qx-ch-undo qx-no-print" role="status">
          <span>直前の操作: {last.label}</span>
          <button
            ref={undoButton}
            type="button"
            className="qx-button qx-button-small"
            onClick={() => {
              const label = store.undo();
              if (label) notify(`「${label}」を元に戻しました。`);
              // The button goes with the last step undone: the main region takes the focus then.
              undoButton.current?.focus();
              restoreFocusSoon();
            }}
          >
            元に戻す
          </button>
        </div>
      )}
      {children}
    </PageFrame>
  );
}

/** Writes the document to its own file, and reads one back after asking. */
function ChangesFileButtons() {
  const { state } = useTimetableStore();
  const { document, store } = useChanges();
  const { notify, confirm } = useAppActions();

  const exportFile = async () => {
    const now = new Date();
    const name = changesFileName(state.settings.schoolName, now);
    if (
      await hostSaveFile(name, changesFileText(document, state.settings.schoolName, now), 'application/json')
    )
      notify(`${name} を書き出しました。`);
  };

  const importFile = async (file: File) => {
    const read = await readFileText(file);
    if (!read.ok) {
      notify(read.message);
      return;
    }
    const reading = readChangesFile(read.text, state);
    if (!reading.ok) {
      await confirm({
        title: 'このファイルは読み込めません',
        body: [...reading.errors, 'いまの日々の変更は変わっていません。'],
        confirmLabel: '閉じる',
      });
      return;
    }
    const { absences, changes } = reading.document;
    const ok = await confirm({
      title: '日々の変更を読み込みますか？',
      body: [
        `休み ${absences.length} 件、変更 ${changes.length} 件と年間の予定が、いまの日々の変更に置き換わります。`,
        ...reading.notes,
        '読み込んだ直後なら「元に戻す」で戻せます。',
      ],
      confirmLabel: '置き換えて読み込む',
      danger: true,
    });
    if (!ok) return;
    store.dispatch({ type: 'replace', document: reading.document }, '変更のファイルを読み込む');
    notify(`「${file.name}」を読み込みました。`);
  };

  return (
    <div className="qx-panel-actions qx-no-print">
      <button type="button" className="qx-button qx-button-small" onClick={() => void exportFile()}>
        変更をファイルに書き出す
      </button>
      <FileChooseButton
        className="qx-button-small"
        accept=".json,application/json"
        label="変更をファイルから読み込む"
        onFiles={([file]) => void importFile(file)}
      />
    </div>
  );
}
