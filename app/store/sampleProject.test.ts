import { describe, expect, it } from 'vitest';
import { sampleProject } from './sampleProject';
import type { Assignment } from './types';

describe('sampleProject', () => {
  const sample = sampleProject();
  const subjectName = new Map(sample.subjects.map((s) => [s.id, s.name]));
  const roomName = new Map(sample.rooms.map((r) => [r.id, r.name]));
  const classOf = (a: Assignment) => sample.classes.find((c) => c.id === a.classIds[0])!;
  const rows = (label: string, subject: string) =>
    sample.assignments.filter((a) => classOf(a).label === label && subjectName.get(a.subjectId) === subject);

  it("has the sample school's lists", () => {
    expect(sample.settings.schoolName).toBe('サンプル高校');
    expect(sample.settings.periodsPerDay).toEqual({ mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 });
    expect(sample.classes.map((c) => c.label)).toEqual(
      [1, 2, 3].flatMap((g) => [1, 2, 3, 4, 5, 6, 7, 8].map((n) => `${g}-${n}`)),
    );
    expect(sample.rooms).toHaveLength(32);
    expect(sample.rooms.slice(0, 24).map((r) => r.name)).toEqual(sample.classes.map((c) => `${c.label}教室`));
    expect(sample.rooms.slice(24).every((r) => r.type === 'special')).toBe(true);
    expect(sample.subjects).toHaveLength(27);
    expect(sample.teachers).toHaveLength(49);
    expect(sample.coursePrograms.map((p) => p.name)).toEqual([
      '普通科（1年）',
      '普通科（2年）',
      '普通科（3年）',
    ]);
    expect(sample.timetable).toEqual([]);
  });

  it('makes every id fresh, unique and prefixed', () => {
    const ids = [
      ...sample.classes.map((c) => ['class', c.id]),
      ...sample.rooms.map((r) => ['room', r.id]),
      ...sample.subjects.map((s) => ['subject', s.id]),
      ...sample.teachers.map((t) => ['teacher', t.id]),
      ...sample.assignments.map((a) => ['assignment', a.id]),
      ...sample.coursePrograms.map((p) => ['program', p.id]),
    ];
    for (const [prefix, id] of ids) expect(id!.startsWith(`${prefix}-`)).toBe(true);
    expect(new Set(ids.map(([, id]) => id)).size).toBe(ids.length);
    expect(sampleProject().classes[0]!.id).not.toBe(sample.classes[0]!.id);
  });

  it("fills each class's week exactly with its course program", () => {
    for (const program of sample.coursePrograms) {
      expect(Object.values(program.subjectHours).reduce((s, n) => s + n, 0)).toBe(30);
    }
    for (const c of sample.classes) {
      const program = sample.coursePrograms.find((p) => p.id === c.courseProgramId)!;
      expect(program.name).toBe(`普通科（${c.grade}年）`);
      const own = sample.assignments.filter((a) => a.classIds.length === 1 && a.classIds[0] === c.id);
      const hours = Object.fromEntries(own.map((a) => [a.subjectId, a.weeklyPeriods]));
      expect(hours).toEqual(program.subjectHours);
    }
  });

  it('gives homerooms, 総合 and LHR to the first 24 teachers', () => {
    sample.classes.forEach((c, i) => {
      const teacher = sample.teachers[i]!;
      expect(teacher.homeroomClassId).toBe(c.id);
      for (const subject of ['総合的な探究の時間', 'LHR']) {
        const [a] = rows(c.label, subject);
        expect(a!.teacherIds).toEqual([teacher.id]);
        expect(roomName.get(a!.roomId)).toBe(`${c.label}教室`);
      }
      const [lhr] = rows(c.label, 'LHR');
      expect(lhr!.fixedSlots).toEqual([{ day: 'fri', period: 6 }]);
      const [inquiry] = rows(c.label, '総合的な探究の時間');
      expect(inquiry!.avoidSameDay).toBe(c.grade !== 1);
    });
    expect(sample.teachers.slice(24).some((t) => t.homeroomClassId)).toBe(false);
  });

  it('shares teachers and rooms by class order within a grade', () => {
    const pe1 = sample.classes
      .filter((c) => c.grade === 1)
      .map((c) => roomName.get(rows(c.label, '体育')[0]!.roomId));
    expect(pe1).toEqual(['体育館', '体育館', '体育館', '体育館', '体育館', '体育館', '体育館', 'グラウンド']);
    expect(rows('1-1', '体育')[0]!.fixedSlots).toEqual([{ day: 'wed', period: 6 }]);
    expect(roomName.get(rows('1-1', '数学I')[0]!.roomId)).toBe('1-1教室');
    const math = sample.classes
      .filter((c) => c.grade === 1)
      .map((c) => rows(c.label, '数学I')[0]!.teacherIds[0]);
    expect(new Set(math.slice(0, 4)).size).toBe(1);
    expect(math[4]).not.toBe(math[0]);
  });

  it('avoids same-day repeats exactly for rows of 3 or more periods and grade 3 体育', () => {
    for (const a of sample.assignments) {
      const subject = subjectName.get(a.subjectId)!;
      if (subject === '総合的な探究の時間' || subject === 'LHR') continue;
      const want = a.weeklyPeriods >= 3 || (subject === '体育' && classOf(a).grade === 3);
      expect(a.avoidSameDay, `${classOf(a).label} ${subject}`).toBe(want);
    }
  });

  it('has a roster that can carry the week', () => {
    const load = new Map<string, number>();
    for (const a of sample.assignments)
      load.set(a.teacherIds[0]!, (load.get(a.teacherIds[0]!) ?? 0) + a.weeklyPeriods);
    for (const t of sample.teachers) {
      expect(load.get(t.id) ?? 0, t.name).toBeGreaterThan(0);
      expect(load.get(t.id), t.name).toBeLessThanOrEqual(20);
      const taught = new Set(
        sample.assignments.filter((a) => a.teacherIds[0] === t.id).map((a) => a.subjectId),
      );
      expect(new Set(t.subjectIds)).toEqual(taught);
      expect(t.name).toMatch(/^\S+ \S+$/);
    }
    expect(new Set(sample.teachers.map((t) => t.name)).size).toBe(49);
    expect(sample.teachers.flatMap((t) => t.unavailableSlots)).toEqual([
      { day: 'mon', period: 1 },
      { day: 'fri', period: 5 },
    ]);
    const roomLoad = new Map<string, number>();
    for (const a of sample.assignments)
      roomLoad.set(a.roomId, (roomLoad.get(a.roomId) ?? 0) + a.weeklyPeriods);
    for (const [room, periods] of roomLoad) expect(periods, roomName.get(room)).toBeLessThanOrEqual(30);
  });

  it('gives special subjects their default rooms', () => {
    const special = sample.subjects
      .filter((s) => s.requiresSpecialRoom)
      .map((s) => [s.name, roomName.get(s.defaultRoomId!)]);
    expect(special).toEqual([
      ['化学基礎', '理科室'],
      ['化学', '化学室'],
      ['生物', '生物室'],
      ['体育', '体育館'],
      ['情報I', 'PC室'],
    ]);
  });
});
