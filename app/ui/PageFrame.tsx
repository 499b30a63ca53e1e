// The frame of every page: heading, lead, actions beside the heading and the
// body, with what a page shows above the heading (the setup items on a setup
// page, through SetupPageFrame).

import { useId, type ReactNode } from 'react';

export interface PageFrameProps {
  title: string;
  description?: ReactNode;
  /** Buttons beside the heading. */
  actions?: ReactNode;
  /** Shown above the heading. */
  above?: ReactNode;
  children?: ReactNode;
  className?: string;
}

export function PageFrame({ title, description, actions, above, children, className }: PageFrameProps) {
  const headingId = useId();
  return (
    <section className={`qx-page${className ? ` ${className}` : ''}`} aria-labelledby={headingId}>
      {above}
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
