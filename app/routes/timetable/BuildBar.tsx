// The build bar of the builder page: the build buttons, the figures and the
// status, the rule reports, what is still to do or done, and in their place
// the proposal, the failure, the last report and the method setting.

import { useMemo, type ReactNode } from 'react';
import { fixedFigures, ignoredByOldMethod, shortAssignments, statusLine } from '../../builder/buildTexts';
import { effectiveAdjacencyRules } from '../../evaluation/adjacency';
import { pulloutDiagnostics } from '../../evaluation/pullout';
import type { ProgressSummary } from '../../progress/progressSummary';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AppLink } from '../../ui/AppLink';
import { BrokenLessonsNotice } from '../../ui/BrokenLessonsNotice';
import { ExportProjectButton } from '../../ui/ExportProjectButton';
import { FailurePanel } from './FailurePanel';
import { FixLessonsSection } from './FixLessonsSection';
import { LastReportPanel } from './LastReportPanel';
import { LimitedList } from './LimitedList';
import { MethodSettings } from './MethodSettings';
import { ProposalPanel } from './ProposalPanel';
import type { Builder } from './useBuilder';
import type { BoardModel } from './useTimetableBoard';
import { isPullout } from '../../school/pullouts';

interface BuildBarProps {
  builder: Builder;
  board: BoardModel;
  progress: ProgressSummary;
  /** The new method is chosen and the engine has not been found missing. */
  newMethodActive: boolean;
  /** Option runs and their comparison, between the notes and the proposal. */
  children?: ReactNode;
}

function Figure({
  label,
  value,
  unit,
  extra,
  tone,
}: {
  label: string;
  value: number;
  unit: string;
  extra?: string;
  tone?: 'good' | 'bad';
}) {
  return (
    <div className={`qx-figure${tone ? ` qx-figure-${tone}` : ''}`}>
      <dt className="qx-figure-label">{label}</dt>
      <dd className="qx-figure-value">
        <span className="qx-figure-number">{value}</span> {unit}
        {extra && <span className="qx-figure-extra">{extra}</span>}
      </dd>
    </div>
  );
}

export function BuildBar({ builder, board, progress, newMethodActive, children }: BuildBarProps) {
  const { state, dispatch, project } = useTimetableStore();
  const { session } = builder;
  const busy = session.busy !== null;
  const buildable = state.classes.length > 0 && state.assignments.length > 0;
  const hasTimetable = progress.hasTimetable;
  const rules = useMemo(() => effectiveAdjacencyRules(project), [project]);
  const fixed = useMemo(
    () => fixedFigures(state.assignments, state.timetable),
    [state.assignments, state.timetable],
  );
  const ignored = useMemo(
    () => ignoredByOldMethod(state.assignments, rules.length),
    [state.assignments, rules.length],
  );

  return (
    <section className="qx-build-bar" aria-label="時間割を組む">
      <div className="qx-build-buttons qx-no-print">
        <button
          type="button"
          className="qx-button qx-button-primary qx-build-main"
          disabled={busy || !buildable}
          onClick={() => void builder.build('fresh')}
        >
          {busy ? '組んでいます…' : hasTimetable ? 'もう一度、自動で組む' : '自動で組む'}
        </button>
        {hasTimetable && newMethodActive && (
          <button
            type="button"
            className="qx-button"
            disabled={busy || !buildable}
            onClick={() => void builder.build('keep')}
          >
            {busy ? '組んでいます…' : '手で直したところを残して組み直す'}
          </button>
        )}
      </div>

      <dl className="qx-figures">
        <Figure
          label="配置済み"
          value={progress.placedCount}
          unit="コマ"
          extra={progress.requiredCount > 0 ? `／ 全 ${progress.requiredCount} コマ` : undefined}
        />
        {hasTimetable && (
          <>
            <Figure
              label="置けなかった"
              value={progress.unplacedCount}
              unit="コマ"
              extra={progress.unplacedCount > 0 ? '要確認' : '問題なし'}
              tone={progress.unplacedCount > 0 ? 'bad' : 'good'}
            />
            <Figure
              label="衝突"
              value={progress.conflictCount}
              unit="件"
              extra={progress.conflictCount > 0 ? '要確認' : '問題なし'}
              tone={progress.conflictCount > 0 ? 'bad' : 'good'}
            />
          </>
        )}
      </dl>
      <p className="qx-build-status" data-testid="build-status">
        {statusLine({ ...progress, buildable })}
      </p>

      <BrokenLessonsNotice />
      {rules.length > 0 && board.shown.length > 0 && (
        <AdjacencyStatus board={board} ruleCount={rules.length} />
      )}
      {state.assignments.some(isPullout) && <PulloutStatus board={board} project={project} />}

      {hasTimetable && newMethodActive && (
        <details className="qx-note qx-note-fold">
          <summary>「手で直したところを残して組み直す」とは</summary>
          「手で直したところを残して組み直す」は、いまの時間割を出発点にして、置けていないコマを置くのに要る分だけを動かします。必ず残したいコマは、固定してください。固定のコマが多いほど、動かす授業が減って計算は速くなります。
        </details>
      )}

      {children}

      {session.proposal && <ProposalPanel builder={builder} busy={busy} />}
      {session.failure && <FailurePanel builder={builder} />}

      {!newMethodActive && ignored.length > 0 && (
        <div className="qx-alert qx-alert-warning">
          <p className="qx-alert-title">いままでの組み方では、使われない指定があります</p>
          <p>
            {ignored.join('、')}
            の指定は、いままでの組み方では読みません（続きコマは1コマずつ、教室は1つ目だけ、同時に動かす授業は別々の授業として組みます。教室なしの授業は置けません。続きの決まりは見ずに組みます）。
            {session.engine === 'no'
              ? 'この環境では、新しい組み方の計算（WebAssembly）を読み込めませんでした。'
              : '「組み方の設定」で、新しい組み方に戻せます。'}
          </p>
        </div>
      )}

      <p className="qx-build-fixed">
        <AppLink to="/setup/fixed" className="qx-build-fixed-link">
          <span>固定 {fixed.count} コマ</span> <span>「先に決めるコマ」を開く</span>
        </AppLink>
        {hasTimetable && fixed.count > 0 && (
          <span className={fixed.missing > 0 ? 'qx-text-bad' : 'qx-muted'}>
            {fixed.missing > 0
              ? `固定のうち ${fixed.missing} コマは、決めた場所に置かれていません。`
              : '固定のコマは、すべて決めた場所にあります。'}
          </span>
        )}
      </p>

      {session.error && (
        <p className="qx-alert qx-alert-danger" role="alert">
          エラー: {session.error}
        </p>
      )}

      {!buildable && <Prerequisites progress={progress} />}
      {hasTimetable && !progress.buildReady && <Problems board={board} progress={progress} />}
      {progress.buildReady && <Finished />}

      <FixLessonsSection busy={busy} />
      {hasTimetable && session.lastReport && <LastReportPanel builder={builder} />}
      <MethodSettings
        builder={builder}
        hasTimetable={hasTimetable}
        dispatchOption={(on) =>
          dispatch({ type: 'updateSettings', payload: { generationOptions: { balanceWeeklyLoad: on } } })
        }
      />
    </section>
  );
}

/** ": 案2 の下見" while an option is previewed on the board. */
function previewSuffix(board: BoardModel): string {
  return board.previewId !== undefined ? `: 案${board.previewId} の下見` : '';
}

function AdjacencyStatus({ board, ruleCount }: { board: BoardModel; ruleCount: number }) {
  const { adjacency } = board;
  const hasAvoid = adjacency.byRule.some((r) => r.kind === 'avoid');
  const hasPrefer = adjacency.byRule.some((r) => r.kind === 'prefer');
  return (
    <div className="qx-build-rules">
      <p className="qx-build-rules-title">
        続きの決まり（{ruleCount} 件）{previewSuffix(board)}
      </p>
      <ul className="qx-build-rule-counts">
        {hasAvoid && (
          <li>
            続けない決まりに当たる所: <strong>{adjacency.avoid}</strong> か所
          </li>
        )}
        {hasPrefer && (
          <li>
            続けたいのに離れている所: <strong>{adjacency.prefer}</strong> 組
          </li>
        )}
      </ul>
      {adjacency.avoid + adjacency.prefer > 0 && (
        <details className="qx-build-section">
          <summary>決まりごとの数と、当たっている所を見る</summary>
          <ul className="qx-list">
            {adjacency.byRule.map((r) => (
              <li key={r.ruleId}>
                {r.text}: {r.count}
              </li>
            ))}
          </ul>
          <LimitedList items={adjacency.hits.map((h) => h.message)} max={40} more={(n) => `ほか ${n} か所`} />
          <p className="qx-note">
            下の表では、当たっているコマの左下に印が付きます。決まりは「できるだけ守る」ものなので、残ることがあります。
          </p>
          <AppLink to="/setup/adjacency">決まりを直す</AppLink>
        </details>
      )}
    </div>
  );
}

function PulloutStatus({
  board,
  project,
}: {
  board: BoardModel;
  project: Parameters<typeof pulloutDiagnostics>[0];
}) {
  const { pullout } = board;
  const count = project.assignments.filter(isPullout).length;
  const problems = useMemo(
    () => pulloutDiagnostics(project).flatMap((d) => d.problems.map((p) => p.message)),
    [project],
  );
  const hasTimetable = board.shown.length > 0;
  return (
    <div className="qx-build-rules">
      <p className="qx-build-rules-title">
        取り出しの決まり（{count} 件・必ず守る）{previewSuffix(board)}
      </p>
      {hasTimetable ? (
        <>
          <p>
            破っている所: <strong>{pullout.total}</strong> か所
          </p>
          <ul className="qx-list">
            {pullout.pullouts
              .filter((p) => p.placed < p.weekly)
              .map((p) => (
                <li key={p.assignmentId}>
                  「{p.label}」は、週 {p.weekly} コマのうち {p.weekly - p.placed} コマをまだ置いていません
                </li>
              ))}
          </ul>
        </>
      ) : (
        <p className="qx-note">
          組むと、取り出しの授業は、対象のクラスがすべて抜けてよい科目の授業になるコマにだけ入ります。
        </p>
      )}
      {hasTimetable && pullout.total > 0 && (
        <div className="qx-alert qx-alert-warning">
          <p>
            取り出しのコマで、対象のクラスが抜けてよい科目の授業になっていません。下の表で「取」の印が付いたコマを直すか、「手で直したところを残して組み直す」を押してください。
          </p>
          <LimitedList items={pullout.hits.map((h) => h.message)} max={40} more={(n) => `ほか ${n} か所`} />
        </div>
      )}
      {problems.length > 0 && <LimitedList items={problems} max={problems.length} />}
      <AppLink to="/setup/pullout">取り出しの設定を見る・直す</AppLink>
    </div>
  );
}

function Prerequisites({ progress }: { progress: ProgressSummary }) {
  const item = progress.setupItems.find((i) => !i.optional && !i.ready);
  if (!item) return null;
  return (
    <div className="qx-alert qx-alert-warning">
      <p className="qx-alert-title">先に準備を済ませてください</p>
      <p>時間割を組むには、学級と授業割り当てが要ります。準備は「{item.label}」から続けられます。</p>
      <div className="qx-build-row">
        <AppLink to={item.to} className="qx-button qx-button-primary">
          「{item.label}」を入れる
        </AppLink>
        <AppLink to="/">はじめに戻る（サンプルで試す）</AppLink>
      </div>
    </div>
  );
}

function Problems({ board, progress }: { board: BoardModel; progress: ProgressSummary }) {
  const { state } = useTimetableStore();
  const warnings = state.generationWarnings;
  const short = useMemo(
    () => shortAssignments(state.assignments, state.timetable, state.classes, state.subjects),
    [state.assignments, state.timetable, state.classes, state.subjects],
  );
  const summary = warnings.length > 0 ? `${warnings.length} 件` : `${progress.unplacedCount} コマ`;
  return (
    <div className="qx-build-problems">
      {progress.conflictCount > 0 && (
        <div className="qx-build-conflicts">
          <p>
            <strong>衝突が {progress.conflictCount} 件あります。</strong>
            教員・教室・クラスが同じ時間に重なっているか、授業を入れない時間に置かれています。表では赤い破線の枠で示しています。
          </p>
          <button type="button" className="qx-button" onClick={board.goToNextConflict}>
            次の衝突へ
          </button>
        </div>
      )}
      {(warnings.length > 0 || short.length > 0) && (
        <details
          className="qx-build-section"
          open={(warnings.length >= 1 && warnings.length <= 5) || undefined}
        >
          <summary>置けなかった授業（{summary}）</summary>
          {warnings.length > 0 ? (
            <ul className="qx-list">
              {warnings.map((w, i) => (
                <li key={i}>{w}</li>
              ))}
            </ul>
          ) : (
            <>
              <p>
                次の授業は、週コマ数より置いてあるコマが少なくなっています。表の空きのコマを押して入れるか、もう一度自動で組んでください。
              </p>
              <ul className="qx-list">
                {short.map((s) => (
                  <li key={s.assignmentId}>{s.text}</li>
                ))}
              </ul>
            </>
          )}
          <p className="qx-note">
            置けないときは、教員の「授業を入れない時間」や、教室・週コマ数を
            <AppLink to="/setup/assignments">準備</AppLink>で見直してください。
          </p>
        </details>
      )}
    </div>
  );
}

function Finished() {
  return (
    <div className="qx-build-done">
      <p>組み終わりました。次は、表にして確かめるか、控えを残します。</p>
      <div className="qx-build-row">
        <AppLink to="/timetable/class" className="qx-button qx-button-primary">
          クラス別・教員別に見る
        </AppLink>
        <ExportProjectButton />
      </div>
    </div>
  );
}
