// Step 3 of "/start/curriculum": the assistant's answer pasted or chosen as
// files (or a made-up sample), read at once, with what was read per table,
// the checks against the tables' own totals, warnings, notes and the request
// to copy back to the assistant.

import { useId, type ChangeEvent } from 'react';
import {
  FOLLOW_UP_FOR_FILES,
  followUpForErrors,
  type CurriculumParseResult,
  type ParsedDocument,
} from '../../curriculum/parseCurriculumJson';
import type { ColumnTotalCheck } from '../../starter/columnChecks';
import { START_SAMPLES, type StartSample } from '../../starter/samples';
import { mismatchLine, sourcePrefix, sourceSummary } from '../../starter/startPage';
import { CopyButton, Step } from './parts';
import { focusAfter } from '../../ui/focusAfter';

const NOTES_OPEN_UP_TO = 6;

export interface PasteStepProps {
  text: string;
  fileNames: string[];
  /** Changes whenever the file choice must be cleared. */
  fileInputKey: number;
  parsed: CurriculumParseResult | null;
  checks: ColumnTotalCheck[][];
  onText: (text: string) => void;
  onFiles: (event: ChangeEvent<HTMLInputElement>) => void;
  onClear: () => void;
  onSample: (sample: StartSample) => void;
}

function SourceSummaryBlock({ source, checks }: { source: ParsedDocument; checks: ColumnTotalCheck[] }) {
  const summary = sourceSummary(source, checks);
  const columns = (
    <ul className="qx-plain-list">
      {summary.columns.map((column, index) => (
        <li key={index}>
          {column.bad && <strong className="qx-bad">合いません: </strong>}
          {column.label}: {column.value}
        </li>
      ))}
    </ul>
  );
  return (
    <div className="qx-start-source">
      <h4 className="qx-start-source-name">{summary.name}</h4>
      <dl className="qx-start-facts">
        <dt>学校の種類・入学年度</dt>
        <dd>{summary.kind}</dd>
        <dt>科目の数</dt>
        <dd>{summary.subjects}</dd>
        <dt>{summary.totalsHeading}</dt>
        <dd>
          {summary.state && <p className={summary.state.bad ? 'qx-bad' : 'qx-good'}>{summary.state.text}</p>}
          {summary.allMatch ? (
            <details className="qx-details">
              <summary>列ごとの合計を見る</summary>
              <div className="qx-details-body">{columns}</div>
            </details>
          ) : (
            columns
          )}
        </dd>
      </dl>
    </div>
  );
}

/** The request to copy back to the assistant, when there is one. */
function FollowUp({ parsed, lines }: { parsed: CurriculumParseResult; lines: string[] }) {
  const id = useId();
  let request: { text: string; label: string; rows: number; button: string; done: string } | null = null;
  if (!parsed.ok && parsed.kind === 'files')
    request = {
      text: FOLLOW_UP_FOR_FILES,
      label: 'AI に本文へ書き直してもらうときは、次の文を同じチャットに貼ってください',
      rows: 4,
      button: '頼む文をコピーする',
      done: '頼む文をコピーしました。',
    };
  else if (lines.length > 0)
    request = {
      text: followUpForErrors(lines),
      label: 'AI に直してもらうときは、次の文を同じチャットに貼ってください',
      rows: Math.min(lines.length + 2, 8),
      button: '直してもらう文をコピーする',
      done: '直してもらう文をコピーしました。',
    };
  if (!request) return null;
  return (
    <div className="qx-field qx-start-follow-up">
      <label htmlFor={id} className="qx-field-label">
        {request.label}
      </label>
      <textarea
        id={id}
        className="qx-input qx-start-textarea"
        readOnly
        rows={request.rows}
        value={request.text}
      />
      <div>
        <CopyButton text={request.text} label={request.button} done={request.done} />
      </div>
    </div>
  );
}

function ParseResult({ parsed, checks }: { parsed: CurriculumParseResult; checks: ColumnTotalCheck[][] }) {
  if (!parsed.ok)
    return (
      <>
        <div className="qx-alert qx-alert-danger">
          <p className="qx-alert-title">読めませんでした。</p>
          <ul className="qx-plain-list">
            {parsed.errors.map((error, index) => (
              <li key={index}>{error}</li>
            ))}
          </ul>
        </div>
        <FollowUp parsed={parsed} lines={parsed.errors} />
      </>
    );
  const sources = parsed.documents;
  const several = sources.length > 1;
  const prefixed = (source: ParsedDocument, line: string) => sourcePrefix(source.doc.name, several) + line;
  const mismatches = sources.flatMap((source, index) =>
    checks[index]
      .filter((check) => check.matches === false)
      .map((check) => prefixed(source, mismatchLine(check))),
  );
  const warnings = [
    ...parsed.warnings,
    ...sources.flatMap((source) => source.warnings.map((warning) => prefixed(source, warning))),
  ];
  const notes = sources.flatMap((source) => source.notes.map((note) => prefixed(source, note)));
  return (
    <>
      <p className="qx-good qx-start-read">
        {several ? `読めました（表 ${sources.length} 枚）。` : '読めました。'}
      </p>
      {sources.map((source, index) => (
        <SourceSummaryBlock key={index} source={source} checks={checks[index]} />
      ))}
      {mismatches.length > 0 && (
        <div className="qx-alert qx-alert-danger">
          <p>
            <strong>表の合計と合わない列が {mismatches.length} あります。</strong>
            AI が数を読み違えているか、選択の群を読み落としています。元の表と見比べるか、下の文で AI
            に直してもらってください。
          </p>
          <ul className="qx-plain-list">
            {mismatches.map((line, index) => (
              <li key={index}>{line}</li>
            ))}
          </ul>
        </div>
      )}
      {warnings.length > 0 && (
        <div className="qx-alert qx-alert-warning">
          <p className="qx-alert-title">注意（読めましたが、直した所があります）</p>
          <ul className="qx-plain-list">
            {warnings.map((warning, index) => (
              <li key={index}>{warning}</li>
            ))}
          </ul>
        </div>
      )}
      {notes.length > 0 && (
        <div className="qx-note">
          <p className="qx-alert-title">AI が読み取れなかった所・迷った所・備考</p>
          <details className="qx-details" open={notes.length <= NOTES_OPEN_UP_TO}>
            <summary>{notes.length} 件を見る</summary>
            <ul className="qx-details-body qx-plain-list">
              {notes.map((note, index) => (
                <li key={index}>{note}</li>
              ))}
            </ul>
          </details>
          <p className="qx-hint">元の教育課程表と見比べて、違っていたら JSON の数を直してください。</p>
        </div>
      )}
      <FollowUp parsed={parsed} lines={[...warnings, ...mismatches]} />
    </>
  );
}

export function PasteStep(props: PasteStepProps) {
  const { text, fileNames, fileInputKey, parsed, checks } = props;
  const textId = useId();
  const fileId = useId();
  return (
    <Step number={3} title="返ってきた JSON を貼り付ける">
      <div className="qx-field">
        <label htmlFor={textId} className="qx-field-label">
          AI の返事（JSON）
        </label>
        <textarea
          id={textId}
          className="qx-input qx-start-textarea"
          rows={8}
          placeholder="ここに AI の返事を貼り付けます"
          spellCheck={false}
          value={text}
          aria-describedby={`${textId}-hint`}
          onChange={(event) => props.onText(event.target.value)}
        />
        <p id={`${textId}-hint`} className="qx-hint">
          前後に説明の文や ```
          の印が付いていても、そのまま貼って大丈夫です。返事が何回かに分かれたときは、順に続けて貼ります。
        </p>
      </div>
      <div className="qx-start-files">
        <div className="qx-field">
          <label htmlFor={fileId} className="qx-field-label">
            ファイルを選ぶ（いくつでも）
          </label>
          <input
            key={fileInputKey}
            id={fileId}
            type="file"
            multiple
            accept=".json,application/json,text/plain,.txt"
            className="qx-file-input"
            onChange={props.onFiles}
          />
        </div>
        {fileNames.length > 0 && <p className="qx-hint">選んだファイル: {fileNames.join('、')}</p>}
        {text !== '' && (
          <button
            type="button"
            className="qx-button qx-button-small"
            onClick={() => {
              props.onClear();
              // The button goes with the text: the keyboard continues in the emptied text area.
              focusAfter(() => document.getElementById(textId));
            }}
          >
            貼った文を消す
          </button>
        )}
      </div>
      <div className="qx-start-samples" role="group" aria-labelledby={`${textId}-samples`}>
        <p id={`${textId}-samples`} className="qx-field-label">
          見本を入れてみる（作り物の教育課程表）
        </p>
        <div className="qx-start-sample-list">
          {START_SAMPLES.map((sample) => (
            <button
              key={sample.label}
              type="button"
              className="qx-button qx-start-sample"
              onClick={() => props.onSample(sample)}
            >
              <span className="qx-start-sample-label">{sample.label}</span>
              <span className="qx-start-sample-desc">{sample.description}</span>
            </button>
          ))}
        </div>
      </div>
      <div className="qx-start-result" role="status" aria-live="polite">
        {parsed && <ParseResult parsed={parsed} checks={checks} />}
      </div>
    </Step>
  );
}
