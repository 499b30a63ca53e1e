// The project record and the runtime state around it. The same JSON shape is
// read by the engine and carried inside the exchange file.

export type DayKey = 'mon' | 'tue' | 'wed' | 'thu' | 'fri' | 'sat' | 'sun';

export interface TimeSlot {
  day: DayKey;
  period: number;
}

export interface TimetableCell {
  assignmentId: string;
  slot: TimeSlot;
}

export type PeriodsPerDay = Record<DayKey, number>;

export interface GenerationOptions {
  balanceWeeklyLoad: boolean;
}

export interface SubjectGroup {
  id: string;
  name: string;
  subjectIds: string[];
  categories?: string[];
}

export interface SubjectAdjacencyRule {
  id: string;
  kind: 'avoid' | 'prefer';
  firstGroupId: string;
  secondGroupId: string;
  ordered: boolean;
}

export interface Settings {
  schoolName: string;
  grades: number;
  periodsPerDay: PeriodsPerDay;
  generationOptions: GenerationOptions;
  subjectGroups?: SubjectGroup[];
  adjacencyRules?: SubjectAdjacencyRule[];
}

export interface SchoolClass {
  id: string;
  grade: number;
  classNum: number;
  label: string;
  courseProgramId?: string;
}

export interface Subject {
  id: string;
  category: string;
  name: string;
  shortName: string;
  requiresSpecialRoom: boolean;
  defaultRoomId?: string;
}

export interface Teacher {
  id: string;
  name: string;
  subject?: string;
  subjectIds: string[];
  unavailableSlots: TimeSlot[];
  maxConsecutiveLessons: number;
  homeroomClassId?: string;
  committee?: string;
  yearsOfService?: number;
}

export type RoomType = 'normal' | 'special';

export interface Room {
  id: string;
  name: string;
  type: RoomType;
}

export interface StorePulloutSource {
  classId: string;
  subjectIds: string[];
}

export interface Assignment {
  id: string;
  classIds: string[];
  subjectId: string;
  teacherIds: string[];
  /** The empty string means no room. Equals roomIds[0] (or "") when roomIds is present. */
  roomId: string;
  roomIds?: string[];
  weeklyPeriods: number;
  fixedSlots: TimeSlot[];
  avoidSameDay: boolean;
  allowSameDay?: true;
  sessionLengths?: number[];
  linkGroup?: string;
  pulloutSources?: StorePulloutSource[];
}

export interface CourseProgram {
  id: string;
  name: string;
  subjectHours: Record<string, number>;
}

/** Other applications' data from an imported exchange file, keyed by application. */
export type Extensions = Record<string, unknown>;

/** The persisted project record; `otherExtensions` is written only when it has a key. */
export interface Store {
  settings: Settings;
  classes: SchoolClass[];
  subjects: Subject[];
  teachers: Teacher[];
  rooms: Room[];
  assignments: Assignment[];
  timetable: TimetableCell[];
  coursePrograms: CourseProgram[];
  otherExtensions?: Extensions;
}

/** The lists of the record, in its order after `settings`. */
export const STORE_LIST_KEYS = [
  'classes',
  'subjects',
  'teachers',
  'rooms',
  'assignments',
  'timetable',
  'coursePrograms',
] as const satisfies readonly (keyof Store)[];

/** The record as normalised: `otherExtensions` is always there (possibly empty). */
export interface NormalizedStore extends Store {
  otherExtensions: Extensions;
}

export interface StoreState extends NormalizedStore {
  generationWarnings: string[];
  hydrated: boolean;
  saveError: string | null;
}

/** What a generator run answers (engine or the interface's own generator). */
export interface GenerationResult {
  timetable: TimetableCell[];
  warnings: string[];
}

/** Runs the timetable generator synchronously on a project record. */
export type GenerateForStore = (store: Store) => GenerationResult;
