// The list of the eleven setup items above a setup page's heading (not printed).

import '../assets/setup.css';
import { useId, useRef, useState } from 'react';
import { useLocation } from 'react-router';
import { AppLink } from './AppLink';
import { CheckIcon, ChevronIcon } from './icons';
import { onActionKeys } from './keys';
import { useSetupProgress } from './useProgress';

export function SetupStepsNav() {
  const { setupItems, setupDone, setupTotal } = useSetupProgress();
  const { pathname } = useLocation();
  // The list stays open only on the page where it was opened.
  const [openOn, setOpenOn] = useState<string | null>(null);
  const open = openOn === pathname;
  const setOpen = (value: boolean) => setOpenOn(value ? pathname : null);
  const listId = useId();
  const rootRef = useRef<HTMLElement>(null);
  const current = setupItems.find((item) => pathname.startsWith(item.to));
  const requiredNumber = (index: number) =>
    setupItems.slice(0, index + 1).filter((item) => !item.optional).length;
  return (
    <nav ref={rootRef} className="qx-setup-steps qx-no-print" aria-label="準備の項目">
      <button
        type="button"
        className="qx-setup-steps-toggle"
        aria-expanded={open}
        aria-controls={listId}
        onClick={() => setOpen(!open)}
        onKeyDown={onActionKeys({ onEscape: open ? () => setOpen(false) : undefined })}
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
        {setupItems.map((item, index) => {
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
                  {item.ready ? <CheckIcon size={14} /> : item.optional ? '＋' : requiredNumber(index)}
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
