// The frame of every page: heading, lead, actions beside the heading and the
// body; setup pages show the setup items above the heading.

import { useId, type ReactNode } from 'react';
import { SetupStepsNav } from './SetupStepsNav';

export interface PageFrameProps {
  title: string;
  description?: ReactNode;
  /** Buttons beside the heading. */
  actions?: ReactNode;
  /** Shows the setup items above the heading. */
  setup?: boolean;
  children?: ReactNode;
  className?: string;
}

export function PageFrame({
  title,
  description,
  actions,
  setup = false,
  children,
  className,
}: PageFrameProps) {
  const headingId = useId();
  return (
    <section className={`qx-page${className ? ` ${className}` : ''}`} aria-labelledby={headingId}>
      {setup && <SetupStepsNav />}
      <header className="qx-page-head">
        <div className="qx-page-head-text">
          <h1 id={headingId} className="qx-page-title">
            {title}
          </h1>
          {description && <p className="qx-page-lead">{description}</p>}
        </div>
        {actions && <div className="qx-page-actions">{actions}</div>}
      </header>
      <div className="qx-page-body">{children}</div>
    </section>
  );
}
