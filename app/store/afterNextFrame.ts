// When a store writes a change: after the frame that shows it has been drawn
// (on the next task where no frame is drawn: a hidden page).

export function afterNextFrame(run: () => void): void {
  const drawing =
    typeof requestAnimationFrame === 'function' &&
    !(typeof document !== 'undefined' && document.visibilityState === 'hidden');
  if (drawing) requestAnimationFrame(() => setTimeout(run, 0));
  else setTimeout(run, 0);
}
