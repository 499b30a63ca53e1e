import { describe, expect, it } from 'vitest';
import { cell, lesson } from '../evaluation/testProject';
import type { Room } from '../store/types';
import { withRooms } from './lessons';
import { busyText, chooseMainRoom, removeRoom, roomEditTexts, roomUsage } from './roomUsage';

const rooms: Room[] = [
  { id: 'r1', name: '1-1教室', type: 'normal' },
  { id: 'gym', name: '体育館', type: 'special' },
];

describe('roomUsage', () => {
  it('lists, per room, the slots where another lesson not linked to this one uses it', () => {
    const x = lesson('x', { roomId: 'r1', linkGroup: '組1' });
    const linked = lesson('l', { roomId: 'gym', linkGroup: '組1' });
    const other = lesson('o', { roomIds: ['gym', 'r1'], roomId: 'gym' });
    const usage = roomUsage(
      x,
      [x, linked, other],
      [
        cell('x', 'tue', 2),
        cell('x', 'mon', 1),
        cell('l', 'mon', 1),
        cell('o', 'tue', 2),
        cell('o', 'mon', 1),
        cell('o', 'wed', 1),
      ],
    );
    expect(usage.get('gym')).toEqual([
      { day: 'mon', period: 1 },
      { day: 'tue', period: 2 },
    ]);
    expect(usage.get('r1')).toEqual([
      { day: 'mon', period: 1 },
      { day: 'tue', period: 2 },
    ]);
  });

  it.each([
    [0, '空いています'],
    [3, '月1限・月2限・月3限で重なります'],
    [5, '月1限・月2限・月3限 ほか2コマで重なります'],
  ])('busy text for %i slots', (n, text) => {
    const slots = Array.from({ length: n }, (_, i) => ({ day: 'mon' as const, period: i + 1 }));
    expect(busyText(slots)).toBe(text);
  });
});

describe('room editing', () => {
  it('sets rooms from a list: one room alone, several with roomIds, none explicitly', () => {
    const a = lesson('a', { roomId: 'r1' });
    expect(withRooms(a, ['gym', 'gym', ''])).toMatchObject({ roomId: 'gym' });
    expect(withRooms(a, ['gym'])).not.toHaveProperty('roomIds');
    expect(withRooms(a, ['gym', 'r1'])).toMatchObject({ roomId: 'gym', roomIds: ['gym', 'r1'] });
    expect(withRooms(a, [])).toMatchObject({ roomId: '', roomIds: [] });
    expect(chooseMainRoom(['r1', 'gym'], 'gym')).toEqual(['gym', 'r1']);
    expect(chooseMainRoom(['r1'], '')).toEqual([]);
  });

  it('writes the overlap line, the note and the message', () => {
    const usage = new Map([['gym', [{ day: 'fri' as const, period: 2 }]]]);
    const texts = roomEditTexts({
      lessonLabel: '1-1 体育',
      chosen: ['gym', 'gone'],
      rooms,
      usage,
      weekly: 3,
      placed: 2,
    });
    expect(texts.overlapLine).toBe(
      '重なり: 体育館は金2限で重なります。このままでも変えられます（あとで直せます）。',
    );
    expect(texts.appliedMessage).toBe(
      '「1-1 体育」の教室を「体育館・消された教室」にしました。重なりがあります（体育館: 金2限で重なります）。',
    );
    expect(texts.note).toBe(
      '教室は授業ごとに決まります。変えると、この授業のすべてのコマ（週 3 コマ・配置 2 コマ）に効きます。',
    );
    const unplaced = roomEditTexts({ lessonLabel: 'L', chosen: [], rooms, usage, weekly: 1, placed: 0 });
    expect(unplaced.overlapLine).toBeNull();
    expect(unplaced.note).toContain('まだコマを置いていないので、空き・重なりは出していません。');
    expect(unplaced.appliedMessage).toBe('「L」の教室を「教室なし」にしました。');
  });

  it('removing a room takes it out of every lesson; a lesson left without rooms says so explicitly', () => {
    const only = lesson('a', { roomId: 'gym' });
    const two = lesson('b', { roomIds: ['gym', 'r1'], roomId: 'gym' });
    const result = removeRoom(rooms, [only, two, lesson('c', { roomId: 'r1' })], 'gym');
    expect(result.using).toBe(2);
    expect(result.rooms.map((r) => r.id)).toEqual(['r1']);
    expect(result.assignments.map((a) => [a.roomId, a.roomIds])).toEqual([
      ['', []],
      ['r1', undefined],
      ['r1', undefined],
    ]);
  });
});
