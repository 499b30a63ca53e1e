import { describe, expect, it } from 'vitest';
import { cell, cells, lesson, tinyProject } from '../evaluation/testProject';
import { classSchedules } from './classSchedule';
import { mergeNames } from './names';
import { breaksPageAfter, printNote, printPageStyle, printsA4Portrait, selectedClassId } from './printLayout';
import { roomFilterOptions } from './roomFilter';
import { roomMoveMessage, roomMovePreview, roomMovePreviewText, roomMoveQuestion } from './roomMove';
import { isOverlap, requiredPeriods, roomSchedule } from './roomSchedule';
import { remainingText, teacherSchedules } from './teacherSchedule';
import { weekGrid } from './weekGrid';

describe('week grid', () => {
  it('keeps all seven days, rows up to the longest day, with zero-period days', () => {
    const grid = weekGrid({ mon: 6, tue: 7, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 });
    expect(grid.days.map((d) => d.label)).toEqual(['月', '火', '水', '木', '金', '土', '日']);
    expect(grid.days.map((d) => d.periods)).toEqual([6, 7, 6, 6, 6, 0, 0]);
    expect(grid.periods).toEqual([1, 2, 3, 4, 5, 6, 7]);
  });
});

describe('merging names', () => {
  it.each([
    [[], ''],
    [['数I'], '数I'],
    [['数I', '', '数I'], '数I'],
    [['数I', '国語'], '数I ほか1'],
    [['数I', '国語', '体育', '国語'], '数I ほか2'],
  ])('%j → %s', (names, text) => expect(mergeNames(names)).toBe(text));
});

describe('class schedule', () => {
  const project = tinyProject({
    assignments: [
      lesson('math', { teacherIds: ['t2', 't1'], roomId: 'r1' }),
      lesson('pe', { subjectId: 'pe', classIds: ['c1', 'c2'], teacherIds: ['t3'], roomId: 'gym' }),
      lesson('lost', { subjectId: 'gone', teacherIds: ['nobody'], roomIds: ['r1', 'nowhere'], roomId: 'r1' }),
    ],
  });

  it('shows one lesson with sorted teachers and its rooms', () => {
    const [c1] = classSchedules(project, [cell('math', 'mon', 1)]);
    expect(c1!.cells.get('mon-1')).toMatchObject({
      subject: '数I',
      teachers: ['石田', '青木'],
      room: '1-1教室',
      detail: '',
    });
  });

  it('shows "?" for a subject, teacher or room that no longer exists', () => {
    const [c1] = classSchedules(project, [cell('lost', 'tue', 2)]);
    expect(c1!.cells.get('tue-2')).toMatchObject({ subject: '?', teachers: ['?'], room: '1-1教室・?' });
  });

  it('merges several lessons in assignment order and explains them in the detail', () => {
    const [c1, c2] = classSchedules(project, [cell('pe', 'wed', 3), cell('math', 'wed', 3)]);
    expect(c1!.cells.get('wed-3')).toMatchObject({
      subject: '数I ほか1',
      teachers: ['石田 ほか2'],
      room: '1-1教室 ほか1',
      detail: 'このコマの授業（2つ）: 数I（石田・青木、1-1教室）、体育（上野、体育館）',
    });
    // The other class of the joint lesson sees only that lesson.
    expect(c2!.cells.get('wed-3')).toMatchObject({ subject: '体育', detail: '' });
  });

  it('leaves out cells outside the periods of their day and of deleted assignments', () => {
    const [c1] = classSchedules(project, [
      cell('math', 'sat', 1),
      cell('math', 'mon', 9),
      cell('deleted', 'mon', 1),
    ]);
    expect(c1!.cells.size).toBe(0);
  });
});

describe('teacher schedule', () => {
  it("shows the first lesson's subject and every lesson's classes in one slot", () => {
    const project = tinyProject({
      assignments: [lesson('a', { classIds: ['c2'], subjectId: 'jp' }), lesson('b', { classIds: ['c1'] })],
    });
    const [t1] = teacherSchedules(project, [cell('b', 'mon', 2), cell('a', 'mon', 2)]);
    expect(t1!.cells.get('mon-2')).toEqual({ subject: '国語', classLabels: ['1-2', '1-1'] });
    expect(t1!.totalPeriods).toBe(1);
  });

  it('writes the rest as required minus placed, empty when equal', () => {
    const project = tinyProject({ assignments: [lesson('a', { weeklyPeriods: 2 })] });
    const rows = (timetable: Parameters<typeof teacherSchedules>[1]) =>
      teacherSchedules(project, timetable)[0]!;
    expect(remainingText(rows(cells('a', 'mon', 1, 2)))).toBe('');
    expect(remainingText(rows(cells('a', 'mon', 1)))).toBe('1');
    expect(remainingText(rows(cells('a', 'mon', 1, 2, 3)))).toBe('-1');
  });

  it('fills the overview columns from the teacher record', () => {
    const project = tinyProject();
    project.teachers[0] = {
      ...project.teachers[0]!,
      subjectIds: ['math', 'gone'],
      committee: '教務',
      homeroomClassId: 'c2',
      yearsOfService: 12,
    };
    const [t1, t2] = teacherSchedules(project, []);
    expect(t1).toMatchObject({
      subjects: '数I・?',
      committee: '教務',
      homeroom: '1-2',
      yearsOfService: '12',
    });
    expect(t2).toMatchObject({ subjects: '—', committee: '', homeroom: '', yearsOfService: '' });
  });
});

describe('room usage', () => {
  const project = tinyProject({
    assignments: [
      lesson('pe1', { subjectId: 'pe', roomId: 'gym', weeklyPeriods: 3, linkGroup: '組1' }),
      lesson('pe2', {
        subjectId: 'pe',
        classIds: ['c2'],
        teacherIds: ['t3'],
        roomId: 'gym',
        weeklyPeriods: 2,
        linkGroup: '組1',
      }),
      lesson('math', { roomId: 'gym', weeklyPeriods: 2 }),
      lesson('jp', { subjectId: 'jp', classIds: ['c2'], teacherIds: ['t2'], weeklyPeriods: 4 }),
    ],
  });

  it('counts linked lessons together as one use, others as an overlap', () => {
    expect(isOverlap([{ linkGroup: '組1' }, { linkGroup: '組1' }])).toBe(false);
    expect(isOverlap([{ linkGroup: '組1' }, {}])).toBe(true);
    expect(isOverlap([{}, {}])).toBe(true);
    expect(isOverlap([{}])).toBe(false);
  });

  it('sums required periods with a link group once, at its largest', () => {
    expect(requiredPeriods(project.assignments.slice(0, 3))).toBe(3 + 2);
  });

  it('marks the overlapping slots and writes the cell texts', () => {
    const timetable = [
      cell('pe1', 'mon', 1),
      cell('pe2', 'mon', 1),
      cell('math', 'tue', 2),
      cell('pe1', 'tue', 2),
      cell('jp', 'wed', 1),
    ];
    const summary = roomSchedule(project, timetable);
    const gym = summary.rows.find((row) => row.roomId === 'gym')!;
    expect(gym).toMatchObject({ usedPeriods: 2, totalPeriods: 15, assignmentCount: 3, requiredPeriods: 5 });
    expect(gym.overlapSlots).toEqual([{ day: 'tue', period: 2 }]);
    expect(gym.cells.get('mon-1')).toMatchObject({
      overlapping: false,
      shortName: '体育',
      classText: '1-1 ほか1',
    });
    expect(gym.cells.get('tue-2')).toMatchObject({
      overlapping: true,
      detail: '教室が重なっています。このコマの授業（2つ）: 体育（1-1、青木）、数I（1-1、青木）',
    });
    expect(summary).toMatchObject({ overlapSlotCount: 1, unusedRooms: 1 });
    expect(summary.assignmentsWithoutRoom.map((a) => a.id)).toEqual(['jp']);
  });

  it('filters rooms by type, overlap and use', () => {
    const options = roomFilterOptions(
      roomSchedule(project, [cell('math', 'tue', 2), cell('pe1', 'tue', 2)]).rows,
    );
    expect(options.map((o) => o.text)).toEqual([
      'すべて（2）',
      '特別教室だけ（1）',
      'ふつうの教室だけ（1）',
      '重なりのある教室だけ（1）',
      '使われていない教室だけ（1）',
    ]);
  });
});

describe('moving lessons between rooms', () => {
  const project = tinyProject({
    rooms: [
      { id: 'gym1', name: '体育館1', type: 'special' },
      { id: 'gym2', name: '体育館2', type: 'special' },
      { id: 'hall', name: 'ホール', type: 'special' },
    ],
    assignments: [
      lesson('a', { roomId: 'gym1', weeklyPeriods: 3 }),
      lesson('b', { classIds: ['c2'], teacherIds: ['t2'], roomId: 'gym2', weeklyPeriods: 2 }),
      lesson('c', {
        classIds: ['c2'],
        teacherIds: ['t3'],
        roomIds: ['gym1', 'gym2'],
        roomId: 'gym1',
        weeklyPeriods: 1,
      }),
      lesson('d', { roomId: 'hall' }),
    ],
  });
  const timetable = [cell('a', 'mon', 1), cell('b', 'mon', 1), cell('c', 'tue', 1)];

  it('rewrites every source room into the target and previews the overlaps', () => {
    const preview = roomMovePreview(project, timetable, ['gym2'], 'gym1')!;
    expect(preview.moved).toBe(2);
    expect(preview.assignments.find((a) => a.id === 'c')).toMatchObject({ roomId: 'gym1' });
    expect(preview.assignments.find((a) => a.id === 'c')!.roomIds).toBeUndefined();
    expect(preview).toMatchObject({ overlapNow: 0, overlapAfter: 1, required: 6, total: 15 });
    expect(roomMovePreviewText(preview, true)).toEqual({
      text: '授業 2 件が移ります。移したあとに重なるコマ: 1 コマ（いまは 0 コマ）。移り先を使う授業は週 6 コマ／全 15 コマ。',
      warning: true,
    });
    expect(roomMovePreviewText(preview, false).text).toBe(
      '授業 2 件が移ります。移り先を使う授業は週 6 コマ／全 15 コマ。',
    );
  });

  it('never moves a room into itself', () => {
    expect(roomMovePreview(project, timetable, ['gym1'], 'gym1')).toBeNull();
    expect(roomMovePreview(project, timetable, ['gym1', 'gym2'], 'gym1')!.sources.map((r) => r.id)).toEqual([
      'gym2',
    ]);
    expect(roomMovePreview(project, timetable, ['gone'], 'gym1')).toBeNull();
    expect(roomMovePreview(project, timetable, ['gym2'], '')).toBeNull();
  });

  it('asks in danger style when the target gets more overlaps', () => {
    const preview = roomMovePreview(project, timetable, ['gym2', 'hall'], 'gym1')!;
    const question = roomMoveQuestion(preview, true, true);
    expect(question.title).toBe('授業を「体育館1」へ移しますか？');
    expect(question.body).toEqual([
      '「体育館2」「ホール」を使う授業 3 件を、「体育館1」へ移します。',
      '移したあと、「体育館1」で重なるコマは 1 コマです（いまは 0 コマ）。重なっても移せます。重なりは、表と衝突の数に出ます。',
      '「体育館1」を使う授業は、合わせて週 7 コマになります（1週間は全 15 コマ）。',
      '空になった「体育館2」「ホール」は消します。',
      '移した直後なら「元に戻す」で戻せます。',
    ]);
    expect(question).toMatchObject({ confirmLabel: '重なり 1 コマのまま移す', danger: true });
    expect(roomMoveMessage(preview, true)).toBe(
      '「体育館2」「ホール」の授業 3 件を「体育館1」へ移しました。「体育館1」の重なりは 1 コマです。',
    );

    const calm = roomMoveQuestion(roomMovePreview(project, [], ['hall'], 'gym1')!, false, false);
    expect(calm).toMatchObject({ confirmLabel: '移す', danger: false });
    expect(calm.body[1]).toBe('まだ時間割が無いので、重なるコマの数は出せません。');
    expect(calm.body[3]).toBe('「ホール」は、空のまま残します。');
  });

  it('warns when the target needs more periods than the week has', () => {
    const small = {
      ...project,
      settings: { ...project.settings, periodsPerDay: { ...project.settings.periodsPerDay, tue: 0, wed: 0 } },
    };
    const question = roomMoveQuestion(roomMovePreview(small, [], ['gym2'], 'gym1')!, false, false);
    expect(question.body[2]).toBe(
      '「体育館1」を使う授業は、合わせて週 6 コマになります（1週間は全 5 コマ）。1週間のコマ数を超えるので、重ならずには置けません。',
    );
  });
});

describe('print layout', () => {
  it('prints class, individual teacher and room views on A4 portrait, the overview on A3', () => {
    expect(printsA4Portrait('class')).toBe(true);
    expect(printsA4Portrait('room')).toBe(true);
    expect(printsA4Portrait('teacher', 'individual')).toBe(true);
    expect(printsA4Portrait('teacher', 'overview')).toBe(false);
    expect(printNote('teacher', 'overview')).toBe('A3 横がおすすめ');
  });

  it.each([
    ['class', 'overview', 'A4', 'print-a4-override', 'size: A4 portrait', 'A4 縦・全クラス'],
    ['class', 'overview', 'B4', 'print-paper-override', 'size: 257mm 364mm', 'B4 縦・全クラス'],
    [
      'room',
      'overview',
      'A3',
      'print-paper-override',
      'height: calc(420mm - 2 * 12mm - 3mm)',
      'A3 縦・表に出している教室',
    ],
    [
      'teacher',
      'individual',
      'B4',
      'print-paper-override',
      'height: calc(364mm - 2 * 12mm - 3mm)',
      'B4 縦・全教員',
    ],
    ['teacher', 'overview', 'A3', null, null, 'A3 横がおすすめ'],
    ['teacher', 'overview', 'B4', 'print-paper-override', 'size: 364mm 257mm', 'B4 横'],
  ] as const)('%s view (%s) on %s: style %s with %s, note %s', (view, form, paper, id, rule, note) => {
    const style = printPageStyle(view, form, paper);
    expect(style?.id ?? null).toBe(id);
    if (rule) expect(style!.css).toContain(rule);
    expect(printNote(view, form, paper)).toBe(note);
  });

  it('breaks the page after every block but the last', () => {
    expect([0, 1, 2].map((i) => breaksPageAfter(i, 3))).toEqual([true, true, false]);
  });

  it('selects the first class when the selected one disappears', () => {
    expect(selectedClassId(['c1', 'c2'], 'c2')).toBe('c2');
    expect(selectedClassId(['c1', 'c2'], 'gone')).toBe('c1');
    expect(selectedClassId([], 'gone')).toBeNull();
  });
});
