// After the project was replaced the focused control may be gone; give focus
// back to the main region so that keyboard users are not lost.

export const MAIN_REGION_ID = 'qx-main';
const FOCUS_DELAY_MS = 100;

export function restoreFocusSoon(): void {
  setTimeout(() => {
    const active = document.activeElement;
    if (active && active !== document.body) return;
    document.getElementById(MAIN_REGION_ID)?.focus({ preventScroll: true });
  }, FOCUS_DELAY_MS);
}
