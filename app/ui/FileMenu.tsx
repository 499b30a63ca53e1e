// The "ファイル" menu: its button, opening and closing, and the arrow keys
// over its items (in FileMenuList).

import { lazy, Suspense, useEffect, useId, useRef, useState } from 'react';
import { ChevronIcon } from './icons';
import { actionKey } from './keys';

const FileMenuList = lazy(() => import('./FileMenuList'));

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
  // Whether the items have been asked for: pointing at the button or focusing it loads them.
  const [shown, setShown] = useState(false);
  const show = () => setShown(true);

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
        onPointerEnter={show}
        onFocus={show}
        onClick={() => {
          show();
          setOpen((value) => !value);
        }}
      >
        ファイル
        <span className={`qx-chevron${open ? ' qx-chevron-open' : ''}`}>
          <ChevronIcon />
        </span>
      </button>
      {/* The list's code arrives on the first pointing, focus or opening; until then the list is empty and hidden. */}
      {shown ? (
        <Suspense fallback={<ul id={listId} role="menu" aria-label="ファイル" className="qx-menu" hidden />}>
          <FileMenuList id={listId} open={open} choose={choose} />
        </Suspense>
      ) : (
        <ul id={listId} role="menu" aria-label="ファイル" className="qx-menu" hidden />
      )}
    </div>
  );
}
