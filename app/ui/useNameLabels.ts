// The project's classes, teachers, rooms and subjects as lists and selects
// show them: equal names carry the detail that tells them apart.

import { useMemo } from 'react';
import { projectLabels } from '../school/sameNames';
import type { Room, SchoolClass, Subject, Teacher } from '../store/types';
import { useTimetableStore } from './TimetableStoreProvider';

export interface NameLabels {
  schoolClass(c: Pick<SchoolClass, 'id' | 'label'>): string;
  teacher(t: Pick<Teacher, 'id' | 'name'>): string;
  room(r: Pick<Room, 'id' | 'name'>): string;
  subject(s: Pick<Subject, 'id' | 'name'>): string;
}

export function useNameLabels(): NameLabels {
  const { state } = useTimetableStore();
  const { classes, teachers, rooms, subjects, coursePrograms } = state;
  return useMemo(() => {
    const labels = projectLabels({ classes, teachers, rooms, subjects, coursePrograms });
    return {
      schoolClass: (c) => labels.classes.get(c.id) ?? c.label,
      teacher: (t) => labels.teachers.get(t.id) ?? t.name,
      room: (r) => labels.rooms.get(r.id) ?? r.name,
      subject: (s) => labels.subjects.get(s.id) ?? s.name,
    };
  }, [classes, teachers, rooms, subjects, coursePrograms]);
}
