// The daily-changes document: the school calendar, the teachers' absences
// and the changes made to the adopted timetable on given dates. It is kept
// apart from the project and refers to it by ids.

/** An ISO date, 2025-04-07. */
export type IsoDate = string;

export interface Term {
  name: string;
  start: IsoDate;
  end: IsoDate;
}

/** A day the school does not open (a national holiday needs no entry). */
export interface ClosedDay {
  date: IsoDate;
  name: string;
}

/** A national holiday on which the school opens all the same. */
export interface OpenDay {
  date: IsoDate;
  name: string;
}

/** A school event: it takes the listed periods of the date from lessons (none listed: the whole day). */
export interface SchoolEvent {
  id: string;
  date: IsoDate;
  periods: number[];
  name: string;
}

export interface Calendar {
  yearStart: IsoDate;
  yearEnd: IsoDate;
  terms: Term[];
  closedDays: ClosedDay[];
  openDays: OpenDay[];
  events: SchoolEvent[];
}

export const ABSENCE_REASONS = ['出張', '年休', '研修', '病休', 'その他'] as const;
export type AbsenceReason = (typeof ABSENCE_REASONS)[number];

export interface Absence {
  id: string;
  teacherId: string;
  date: IsoDate;
  /** Empty: the whole day. */
  periods: number[];
  reason: AbsenceReason;
  note: string;
}

export const CHANGE_KINDS = ['swap', 'cover', 'selfStudy', 'cancel', 'extra'] as const;
export type ChangeKind = (typeof CHANGE_KINDS)[number];

/**
 * One change of one lesson on one date. A swap moves the lesson (with its
 * linked partners) to toDate/toPeriod, and the lesson of the same classes
 * there comes back in exchange; a cover is held by `teacherIds` instead; a
 * self-study is supervised by `teacherIds`; a cancel drops the lesson; an
 * extra adds a lesson of `assignmentId` at the period.
 */
export interface Change {
  id: string;
  date: IsoDate;
  period: number;
  assignmentId: string | null;
  kind: ChangeKind;
  teacherIds: string[];
  roomIds: string[];
  toDate: IsoDate | null;
  toPeriod: number | null;
  note: string;
}

export interface ChangesDocument {
  version: 1;
  calendar: Calendar;
  absences: Absence[];
  changes: Change[];
}

export const KIND_LABELS: Readonly<Record<ChangeKind, string>> = {
  swap: '入れ替え',
  cover: '代講',
  selfStudy: '自習',
  cancel: '休講',
  extra: '補講',
};
