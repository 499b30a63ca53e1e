// A course-program document (教育課程表の書類): the school's own curriculum
// table per intake, kept apart from the project in its own store.

export type SchoolType = 'highschool_general' | 'highschool_vocational' | 'juniorhigh';

export const SCHOOL_TYPES: readonly SchoolType[] = [
  'highschool_general',
  'highschool_vocational',
  'juniorhigh',
];

export const SCHOOL_TYPE_LABELS: Record<SchoolType, string> = {
  highschool_general: '高等学校（普通科）',
  highschool_vocational: '高等学校（専門学科）',
  juniorhigh: '中学校',
};

/** One column of the table: a grade, optionally split by department and course. */
export interface GradeColumn {
  id: string;
  grade: number;
  department: string;
  course: string;
}

/** Values per column id. */
export type ColumnValues = Record<string, number>;

/** A subject row of a high school. */
export interface SubjectRow {
  id: string;
  category: string;
  subject: string;
  gradeUnits: ColumnValues;
  standardUnits: number;
  completionMethod: string;
  educationalContent: string;
  /** Column id → elective group name, for the columns where the row is one choice of a group. */
  gradeGroups?: Record<string, string>;
}

/** A row that is no subject (総合的な探究の時間, 特別活動 …), high schools only. */
export interface SpecialRow {
  id: string;
  label: string;
  gradeUnits: ColumnValues;
}

/** A row of a junior high school: yearly class hours per column. */
export interface JuniorHighRow {
  id: string;
  category: string;
  subject: string;
  gradeHours: ColumnValues;
}

export interface CurriculumDocument {
  id: string;
  name: string;
  schoolType: SchoolType;
  /** The largest grade among the columns. */
  gradeCount: number;
  gradeColumns: GradeColumn[];
  rows: SubjectRow[];
  specialRows: SpecialRow[];
  jhRows: JuniorHighRow[];
  createdAt: string;
  updatedAt: string;
  entryYear?: string;
  /** Column id → the total the paper table states. */
  columnTotals?: ColumnValues;
}

export function isJuniorHigh(doc: Pick<CurriculumDocument, 'schoolType'>): boolean {
  return doc.schoolType === 'juniorhigh';
}
