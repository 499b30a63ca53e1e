// The one key helper of every page: Enter and Escape pressed while the
// Japanese input method is composing confirm or cancel the conversion and are
// never actions of the page.

/** The part of a keyboard event the helper reads (React's or the DOM's). */
export interface KeyEventLike {
  key: string;
  keyCode?: number;
  nativeEvent?: { isComposing?: boolean };
  isComposing?: boolean;
}

/** True while the input method is composing (Chromium and WebKit report key code 229). */
export function isComposing(event: KeyEventLike): boolean {
  return Boolean(event.nativeEvent?.isComposing || event.isComposing || event.keyCode === 229);
}

/** "enter", "escape" or null: the action key pressed, outside composition. */
export function actionKey(event: KeyEventLike): 'enter' | 'escape' | null {
  if (isComposing(event)) return null;
  if (event.key === 'Enter') return 'enter';
  if (event.key === 'Escape') return 'escape';
  return null;
}

/**
 * A keydown handler that runs `onEnter` or `onEscape` for those keys outside
 * composition, and prevents the browser's default for the key it handled.
 */
export function onActionKeys(handlers: { onEnter?: () => void; onEscape?: () => void }) {
  return (event: KeyEventLike & { preventDefault(): void }) => {
    const key = actionKey(event);
    if (key === 'enter' && handlers.onEnter) {
      event.preventDefault();
      handlers.onEnter();
    } else if (key === 'escape' && handlers.onEscape) {
      event.preventDefault();
      handlers.onEscape();
    }
  };
}

/**
 * A form's keydown handler: the Enter that confirms a conversion in one of
 * its fields never submits the form (WebKit may otherwise take it as a submit).
 */
export function blockComposingEnter(event: KeyEventLike & { preventDefault(): void }) {
  if (event.key === 'Enter' && isComposing(event)) event.preventDefault();
}
