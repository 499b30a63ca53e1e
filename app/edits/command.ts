// A user edit written as a plain record: the question asked first, the store
// lists it was worked out from, the change, the message and the undo. The
// shell's useEditCommand runs it; everything here is plain data and checks.

import { followEdit, rememberEdit, type EditMemory, type StoreLists } from '../store/editMemory';
import type { StoreAction } from '../store/reducer';
import type { StoreState } from '../store/types';
import type { Answer, ConfirmOptions } from './question';

/** The store's lists an edit can be worked out from. */
export type BasisList =
  'classes' | 'subjects' | 'teachers' | 'rooms' | 'assignments' | 'timetable' | 'coursePrograms';
export type Basis = Partial<Pick<StoreState, BasisList>>;

export interface EditCommand {
  /** Asked before anything is stored; null stores at once. */
  question: ConfirmOptions | null;
  /**
   * The lists the change was worked out from, as the question showed them.
   * When one of them is no longer the store's own after the answer, nothing
   * is stored and `changedMessage` is told.
   */
  basis: Basis;
  change: StoreAction;
  /** The toast once stored; null when the page tells in its own place. */
  message: string | null;
  /** Told when the store changed while the question was open; a common text unless given. */
  changedMessage?: string;
  /** Puts the basis back; offered while the store holds exactly what the change made. */
  undo: EditUndo | null;
  /**
   * What the question's second answer (its `alternateLabel`) stores instead:
   * its own change, message and undo, over the same basis.
   */
  alternate?: EditChoice;
}

export type EditChoice = Pick<EditCommand, 'change' | 'message' | 'undo'>;

export interface EditUndo {
  change: StoreAction;
  /** The toast after undoing. */
  message: string;
}

/** Why a command ended: stored, declined at the question, or dropped because the store changed meanwhile. */
export type EditOutcome = 'stored' | 'declined' | 'changed';

export const STORE_CHANGED_MESSAGE =
  '確かめている間に内容が変わったので、やめました。もう一度やり直してください。';

/** A command that stores at once and tells nothing (the page tells what changed). */
export function plainCommand(change: StoreAction): EditCommand {
  return { question: null, basis: {}, change, message: null, undo: null };
}

/** The command as answered: itself, its alternate, or null when nothing is to be stored. */
export function answeredCommand(command: EditCommand, answer: Answer): EditCommand | null {
  if (answer === 'confirm') return command;
  if (answer === 'alternate' && command.alternate) return { ...command, ...command.alternate };
  return null;
}

/** True while every list of the basis is still the store's own. */
export function basisHolds(basis: Basis, state: Pick<StoreState, BasisList>): boolean {
  return (Object.keys(basis) as BasisList[]).every((key) => basis[key] === state[key]);
}

/** What the last undoable command remembers: its basis, what it made, and how to put the basis back. */
export interface CommandMemory {
  edit: EditMemory<StoreLists>;
  undo: EditUndo;
}

/** The memory of a command just stored; null when it cannot be undone. */
export function rememberCommand(command: EditCommand): CommandMemory | null {
  if (!command.undo || command.message === null) return null;
  return { edit: rememberEdit(command.basis as StoreLists, command.message), undo: command.undo };
}

/** The memory after the store changed: kept, completed by the command's own change, or forgotten. */
export function followCommand(
  memory: CommandMemory | null,
  state: Pick<StoreState, BasisList>,
): CommandMemory | null {
  if (!memory) return null;
  const keys = Object.keys(memory.edit.before) as BasisList[];
  const current = Object.fromEntries(keys.map((key) => [key, state[key]]));
  const edit = followEdit(memory.edit, current);
  if (edit === memory.edit) return memory;
  return edit ? { ...memory, edit } : null;
}
