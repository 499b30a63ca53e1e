// @vitest-environment jsdom
// Edits run as commands: the question, the check that the store is still what
// the question showed, the message, and one step of undo that any other
// change of the same lists forgets.
import { act, useLayoutEffect, useState } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { roomEditCommand, roomRemovalCommand, ROOM_UNDO_MESSAGE } from '../edits/rooms';
import { STORE_CHANGED_MESSAGE } from '../edits/command';
import { masterListCommand } from '../edits/masterLists';
import type { Answer } from '../edits/question';
import { recordRemovalCommand } from '../edits/recordRemoval';
import { cell, lesson, tinyProject } from '../evaluation/testProject';
import type { Room } from '../store/types';
import { useTimetableStore, type TimetableStoreValue } from './TimetableStoreProvider';
import type { AppActions } from './appActions';
import { renderWithProject } from './renderWithProject';
import { useEditCommand, type EditCommands } from './useEditCommand';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const hall: Room = { id: 'hall', name: '体育館', type: 'special' };
const lab: Room = { id: 'lab', name: '理科室', type: 'special' };

let root: Root;
let notices: string[];
let questions: string[];
/** Answers the next question; a test may change the store before it answers. */
let answer: () => Promise<boolean>;
/** Answers the next question with a second answer. */
/** The button ask() answers; null: the one confirm() would give. */
let choice: Answer | null;
const page = {} as { store: TimetableStoreValue; edits: EditCommands };

function Page() {
  const store = useTimetableStore();
  const edits = useEditCommand();
  useLayoutEffect(() => void Object.assign(page, { store, edits }));
  return null;
}

beforeEach(async () => {
  root = createRoot(document.createElement('div'));
  notices = [];
  questions = [];
  answer = async () => true;
  choice = null;
  const project = tinyProject({
    rooms: [hall, lab],
    assignments: [lesson('a', { roomId: 'hall' }), lesson('b')],
    timetable: [cell('a', 'mon', 1)],
  });
  const actions: Pick<AppActions, 'ask' | 'confirm' | 'notify'> = {
    confirm: async (options) => {
      questions.push(options.title);
      return answer();
    },
    ask: async (options) => {
      questions.push(options.title);
      return choice ?? ((await answer()) ? 'confirm' : 'cancel');
    },
    notify: (text) => void notices.push(text),
  };
  await renderWithProject(root, project, actions, <Page />);
});

afterEach(() => act(() => root.unmount()));

const lists = () => ({ rooms: page.store.state.rooms, assignments: page.store.state.assignments });
const run = (command: Parameters<EditCommands['run']>[0]) => act(() => page.edits.run(command));

describe('useEditCommand', () => {
  it('stores, tells, and undoes while the store holds what the edit made', async () => {
    const before = lists();
    const renamed = { rooms: [{ ...hall, name: '第1体育館' }, lab], assignments: before.assignments };
    expect(await run(roomEditCommand(before, renamed, '「第1体育館」に直しました。'))).toBe('stored');
    expect(questions).toEqual([]);
    expect(page.store.state.rooms[0].name).toBe('第1体育館');
    expect(page.edits.undoMessage).toBe('「第1体育館」に直しました。');

    act(() => page.edits.undo());
    expect(page.store.state.rooms).toEqual(before.rooms);
    expect(page.store.state.timetable).toEqual([cell('a', 'mon', 1)]);
    expect(notices.at(-1)).toBe(ROOM_UNDO_MESSAGE);
    expect(page.edits.undoMessage).toBeNull();
  });

  it('forgets the undo when the same lists change otherwise, but not for other lists', async () => {
    await run(roomEditCommand(lists(), { ...lists(), rooms: [hall] }, '「理科室」を消しました。'));
    act(() => page.store.dispatch({ type: 'setTimetable', payload: [] }));
    expect(page.edits.undoMessage).toBe('「理科室」を消しました。');
    act(() => page.store.dispatch({ type: 'applyRoomEdit', payload: { ...lists(), rooms: [] } }));
    expect(page.edits.undoMessage).toBeNull();
  });

  it('asks first, and stores nothing when declined', async () => {
    answer = async () => false;
    expect(await run(roomRemovalCommand(lists(), hall))).toBe('declined');
    expect(questions).toEqual(['「体育館」を消しますか？']);
    expect(page.store.state.rooms).toHaveLength(2);
    expect(notices).toEqual([]);
  });

  it('removes a room alone when asked so: its lessons keep naming it, and undo brings the room back', async () => {
    choice = 'alternate';
    expect(await run(roomRemovalCommand(lists(), hall))).toBe('stored');
    expect(page.store.state.rooms).toEqual([lab]);
    expect(page.store.state.assignments[0].roomId).toBe('hall');
    expect(notices.at(-1)).toBe(
      '「体育館」だけを消しました。授業 1 件は残っています（準備の問題に出ます）。',
    );
    act(() => page.edits.undo());
    expect(page.store.state.rooms).toEqual([hall, lab]);
  });

  it('drops the edit and tells when the store changed while the question was open', async () => {
    let answered: (yes: boolean) => void = () => {};
    answer = () => new Promise((resolve) => (answered = resolve));
    let outcome: Promise<string> = Promise.resolve('');
    await act(async () => void (outcome = page.edits.run(roomRemovalCommand(lists(), hall))));
    await act(async () =>
      page.store.dispatch({ type: 'applyRoomEdit', payload: { ...lists(), rooms: [hall] } }),
    );
    await act(async () => answered(true));
    expect(await outcome).toBe('changed');
    expect(page.store.state.rooms).toEqual([hall]);
    expect(page.store.state.assignments[0].roomId).toBe('hall');
    expect(notices).toEqual([STORE_CHANGED_MESSAGE]);
    expect(page.edits.undoMessage).toBeNull();
  });

  it('asks before a master-list edit empties the timetable, and not for a rename', async () => {
    const { classes } = page.store.state;
    await run(
      masterListCommand(
        page.store.state,
        { list: 'classes', items: [{ ...classes[0], label: '1組' }, classes[1]] },
        '',
      ),
    );
    expect(questions).toEqual([]);
    expect(page.store.state.timetable).toHaveLength(1);
    await run(masterListCommand(page.store.state, { list: 'classes', items: [] }, '学級「1組」を消す'));
    expect(questions).toEqual(['組んである時間割が空になります']);
    expect(page.store.state.timetable).toEqual([]);
  });

  it('stores what the second answer chose, with its own message and undo; cancel stores nothing', async () => {
    const remove = () => recordRemovalCommand(page.store.state, 'class', { id: 'c1', name: '1-1' });
    choice = 'cancel';
    expect(await run(remove())).toBe('declined');
    expect(page.store.state.classes).toHaveLength(2);

    choice = 'alternate';
    expect(await run(remove())).toBe('stored');
    expect(questions.at(-1)).toBe('学級「1-1」を消しますか？');
    expect(page.store.state.classes.map((c) => c.id)).toEqual(['c2']);
    expect(page.store.state.assignments.map((a) => a.id)).toEqual(['a', 'b']);
    expect(page.store.state.timetable).toEqual([cell('a', 'mon', 1)]);
    expect(notices.at(-1)).toBe(
      '学級「1-1」だけを消しました。授業 2 件は残っています（準備の問題に出ます）。',
    );

    act(() => page.edits.undo());
    expect(page.store.state.classes.map((c) => c.id)).toEqual(['c1', 'c2']);
    expect(notices.at(-1)).toBe('学級「1-1」を消す前に戻しました。');
  });
});

describe('an undo kept by its page', () => {
  const shown = {} as { set: (on: boolean) => void };
  function Kept() {
    const edits = useEditCommand('kept-test');
    useLayoutEffect(() => void Object.assign(page, { edits }));
    return null;
  }
  function Pages() {
    const [on, show] = useState(true);
    const store = useTimetableStore();
    useLayoutEffect(() => {
      Object.assign(page, { store });
      Object.assign(shown, { set: show });
    }, [store]);
    return on ? <Kept /> : null;
  }

  it('is still offered after the page was left and opened again, unless the lists changed meanwhile', async () => {
    await act(() => root.render(<></>));
    await renderWithProject(
      root,
      tinyProject({ rooms: [hall, lab] }),
      { confirm: async () => true, notify: () => {} },
      <Pages />,
    );
    await run(roomEditCommand(lists(), { ...lists(), rooms: [hall] }, '「理科室」を消しました。'));
    act(() => shown.set(false));
    act(() => shown.set(true));
    expect(page.edits.undoMessage).toBe('「理科室」を消しました。');

    act(() => shown.set(false));
    act(() => page.store.dispatch({ type: 'applyRoomEdit', payload: { ...lists(), rooms: [] } }));
    act(() => shown.set(true));
    expect(page.edits.undoMessage).toBeNull();
  });
});
