// What a page shows where there is nothing yet: a text and what to do about it.

import type { ReactNode } from 'react';

export function EmptyState({ children, actions }: { children: ReactNode; actions?: ReactNode }) {
  return (
    <div className="qx-empty">
      <p className="qx-empty-text">{children}</p>
      {actions && <div className="qx-empty-actions">{actions}</div>}
    </div>
  );
}
