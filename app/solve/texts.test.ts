// Labels, rewritten notes and cells made from placements.
import { describe, expect, it } from 'vitest';
import { indexProject } from '../evaluation/project';
import { lesson, tinyProject } from '../evaluation/testProject';
import { placementsToCells } from './cells';
import { eventLabel, eventsById, resourceLabel } from './labels';
import { rewriteNotes } from './notes';
import { p } from './testEngine';

const project = tinyProject({
  assignments: [
    lesson('assignment-1', { classIds: ['c1'] }),
    lesson('assignment-12', { classIds: ['c1', 'c2'], subjectId: 'jp' }),
    lesson('odd', { classIds: ['gone'], subjectId: 'deleted' }),
    lesson('none', { classIds: [] }),
  ],
});
const index = indexProject(project);

describe('labels', () => {
  it('names lessons, events and resources', () => {
    const events = eventsById([
      {
        id: 'link:組1',
        resources: [],
        sessions: [1],
        allowSameDay: false,
        members: ['assignment-1', 'assignment-12', 'odd', 'none', 'x'],
      },
      {
        id: 'link:組2',
        resources: [],
        sessions: [1],
        allowSameDay: false,
        members: ['assignment-1', 'none'],
      },
    ]);
    expect(eventLabel(index, events, 'link:組1')).toBe('1-1 数学I＋1-1・1-2 国語＋? 授業 ほか2件');
    expect(eventLabel(index, events, 'link:組2')).toBe('1-1 数学I＋クラスなし 数学I');
    expect(eventLabel(index, events, 'assignment-12')).toBe('1-1・1-2 国語');
    expect(eventLabel(index, events, 'unknown')).toBe('授業');
    expect(eventLabel(index, events, undefined)).toBe('授業');
    expect(
      ['t:t1', 'c:c2', 'r:gym', 't:gone', 'r:gone', 'x:1', 'c:'].map((id) => resourceLabel(index, id)),
    ).toEqual(['教員「青木」', 'クラス「1-2」', '教室「体育館」', 'gone', 'gone', 'x:1', '']);
  });
});

describe('rewriteNotes', () => {
  it('writes lessons, linked groups and slots the way the user knows them', () => {
    expect(
      rewriteNotes(index, [
        '固定スロットが時限の枠の外にあるので外しました: assignment-12（tue 7限）',
        '固定スロットが回の切り方に当てはまらないので外しました: link:組1（mon 3限）。続きコマの回は、続くコマをすべて固定してください',
        '同時に動かす組「組2」は、週コマ数か回の切り方がそろっていないので、別々の授業として扱いました: assignment-1、odd',
        'link:組3、link:組4 xyz 3限 lemon 3限',
      ]),
    ).toEqual([
      '固定スロットが時限の枠の外にあるので外しました: 「1-1・1-2 国語」（火 7限）',
      '固定スロットが回の切り方に当てはまらないので外しました: 組「組1」（月 3限）。続きコマの回は、続くコマをすべて固定してください',
      '同時に動かす組「組2」は、週コマ数か回の切り方がそろっていないので、別々の授業として扱いました: 「1-1 数学I」、「? 授業」',
      '組「組3」、組「組4」 xyz 3限 lemon 3限',
    ]);
  });
});

describe('placementsToCells', () => {
  it('sorts by day, period and event, and spreads each session over its periods and members', () => {
    const problem = {
      days: [
        { id: 'tue', periods: 6 },
        { id: 'mon', periods: 6 },
      ],
      events: [
        { id: 'b', resources: [], sessions: [2, 1], allowSameDay: false, members: ['b'] },
        { id: 'link:組1', resources: [], sessions: [1], allowSameDay: false, members: ['x', 'y'] },
      ],
    };
    const cells = placementsToCells(problem, [
      p('b', 1, 'mon', 1),
      p('b', 0, 'tue', 3),
      p('link:組1', 0, 'tue', 3),
      p('bare', 0, 'tue', 1),
      p('b', 7, 'mon', 4),
    ]);
    expect(cells.map((c) => `${c.assignmentId}@${c.slot.day}-${c.slot.period}`)).toEqual([
      'bare@tue-1',
      'b@tue-3',
      'b@tue-4',
      'x@tue-3',
      'y@tue-3',
      'b@mon-1',
      'b@mon-4',
    ]);
  });
});
