// "JSON から読み込む": a pasted answer of an AI assistant (or a saved JSON
// file) read into course-program documents, with the prompt to give the
// assistant and a preview before anything is added.

import { useEffect, useId, useState } from 'react';
import { importPreview } from '../../curriculum/pageModel';
import {
  FOLLOW_UP_FOR_FILES,
  followUpForErrors,
  type CurriculumParseResult,
  type ParsedDocument,
} from '../../curriculum/parseCurriculumJson';
import { readFileText } from '../../text/fileText';
import { copyText } from '../../ui/clipboard';
import { FileChooseButton } from '../../ui/FileChooseButton';
import { Modal } from '../../ui/Modal';
import { CURRICULUM_PROMPT } from '../../curriculum/prompt';
import { startReadingClient } from '../../starter/readingClient';

const COPIED_FOR_MS = 1600;

/** A button that copies a text and reads "コピー済み" for a moment. */
function CopyButton({ text, label, ariaLabel }: { text: string; label: string; ariaLabel?: string }) {
  const [copied, setCopied] = useState(false);
  return (
    <button
      type="button"
      className="qx-button qx-button-small"
      aria-label={ariaLabel}
      onClick={async () => {
        if (await copyText(text)) {
          setCopied(true);
          setTimeout(() => setCopied(false), COPIED_FOR_MS);
        }
      }}
    >
      {copied ? 'コピー済み' : label}
    </button>
  );
}

type Mode = 'file' | 'text';
type Failure = Extract<CurriculumParseResult, { ok: false }>;

export interface CurriculumImportDialogProps {
  onClose: () => void;
  /** Adds the parsed documents; answers why they cannot be added, or null. */
  onImport: (documents: ParsedDocument[]) => string | null;
}

export function CurriculumImportDialog({ onClose, onImport }: CurriculumImportDialogProps) {
  const titleId = useId();
  const fileId = useId();
  const textId = useId();
  const promptId = useId();
  const [mode, setMode] = useState<Mode>('text');
  const [text, setText] = useState('');
  const [fileName, setFileName] = useState('');
  const [fileText, setFileText] = useState('');
  const [failure, setFailure] = useState<Failure | null>(null);
  const [message, setMessage] = useState('');
  /** Said about the chosen file when it was read as Shift_JIS. */
  const [fileNote, setFileNote] = useState('');
  const [parsed, setParsed] = useState<Extract<CurriculumParseResult, { ok: true }> | null>(null);
  const [refusal, setRefusal] = useState('');
  // A large answer is read in the reading worker; the dialog says so meanwhile.
  const [reader] = useState(startReadingClient);
  useEffect(() => () => reader.close(), [reader]);
  const [reading, setReading] = useState(false);

  async function choose([file]: File[]) {
    setFailure(null);
    setMessage('');
    setFileNote('');
    setFileName(file.name);
    setFileText('');
    const read = await readFileText(file);
    if (read.ok) {
      setFileText(read.text);
      setFileNote(read.note ?? '');
    } else setMessage(read.message);
  }

  async function preview() {
    setFailure(null);
    setMessage('');
    setRefusal('');
    const input = mode === 'file' ? fileText : text;
    if (input.trim() === '') {
      setMessage(mode === 'file' ? 'JSONファイルを選択してください。' : 'JSONテキストを入力してください。');
      return;
    }
    setReading(true);
    let result: CurriculumParseResult;
    try {
      result = (await reader.read(input)).reading.parsed;
    } catch {
      return;
    } finally {
      setReading(false);
    }
    if (result.ok) setParsed(result);
    else if (result.errors.length === 0) setMessage('JSONの読み込みに失敗しました。');
    else setFailure(result);
  }

  const shown = parsed && importPreview(parsed.documents, parsed.warnings);

  return (
    <Modal labelledBy={titleId} onClose={onClose} className="qx-cp-import">
      <div className="qx-dialog-head">
        <h2 id={titleId} className="qx-dialog-title">
          JSON から読み込む
        </h2>
        <button type="button" className="qx-button qx-button-small" onClick={onClose}>
          閉じる
        </button>
      </div>
      <div className="qx-dialog-body">
        <p>AIが出力したJSON、または保存済みのJSONファイルを読み込んで教育課程表を作成します。</p>
        {!shown && (
          <>
            <div className="qx-segmented" role="group" aria-label="読み込み方">
              {(
                [
                  ['file', 'ファイル選択'],
                  ['text', 'テキスト貼り付け'],
                ] as const
              ).map(([value, label]) => (
                <button
                  key={value}
                  type="button"
                  className="qx-button qx-toggle"
                  aria-pressed={mode === value}
                  onClick={() => {
                    setMode(value);
                    setMessage('');
                    setFailure(null);
                  }}
                >
                  {label}
                </button>
              ))}
            </div>
            {mode === 'file' ? (
              <div className="qx-field">
                <span id={fileId} className="qx-field-label">
                  JSONファイル
                </span>
                <div>
                  <FileChooseButton
                    accept=".json,application/json,text/plain"
                    labelledBy={fileId}
                    describedBy={`${fileId}-chosen`}
                    onFiles={(files) => void choose(files)}
                  />
                </div>
                <p id={`${fileId}-chosen`} className="qx-hint">
                  {fileName ? `選択中: ${fileName}` : 'AIが生成したJSONファイルを選択してください。'}
                </p>
                {fileNote && <p className="qx-alert qx-alert-warning">{fileNote}</p>}
              </div>
            ) : (
              <div className="qx-field">
                <label htmlFor={textId} className="qx-field-label">
                  JSONテキスト
                </label>
                <textarea
                  id={textId}
                  className="qx-input qx-cp-textarea"
                  placeholder="ここにAI出力のJSONを貼り付けます"
                  value={text}
                  onChange={(event) => setText(event.target.value)}
                  rows={10}
                  spellCheck={false}
                />
              </div>
            )}
            <details className="qx-details qx-cp-prompt">
              <summary>AIプロンプトを表示</summary>
              <div className="qx-details-body">
                <p className="qx-hint">
                  学校の種類（高校の普通科・専門学科、中学校）は、AI が表から決めます。AI
                  に渡すのは教育課程表だけにしてください。
                </p>
                <textarea
                  id={promptId}
                  className="qx-input qx-cp-textarea"
                  aria-label="AI に渡すプロンプトの全文"
                  readOnly
                  value={CURRICULUM_PROMPT}
                  rows={10}
                />
                <CopyButton text={CURRICULUM_PROMPT} label="コピー" />
              </div>
            </details>
            {message && (
              <p className="qx-alert qx-alert-danger" role="alert">
                {message}
              </p>
            )}
            {failure && (
              <div className="qx-alert qx-alert-danger" role="alert">
                {failure.errors.map((error, index) => (
                  <p key={index}>{error}</p>
                ))}
                <p className="qx-cp-follow-up">
                  <CopyButton
                    text={failure.kind === 'files' ? FOLLOW_UP_FOR_FILES : followUpForErrors(failure.errors)}
                    label="AI への頼み方をコピー"
                  />
                </p>
              </div>
            )}
          </>
        )}
        {shown && (
          <section className="qx-panel" aria-labelledby={`${titleId}-preview`}>
            <h3 id={`${titleId}-preview`} className="qx-panel-title">
              読み込む内容
            </h3>
            <dl className="qx-summary-rows">
              {(
                [
                  ['書類名', shown.name],
                  ['学校種別', shown.schoolType],
                  ['列数', shown.columns],
                  ['行数', shown.rows],
                ] as const
              ).map(([label, value]) => (
                <div key={label} className="qx-summary-row">
                  <dt>{label}</dt>
                  <dd>{value}</dd>
                </div>
              ))}
            </dl>
            {shown.warnings.length > 0 && (
              <div className="qx-alert qx-alert-warning">
                <p className="qx-alert-title">警告</p>
                <ul className="qx-list">
                  {shown.warnings.map((warning, index) => (
                    <li key={index}>{warning}</li>
                  ))}
                </ul>
              </div>
            )}
            {refusal && (
              <p className="qx-alert qx-alert-danger" role="alert">
                {refusal}
              </p>
            )}
            {shown.notes.length > 0 && (
              <div className="qx-alert qx-alert-info">
                <p className="qx-alert-title">AI のメモ</p>
                <ul className="qx-list">
                  {shown.notes.map((note, index) => (
                    <li key={index}>{note}</li>
                  ))}
                </ul>
              </div>
            )}
          </section>
        )}
      </div>
      <div className="qx-dialog-actions">
        {shown ? (
          <>
            <button
              type="button"
              className="qx-button"
              onClick={() => {
                setParsed(null);
                setRefusal('');
              }}
            >
              戻る
            </button>
            <button
              type="button"
              className="qx-button qx-button-primary"
              onClick={() => setRefusal(onImport(parsed.documents) ?? '')}
            >
              読み込む
            </button>
          </>
        ) : (
          <>
            <button type="button" className="qx-button" onClick={onClose}>
              キャンセル
            </button>
            <button
              type="button"
              className="qx-button qx-button-primary"
              disabled={reading}
              onClick={() => void preview()}
            >
              {reading ? '読んでいます…' : 'プレビュー'}
            </button>
          </>
        )}
      </div>
    </Modal>
  );
}
