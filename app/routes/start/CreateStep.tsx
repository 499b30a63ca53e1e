// Step 5 of "/start/curriculum": what will be made, the caution before a
// project with data is replaced, and the button that makes it and builds.

import type { StarterReport } from '../../starter/starterProject';
import { startSummaryLines } from '../../starter/summaryLines';
import { ExportProjectButton } from '../../ui/ExportProjectButton';
import { Step } from './parts';

export interface CreateStepProps {
  report: StarterReport | null;
  /** Why the project cannot be made: it would be larger than any school. */
  tooLarge: string | null;
  hasData: boolean;
  /** True while the figures are being worked out again for a changed choice. */
  deriving: boolean;
  onCreate: () => void;
}

export function CreateStep({ report, tooLarge, hasData, deriving, onCreate }: CreateStepProps) {
  if (!report && !tooLarge)
    return (
      <Step number={5} title="準備データを作る">
        <p className="qx-muted">
          {deriving ? '数えています…' : '手順3で JSON が読めると、ここから作れます。'}
        </p>
      </Step>
    );
  const enabled = !deriving && report !== null && report.classCount > 0 && report.capacity > 0;
  return (
    <Step number={5} title="準備データを作る">
      {report ? (
        <ul className="qx-start-summary" aria-live="polite">
          {startSummaryLines(report, false).map((line, index) => (
            <li key={index}>{line}</li>
          ))}
        </ul>
      ) : (
        <p className="qx-alert qx-alert-danger" aria-live="polite">
          <strong>大きすぎて作れません。</strong>
          {tooLarge}
        </p>
      )}
      {hasData && (
        <div className="qx-alert qx-alert-warning">
          <p>
            <strong>いまのデータを置き換えます。</strong>
            このパソコンには、もう準備のデータが入っています。残しておきたいときは、先にファイルへ書き出してください（ファイルには教員名が入ります）。
          </p>
          <ExportProjectButton />
        </div>
      )}
      <div className="qx-start-create">
        <button
          type="button"
          className="qx-button qx-button-primary"
          disabled={!enabled}
          aria-describedby="qx-start-create-hint"
          onClick={onCreate}
        >
          準備データを作って、時間割を組む
        </button>
        <p id="qx-start-create-hint" className="qx-hint">
          {deriving
            ? '数え直しています…'
            : enabled
              ? '押すと、確かめの後に準備データを作り、「2 組む」へ進んで自動で組みます。作った後も、準備の画面で1つずつ直せます。'
              : report
                ? 'クラスの数と時限数を 1 以上にすると、押せるようになります。'
                : '上の数を見直すと、押せるようになります。'}
        </p>
      </div>
    </Step>
  );
}
