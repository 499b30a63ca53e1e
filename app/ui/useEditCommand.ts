// Runs a user edit written as a command record: asks its question, checks
// that the store is still what the question showed, stores the change, tells
// the message and keeps one step of undo.

import { useCallback, useState } from 'react';
import {
  answeredCommand,
  basisHolds,
  followCommand,
  rememberCommand,
  STORE_CHANGED_MESSAGE,
  type CommandMemory,
  type EditCommand,
  type EditOutcome,
} from '../edits/command';
import { useTimetableStore } from './TimetableStoreProvider';
import { useAppActions } from './appActions';

export interface EditCommands {
  run(command: EditCommand): Promise<EditOutcome>;
  /** Undoes the last undoable command while the store still holds what it made. */
  undo(): void;
  /** The message of the command that can be undone now, or null. */
  undoMessage: string | null;
}

/** The undo of pages that keep it while they are left, by the page's name. */
const keptMemories = new Map<string, CommandMemory | null>();

/**
 * `keptAs` names a page whose one step of undo stays offered when the page is
 * left and opened again with nothing changed meanwhile.
 */
export function useEditCommand(keptAs?: string): EditCommands {
  const { state, dispatch, getState } = useTimetableStore();
  const { ask, confirm, notify } = useAppActions();
  const [memory, setOwnMemory] = useState<CommandMemory | null>(() =>
    keptAs === undefined ? null : (keptMemories.get(keptAs) ?? null),
  );
  const setMemory = useCallback(
    (next: CommandMemory | null) => {
      if (keptAs !== undefined) keptMemories.set(keptAs, next);
      setOwnMemory(next);
    },
    [keptAs],
  );

  // The undo follows each change of the lists the command was worked out from.
  const followed = followCommand(memory, state);
  if (followed !== memory) setMemory(followed);

  const run = useCallback(
    async (asked: EditCommand): Promise<EditOutcome> => {
      let command: EditCommand | null = asked;
      if (asked.question) {
        // A question with a second answer is asked which button; others only whether.
        const answer = asked.alternate
          ? await ask(asked.question)
          : (await confirm(asked.question))
            ? 'confirm'
            : 'cancel';
        command = answeredCommand(asked, answer);
        if (!command) return 'declined';
        if (!basisHolds(command.basis, getState())) {
          notify(command.changedMessage ?? STORE_CHANGED_MESSAGE);
          return 'changed';
        }
      }
      setMemory(rememberCommand(command));
      dispatch(command.change);
      if (command.message !== null) notify(command.message);
      return 'stored';
    },
    [ask, confirm, notify, dispatch, getState, setMemory],
  );

  const undo = useCallback(() => {
    if (!memory?.edit.after) return;
    setMemory(null);
    dispatch(memory.undo.change);
    notify(memory.undo.message);
  }, [memory, dispatch, notify, setMemory]);

  return { run, undo, undoMessage: memory?.edit.after ? memory.edit.message : null };
}
