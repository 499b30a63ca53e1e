// The top bar: the title, the local-only tag, the theme switch, the file
// menu, and the work stages.

import { useLocation } from 'react-router';
import { useTimetableStore } from './TimetableStoreProvider';
import { AppLink } from './AppLink';
import { FileMenu } from './FileMenu';
import { CheckIcon } from './icons';
import { workStages } from './workStages';
import { ThemeButton } from './ThemeButton';
import { useStageProgress } from './useStageProgress';

export function NavBar() {
  const { pathname } = useLocation();
  const { state } = useTimetableStore();
  const progress = useStageProgress();
  const stages = workStages(pathname, {
    hydrated: state.hydrated,
    setupReady: progress.setupReady,
    buildReady: progress.buildReady,
  });

  return (
    <nav className="qx-navbar qx-no-print" aria-label="Zorvan">
      <div className="qx-navbar-top">
        <AppLink to="/" className="qx-brand">
          Zorvan
        </AppLink>
        <span className="qx-tag">データはこのパソコンだけに保存</span>
        <div className="qx-navbar-tools">
          <ThemeButton />
          <FileMenu />
        </div>
      </div>
      <ol className="qx-stages">
        {stages.map((stage) => (
          <li key={stage.to}>
            <AppLink
              to={stage.to}
              className={`qx-stage${stage.active ? ' qx-stage-active' : ''}${stage.done ? ' qx-stage-done' : ''}`}
              aria-current={stage.active ? 'step' : undefined}
            >
              {stage.number !== null && (
                <span className="qx-stage-badge" aria-hidden="true">
                  {stage.done ? <CheckIcon size={14} /> : stage.number}
                </span>
              )}
              <span className="qx-stage-label">
                {stage.number !== null && <span className="qx-visually-hidden">{stage.number}. </span>}
                {stage.label}
              </span>
              {stage.done && <span className="qx-stage-done-text">済み</span>}
            </AppLink>
          </li>
        ))}
      </ol>
    </nav>
  );
}
