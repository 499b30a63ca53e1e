// The "ファイル" menu: export, import, sample data, start from a course
// program, clear everything.

import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { useAppActions } from './appActions';
import { BinIcon, ChevronIcon, DocumentScanIcon, DownloadIcon, FlaskIcon, UploadIcon } from './icons';
import { actionKey } from './keys';
import { preloadPage } from './preload';
import { useExportProject } from './useExportProject';

const START_FROM_PROGRAM = '/start/curriculum';

/** Arrow keys walk the enabled items, round the ends. */
function moveFocus(root: HTMLElement | null, step: 1 | -1): void {
  if (!root) return;
  const items = [...root.querySelectorAll<HTMLElement>('[role="menuitem"]:not(:disabled)')];
  if (items.length === 0) return;
  const at = items.indexOf(document.activeElement as HTMLElement);
  const next = at < 0 ? (step === 1 ? 0 : items.length - 1) : (at + step + items.length) % items.length;
  items[next]!.focus();
}

export function FileMenu() {
  const [open, setOpen] = useState(false);
  const rootRef = useRef<HTMLDivElement>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const listId = useId();
  const { openImport, loadSample, resetAll } = useAppActions();
  const { exportProject, canExport } = useExportProject();
  const navigate = useNavigate();

  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: PointerEvent) => {
      if (!rootRef.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('pointerdown', onPointerDown);
    return () => document.removeEventListener('pointerdown', onPointerDown);
  }, [open]);

  /** Closes the list, gives focus back to the button, then runs the item. */
  const choose = (run: () => unknown) => () => {
    setOpen(false);
    buttonRef.current?.focus();
    run();
  };

  const item = (
    label: string,
    icon: ReactNode,
    run: () => unknown,
    options: { disabled?: boolean; danger?: boolean; note?: string } = {},
  ) => (
    <li role="none">
      <button
        type="button"
        role="menuitem"
        className={`qx-menu-item${options.danger ? ' qx-menu-item-danger' : ''}`}
        disabled={options.disabled}
        onClick={choose(run)}
      >
        {icon}
        <span className="qx-menu-item-text">
          <span>{label}</span>
          {options.note && <span className="qx-menu-item-note">{options.note}</span>}
        </span>
      </button>
    </li>
  );

  return (
    <div
      ref={rootRef}
      className="qx-file-menu"
      onKeyDown={(event) => {
        if (!open) return;
        if (actionKey(event) === 'escape') {
          event.preventDefault();
          event.stopPropagation();
          setOpen(false);
          buttonRef.current?.focus();
        } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          event.preventDefault();
          moveFocus(rootRef.current, event.key === 'ArrowDown' ? 1 : -1);
        }
      }}
      onBlur={(event) => {
        if (open && !rootRef.current?.contains(event.relatedTarget as Node | null)) setOpen(false);
      }}
    >
      <button
        ref={buttonRef}
        type="button"
        className="qx-button qx-file-menu-button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={listId}
        onClick={() => setOpen((value) => !value)}
      >
        ファイル
        <span className={`qx-chevron${open ? ' qx-chevron-open' : ''}`}>
          <ChevronIcon />
        </span>
      </button>
      <ul id={listId} role="menu" aria-label="ファイル" className="qx-menu" hidden={!open}>
        {item('ファイルに書き出す', <DownloadIcon />, exportProject, {
          disabled: !canExport,
          note: '控えを残す・ほかのパソコンへ移すときに使います。ファイルには教員名が入ります。',
        })}
        {item('ファイルから読み込む', <UploadIcon />, openImport)}
        {item('サンプルデータを入れる', <FlaskIcon />, loadSample)}
        <li role="none">
          <a
            role="menuitem"
            href={START_FROM_PROGRAM}
            className="qx-menu-item"
            onMouseEnter={() => preloadPage(START_FROM_PROGRAM)}
            onFocus={() => preloadPage(START_FROM_PROGRAM)}
            onClick={(event) => {
              event.preventDefault();
              choose(() => navigate(START_FROM_PROGRAM))();
            }}
          >
            <DocumentScanIcon />
            <span className="qx-menu-item-text">教育課程表から始める</span>
          </a>
        </li>
        <li role="separator" className="qx-menu-separator" />
        {item('すべて消す', <BinIcon />, resetAll, { danger: true })}
      </ul>
    </div>
  );
}
