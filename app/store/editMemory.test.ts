import { describe, expect, it } from 'vitest';
import { lesson } from '../evaluation/testProject';
import { followEdit, rememberEdit, undoableMessage } from './editMemory';
import type { Assignment, Room } from './types';

type RoomLists = { rooms: Room[]; assignments: Assignment[] };

describe('edit memory', () => {
  it('takes the edit, stays while the store holds it, and forgets on any other change', () => {
    const before: RoomLists = { rooms: [], assignments: [lesson('a')] };
    const edited: RoomLists = {
      rooms: [{ id: 'r', name: 'R', type: 'normal' as const }],
      assignments: [lesson('a', { roomId: 'r' })],
    };
    let memory = rememberEdit(before, '「1-1 数学I」の教室を「R」にしました。');
    memory = followEdit(memory, before)!;
    expect(memory.after).toBeNull();
    memory = followEdit(memory, edited)!;
    expect(memory.after).toBe(edited);
    expect(followEdit(memory, edited)).toBe(memory);
    expect(followEdit(memory, { ...edited, assignments: [...edited.assignments] })).toBeNull();
    expect(followEdit(null, edited)).toBeNull();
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
