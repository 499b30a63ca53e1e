// Which implementation answered the last generator or validator call, kept on
// the document root (data-tt-core) for tests and diagnostics.

import type { AnswerMarker } from './types';

export function recordAnswerMarker(marker: AnswerMarker): void {
  if (typeof document === 'undefined') return; // a worker: its answer carries the marker
  document.documentElement.dataset.ttCore = marker;
}
