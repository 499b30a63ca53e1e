// A titled section of a page, with an optional description.

import { useId, type ReactNode } from 'react';

export interface PanelCardProps {
  title: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  className?: string;
  /** Buttons or links at the right of the title. */
  actions?: ReactNode;
}

export function PanelCard({ title, description, children, className, actions }: PanelCardProps) {
  const titleId = useId();
  return (
    <section className={`qx-panel${className ? ` ${className}` : ''}`} aria-labelledby={titleId}>
      <div className="qx-panel-head">
        <h2 id={titleId} className="qx-panel-title">
          {title}
        </h2>
        {actions && <div className="qx-panel-actions">{actions}</div>}
      </div>
      {description && <p className="qx-panel-description">{description}</p>}
      {children}
    </section>
  );
}
