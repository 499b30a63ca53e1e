// While a view that prints on A4 portrait is shown, a style element switches
// the printed page from the sheet's A3 landscape; it goes when the view does.

import { useEffect } from 'react';
import { A4_OVERRIDE_CSS, A4_OVERRIDE_ID } from '../views/printLayout';

export function useA4Override(active: boolean): void {
  useEffect(() => {
    if (!active) return;
    document.getElementById(A4_OVERRIDE_ID)?.remove();
    const style = document.createElement('style');
    style.id = A4_OVERRIDE_ID;
    style.textContent = A4_OVERRIDE_CSS;
    document.head.appendChild(style);
    return () => style.remove();
  }, [active]);
}
