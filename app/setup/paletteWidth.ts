// The width of the curriculum page's subject palette, kept in local storage
// under "curriculumPaletteWidth" and always within its bounds.

import type { PageStorage } from '../store/pageStorage';

export const PALETTE_WIDTH_KEY = 'curriculumPaletteWidth';
export const PALETTE_WIDTH = { initial: 200, min: 176, max: 420, step: 16 };
/** Narrower windows stack the columns; the palette is not resized there. */
export const RESIZABLE_FROM_WINDOW_WIDTH = 1280;

export function clampPaletteWidth(width: number): number {
  if (!Number.isFinite(width)) return PALETTE_WIDTH.initial;
  return Math.round(Math.min(PALETTE_WIDTH.max, Math.max(PALETTE_WIDTH.min, width)));
}

/** The stored width, clamped; the initial width when nothing readable is stored. */
export function readPaletteWidth(storage: PageStorage | null): number {
  try {
    const text = storage?.getItem(PALETTE_WIDTH_KEY);
    if (!text) return PALETTE_WIDTH.initial;
    return clampPaletteWidth(Number(text));
  } catch {
    return PALETTE_WIDTH.initial;
  }
}

export function storePaletteWidth(storage: PageStorage | null, width: number): void {
  try {
    storage?.setItem(PALETTE_WIDTH_KEY, String(width));
  } catch {
    // A width that cannot be kept still applies until the page is left.
  }
}

/** The palette sits at the right: moving the pointer left widens it. */
export function resizedPaletteWidth(startWidth: number, startX: number, pointerX: number): number {
  return clampPaletteWidth(startWidth + (startX - pointerX));
}
