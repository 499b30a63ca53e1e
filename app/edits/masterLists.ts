// A master-list edit as a command: it asks first when it would empty a built
// timetable; edits of names and notes keep the timetable and never ask.

import { timetableLossQuestion } from '../setup/timetableLoss';
import { keepsTimetable, type MasterListEdit } from '../store/listEdits';
import type { StoreState } from '../store/types';
import type { EditCommand } from './command';
import type { ConfirmOptions } from './question';

export type MasterLists = Pick<
  StoreState,
  'classes' | 'teachers' | 'subjects' | 'coursePrograms' | 'timetable'
>;

export interface MasterListOptions {
  /** The page's own question in place of the timetable one; null when the page has asked already. */
  question?: ConfirmOptions | null;
  /** The toast once stored. */
  message?: string;
}

/**
 * Stores `edit` over `lists`. `change` names the edit for the question
 * (学級「1-3」を足す).
 */
export function masterListCommand(
  lists: MasterLists,
  edit: MasterListEdit,
  change: string,
  options: MasterListOptions = {},
): EditCommand {
  const before = lists[edit.list];
  const { timetable } = lists;
  const emptiesTimetable = timetable.length > 0 && !keepsTimetable(edit.list, before, edit.items);
  const asked = emptiesTimetable ? timetableLossQuestion(change, timetable.length) : null;
  return {
    question: options.question === undefined ? asked : options.question,
    basis: { [edit.list]: before, timetable },
    change: { type: 'editMasterList', payload: edit },
    message: options.message ?? null,
    undo: null,
  };
}
