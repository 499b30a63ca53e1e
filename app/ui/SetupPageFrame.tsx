// The frame of a setup page: the page frame with the setup items above the
// heading. The items and their styles load with the setup pages only.

import { PageFrame, type PageFrameProps } from './PageFrame';
import { SetupStepsNav } from './SetupStepsNav';

export function SetupPageFrame(props: Omit<PageFrameProps, 'above'>) {
  return <PageFrame {...props} above={<SetupStepsNav />} />;
}
