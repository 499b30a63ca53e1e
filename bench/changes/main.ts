// The proposals of a whole day, timed in the browser: a 30-class school (the
// sample's 24 classes and six more of the first grade with teachers of their
// own), its timetable made by the interface's own generator, three teachers
// away all Monday. `window.runProposalsBench(runs)` answers the times.

import { changesContext } from '../../app/changes/dayPlan';
import { emptyChangesDocument } from '../../app/changes/normalize';
import { missingLessons, proposalsFor } from '../../app/changes/proposals';
import { generateTimetable } from '../../app/generator/generateTimetable';
import { sampleProject } from '../../app/store/sampleProject';
import type { NormalizedStore, TimetableCell } from '../../app/store/types';

const MONDAY = '2025-04-07';

function thirtyClasses(): NormalizedStore {
  const school = sampleProject();
  const extra = school.classes.filter((c) => c.grade === 1).slice(0, 6);
  const teacherCopy = new Map<string, string>();
  for (const [i, c] of extra.entries()) {
    const id = `${c.id}-x`;
    school.classes.push({ ...c, id, classNum: 9 + i, label: `1-${9 + i}` });
    school.rooms.push({ id: `room-${id}`, name: `1-${9 + i}教室`, type: 'normal' });
    for (const a of school.assignments.filter((a) => a.classIds.includes(c.id))) {
      const teacherIds = a.teacherIds.map((t) => {
        if (!teacherCopy.has(t)) {
          const original = school.teachers.find((x) => x.id === t)!;
          teacherCopy.set(t, `${t}-x`);
          school.teachers.push({
            ...original,
            id: `${t}-x`,
            name: `${original.name}（増）`,
            homeroomClassId: undefined,
          });
        }
        return teacherCopy.get(t)!;
      });
      const ownRoom = school.rooms.find((r) => r.name === `${c.label}教室`)?.id;
      const roomId = a.roomId === ownRoom ? `room-${id}` : a.roomId;
      school.assignments.push({
        ...a,
        id: `${a.id}-x`,
        classIds: [id],
        teacherIds,
        roomId,
        roomIds: undefined,
      });
    }
  }
  school.timetable = generateTimetable(school, 2).timetable as TimetableCell[];
  return school;
}

declare global {
  interface Window {
    runProposalsBench: (runs: number) => {
      times: number[];
      classes: number;
      lessons: number;
      proposals: number;
    };
  }
}

window.runProposalsBench = (runs) => {
  const school = thirtyClasses();
  const mondayLessons = new Map<string, number>();
  for (const cell of school.timetable)
    if (cell.slot.day === 'mon')
      for (const t of school.assignments.find((a) => a.id === cell.assignmentId)!.teacherIds)
        mondayLessons.set(t, (mondayLessons.get(t) ?? 0) + 1);
  const away = [...mondayLessons].sort((a, b) => b[1] - a[1]).slice(0, 3);
  const document = {
    ...emptyChangesDocument(),
    absences: away.map(([teacherId], i) => ({
      id: `absence-${i}`,
      teacherId,
      date: MONDAY,
      periods: [],
      reason: '出張' as const,
      note: '',
    })),
  };
  const times: number[] = [];
  let lessons = 0;
  let proposals = 0;
  for (let run = 0; run < runs; run++) {
    const start = performance.now();
    const ctx = changesContext(school, school.timetable, document, new Map());
    const missing = missingLessons(ctx, MONDAY);
    proposals = missing.reduce((sum, m) => sum + proposalsFor(ctx, MONDAY, m.lesson.key).length, 0);
    times.push(performance.now() - start);
    lessons = missing.length;
  }
  return { times, classes: school.classes.length, lessons, proposals };
};
