// The four made-up course-program tables the start page offers to try the
// flow without a real one, written as an AI assistant would answer them.

export interface StartSample {
  label: string;
  description: string;
  /** The answer as pasted: JSON text in the transcription form. */
  text: string;
}

type Json = Record<string, unknown>;

/** "国語|現代の国語|2/0/0|選択": category, subject, values per column ("ア2" = 2 in group ア), method. */
function highSchoolRows(lines: string): Json[] {
  return lines
    .trim()
    .split('\n')
    .map((line) => {
      const [category, subject, values, method] = line.trim().split('|');
      const cells = values.split('/').map((value) => {
        const match = /^(\D*)(\d+)$/.exec(value)!;
        return { mark: match[1], value: Number(match[2]) };
      });
      const grouped = cells.some((cell) => cell.mark !== '');
      const row: Json = {
        category,
        subject,
        units: cells.map((cell) => (cell.mark ? `${cell.mark}${cell.value}` : cell.value)),
      };
      if (grouped) row.groups = cells.map((cell) => cell.mark);
      return {
        ...row,
        standardUnits: 0,
        completionMethod: method ?? (grouped ? '選択' : '必修'),
        educationalContent: '',
      };
    });
}

function specialRows(columns: number, general = 1): Json[] {
  return [
    { label: '総合的な探究の時間', units: Array<number>(columns).fill(general) },
    { label: '特別活動（ホームルーム活動）', units: Array<number>(columns).fill(1) },
  ];
}

const column = (grade: number, department: string, course = '', classCount?: number): Json =>
  classCount === undefined ? { grade, department, course } : { grade, department, course, classCount };

const GENERAL: Json = {
  name: '普通科 教育課程表（見本）',
  schoolName: 'サンプル高校',
  entryYear: '',
  schoolType: 'highschool_general',
  gradeColumns: [
    column(1, '普通科'),
    column(2, '普通科', '文系'),
    column(2, '普通科', '理系'),
    column(3, '普通科', '文系'),
    column(3, '普通科', '理系'),
  ],
  rows: highSchoolRows(`
    国語|現代の国語|2/0/0/0/0
    国語|言語文化|2/0/0/0/0
    国語|論理国語|0/2/2/2/2
    国語|文学国語|0/2/0/2/0
    国語|古典探究|0/2/2/3/0
    地理歴史|地理総合|2/0/0/0/0
    地理歴史|歴史総合|0/2/2/0/0
    地理歴史|日本史探究|0/2/0/4/0|選択必修
    公民|公共|0/2/2/0/0
    公民|倫理|0/0/0/2/0|選択
    公民|政治・経済|0/0/0/2/2
    数学|数学I|3/0/0/0/0
    数学|数学II|0/3/4/0/0
    数学|数学III|0/0/0/0/5
    数学|数学A|2/0/0/0/0
    数学|数学B|0/0/2/2/0
    数学|数学C|0/0/0/0/2
    理科|物理基礎|0/2/2/0/0
    理科|物理|0/0/0/0/4|選択必修
    理科|化学基礎|2/0/0/0/0
    理科|化学|0/0/3/0/4
    理科|生物基礎|2/0/0/0/0
    保健体育|体育|3/2/2/3/3
    保健体育|保健|1/1/1/0/0
    芸術|音楽I|2/0/0/0/0
    芸術|音楽II|0/0/0/2/0|選択
    外国語|英語コミュニケーションI|3/0/0/0/0
    外国語|英語コミュニケーションII|0/4/4/0/0
    外国語|英語コミュニケーションIII|0/0/0/4/4
    外国語|論理・表現I|2/0/0/0/0
    外国語|論理・表現II|0/2/0/0/0
    外国語|論理・表現III|0/0/0/2/2
    家庭|家庭基礎|2/0/0/0/0
    情報|情報I|0/2/2/0/0
  `),
  specialRows: specialRows(5),
  notes: [],
};

const VOCATIONAL: Json = {
  name: '機械科・電気科 教育課程表（見本）',
  schoolName: 'サンプル工業高校',
  entryYear: '',
  schoolType: 'highschool_vocational',
  gradeColumns: [1, 2, 3].flatMap((grade) => [column(grade, '機械科'), column(grade, '電気科')]),
  rows: highSchoolRows(`
    国語|現代の国語|2/2/0/0/0/0
    国語|言語文化|0/0/2/2/0/0
    国語|国語表現|0/0/0/0/2/2
    地理歴史|地理総合|2/2/0/0/0/0
    地理歴史|歴史総合|0/0/2/2/0/0
    公民|公共|0/0/0/0/2/2
    数学|数学I|3/3/0/0/0/0
    数学|数学II|0/0/3/3/0/0
    数学|数学A|0/0/0/0/2/2
    理科|科学と人間生活|2/2/0/0/0/0
    理科|物理基礎|0/0/2/2/0/0
    保健体育|体育|3/3/2/2/2/2
    保健体育|保健|1/1/1/1/0/0
    芸術|美術I|2/2/0/0/0/0
    外国語|英語コミュニケーションI|3/3/0/0/0/0
    外国語|英語コミュニケーションII|0/0/2/2/2/2
    家庭|家庭基礎|0/0/2/2/0/0
    工業|工業技術基礎|3/3/0/0/0/0
    工業|工業情報数理|2/2/0/0/0/0
    工業|課題研究|0/0/0/0/3/3
    工業|機械製図|2/0/2/0/2/0
    工業|機械工作|3/0/2/0/0/0
    工業|機械実習|0/0/3/0/6/0
    工業|機械設計|0/0/3/0/3/0
    工業|原動機|0/0/2/0/2/0
    工業|生産技術|0/0/0/0/2/0|選択
    工業|電気回路|0/5/0/2/0/0
    工業|電気実習|0/0/0/3/0/6
    工業|電気機器|0/0/0/3/0/2
    工業|電子技術|0/0/0/2/0/2
    工業|電力技術|0/0/0/2/0/3
    工業|通信技術|0/0/0/0/0/2|選択
  `),
  specialRows: specialRows(6),
  notes: [],
};

/** One table of the three-intake sample; 自動車工学 is taught to the 2026 and 2025 intakes only. */
function intakeTable(year: number): Json {
  const cars = year >= 2025 ? '\n    工業|自動車工学|0/0/イ2/0/0/0' : '';
  return {
    name: `${year}年度入学生 機械科・情報科 教育課程表（見本）`,
    schoolName: 'サンプル総合高校',
    entryYear: `${year}年度入学生`,
    schoolType: 'highschool_vocational',
    gradeColumns: [
      ...[1, 2, 3].map((grade) => column(grade, '機械科', '', 2)),
      ...[1, 2, 3].map((grade) => column(grade, '情報科', '', 1)),
    ],
    rows: highSchoolRows(`
    国語|現代の国語|2/0/0/2/0/0
    国語|言語文化|0/2/0/0/2/0
    国語|国語表現|0/0/2/0/0/2
    地理歴史|地理総合|2/0/0/2/0/0
    地理歴史|歴史総合|0/2/0/0/2/0
    公民|公共|0/0/2/0/0/2
    数学|数学I|3/0/0/3/0/0
    数学|数学II|0/3/2/0/3/2
    数学|数学A|0/ア2/0/0/ア2/0
    数学|数学B|0/0/イ2/0/0/イ2
    理科|科学と人間生活|2/0/0/2/0/0
    理科|物理基礎|0/2/0/0/2/0
    保健体育|体育|2/2/3/2/2/3
    保健体育|保健|1/1/0/1/1/0
    芸術|音楽I|選択A2/0/0/選択A2/0/0
    芸術|美術I|選択A2/0/0/選択A2/0/0
    外国語|英語コミュニケーションI|3/0/0/3/0/0
    外国語|英語コミュニケーションII|0/2/2/0/2/2
    外国語|論理・表現I|0/ア2/0/0/ア2/0
    外国語|英語会話|0/0/イ2/0/0/イ2
    家庭|家庭基礎|0/2/0/0/2/0
    工業|工業技術基礎|3/0/0/3/0/0
    工業|工業情報数理|2/0/0/2/0/0
    工業|課題研究|0/0/3/0/0/3
    工業|機械実習|0/3/4/0/0/0
    工業|機械製図|2/2/2/0/0/0
    工業|機械工作|2/2/0/0/0/0
    工業|機械設計|2/2/2/0/0/0
    工業|原動機|0/ア2/2/0/0/0
    工業|生産技術|0/0/3/0/0/0${cars}
    情報|情報実習|0/0/0/0/3/4
    情報|プログラミング技術|0/0/0/3/2/2
    情報|電気回路|0/0/0/3/0/0
    情報|電子回路|0/0/0/0/2/0
    情報|ハードウェア技術|0/0/0/0/2/0
    情報|ネットワーク技術|0/0/0/0/ア2/0
    情報|コンピュータシステム技術|0/0/0/0/0/3
    情報|ソフトウェア技術|0/0/0/0/0/2
    情報|データベース|0/0/0/0/0/2
    情報|通信技術|0/0/0/0/0/イ2
  `),
    specialRows: [
      { label: '総合的な探究の時間', units: [1, 2, 0, 1, 2, 0] },
      { label: '特別活動（ホームルーム活動）', units: [1, 1, 1, 1, 1, 1] },
    ],
    columnTotals: [30, 30, 30, 30, 30, 30],
    notes: [
      '備考: 2年生はアから、3年生はイから1科目を選択する。',
      '選択A: 音楽I・美術I から1科目（1年。2行がかっこでくくられ、2 と書かれていた）',
    ],
  };
}

const JUNIOR_HIGH: Json = {
  name: '中学校 教育課程表（見本）',
  schoolName: 'サンプル中学校',
  entryYear: '',
  schoolType: 'juniorhigh',
  gradeColumns: [1, 2, 3].map((grade) => column(grade, '')),
  rows: [
    ['国語', 140, 140, 105],
    ['社会', 105, 105, 140],
    ['数学', 140, 105, 140],
    ['理科', 105, 140, 140],
    ['音楽', 45, 35, 35],
    ['美術', 45, 35, 35],
    ['保健体育', 105, 105, 105],
    ['技術・家庭', 70, 70, 35],
    ['外国語', 140, 140, 140],
    ['特別の教科 道徳', 35, 35, 35],
    ['総合的な学習の時間', 50, 70, 70],
    ['特別活動', 35, 35, 35],
  ].map(([category, ...hours]) => ({ category, subject: '', hours })),
  specialRows: [],
};

const text = (value: unknown) => JSON.stringify(value, null, 2);

export const START_SAMPLES: readonly StartSample[] = [
  { label: '高校・普通科', description: '2年から文系・理系に分かれる（5列）', text: text(GENERAL) },
  { label: '高校・専門学科', description: '機械科と電気科（6列）', text: text(VOCATIONAL) },
  {
    label: '高校・専門学科（表3枚）',
    description: '入学年度ごとの表3枚。選択の群あり',
    text: text({ documents: [2026, 2025, 2024].map(intakeTable) }),
  },
  { label: '中学校', description: '年間の授業時数（3列）', text: text(JUNIOR_HIGH) },
];
