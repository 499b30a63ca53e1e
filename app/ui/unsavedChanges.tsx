// The one guard of unsaved changes. Every open form reports whether it holds
// changes (useUnsavedChanges); every way out of a page passes here first: a
// link inside the app, the browser's Back and Forward, a page the app opens
// itself (useLeaveTo), and closing or reloading the window. Leaving asks
// "保存していない変更があります" — save, drop, or stay. A field that saves
// when it is left is left first, so what it holds is stored, not asked about.

import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useId,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { flushSync } from 'react-dom';
import { useLocation, useNavigate } from 'react-router';
import { historySteps, mayLeave, OpenForms, sameData, type OpenForm } from '../edits/unsavedForms';
import { hostReportUnsaved } from '../host/hostCommands';
import { useAppActions } from './appActions';

interface UnsavedChanges {
  forms: OpenForms;
  /** Leaves the focused field (it saves itself), asks when forms hold changes; true to go on. */
  mayLeavePage: () => Promise<boolean>;
  /** Asks about one form (by key) or all the page's forms before they close; true to go on. */
  mayCloseForm: (key?: string) => Promise<boolean>;
}

const UnsavedChangesContext = createContext<UnsavedChanges | null>(null);

// The window tells its listeners of Back and Forward in the order they
// listened, so the guard listens before the router exists: from when this
// code is loaded, handing each move to the mounted guard.
let historyMoved: ((event: PopStateEvent) => void) | null = null;
if (typeof window !== 'undefined') window.addEventListener('popstate', (event) => historyMoved?.(event));

/** Marks a link whose own click handler leaves through the guard (useLeaveTo). */
export const LEAVES_THROUGH_GUARD = { 'data-leaves-through-guard': '' } as const;

const FIELD = 'input, textarea, select, [contenteditable="true"]';

/** The text a field holds, for the fields that hold typed text. */
function typedText(target: EventTarget | null): string | null {
  if (target instanceof HTMLTextAreaElement) return target.value;
  if (!(target instanceof HTMLInputElement)) return null;
  return ['checkbox', 'radio', 'button', 'submit', 'reset', 'file', 'range', 'color'].includes(target.type)
    ? null
    : target.value;
}

/**
 * Takes focus from the focused field, so that a field that saves when left
 * saves now and a form's field hands its text to the form. Answers how to
 * give the focus back should the school stay.
 */
function leaveFocusedField(): () => void {
  const field = document.activeElement;
  if (!(field instanceof HTMLElement) || !field.matches(FIELD)) return () => {};
  flushSync(() => field.blur());
  return () => {
    if (field.isConnected) field.focus();
  };
}

/** Whether a link click is one the router would take inside this window. */
function inAppTarget(event: MouseEvent): string | null {
  if (event.defaultPrevented || event.button !== 0) return null;
  if (event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return null;
  const link = event.target instanceof Element ? event.target.closest('a[href]') : null;
  if (!(link instanceof HTMLAnchorElement) || link.hasAttribute('data-leaves-through-guard')) return null;
  if ((link.target && link.target !== '_self') || link.hasAttribute('download')) return null;
  const url = new URL(link.href);
  const here = window.location;
  if (url.protocol !== here.protocol || url.host !== here.host) return null;
  if (url.pathname === here.pathname && url.search === here.search) return null;
  return url.pathname + url.search + url.hash;
}

export function UnsavedChangesProvider({ children }: { children?: ReactNode }) {
  const { ask } = useAppActions();
  const navigate = useNavigate();
  const { key: locationKey } = useLocation();
  const [forms] = useState(() => new OpenForms());
  const askRef = useRef(ask);
  const navigateRef = useRef(navigate);
  useLayoutEffect(() => {
    askRef.current = ask;
    navigateRef.current = navigate;
  });

  const mayLeavePage = useCallback(async () => {
    const giveFocusBack = leaveFocusedField();
    const go = await mayLeave(forms.dirty(), 'page', (question) => askRef.current(question));
    if (!go) giveFocusBack();
    return go;
  }, [forms]);

  const mayCloseForm = useCallback(
    async (key?: string) => {
      const giveFocusBack = leaveFocusedField();
      const form = key === undefined ? undefined : forms.get(key);
      const closing = key === undefined ? forms.dirty() : form ? [form] : [];
      const go = await mayLeave(closing, 'form', (question) => askRef.current(question));
      if (!go) giveFocusBack();
      return go;
    },
    [forms],
  );

  // The position of the shown page in the window's history, as the router keeps it.
  const position = useRef<unknown>(null);
  useLayoutEffect(() => {
    position.current = (window.history.state as { idx?: unknown } | null)?.idx;
  }, [locationKey]);

  // Links inside the app: caught before the router takes them.
  useEffect(() => {
    const onClick = (event: MouseEvent) => {
      const to = inAppTarget(event);
      if (to === null || forms.dirty().length === 0) return;
      event.preventDefault();
      event.stopPropagation();
      void mayLeavePage().then((go) => {
        if (go) navigateRef.current(to);
      });
    };
    document.addEventListener('click', onClick, true);
    return () => document.removeEventListener('click', onClick, true);
  }, [forms, mayLeavePage]);

  // Back and Forward: the browser has already moved, so the guard steps back
  // to the shown page, asks, and moves on again when the school agrees.
  useEffect(() => {
    const expected: ('returning' | 'going')[] = [];
    const onPop = (event: PopStateEvent) => {
      const own = expected.shift();
      if (own === 'returning') {
        event.stopImmediatePropagation();
        return;
      }
      if (own === 'going') return;
      const giveFocusBack = leaveFocusedField();
      if (forms.dirty().length === 0) return;
      const steps = historySteps(position.current, event.state);
      if (steps === null || steps === 0) return;
      event.stopImmediatePropagation();
      expected.push('returning');
      window.history.go(-steps);
      void mayLeave(forms.dirty(), 'page', (question) => askRef.current(question)).then((go) => {
        if (!go) return giveFocusBack();
        expected.push('going');
        window.history.go(steps);
      });
    };
    historyMoved = onPop;
    return () => {
      if (historyMoved === onPop) historyMoved = null;
    };
  }, [forms]);

  // Reload and closing the window: the browser asks, and the desktop host is
  // told, while a form holds changes or the focused field holds typed text
  // that it has not yet saved.
  useEffect(() => {
    let formsDirty = false;
    let fieldTyped = false;
    let shownText: string | null = null;
    let guarding = false;
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      // Older engines ask only when a text is returned.
      event.returnValue = '';
    };
    const sync = () => {
      const wanted = formsDirty || fieldTyped;
      if (wanted === guarding) return;
      guarding = wanted;
      if (wanted) window.addEventListener('beforeunload', onBeforeUnload);
      else window.removeEventListener('beforeunload', onBeforeUnload);
      hostReportUnsaved(wanted);
    };
    const onFocusIn = (event: FocusEvent) => {
      shownText = typedText(event.target);
      fieldTyped = false;
      sync();
    };
    const onInput = (event: Event) => {
      const text = typedText(event.target);
      fieldTyped = text !== null && event.target === document.activeElement && text !== shownText;
      sync();
    };
    const onFocusOut = () => {
      shownText = null;
      fieldTyped = false;
      sync();
    };
    // A page loaded afresh holds nothing unsaved, whatever the host last heard.
    hostReportUnsaved(false);
    const stopListening = forms.listen((dirty) => {
      formsDirty = dirty;
      sync();
    });
    document.addEventListener('focusin', onFocusIn);
    document.addEventListener('input', onInput);
    document.addEventListener('focusout', onFocusOut);
    return () => {
      stopListening();
      document.removeEventListener('focusin', onFocusIn);
      document.removeEventListener('input', onInput);
      document.removeEventListener('focusout', onFocusOut);
      formsDirty = fieldTyped = false;
      sync();
    };
  }, [forms]);

  const value = useMemo(() => ({ forms, mayLeavePage, mayCloseForm }), [forms, mayLeavePage, mayCloseForm]);
  return <UnsavedChangesContext.Provider value={value}>{children}</UnsavedChangesContext.Provider>;
}

export interface FormGuard {
  /** Runs `then` (closing the form, choosing another entry) once the form's changes are saved or dropped. */
  close(then: () => void): Promise<void>;
}

/**
 * Reports an open form to the guard while it is shown. `dirty`: it holds
 * changes; `save` stores them (false: they could not be, the form says why).
 */
export function useUnsavedChanges(
  label: string,
  dirty: boolean,
  actions: Pick<OpenForm, 'save' | 'discard'>,
): FormGuard {
  const guard = useContext(UnsavedChangesContext);
  const key = useId();
  const { save, discard } = actions;
  useLayoutEffect(() => {
    guard?.forms.report(key, { label, dirty, save, discard });
  });
  useLayoutEffect(() => () => guard?.forms.remove(key), [guard, key]);
  const close = useCallback(
    async (then: () => void) => {
      if (!guard || (await guard.mayCloseForm(key))) then();
    },
    [guard, key],
  );
  return useMemo(() => ({ close }), [close]);
}

/** For a page whose forms are opened and closed by the page itself: runs `then` once they may close. */
export function useFormsGuard(): FormGuard {
  const guard = useContext(UnsavedChangesContext);
  const close = useCallback(
    async (then: () => void) => {
      if (!guard || (await guard.mayCloseForm())) then();
    },
    [guard],
  );
  return useMemo(() => ({ close }), [close]);
}

/**
 * Whether a form differs from what it held when it was opened: `value` is
 * the form (null while closed), `openKey` changes with every opening.
 */
export function useChangedSinceOpened(value: unknown, openKey: unknown): boolean {
  const [opened, setOpened] = useState<{ key: unknown; value: unknown } | null>(null);
  if (value === null || value === undefined) {
    if (opened !== null) setOpened(null);
    return false;
  }
  if (opened === null || opened.key !== openKey) {
    setOpened({ key: openKey, value });
    return false;
  }
  return !sameData(opened.value, value);
}

/** Opens a page of the app from code, through the guard. */
export function useLeaveTo(): (to: string) => void {
  const guard = useContext(UnsavedChangesContext);
  const navigate = useNavigate();
  return useCallback(
    (to: string) => {
      if (!guard) {
        void navigate(to);
        return;
      }
      void guard.mayLeavePage().then((go) => {
        if (go) void navigate(to);
      });
    },
    [guard, navigate],
  );
}
