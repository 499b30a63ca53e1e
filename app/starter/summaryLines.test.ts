import { describe, expect, it } from 'vitest';
import type { ColumnPlan } from './columnPlan';
import type { StarterReport } from './starterProject';
import { fractionalEntryText, startSummaryLines, storedStartSummary } from './summaryLines';

const column = (label: string, classCount: number, diff: number) =>
  ({ label, classCount, diff }) as unknown as ColumnPlan;

const rich: StarterReport = {
  capacity: 30,
  juniorHigh: false,
  columns: [column('1年', 2, -1), column('3年 機械科', 1, 2), column('3年 電気科', 0, 4)],
  classCount: 3,
  subjectCount: 20,
  teacherCount: 9,
  normalRoomCount: 3,
  assignmentCount: 40,
  totalPeriods: 91,
  fractional: [{ columnLabel: '1年', name: '理数探究', raw: 1.5, exact: 1.5, weekly: 2 }],
  electiveSubjects: ['倫理', '工業英語'],
  groupCount: 1,
  linkGroupCount: 2,
  groupIssues: [
    {
      columnLabel: '3年 機械科',
      group: 'イ',
      members: [
        { name: '自動車工学', weekly: 2 },
        { name: '材料技術', weekly: 3 },
      ],
    },
  ],
  electiveRooms: { count: 1, weeklyUse: 4 },
  specialRooms: [
    { kind: '体育館', count: 2, weeklyUse: 27 },
    { kind: '音楽室', count: 1, weeklyUse: 4 },
  ],
  extraHomeroomTeachers: 2,
  teacherLoadTarget: 16,
  teacherLoadMax: 18,
  teacherLoadMin: 12,
};

describe('the summary of a starter project', () => {
  it('tells everything the report holds, in order', () => {
    expect(startSummaryLines(rich, false)).toEqual([
      '学級 3、科目 20、仮の教員 9 人、教室 7 室、授業 40 件（週 91 コマ）を作ります。',
      '教員は仮の名前（「国語1」など）です。1人の持ちコマ数は週 12〜18 コマです（目安 16 コマ。担任は HR や総合の分だけ増えます）。',
      '担任になる教員が足りなかったので、担任用の教員を 2 人足します（「担任1」など）。',
      '特別教室は 体育館 2 室、音楽室 1 室 を作ります。1室に入れる授業を週 24 コマまでにしたため、体育館（週 27 コマ）は 2 室に分けます。実際の数と違うときは、準備の「教室」で直してください。',
      '選択の群（その中から1科目を選ぶ科目のまとまり）が 1 あります。同じ群の科目は、クラスごとに「同時に動かす授業」（2 組）として作ります。週コマ数は群で1回だけ数え、科目ごとに別の仮の教員を付けます。学科や学年でまとめて開く群は、作った後に準備の「科目ごとの決まり」でまとめてください。',
      '同じ時間に分かれて受ける授業のために、「選択教室」を 1 室作ります（群の中の1科目は学級の教室、ほかの科目は特別教室か選択教室を使います）。',
      '3年 機械科 の群「イ」は、週コマ数がそろっていません（自動車工学 2、材料技術 3）。同時に動かす授業にはまとめず、全員が受けるものとして作ります。',
      '群になっていない選択の科目が 2 件あります（倫理、工業英語）。全員が受けるものとして作ります。同じ時間に開くときは、作った後に準備の「授業割り当て」の「くわしい設定」で、同時に動かす授業にしてください。',
      '週コマ数に端数の出た科目が 1 件あり、四捨五入して作ります。',
      '週の枠（30 コマ）を超える列があります（3年 機械科 が 2 コマ）。超えた分は置けません。',
    ]);
  });

  it('keeps only the first line for a project without teachers or anything to note', () => {
    const bare: StarterReport = {
      ...rich,
      columns: [],
      teacherCount: 0,
      fractional: [],
      electiveSubjects: [],
      groupCount: 0,
      groupIssues: [],
      electiveRooms: { count: 0, weeklyUse: 0 },
      specialRooms: [],
      extraHomeroomTeachers: 0,
    };
    expect(startSummaryLines(bare, true)).toEqual([
      '学級 3、科目 20、仮の教員 0 人、教室 3 室、授業 40 件（週 91 コマ）を作りました。',
    ]);
  });

  it('keeps the made form with every fractional entry for the builder', () => {
    const stored = storedStartSummary(rich);
    expect(stored[0]).toMatch(/を作りました。$/);
    expect(stored.at(-1)).toBe('端数: 1年 理数探究: 1.5単位 → 週2コマ');
  });

  it.each([
    [
      { columnLabel: '1年', name: '音楽', raw: 45, exact: 45 / 35, weekly: 1 },
      true,
      '1年 音楽: 年45時間 → 週1.29コマ → 週1コマ',
    ],
    [
      { columnLabel: '3年', name: '音楽', raw: 17, exact: 17 / 35, weekly: 0 },
      true,
      '3年 音楽: 年17時間 → 週0.49コマ → 作らない（週0コマ）',
    ],
    [
      { columnLabel: '2年', name: '美術', raw: 52.5, exact: 1.5, weekly: 2 },
      true,
      '2年 美術: 年52.5時間 → 週1.5コマ → 週2コマ',
    ],
    [
      { columnLabel: '2年 文系', name: '倫理', raw: 0.4, exact: 0.4, weekly: 0 },
      false,
      '2年 文系 倫理: 0.4単位 → 作らない（週0コマ）',
    ],
  ])('writes the fractional entry %#', (item, juniorHigh, text) => {
    expect(fractionalEntryText(item, juniorHigh)).toBe(text);
  });
});
