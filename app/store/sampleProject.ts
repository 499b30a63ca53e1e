// The sample school サンプル高校: 24 classes over three grades, each grade on
// its own course program of 30 weekly periods, with a roster that covers
// every lesson. The timetable is left empty: the caller generates it.

import { defaultSettings } from './defaults';
import { newId } from './ids';
import type {
  Assignment,
  CourseProgram,
  NormalizedStore,
  Room,
  SchoolClass,
  Subject,
  Teacher,
  TimeSlot,
} from './types';

const GRADES = [1, 2, 3] as const;
const CLASSES_PER_GRADE = 8;

type SpecialRoomName =
  '理科室' | '第2理科室' | '化学室' | '生物室' | '体育館' | 'グラウンド' | '武道場' | 'PC室';

const SPECIAL_ROOMS: readonly SpecialRoomName[] = [
  '理科室',
  '第2理科室',
  '化学室',
  '生物室',
  '体育館',
  'グラウンド',
  '武道場',
  'PC室',
];

interface SubjectRow {
  category: string;
  name: string;
  shortName: string;
  specialRoom?: SpecialRoomName;
}

const SUBJECTS: readonly SubjectRow[] = [
  { category: '国語', name: '現代の国語', shortName: '現国' },
  { category: '国語', name: '言語文化', shortName: '言語' },
  { category: '国語', name: '論理国語', shortName: '論国' },
  { category: '国語', name: '古典探究', shortName: '古典' },
  { category: '地歴公民', name: '地理総合', shortName: '地理' },
  { category: '地歴公民', name: '歴史総合', shortName: '歴史' },
  { category: '地歴公民', name: '日本史探究', shortName: '日史' },
  { category: '地歴公民', name: '公共', shortName: '公共' },
  { category: '地歴公民', name: '倫理', shortName: '倫理' },
  { category: '数学', name: '数学I', shortName: '数I' },
  { category: '数学', name: '数学II', shortName: '数II' },
  { category: '数学', name: '数学A', shortName: '数A' },
  { category: '数学', name: '数学B', shortName: '数B' },
  { category: '理科', name: '化学基礎', shortName: '化基', specialRoom: '理科室' },
  { category: '理科', name: '化学', shortName: '化学', specialRoom: '化学室' },
  { category: '理科', name: '生物', shortName: '生物', specialRoom: '生物室' },
  { category: '保健体育', name: '体育', shortName: '体育', specialRoom: '体育館' },
  { category: '保健体育', name: '保健', shortName: '保健' },
  { category: '芸術', name: '音楽I', shortName: '音楽' },
  { category: '外国語', name: '英語コミュニケーションI', shortName: '英I' },
  { category: '外国語', name: '英語コミュニケーションII', shortName: '英II' },
  { category: '外国語', name: '論理表現I', shortName: '論表I' },
  { category: '外国語', name: '論理表現II', shortName: '論表II' },
  { category: '家庭', name: '家庭基礎', shortName: '家庭' },
  { category: '情報', name: '情報I', shortName: '情報', specialRoom: 'PC室' },
  { category: '総合的な探究の時間', name: '総合的な探究の時間', shortName: '総合' },
  { category: '特別活動', name: 'LHR', shortName: 'LHR' },
];

const INQUIRY = '総合的な探究の時間';
const HOMEROOM_HOUR = 'LHR';

/** A share list: each entry takes that many classes of the grade, in class order. */
type Shares<T> = readonly (readonly [T, number])[];

interface ProgramRow {
  subject: string;
  periods: number;
  teachers: Shares<string>;
  rooms?: Shares<SpecialRoomName>;
}

// Teachers are named in the rows; the names are made up.
const PROGRAM_ROWS: Record<(typeof GRADES)[number], readonly ProgramRow[]> = {
  1: [
    {
      subject: '現代の国語',
      periods: 2,
      teachers: [
        ['青木 和也', 4],
        ['石田 由紀', 4],
      ],
    },
    {
      subject: '言語文化',
      periods: 2,
      teachers: [
        ['上野 真理子', 4],
        ['遠藤 拓海', 4],
      ],
    },
    {
      subject: '地理総合',
      periods: 2,
      teachers: [
        ['岡田 陽介', 4],
        ['加藤 彩', 4],
      ],
    },
    {
      subject: '数学I',
      periods: 3,
      teachers: [
        ['木村 翔太', 4],
        ['工藤 里奈', 4],
      ],
    },
    { subject: '数学A', periods: 2, teachers: [['小島 大輔', 8]] },
    {
      subject: '化学基礎',
      periods: 2,
      teachers: [
        ['斎藤 千尋', 4],
        ['坂本 亮', 4],
      ],
      rooms: [['理科室', 8]],
    },
    {
      subject: '体育',
      periods: 3,
      teachers: [
        ['佐野 健太', 4],
        ['清水 愛', 4],
      ],
      rooms: [
        ['体育館', 7],
        ['グラウンド', 1],
      ],
    },
    { subject: '保健', periods: 1, teachers: [['菅原 誠', 8]] },
    { subject: '音楽I', periods: 2, teachers: [['杉山 奈々', 8]] },
    {
      subject: '英語コミュニケーションI',
      periods: 3,
      teachers: [
        ['関 俊介', 4],
        ['高橋 恵', 4],
      ],
    },
    { subject: '論理表現I', periods: 2, teachers: [['田中 康平', 8]] },
    { subject: '家庭基礎', periods: 2, teachers: [['千葉 智子', 8]] },
    { subject: '情報I', periods: 2, teachers: [['土屋 直樹', 8]], rooms: [['PC室', 8]] },
  ],
  2: [
    {
      subject: '論理国語',
      periods: 2,
      teachers: [
        ['中村 沙織', 4],
        ['青木 和也', 4],
      ],
    },
    {
      subject: '古典探究',
      periods: 2,
      teachers: [
        ['西田 雄一', 4],
        ['石田 由紀', 4],
      ],
    },
    { subject: '歴史総合', periods: 2, teachers: [['野口 裕子', 8]] },
    { subject: '公共', periods: 2, teachers: [['橋本 修', 8]] },
    {
      subject: '数学II',
      periods: 3,
      teachers: [
        ['服部 明美', 4],
        ['浜田 浩二', 4],
      ],
    },
    { subject: '数学B', periods: 2, teachers: [['原 麻衣', 8]] },
    {
      subject: '化学',
      periods: 4,
      teachers: [
        ['平野 達也', 4],
        ['福田 香織', 4],
      ],
      rooms: [
        ['化学室', 6],
        ['第2理科室', 2],
      ],
    },
    {
      subject: '体育',
      periods: 3,
      teachers: [
        ['藤井 剛', 4],
        ['古川 美穂', 4],
      ],
      rooms: [
        ['グラウンド', 4],
        ['武道場', 4],
      ],
    },
    { subject: '保健', periods: 1, teachers: [['菅原 誠', 8]] },
    {
      subject: '英語コミュニケーションII',
      periods: 4,
      teachers: [
        ['本田 聡', 4],
        ['前田 優子', 4],
      ],
    },
    { subject: '論理表現II', periods: 2, teachers: [['松本 拓也', 8]] },
  ],
  3: [
    {
      subject: '論理国語',
      periods: 2,
      teachers: [
        ['丸山 美香', 4],
        ['上野 真理子', 4],
      ],
    },
    {
      subject: '古典探究',
      periods: 3,
      teachers: [
        ['三浦 隆', 4],
        ['遠藤 拓海', 2],
        ['中村 沙織', 2],
      ],
    },
    {
      subject: '日本史探究',
      periods: 3,
      teachers: [
        ['水野 恵子', 4],
        ['宮崎 健二', 4],
      ],
    },
    {
      subject: '倫理',
      periods: 2,
      teachers: [
        ['村上 理恵', 4],
        ['岡田 陽介', 4],
      ],
    },
    {
      subject: '数学II',
      periods: 3,
      teachers: [
        ['森 和彦', 4],
        ['安田 瞳', 4],
      ],
    },
    { subject: '数学B', periods: 2, teachers: [['山口 晃', 8]] },
    {
      subject: '生物',
      periods: 4,
      teachers: [
        ['山下 真由美', 4],
        ['横山 誠司', 4],
      ],
      rooms: [
        ['生物室', 6],
        ['第2理科室', 2],
      ],
    },
    {
      subject: '体育',
      periods: 2,
      teachers: [['吉田 勝', 8]],
      rooms: [
        ['グラウンド', 4],
        ['武道場', 4],
      ],
    },
    {
      subject: '英語コミュニケーションII',
      periods: 4,
      teachers: [
        ['吉村 紀子', 4],
        ['渡辺 悟', 4],
      ],
    },
    {
      subject: '論理表現II',
      periods: 2,
      teachers: [
        ['和田 美紀', 4],
        ['渡部 健', 4],
      ],
    },
  ],
};

const INQUIRY_PERIODS: Record<(typeof GRADES)[number], number> = { 1: 1, 2: 2, 3: 2 };

interface RosterEntry {
  name: string;
  subject: string;
  years: number;
  committee?: string;
  unavailable?: TimeSlot;
}

// The first 24 are the homeroom teachers of 1-1 … 3-8, in class order.
const ROSTER: readonly RosterEntry[] = [
  { name: '遠藤 拓海', subject: '国語', years: 6, committee: '図書' },
  { name: '加藤 彩', subject: '地歴公民', years: 4 },
  { name: '斎藤 千尋', subject: '理科（化学）', years: 8, committee: '保健' },
  { name: '坂本 亮', subject: '理科（化学）', years: 3 },
  { name: '清水 愛', subject: '保健体育', years: 5, committee: '生徒指導' },
  { name: '関 俊介', subject: '英語', years: 9 },
  { name: '高橋 恵', subject: '英語', years: 2 },
  { name: '木村 翔太', subject: '数学', years: 7, committee: '教務' },
  { name: '西田 雄一', subject: '国語', years: 11 },
  { name: '服部 明美', subject: '数学', years: 10, committee: '進路指導' },
  { name: '浜田 浩二', subject: '数学', years: 4 },
  { name: '藤井 剛', subject: '保健体育', years: 12, committee: '生徒指導' },
  { name: '古川 美穂', subject: '保健体育', years: 3 },
  { name: '本田 聡', subject: '英語', years: 14 },
  { name: '平野 達也', subject: '理科（化学）', years: 6 },
  { name: '野口 裕子', subject: '地歴公民（歴史）', years: 9, committee: '図書' },
  { name: '丸山 美香', subject: '国語', years: 15 },
  { name: '三浦 隆', subject: '国語・古典', years: 18, committee: '進路指導' },
  { name: '水野 恵子', subject: '地歴公民（日本史）', years: 13 },
  { name: '宮崎 健二', subject: '地歴公民（日本史）', years: 7 },
  { name: '森 和彦', subject: '数学', years: 20, committee: '教務' },
  { name: '安田 瞳', subject: '数学', years: 5 },
  { name: '和田 美紀', subject: '英語・論理表現', years: 8 },
  { name: '渡部 健', subject: '英語・論理表現', years: 11, committee: '進路指導' },
  { name: '青木 和也', subject: '国語', years: 22, committee: '教務' },
  { name: '石田 由紀', subject: '国語', years: 16 },
  { name: '上野 真理子', subject: '国語', years: 10 },
  { name: '中村 沙織', subject: '国語', years: 6 },
  { name: '岡田 陽介', subject: '地歴公民', years: 19, committee: '生徒指導' },
  { name: '橋本 修', subject: '地歴公民（公共）', years: 25 },
  { name: '村上 理恵', subject: '地歴公民（倫理）', years: 12 },
  { name: '工藤 里奈', subject: '数学', years: 3 },
  { name: '小島 大輔', subject: '数学', years: 17, committee: '教務' },
  { name: '原 麻衣', subject: '数学', years: 9 },
  { name: '山口 晃', subject: '数学', years: 28 },
  { name: '福田 香織', subject: '理科（化学）', years: 14, committee: '保健' },
  { name: '山下 真由美', subject: '理科（生物）', years: 21 },
  { name: '横山 誠司', subject: '理科（生物）', years: 4 },
  { name: '佐野 健太', subject: '保健体育', years: 13 },
  { name: '菅原 誠', subject: '保健体育', years: 24, committee: '保健' },
  { name: '吉田 勝', subject: '保健体育', years: 30, committee: '生徒指導' },
  { name: '杉山 奈々', subject: '芸術（音楽）', years: 11, unavailable: { day: 'mon', period: 1 } },
  { name: '田中 康平', subject: '英語・論理表現', years: 7 },
  { name: '前田 優子', subject: '英語', years: 18, committee: '国際交流' },
  { name: '松本 拓也', subject: '英語・論理表現', years: 5 },
  { name: '吉村 紀子', subject: '英語', years: 26 },
  { name: '渡辺 悟', subject: '英語', years: 15 },
  { name: '千葉 智子', subject: '家庭', years: 19, unavailable: { day: 'fri', period: 5 } },
  { name: '土屋 直樹', subject: '情報', years: 8, committee: '情報' },
];

/** The entry of a share list that class k (0-based within its grade) takes; beyond the total, the last. */
function shareFor<T>(shares: Shares<T>, k: number): T {
  let cumulative = 0;
  for (const [value, count] of shares) {
    cumulative += count;
    if (cumulative > k) return value;
  }
  return shares[shares.length - 1]![0];
}

export function sampleProject(): NormalizedStore {
  const subjects: Subject[] = [];
  const subjectId = new Map<string, string>();
  const rooms: Room[] = [];
  const roomId = new Map<string, string>();
  const addRoom = (name: string, type: Room['type']): string => {
    const id = newId('room');
    rooms.push({ id, name, type });
    roomId.set(name, id);
    return id;
  };

  const programs: CourseProgram[] = GRADES.map((grade) => ({
    id: newId('program'),
    name: `普通科（${grade}年）`,
    subjectHours: {},
  }));

  const classes: SchoolClass[] = [];
  for (const grade of GRADES) {
    for (let classNum = 1; classNum <= CLASSES_PER_GRADE; classNum += 1) {
      classes.push({
        id: newId('class'),
        grade,
        classNum,
        label: `${grade}-${classNum}`,
        courseProgramId: programs[grade - 1]!.id,
      });
    }
  }
  const homeRoom = new Map(classes.map((c) => [c.id, addRoom(`${c.label}教室`, 'normal')]));
  for (const name of SPECIAL_ROOMS) addRoom(name, 'special');

  for (const row of SUBJECTS) {
    const subject: Subject = {
      id: newId('subject'),
      category: row.category,
      name: row.name,
      shortName: row.shortName,
      requiresSpecialRoom: row.specialRoom !== undefined,
    };
    if (row.specialRoom) subject.defaultRoomId = roomId.get(row.specialRoom)!;
    subjects.push(subject);
    subjectId.set(row.name, subject.id);
  }

  const teachers: Teacher[] = ROSTER.map((entry, index) => {
    const teacher: Teacher = {
      id: newId('teacher'),
      name: entry.name,
      subject: entry.subject,
      subjectIds: [],
      unavailableSlots: entry.unavailable ? [entry.unavailable] : [],
      maxConsecutiveLessons: 3,
    };
    if (index < classes.length) teacher.homeroomClassId = classes[index]!.id;
    if (entry.committee) teacher.committee = entry.committee;
    teacher.yearsOfService = entry.years;
    return teacher;
  });
  const teacherByName = new Map(teachers.map((t) => [t.name, t]));
  const homeroomTeacher = new Map(teachers.slice(0, classes.length).map((t, i) => [classes[i]!.id, t]));
  const teach = (teacher: Teacher, subject: string): void => {
    const id = subjectId.get(subject)!;
    if (!teacher.subjectIds.includes(id)) teacher.subjectIds.push(id);
  };

  const assignments: Assignment[] = [];
  const assign = (
    c: SchoolClass,
    subject: string,
    teacher: Teacher,
    room: string,
    periods: number,
    avoidSameDay: boolean,
    fixedSlots: TimeSlot[] = [],
  ): void => {
    teach(teacher, subject);
    assignments.push({
      id: newId('assignment'),
      classIds: [c.id],
      subjectId: subjectId.get(subject)!,
      teacherIds: [teacher.id],
      roomId: room,
      weeklyPeriods: periods,
      fixedSlots,
      avoidSameDay,
    });
  };

  for (const grade of GRADES) {
    const program = programs[grade - 1]!;
    for (const row of PROGRAM_ROWS[grade]) program.subjectHours[subjectId.get(row.subject)!] = row.periods;
    program.subjectHours[subjectId.get(INQUIRY)!] = INQUIRY_PERIODS[grade];
    program.subjectHours[subjectId.get(HOMEROOM_HOUR)!] = 1;

    const gradeClasses = classes.filter((c) => c.grade === grade);
    gradeClasses.forEach((c, k) => {
      const home = homeRoom.get(c.id)!;
      for (const row of PROGRAM_ROWS[grade]) {
        const teacher = teacherByName.get(shareFor(row.teachers, k))!;
        const room = row.rooms ? roomId.get(shareFor(row.rooms, k))! : home;
        const avoidSameDay = row.periods >= 3 || (grade === 3 && row.subject === '体育');
        const fixed: TimeSlot[] =
          c.label === '1-1' && row.subject === '体育' ? [{ day: 'wed', period: 6 }] : [];
        assign(c, row.subject, teacher, room, row.periods, avoidSameDay, fixed);
      }
      const homeroom = homeroomTeacher.get(c.id)!;
      assign(c, INQUIRY, homeroom, home, INQUIRY_PERIODS[grade], grade !== 1);
      assign(c, HOMEROOM_HOUR, homeroom, home, 1, false, [{ day: 'fri', period: 6 }]);
    });
  }

  return {
    settings: { ...defaultSettings(), schoolName: 'サンプル高校' },
    classes,
    subjects,
    teachers,
    rooms,
    assignments,
    timetable: [],
    coursePrograms: programs,
    otherExtensions: {},
  };
}
