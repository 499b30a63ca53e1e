// "/": the welcome for a new project, else how far the project is and what
// to do next.

import { lazy, Suspense, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { hasProjectData } from '../progress/projectData';
import { useTimetableStore } from '../ui/TimetableStoreProvider';
import { AppLink } from '../ui/AppLink';
import { useAppActions } from '../ui/appActions';
import { ArrowRightIcon, DocumentScanIcon, FlaskIcon, FolderIcon, PencilIcon } from '../ui/icons';
import { ShellLoading } from './AppShell';
import { Footnote } from './StartFootnote';

// How far a project is: its checks are loaded only once the project holds something.
const ProgressView = lazy(() => import('./startProgress'));

export default function StartPage() {
  const { state } = useTimetableStore();
  if (!(state.hydrated && hasProjectData(state))) return <WelcomeView />;
  return (
    <Suspense fallback={<ShellLoading />}>
      <ProgressView />
    </Suspense>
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
