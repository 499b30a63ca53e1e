// A whole starter project from the merged course-program table: subjects,
// course programs, classes with their home rooms, special rooms sized to the
// week, placeholder teachers sized to a target load, homeroom teachers and
// one assignment per class and subject — with the report the page and the
// builder's start notice show.

import { STARTER_LIMITS } from '../curriculum/limits';
import type { CurriculumDocument } from '../curriculum/types';
import { newPlaceholderTeacher } from '../setup/placeholderTeachers';
import { DAY_KEYS } from '../store/days';
import { newId } from '../store/ids';
import type { Assignment, CourseProgram, Room, SchoolClass, Store, Subject, Teacher } from '../store/types';
import { presetShortName } from '../school/subjectPresets';
import { planCurriculumColumns, type ColumnPlan, type CurriculumPlan, type PlanItem } from './columnPlan';
import { optionsOf, type StartOptions } from './startOptions';

/** The room kind of elective lessons held at the same time as another of their group. */
export const ELECTIVE_ROOM_KIND = '選択教室';
/** The label of the teachers added when there are not enough homeroom teachers. */
export const HOMEROOM_TEACHER_LABEL = '担任';

export interface RoomKindUse {
  kind: string;
  count: number;
  weeklyUse: number;
}

export interface StarterReport extends Pick<
  CurriculumPlan,
  'capacity' | 'columns' | 'classCount' | 'fractional' | 'electiveSubjects' | 'groupIssues' | 'juniorHigh'
> {
  subjectCount: number;
  teacherCount: number;
  normalRoomCount: number;
  assignmentCount: number;
  /** The weekly periods of all assignments (the builder's "全 N コマ"). */
  totalPeriods: number;
  groupCount: number;
  linkGroupCount: number;
  electiveRooms: { count: number; weeklyUse: number };
  specialRooms: RoomKindUse[];
  extraHomeroomTeachers: number;
  teacherLoadTarget: number;
  teacherLoadMax: number;
  teacherLoadMin: number;
}

export interface StarterProject {
  store: Store;
  report: StarterReport;
}

/** A project larger than any school would be: the message says what and how to make it smaller. */
export class StarterTooLarge extends Error {}

/** Stops the build before it makes more than a school has. */
function checkSize(count: number, max: number, message: (count: number) => string): void {
  if (count > max) throw new StarterTooLarge(message(count));
}

/** The share of the week's periods one special room may hold, in tenths. */
const ROOM_SHARE_TENTHS = 8;

/** How many lessons one special room may hold in a week: 80 % of the week, at least 1. */
export function roomBudget(capacity: number): number {
  return Math.max(1, Math.floor((capacity * ROOM_SHARE_TENTHS) / 10));
}

interface SubjectEntry {
  subject: Subject;
  homeroom: boolean;
  kind: string | null;
}

interface Lesson {
  schoolClass: SchoolClass;
  item: PlanItem;
  entry: SubjectEntry;
  homeRoomId: string;
  linkGroup?: string;
  kind: string | null;
  roomId: string;
  teacherId: string;
}

const SHORT_NAMES: Record<string, string> = {
  LHR: 'LHR',
  学級活動: '学活',
  総合的な探究の時間: '総合探究',
  総合的な学習の時間: '総合学習',
  '技術・家庭': '技家',
};

function shortNameOf(name: string): string {
  if (SHORT_NAMES[name]) return SHORT_NAMES[name];
  return name.includes('道徳') ? '道徳' : presetShortName(name);
}

const SCIENCE_NAMES = ['理科', '物理', '化学', '生物', '地学', '科学と人間生活'];

/** The special room a subject needs, by its name and category; null for the class's own room. */
export function roomKindOf(name: string, category: string): string | null {
  if (name.includes('実習')) return `${name}室`;
  if (name.includes('体育')) return '体育館';
  if (name.includes('音楽')) return '音楽室';
  if (name.includes('美術') || name.includes('工芸')) return '美術室';
  if (name.includes('書道')) return '書道室';
  if (name.includes('技術・家庭') || name.includes('技術家庭')) return '技術・家庭科室';
  if (category.includes('家庭') || name.startsWith('家庭')) return '家庭科室';
  if (category === '理科' || SCIENCE_NAMES.some((start) => name.startsWith(start))) return '理科室';
  if (category === '情報' || name.startsWith('情報')) return 'PC室';
  return null;
}

/** Step 1–2: one subject per name, with its room kind. */
function makeSubjects(plan: CurriculumPlan): Map<string, SubjectEntry> {
  const subjects = new Map<string, SubjectEntry>();
  for (const column of plan.columns) {
    for (const item of column.items) {
      if (subjects.has(item.name)) continue;
      const category = item.category || item.name;
      subjects.set(item.name, {
        subject: {
          id: newId('subject'),
          category,
          name: item.name,
          shortName: shortNameOf(item.name),
          requiresSpecialRoom: false,
        },
        homeroom: item.homeroom,
        kind: item.homeroom ? null : roomKindOf(item.name, category),
      });
    }
  }
  return subjects;
}

/** Step 4: the classes, grade by grade, numbered on within a grade. */
function makeClasses(columns: readonly ColumnPlan[], programs: readonly CourseProgram[]) {
  const lastNumber = new Map<number, number>();
  const order = columns.map((column, index) => ({ column, program: programs[index] }));
  order.sort((a, b) => a.column.grade - b.column.grade);
  const classes: { schoolClass: SchoolClass; column: ColumnPlan }[] = [];
  for (const { column, program } of order) {
    for (let i = 0; i < column.classCount; i += 1) {
      const classNum = (lastNumber.get(column.grade) ?? 0) + 1;
      lastNumber.set(column.grade, classNum);
      classes.push({
        column,
        schoolClass: {
          id: newId('class'),
          grade: column.grade,
          classNum,
          label: `${column.grade}-${classNum}`,
          courseProgramId: program.id,
        },
      });
    }
  }
  return classes;
}

/** Step 6: one lesson per class and item; a second member of a group without a kind needs an elective room. */
function makeLessons(
  classes: ReturnType<typeof makeClasses>,
  homeRooms: readonly Room[],
  subjects: ReadonlyMap<string, SubjectEntry>,
): Lesson[] {
  const roomless = new Set<string>();
  const lessons: Lesson[] = [];
  classes.forEach(({ schoolClass, column }, index) => {
    for (const item of column.items) {
      const entry = subjects.get(item.name)!;
      const linkGroup = item.group === undefined ? undefined : `${schoolClass.label} ${item.group}`;
      let kind = entry.kind;
      if (linkGroup !== undefined && kind === null) {
        if (roomless.has(linkGroup)) kind = ELECTIVE_ROOM_KIND;
        else roomless.add(linkGroup);
      }
      const homeRoomId = homeRooms[index].id;
      lessons.push({
        schoolClass,
        item,
        entry,
        homeRoomId,
        linkGroup,
        kind,
        roomId: homeRoomId,
        teacherId: '',
      });
    }
  });
  return lessons;
}

/** Step 7: per key, the most members of one link group that share it. */
function sameTimeDemand(
  lessons: readonly Lesson[],
  keyOf: (lesson: Lesson) => string | null,
): Map<string, number> {
  const perGroup = new Map<string, number>();
  const demand = new Map<string, number>();
  for (const lesson of lessons) {
    const key = keyOf(lesson);
    if (key === null || lesson.linkGroup === undefined) continue;
    const groupKey = `${lesson.linkGroup}\u0000${key}`;
    const count = (perGroup.get(groupKey) ?? 0) + 1;
    perGroup.set(groupKey, count);
    demand.set(key, Math.max(demand.get(key) ?? 0, count));
  }
  return demand;
}

/** The keys in order of first use, with the weekly periods of each. */
function weeklyByKey(
  lessons: readonly Lesson[],
  keyOf: (lesson: Lesson) => string | null,
): Map<string, number> {
  const weekly = new Map<string, number>();
  for (const lesson of lessons) {
    const key = keyOf(lesson);
    if (key !== null) weekly.set(key, (weekly.get(key) ?? 0) + lesson.item.weekly);
  }
  return weekly;
}

/** The least-used candidate (the first on ties), leaving out `taken` unless that leaves none. */
function leastUsed<T extends { id: string }>(
  candidates: readonly T[],
  use: ReadonlyMap<string, number>,
  taken: ReadonlySet<string> | undefined,
): T {
  const free = taken ? candidates.filter((candidate) => !taken.has(candidate.id)) : candidates;
  const pool = free.length > 0 ? free : candidates;
  return pool.reduce((best, candidate) =>
    (use.get(candidate.id) ?? 0) < (use.get(best.id) ?? 0) ? candidate : best,
  );
}

/** Adds `id` to the set kept under `key`. */
function record(sets: Map<string, Set<string>>, key: string | undefined, id: string): void {
  if (key === undefined) return;
  const set = sets.get(key) ?? new Set<string>();
  set.add(id);
  sets.set(key, set);
}

/** What the lesson's link group has taken already. */
function takenBy(sets: ReadonlyMap<string, Set<string>>, lesson: Lesson): ReadonlySet<string> | undefined {
  return lesson.linkGroup === undefined ? undefined : sets.get(lesson.linkGroup);
}

/** Steps 8–9: rooms per kind, sized to the week and to the same-time demand, and each lesson's room. */
function makeKindRooms(lessons: readonly Lesson[], capacity: number, homeRooms: number) {
  const budget = roomBudget(capacity);
  const kindOf = (lesson: Lesson) => lesson.kind;
  const demand = sameTimeDemand(lessons, kindOf);
  const counts = [...weeklyByKey(lessons, kindOf)].map(([kind, weeklyUse]) => ({
    kind,
    weeklyUse,
    count: Math.max(1, Math.ceil(weeklyUse / budget), demand.get(kind) ?? 0),
  }));
  checkSize(
    counts.reduce((sum, use) => sum + use.count, homeRooms),
    STARTER_LIMITS.rooms,
    (n) =>
      `教室が ${n} 室になります。作れるのは ${STARTER_LIMITS.rooms} 室までです。時限数を増やすか、クラスの数を減らしてください。`,
  );
  const rooms: Room[] = [];
  const uses: RoomKindUse[] = [];
  const byKind = new Map<string, Room[]>();
  for (const { kind, weeklyUse, count } of counts) {
    const numbered = count > 1 || kind === ELECTIVE_ROOM_KIND;
    const list = Array.from({ length: count }, (_, i): Room => ({
      id: newId('room'),
      name: numbered ? `${kind}${i + 1}` : kind,
      type: kind === ELECTIVE_ROOM_KIND ? 'normal' : 'special',
    }));
    byKind.set(kind, list);
    rooms.push(...list);
    uses.push({ kind, count, weeklyUse });
  }
  const use = new Map<string, number>();
  const groupRooms = new Map<string, Set<string>>();
  for (const lesson of lessons) {
    if (lesson.kind === null) continue;
    const room = leastUsed(byKind.get(lesson.kind)!, use, takenBy(groupRooms, lesson));
    use.set(room.id, (use.get(room.id) ?? 0) + lesson.item.weekly);
    record(groupRooms, lesson.linkGroup, room.id);
    lesson.roomId = room.id;
  }
  return { rooms, uses, byKind };
}

/** What the teachers are given, as the lessons go to them. */
class Staff {
  readonly teachers: Teacher[] = [];
  readonly load = new Map<string, number>();
  readonly classes = new Map<string, Set<string>>();

  private readonly names = new Set<string>();
  /** Per label, where the search for its next free number starts: names are only ever added. */
  private readonly nextNumber = new Map<string, number>();

  /** A placeholder named by the label and its smallest free number, found without going over every teacher again. */
  add(label: string): Teacher {
    let n = this.nextNumber.get(label) ?? 1;
    while (this.names.has(`${label}${n}`)) n += 1;
    this.nextNumber.set(label, n + 1);
    const name = `${label}${n}`;
    const teacher = { ...newPlaceholderTeacher(label, [], []), name };
    this.names.add(name);
    this.teachers.push(teacher);
    return teacher;
  }

  give(teacher: Teacher, lesson: Lesson): void {
    lesson.teacherId = teacher.id;
    this.load.set(teacher.id, (this.load.get(teacher.id) ?? 0) + lesson.item.weekly);
    if (!teacher.subjectIds.includes(lesson.entry.subject.id))
      teacher.subjectIds.push(lesson.entry.subject.id);
    record(this.classes, teacher.id, lesson.schoolClass.id);
  }
}

/** Step 10: placeholder teachers per category, and the lessons that are not the homeroom teacher's. */
function makeSubjectTeachers(
  lessons: readonly Lesson[],
  target: number,
  classCount: number,
  staff: Staff,
): void {
  const categoryOf = (lesson: Lesson) => (lesson.entry.homeroom ? null : lesson.entry.subject.category);
  const demand = sameTimeDemand(lessons, categoryOf);
  const counts = [...weeklyByKey(lessons, categoryOf)].map(([category, weekly]) => ({
    category,
    count: Math.max(Math.ceil(weekly / target), demand.get(category) ?? 0),
  }));
  // Every class without a teacher left for it gets a homeroom teacher of its own.
  const subjectTeachers = counts.reduce((sum, entry) => sum + entry.count, 0);
  checkSize(
    Math.max(subjectTeachers, classCount),
    STARTER_LIMITS.teachers,
    (n) =>
      `仮の教員が ${n} 人になります。作れるのは ${STARTER_LIMITS.teachers} 人までです。「教員1人あたりの持ちコマ数の目安」を増やすか、クラスの数を減らしてください。`,
  );
  const byCategory = new Map<string, Teacher[]>();
  for (const { category, count } of counts)
    byCategory.set(
      category,
      Array.from({ length: count }, () => staff.add(category)),
    );
  const groupTeachers = new Map<string, Set<string>>();
  for (const lesson of lessons) {
    const category = categoryOf(lesson);
    if (category === null) continue;
    const teacher = leastUsed(byCategory.get(category)!, staff.load, takenBy(groupTeachers, lesson));
    staff.give(teacher, lesson);
    record(groupTeachers, lesson.linkGroup, teacher.id);
  }
}

/** Step 11: a homeroom teacher per class, who also teaches its homeroom lessons; answers how many were added. */
function makeHomeroomTeachers(
  classes: readonly SchoolClass[],
  lessons: readonly Lesson[],
  staff: Staff,
): number {
  let added = 0;
  const homeroomLessons = new Map<string, Lesson[]>();
  for (const lesson of lessons) {
    if (!lesson.entry.homeroom) continue;
    const list = homeroomLessons.get(lesson.schoolClass.id);
    if (list) list.push(lesson);
    else homeroomLessons.set(lesson.schoolClass.id, [lesson]);
  }
  for (const schoolClass of classes) {
    const free = staff.teachers.filter((teacher) => teacher.homeroomClassId === undefined);
    const teaching = free.filter((teacher) => staff.classes.get(teacher.id)?.has(schoolClass.id));
    const pool = teaching.length > 0 ? teaching : free;
    let teacher: Teacher;
    if (pool.length > 0) teacher = leastUsed(pool, staff.load, undefined);
    else {
      teacher = staff.add(HOMEROOM_TEACHER_LABEL);
      added += 1;
    }
    teacher.homeroomClassId = schoolClass.id;
    for (const lesson of homeroomLessons.get(schoolClass.id) ?? []) staff.give(teacher, lesson);
  }
  return added;
}

/** Stops the build when the plan has more classes or lessons than a school has. */
function checkPlanSize(plan: CurriculumPlan): void {
  checkSize(
    plan.classCount,
    STARTER_LIMITS.classes,
    (n) =>
      `学級が ${n} になります。作れるのは ${STARTER_LIMITS.classes} 学級までです。列ごとのクラスの数を減らしてください。`,
  );
  checkSize(
    plan.columns.reduce((sum, column) => sum + column.classCount * column.items.length, 0),
    STARTER_LIMITS.lessons,
    (n) =>
      `授業が ${n} 件になります。作れるのは ${STARTER_LIMITS.lessons} 件までです。クラスの数か、使う学年を減らしてください。`,
  );
}

/**
 * Builds the starter project and its report from the merged document (and
 * its plan, when already made). Throws StarterTooLarge, before making
 * anything, when the project would be larger than any school.
 */
export function buildStarterProject(
  doc: CurriculumDocument,
  options: StartOptions,
  plan: CurriculumPlan = planCurriculumColumns(doc, options),
): StarterProject {
  const o = optionsOf(options);
  checkPlanSize(plan);
  const activeDays = DAY_KEYS.filter((day) => o.periodsPerDay[day] > 0).length;

  const subjects = makeSubjects(plan);
  const programs: CourseProgram[] = plan.columns.map((column) => ({
    id: newId('program'),
    name: column.label,
    subjectHours: Object.fromEntries(
      column.items.map((item) => [subjects.get(item.name)!.subject.id, item.weekly]),
    ),
  }));
  const classes = makeClasses(plan.columns, programs);
  const homeRooms = classes.map(({ schoolClass }): Room => ({
    id: newId('room'),
    name: `${schoolClass.label}教室`,
    type: 'normal',
  }));
  const lessons = makeLessons(classes, homeRooms, subjects);
  const kindRooms = makeKindRooms(lessons, plan.capacity, homeRooms.length);
  for (const entry of subjects.values()) {
    const rooms = entry.kind === null ? undefined : kindRooms.byKind.get(entry.kind);
    if (!rooms) continue;
    entry.subject.requiresSpecialRoom = true;
    entry.subject.defaultRoomId = rooms[0].id;
  }

  const staff = new Staff();
  makeSubjectTeachers(lessons, o.teacherLoad, classes.length, staff);
  const extraHomeroomTeachers = makeHomeroomTeachers(
    classes.map((entry) => entry.schoolClass),
    lessons,
    staff,
  );

  const assignments = lessons.map((lesson): Assignment => {
    const weekly = lesson.item.weekly;
    const assignment: Assignment = {
      id: newId('assignment'),
      classIds: [lesson.schoolClass.id],
      subjectId: lesson.entry.subject.id,
      teacherIds: [lesson.teacherId],
      roomId: lesson.roomId,
      weeklyPeriods: weekly,
      fixedSlots: [],
      avoidSameDay: weekly >= 2 && weekly <= activeDays,
    };
    if (lesson.linkGroup !== undefined) assignment.linkGroup = lesson.linkGroup;
    return assignment;
  });

  const usedSubjects = new Set([
    ...assignments.map((a) => a.subjectId),
    ...programs.flatMap((program) => Object.keys(program.subjectHours)),
  ]);
  const subjectList = [...subjects.values()]
    .map((entry) => entry.subject)
    .filter((s) => usedSubjects.has(s.id));
  const highestGrade = doc.gradeColumns.reduce((largest, column) => Math.max(largest, column.grade), 0);

  const store: Store = {
    settings: {
      schoolName: o.schoolName,
      grades: Math.max(1, highestGrade),
      periodsPerDay: o.periodsPerDay,
      generationOptions: { balanceWeeklyLoad: true },
    },
    classes: classes.map((entry) => entry.schoolClass),
    subjects: subjectList,
    teachers: staff.teachers,
    rooms: [...homeRooms, ...kindRooms.rooms],
    assignments,
    timetable: [],
    coursePrograms: programs,
  };

  const loads = staff.teachers.map((teacher) => staff.load.get(teacher.id) ?? 0);
  const elective = kindRooms.uses.find((use) => use.kind === ELECTIVE_ROOM_KIND);
  const report: StarterReport = {
    capacity: plan.capacity,
    juniorHigh: plan.juniorHigh,
    columns: plan.columns,
    classCount: plan.classCount,
    subjectCount: subjectList.length,
    teacherCount: staff.teachers.length,
    normalRoomCount: homeRooms.length,
    assignmentCount: assignments.length,
    totalPeriods: assignments.reduce((sum, a) => sum + a.weeklyPeriods, 0),
    fractional: plan.fractional,
    electiveSubjects: plan.electiveSubjects,
    groupCount: plan.columns.reduce(
      (sum, column) => sum + (column.classCount > 0 ? column.groups.length : 0),
      0,
    ),
    linkGroupCount: new Set(lessons.flatMap((lesson) => lesson.linkGroup ?? [])).size,
    groupIssues: plan.groupIssues,
    electiveRooms: { count: elective?.count ?? 0, weeklyUse: elective?.weeklyUse ?? 0 },
    specialRooms: kindRooms.uses.filter((use) => use.kind !== ELECTIVE_ROOM_KIND),
    extraHomeroomTeachers,
    teacherLoadTarget: o.teacherLoad,
    teacherLoadMax: loads.length > 0 ? Math.max(...loads) : 0,
    teacherLoadMin: loads.length > 0 ? Math.min(...loads) : 0,
  };
  return { store, report };
}

/** The starter of the page: the plan always; the project, or why it is too large to make. */
export function deriveStarterProject(doc: CurriculumDocument, options: StartOptions) {
  const plan = planCurriculumColumns(doc, options);
  try {
    return { plan, built: buildStarterProject(doc, options, plan), tooLarge: null };
  } catch (error) {
    if (!(error instanceof StarterTooLarge)) throw error;
    return { plan, built: null, tooLarge: error.message };
  }
}
