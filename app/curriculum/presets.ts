// What a new document starts with: the common subjects of the national
// curriculum for high schools (with standard units and 必修 where the
// subject is compulsory), or the standard yearly hours of a junior high school.

import { newId } from '../store/ids';
import type {
  ColumnValues,
  CurriculumDocument,
  GradeColumn,
  JuniorHighRow,
  SchoolType,
  SpecialRow,
  SubjectRow,
} from './types';

interface PresetSubject {
  category: string;
  subject: string;
  standardUnits: number;
  compulsory: boolean;
}

/** "category: subject units [必修]; …" per line. */
function presetSubjects(table: string): PresetSubject[] {
  return table
    .trim()
    .split('\n')
    .flatMap((line) => {
      const [category, list] = line.split(':');
      return list.split(';').map((entry) => {
        const [subject, units, mark] = entry.trim().split(' ');
        return {
          category: category.trim(),
          subject,
          standardUnits: Number(units),
          compulsory: mark === '必修',
        };
      });
    });
}

const HIGH_SCHOOL_SUBJECTS = presetSubjects(`
国語: 現代の国語 2 必修; 言語文化 2 必修; 論理国語 4; 文学国語 4; 国語表現 4; 古典探究 4
地理歴史: 地理総合 2 必修; 地理探究 3; 歴史総合 2 必修; 日本史探究 3; 世界史探究 3
公民: 公共 2 必修; 倫理 2; 政治・経済 2
数学: 数学I 3 必修; 数学II 4; 数学III 3; 数学A 2; 数学B 2; 数学C 2
理科: 科学と人間生活 2; 物理基礎 2; 物理 4; 化学基礎 2; 化学 4; 生物基礎 2; 生物 4; 地学基礎 2; 地学 4
保健体育: 体育 7 必修; 保健 2 必修
芸術: 音楽I 2; 音楽II 2; 音楽III 2; 美術I 2; 美術II 2; 美術III 2; 工芸I 2; 工芸II 2; 書道I 2; 書道II 2; 書道III 2
外国語: 英語コミュニケーションI 3 必修; 英語コミュニケーションII 4; 英語コミュニケーションIII 4; 論理・表現I 2; 論理・表現II 2; 論理・表現III 2
家庭: 家庭基礎 2 必修; 家庭総合 4
情報: 情報I 2 必修; 情報II 2
理数: 理数探究基礎 1; 理数探究 2
`);

const COMMERCE_SUBJECTS = presetSubjects(`
商業: ビジネス基礎 2 必修; 簿記 2; 情報処理 2; マーケティング 2; ビジネス・コミュニケーション 2; 課題研究 2
`);

/** Special rows with their units per grade (the same in every grade). */
const SPECIAL_ROWS: readonly [string, number][] = [
  ['総合的な探究の時間', 0],
  ['特別活動（ホームルーム活動）', 1],
];

/** Category and yearly hours for grades 1, 2 and 3. */
const JUNIOR_HIGH_HOURS: readonly [string, number, number, number][] = [
  ['国語', 140, 140, 105],
  ['社会', 105, 105, 140],
  ['数学', 140, 105, 140],
  ['理科', 105, 140, 140],
  ['音楽', 45, 35, 35],
  ['美術', 45, 35, 35],
  ['保健体育', 105, 105, 105],
  ['技術・家庭', 70, 70, 35],
  ['外国語', 140, 140, 140],
  ['道徳の時間', 35, 35, 35],
  ['総合的な学習の時間', 50, 70, 70],
  ['特別活動', 35, 35, 35],
];

function perColumn(columns: readonly GradeColumn[], valueOfGrade: (grade: number) => number): ColumnValues {
  return Object.fromEntries(columns.map((column) => [column.id, valueOfGrade(column.grade)]));
}

function subjectRows(subjects: readonly PresetSubject[], columns: readonly GradeColumn[]): SubjectRow[] {
  return subjects.map((preset) => ({
    id: newId('row'),
    category: preset.category,
    subject: preset.subject,
    gradeUnits: perColumn(columns, () => 0),
    standardUnits: preset.standardUnits,
    completionMethod: preset.compulsory ? '必修' : '',
    educationalContent: '',
  }));
}

function specialRows(columns: readonly GradeColumn[]): SpecialRow[] {
  return SPECIAL_ROWS.map(([label, units]) => ({
    id: newId('row'),
    label,
    gradeUnits: perColumn(columns, () => units),
  }));
}

function juniorHighRows(columns: readonly GradeColumn[]): JuniorHighRow[] {
  return JUNIOR_HIGH_HOURS.map(([category, ...hours]) => ({
    id: newId('row'),
    category,
    subject: '',
    gradeHours: perColumn(columns, (grade) => hours[grade - 1] ?? 0),
  }));
}

/** The rows of a new document of the school type over the given columns. */
export function presetRows(
  schoolType: SchoolType,
  columns: readonly GradeColumn[],
): Pick<CurriculumDocument, 'rows' | 'specialRows' | 'jhRows'> {
  if (schoolType === 'juniorhigh') return { rows: [], specialRows: [], jhRows: juniorHighRows(columns) };
  const subjects =
    schoolType === 'highschool_vocational'
      ? [...HIGH_SCHOOL_SUBJECTS, ...COMMERCE_SUBJECTS]
      : HIGH_SCHOOL_SUBJECTS;
  return { rows: subjectRows(subjects, columns), specialRows: specialRows(columns), jhRows: [] };
}
