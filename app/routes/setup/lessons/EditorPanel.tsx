// The panel that holds an open editor on the setup pages: its heading is
// brought into view and focused each time the editor is opened, and Escape
// closes it.

import { useEffect, useId, useRef, type ReactNode } from 'react';
import { onActionKeys } from '../../../ui/keys';

export interface EditorPanelProps {
  title: string;
  description?: string;
  /** Changes with every opening. */
  openKey: number;
  onEscape: () => void;
  children: ReactNode;
}

export function EditorPanel({ title, description, openKey, onEscape, children }: EditorPanelProps) {
  const titleId = useId();
  const heading = useRef<HTMLHeadingElement>(null);
  useEffect(() => {
    heading.current?.scrollIntoView({ block: 'start' });
    heading.current?.focus({ preventScroll: true });
  }, [openKey]);
  return (
    <section
      className="qx-panel qx-lesson-editor"
      aria-labelledby={titleId}
      onKeyDown={onActionKeys({ onEscape })}
    >
      <div className="qx-panel-head">
        <h2 id={titleId} className="qx-panel-title" ref={heading} tabIndex={-1}>
          {title}
        </h2>
      </div>
      {description && <p className="qx-panel-description">{description}</p>}
      <div className="qx-lesson-form">{children}</div>
    </section>
  );
}
