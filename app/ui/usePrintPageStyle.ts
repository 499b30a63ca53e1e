// While a view is shown, the style element that sets its printed page (the
// A4 override, or the paper the user chose); it goes when the view does or
// when the page changes.

import { useEffect } from 'react';

export function usePrintPageStyle(style: { id: string; css: string } | null): void {
  const id = style?.id;
  const css = style?.css;
  useEffect(() => {
    if (!id || css === undefined) return;
    document.getElementById(id)?.remove();
    const element = document.createElement('style');
    element.id = id;
    element.textContent = css;
    document.head.appendChild(element);
    return () => element.remove();
  }, [id, css]);
}
