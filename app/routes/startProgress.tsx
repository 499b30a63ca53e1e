// The start page for a project that holds something: what to do next, how far
// each stage is, and keeping a copy.

import '../assets/startProgress.css';
import { useTimetableStore } from '../ui/TimetableStoreProvider';
import { AppLink } from '../ui/AppLink';
import { ArrowRightIcon, CheckIcon } from '../ui/icons';
import { PanelCard } from '../ui/PanelCard';
import { ExportProjectButton } from '../ui/ExportProjectButton';
import { useProgress } from '../ui/useProgress';
import { Footnote } from './StartFootnote';

export default function ProgressView() {
  const { state } = useTimetableStore();
  const progress = useProgress();
  const { next } = progress;
  const schoolName = state.settings.schoolName || '学校名が未設定';
  const buildState = !progress.hasTimetable
    ? { text: 'まだ組んでいません', tone: '' }
    : progress.buildReady
      ? { text: '済み', tone: ' qx-state-done' }
      : { text: '直す所があります', tone: ' qx-state-warn' };

  return (
    <div className="qx-page">
      <h1 className="qx-page-title">{schoolName}の時間割</h1>
      <section className="qx-next" aria-labelledby="qx-next-title">
        <div>
          <h2 id="qx-next-title" className="qx-next-label">
            次にすること
          </h2>
          <p className="qx-next-hint">{next.hint}</p>
        </div>
        <AppLink to={next.to} className="qx-button qx-button-primary">
          {next.label}
          <ArrowRightIcon />
        </AppLink>
      </section>
      <section aria-labelledby="qx-progress-title">
        <h2 id="qx-progress-title" className="qx-section-title">
          進み具合
        </h2>
        <div className="qx-stage-cards">
          <PanelCard
            className="qx-stage-card"
            title="準備する"
            actions={
              <span className={`qx-state${progress.setupReady ? ' qx-state-done' : ''}`}>
                {progress.setupReady
                  ? '済み'
                  : `${progress.setupTotal}項目のうち ${progress.setupDone}項目が済み`}
              </span>
            }
          >
            <ul className="qx-check-list">
              {progress.setupItems
                .filter((item) => !item.optional)
                .map((item) => (
                  <li key={item.to}>
                    <AppLink to={item.to} className="qx-check-item">
                      <span className="qx-check-mark">
                        {item.ready ? <CheckIcon /> : <span className="qx-check-dot" />}
                        <span className="qx-visually-hidden">{item.ready ? '済み' : 'まだ'}</span>
                      </span>
                      <span>{item.label}</span>
                      <span className="qx-check-count">{item.ready ? item.count : 'まだ'}</span>
                    </AppLink>
                  </li>
                ))}
            </ul>
            <div className="qx-link-row">
              <AppLink to="/setup">準備を開く</AppLink>
            </div>
          </PanelCard>
          <PanelCard
            className="qx-stage-card"
            title="組む"
            actions={<span className={`qx-state${buildState.tone}`}>{buildState.text}</span>}
          >
            <dl className="qx-figures">
              <div className="qx-figure">
                <dt>配置済み</dt>
                <dd>{progress.placedCount} コマ</dd>
              </div>
              <div className={`qx-figure${progress.unplacedCount > 0 ? ' qx-figure-bad' : ''}`}>
                <dt>置けなかった</dt>
                <dd>{progress.unplacedCount} コマ</dd>
              </div>
              <div className={`qx-figure${progress.conflictCount > 0 ? ' qx-figure-bad' : ''}`}>
                <dt>衝突</dt>
                <dd>{progress.conflictCount} 件</dd>
              </div>
            </dl>
            <div className="qx-link-row">
              <AppLink to="/timetable">時間割を開く</AppLink>
            </div>
          </PanelCard>
          <PanelCard
            className="qx-stage-card"
            title="見る・印刷する"
            actions={
              <span className={`qx-state${progress.hasTimetable ? ' qx-state-done' : ''}`}>
                {progress.hasTimetable ? '見られます' : '時間割を組むと見られます'}
              </span>
            }
          >
            <p className="qx-muted">クラス別・教員別・教室別の表にして、印刷します。</p>
            <div className="qx-link-row">
              <AppLink to="/timetable/class">クラス別</AppLink>
              <AppLink to="/timetable/teacher">教員別</AppLink>
              <AppLink to="/timetable/room">教室別</AppLink>
            </div>
          </PanelCard>
        </div>
      </section>
      <PanelCard title="控えを残す">
        <p>
          入れた内容は、このパソコンに自動で保存されます。ファイルに書き出しておくと、控えになり、ほかのパソコンへ移せます。ファイルには教員名が入るので、渡す相手と置き場所に気をつけてください。
        </p>
        <div className="qx-button-row">
          <ExportProjectButton withIcon />
        </div>
      </PanelCard>
      <Footnote />
    </div>
  );
}
