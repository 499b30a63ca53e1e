// What the option parts of the builder page are given.

import type { OptionActions, OptionState } from './useOptions';

export interface OptionProps {
  options: OptionState;
  actions: OptionActions;
  busy: boolean;
  hasTimetable: boolean;
}
