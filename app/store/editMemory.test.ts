import { describe, expect, it } from 'vitest';
import { lesson } from '../evaluation/testProject';
import { followRoomLists, rememberRoomEdit } from '../board/roomEditMemory';
import { followEdit, rememberEdit, undoableMessage } from './editMemory';

describe('edit memory', () => {
  it('takes the edit, stays while the store holds it, and forgets on any other change', () => {
    const before = { rooms: [], assignments: [lesson('a')] };
    const edited = {
      rooms: [{ id: 'r', name: 'R', type: 'normal' as const }],
      assignments: [lesson('a', { roomId: 'r' })],
    };
    let memory = rememberRoomEdit(before, '「1-1 数学I」の教室を「R」にしました。');
    memory = followRoomLists(memory, before)!;
    expect(memory.after).toBeNull();
    memory = followRoomLists(memory, edited)!;
    expect(memory.after).toBe(edited);
    expect(followRoomLists(memory, edited)).toBe(memory);
    expect(followRoomLists(memory, { ...edited, assignments: [...edited.assignments] })).toBeNull();
    expect(followRoomLists(null, edited)).toBeNull();
  });

  it('watches every list it was given: a change of the timetable alone forgets the edit', () => {
    const teachers = [{ id: 't' }];
    const before = { teachers, assignments: [lesson('a')], timetable: [] };
    const after = { teachers, assignments: [lesson('b')], timetable: [] };
    let memory = rememberEdit(before, 'done');
    expect(undoableMessage(memory)).toBeNull();
    memory = followEdit(memory, after)!;
    expect(undoableMessage(memory)).toBe('done');
    expect(followEdit(memory, { ...after, timetable: [] })).toBeNull();
    expect(followEdit(memory, { ...after, teachers: [...teachers] })).toBeNull();
  });
});
