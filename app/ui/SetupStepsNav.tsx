// The list of the eleven setup items above a setup page's heading (not printed).

import { useEffect, useId, useRef, useState } from 'react';
import { useLocation } from 'react-router';
import { AppLink } from './AppLink';
import { CheckIcon, ChevronIcon } from './icons';
import { useProgress } from './useProgress';

export function SetupStepsNav() {
  const { setupItems, setupDone, setupTotal } = useProgress();
  const { pathname } = useLocation();
  const [open, setOpen] = useState(false);
  const listId = useId();
  const rootRef = useRef<HTMLElement>(null);
  const current = setupItems.find((item) => pathname.startsWith(item.to));

  useEffect(() => setOpen(false), [pathname]);

  let requiredNumber = 0;
  return (
    <nav ref={rootRef} className="qx-setup-steps qx-no-print" aria-label="準備の項目">
      <button
        type="button"
        className="qx-setup-steps-toggle"
        aria-expanded={open}
        aria-controls={listId}
        onClick={() => setOpen((value) => !value)}
        onKeyDown={(event) => {
          if (event.key === 'Escape' && open) {
            event.preventDefault();
            setOpen(false);
          }
        }}
      >
        <span>
          準備の項目（{setupTotal}つのうち {setupDone}つ済み）
        </span>
        {current && <span className="qx-setup-steps-current">いま：{current.label}</span>}
        <span className={`qx-chevron${open ? ' qx-chevron-open' : ''}`}>
          <ChevronIcon />
        </span>
      </button>
      <ol id={listId} className="qx-setup-steps-list" hidden={!open}>
        {setupItems.map((item) => {
          if (!item.optional) requiredNumber += 1;
          const isCurrent = item === current;
          return (
            <li key={item.to}>
              <AppLink
                to={item.to}
                className={`qx-setup-step${isCurrent ? ' qx-setup-step-current' : ''}${item.ready ? ' qx-setup-step-ready' : ''}`}
                aria-current={isCurrent ? 'page' : undefined}
                onClick={() => setOpen(false)}
              >
                <span className="qx-setup-step-mark" aria-hidden="true">
                  {item.ready ? <CheckIcon size={14} /> : item.optional ? '＋' : requiredNumber}
                </span>
                <span className="qx-setup-step-label">{item.label}</span>
                <span className="qx-setup-step-state">
                  {item.optional ? '任意・' : ''}
                  {item.ready ? '済み' : 'まだ'}
                </span>
                <span className="qx-setup-step-count">{item.count}</span>
              </AppLink>
            </li>
          );
        })}
      </ol>
    </nav>
  );
}
