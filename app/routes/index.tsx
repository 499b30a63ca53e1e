// "/": the welcome for a new project, else how far the project is and what
// to do next.

import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { hasProjectData } from '../progress/setupChecklist';
import { useTimetableStore } from '../store/TimetableStoreProvider';
import { AppLink } from '../ui/AppLink';
import { useAppActions } from '../ui/appActions';
import {
  ArrowRightIcon,
  CheckIcon,
  DocumentScanIcon,
  DownloadIcon,
  FlaskIcon,
  FolderIcon,
  PencilIcon,
} from '../ui/icons';
import { PanelCard } from '../ui/PanelCard';
import { useExportProject } from '../ui/useExportProject';
import { useProgress } from '../ui/useProgress';

export default function StartPage() {
  const { state } = useTimetableStore();
  return state.hydrated && hasProjectData(state) ? <ProgressView /> : <WelcomeView />;
}

function Footnote() {
  return (
    <p className="qx-footnote">
      入れたデータは、このパソコンの中だけに保存され、外へは送られません。
      <AppLink to="/about">このアプリについて</AppLink>
    </p>
  );
}

function ChoiceBody({
  icon,
  title,
  desc,
  action,
}: {
  icon: ReactNode;
  title: string;
  desc: string;
  action: string;
}) {
  return (
    <>
      <span className="qx-choice-icon">{icon}</span>
      <span className="qx-choice-title">{title}</span>
      <span className="qx-choice-desc">{desc}</span>
      <span className="qx-choice-action">
        {action}
        <ArrowRightIcon />
      </span>
    </>
  );
}

const FLOW = [
  ['準備する', '学校の基本設定、教育課程表、学級、教室、教員、授業割り当てを入れます。'],
  ['組む', 'ボタン1つで時間割を組みます。気になるコマは、押して入れ替えられます。'],
  ['見る・印刷する', 'クラス別・教員別の表で確かめて、印刷します。'],
] as const;

function WelcomeView() {
  const { loadSample, openImport } = useAppActions();
  const navigate = useNavigate();
  return (
    <div className="qx-page">
      <section className="qx-hero" aria-labelledby="qx-welcome-title">
        <h1 id="qx-welcome-title" className="qx-hero-title">
          時間割を、自動で組む
        </h1>
        <p className="qx-hero-lead">
          学級・教員・授業を入れると、教員や教室が重ならないように時間割を組みます。組んだ後は、コマを1つずつ入れ替えて直せます。
        </p>
      </section>
      <section aria-labelledby="qx-start-choices">
        <h2 id="qx-start-choices" className="qx-section-title">
          どこから始めますか
        </h2>
        <div className="qx-choices">
          <button
            type="button"
            className="qx-choice qx-choice-primary"
            onClick={async () => {
              if (await loadSample()) navigate('/timetable');
            }}
          >
            <ChoiceBody
              icon={<FlaskIcon />}
              title="サンプルで試す"
              desc="架空の学校（3学年・24クラス）のデータを入れて、組み上がった時間割をすぐに見られます。"
              action="試してみる"
            />
          </button>
          <AppLink to="/setup" className="qx-choice">
            <ChoiceBody
              icon={<PencilIcon />}
              title="自分の学校のデータを入れる"
              desc="基本設定から順に、学級・教室・教員・授業を入れていきます。"
              action="準備を始める"
            />
          </AppLink>
          <AppLink to="/start/curriculum" className="qx-choice">
            <ChoiceBody
              icon={<DocumentScanIcon />}
              title="教育課程表から始める"
              desc="自分の学校の教育課程表を AI に読ませて、準備データを作ります。教員は仮の名前で作るので、すぐ試せます。"
              action="手順を見る"
            />
          </AppLink>
          <button type="button" className="qx-choice" onClick={openImport}>
            <ChoiceBody
              icon={<FolderIcon />}
              title="ファイルから続きを開く"
              desc="前に書き出したファイル（.timetable.json）を読み込んで、続きから作業します。"
              action="ファイルを選ぶ"
            />
          </button>
        </div>
      </section>
      <section aria-labelledby="qx-start-flow">
        <h2 id="qx-start-flow" className="qx-section-title">
          作業の流れ
        </h2>
        <ol className="qx-flow">
          {FLOW.map(([title, text], index) => (
            <li key={title} className="qx-flow-step">
              <span className="qx-flow-number" aria-hidden="true">
                {index + 1}
              </span>
              <div>
                <p className="qx-flow-title">
                  <span className="qx-visually-hidden">{index + 1}. </span>
                  {title}
                </p>
                <p className="qx-flow-text">{text}</p>
              </div>
            </li>
          ))}
        </ol>
      </section>
      <Footnote />
    </div>
  );
}

function ProgressView() {
  const { state } = useTimetableStore();
  const progress = useProgress();
  const { exportProject, canExport } = useExportProject();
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
          <button type="button" className="qx-button" onClick={exportProject} disabled={!canExport}>
            <DownloadIcon />
            ファイルに書き出す
          </button>
        </div>
      </PanelCard>
      <Footnote />
    </div>
  );
}
