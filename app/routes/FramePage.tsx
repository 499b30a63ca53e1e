// A page whose content is still being built: the page frame with its
// navigation, so that the work flow stays walkable.

import { EmptyState } from '../ui/EmptyState';
import { PageFrame } from '../ui/PageFrame';
import { setupNeighbours } from '../ui/setupPageLabels';
import { StepNav } from '../ui/StepNav';
import { AppLink } from '../ui/AppLink';

export interface FramePageProps {
  title: string;
  description?: string;
  /** The setup path: shows the setup items and the step navigation. */
  setupPath?: string;
}

export function FramePage({ title, description, setupPath }: FramePageProps) {
  const neighbours = setupPath ? setupNeighbours(setupPath) : null;
  return (
    <PageFrame title={title} description={description} setup={setupPath !== undefined}>
      <EmptyState
        actions={
          <AppLink to="/" className="qx-button">
            はじめに戻る
          </AppLink>
        }
      >
        この画面は、このバージョンではまだ使えません。
      </EmptyState>
      {neighbours && <StepNav prev={neighbours.prev} next={neighbours.next} />}
    </PageFrame>
  );
}
