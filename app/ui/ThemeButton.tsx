// "暗くする" / "明るくする": flips the colour theme.

import { useState } from 'react';
import { MoonIcon, SunIcon } from './icons';
import { currentTheme, switchTheme, type Theme } from './theme';

export function ThemeButton() {
  const [theme, setTheme] = useState<Theme>(currentTheme);
  const dark = theme === 'dark';
  return (
    <button
      type="button"
      className="qx-button qx-button-ghost qx-theme-button"
      aria-pressed={dark}
      onClick={() => {
        const next: Theme = dark ? 'light' : 'dark';
        switchTheme(next);
        setTheme(next);
      }}
    >
      {dark ? <SunIcon /> : <MoonIcon />}
      <span>{dark ? '明るくする' : '暗くする'}</span>
    </button>
  );
}
