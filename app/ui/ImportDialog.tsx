// "ファイルから読み込む": choose a file, see what it holds, then replace the project.

import { useId, useRef, useState } from 'react';
import { loadEngine, validateExchangeText } from '../engine/bridge';
import { IMPORT_FILE_ACCEPT, importChosenFile, type ImportResult } from '../exchange/importExchange';
import { FileChooseButton } from './FileChooseButton';
import { Modal } from './Modal';
import { OTHER_APP_NOTE, importSummaryRows } from './importSummaryRows';

const OVERWRITE_NOTICE =
  '読み込むと、このパソコンに入っているデータ（設定・教員・授業割り当て・時間割）が、上のファイルの内容に置き換わります。 元に戻せないので、必要なら先に「ファイルに書き出す」で控えを残してください。';

export interface ImportDialogProps {
  onClose: () => void;
  /** Replaces the project with the accepted file's content. */
  onConfirm: (result: Extract<ImportResult, { ok: true }>) => void;
}

export function ImportDialog({ onClose, onConfirm }: ImportDialogProps) {
  const titleId = useId();
  const fieldId = useId();
  const statusId = useId();
  const [fileName, setFileName] = useState('');
  const [result, setResult] = useState<ImportResult | null>(null);
  const reading = useRef(0);

  async function choose([file]: File[]) {
    const serial = ++reading.current;
    setResult(null);
    setFileName(file.name);
    // The engine checks the file when it can be loaded; the own validator answers alike otherwise.
    await loadEngine().catch(() => false);
    const answer = await importChosenFile(file, validateExchangeText);
    if (serial === reading.current) setResult(answer);
  }

  return (
    <Modal labelledBy={titleId} onClose={onClose} className="qx-import-dialog">
      <div className="qx-dialog-head">
        <h2 id={titleId} className="qx-dialog-title">
          ファイルから読み込む
        </h2>
        <button type="button" className="qx-button qx-button-small" onClick={onClose}>
          閉じる
        </button>
      </div>
      <div className="qx-dialog-body">
        <p>書き出したファイル（.timetable.json）を選ぶと、中身を確かめてから読み込みます。</p>
        <div className="qx-field">
          <span id={fieldId} className="qx-field-label">
            読み込むファイル
          </span>
          <div>
            <FileChooseButton
              accept={IMPORT_FILE_ACCEPT}
              labelledBy={fieldId}
              describedBy={statusId}
              onFiles={(files) => void choose(files)}
            />
          </div>
          <p id={statusId} className="qx-hint" aria-live="polite">
            {fileName !== ''
              ? `選択中: ${fileName}`
              : 'まだ選んでいません。選んだだけでは、いまのデータは変わりません。'}
          </p>
        </div>
        {result && !result.ok && (
          <div className="qx-alert qx-alert-danger" role="alert">
            <p className="qx-alert-title">
              エラー: このファイルは読み込めません（{result.errors.length} 件）
            </p>
            <p>いまのデータは変わっていません。ファイルを直すか、別のファイルを選んでください。</p>
            <ul className="qx-list">
              {result.errors.map((error, index) => (
                <li key={index}>{error}</li>
              ))}
            </ul>
          </div>
        )}
        {result?.ok && (
          <>
            <section className="qx-panel" aria-labelledby={`${titleId}-content`}>
              <h3 id={`${titleId}-content`} className="qx-panel-title">
                読み込む内容
              </h3>
              <dl className="qx-summary-rows">
                {importSummaryRows(result.summary).map(([label, value]) => (
                  <div key={label} className="qx-summary-row">
                    <dt>{label}</dt>
                    <dd>{value}</dd>
                  </div>
                ))}
              </dl>
              {!result.summary.restoredOwnData && <p className="qx-hint">{OTHER_APP_NOTE}</p>}
            </section>
            <section className="qx-import-warnings">
              {result.warnings.length > 0 ? (
                <>
                  <h3 className="qx-panel-title">注意（{result.warnings.length} 件）</h3>
                  <ul className="qx-list">
                    {result.warnings.map((warning, index) => (
                      <li key={index}>{warning}</li>
                    ))}
                  </ul>
                </>
              ) : (
                <p className="qx-muted">注意はありません</p>
              )}
            </section>
            <div className="qx-alert qx-alert-warning">
              <p className="qx-alert-title">確認: いまのデータは上書きされます</p>
              <p>{OVERWRITE_NOTICE}</p>
            </div>
          </>
        )}
      </div>
      <div className="qx-dialog-actions">
        <button type="button" className="qx-button" onClick={onClose}>
          キャンセル
        </button>
        {result?.ok && (
          <button type="button" className="qx-button qx-button-danger" onClick={() => onConfirm(result)}>
            上書きして読み込む
          </button>
        )}
      </div>
    </Modal>
  );
}
