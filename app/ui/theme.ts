// The colour theme: a class on the document root, kept under "theme". The
// page shell's inline script picks it before the first paint; this module
// reads it back and switches it.

export type Theme = 'dark' | 'light';

export const THEME_STORAGE_KEY = 'theme';

/** The theme the page currently shows (the class the start-up script set). */
export function currentTheme(): Theme {
  return document.documentElement.classList.contains('dark') ? 'dark' : 'light';
}

export function applyTheme(theme: Theme): void {
  const root = document.documentElement;
  root.classList.remove('dark', 'light');
  root.classList.add(theme);
  root.style.colorScheme = theme;
}

/** Switches and keeps the theme; a storage that refuses is ignored (the switch still holds until closed). */
export function switchTheme(theme: Theme): void {
  applyTheme(theme);
  try {
    localStorage.setItem(THEME_STORAGE_KEY, theme);
  } catch {
    // Storage blocked or full: the theme holds for this session only.
  }
}
