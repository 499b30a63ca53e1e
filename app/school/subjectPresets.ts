// The national curriculum's common subjects ("よく使う科目") by category, each
// with its short name, and the common departments ("よく使う学科"). The roman
// numerals are the ASCII letter I (数学III is 数学 and three I letters).

import { defaultShortName } from './shortNames';

export interface PresetSubject {
  name: string;
  shortName: string;
}

export interface PresetCategory {
  category: string;
  subjects: readonly PresetSubject[];
}

function subjects(pairs: string): PresetSubject[] {
  return pairs.split(';').map((pair) => {
    const [name, shortName] = pair.split('>');
    return { name, shortName };
  });
}

export const SUBJECT_PRESETS: readonly PresetCategory[] = [
  {
    category: '国語',
    subjects: subjects(
      '現代の国語>現代語;言語文化>言語文化;論理国語>論理国語;文学国語>文学国語;国語表現>国語表現;古典探究>古典探究',
    ),
  },
  {
    category: '数学',
    subjects: subjects('数学I>数I;数学II>数II;数学III>数III;数学A>数A;数学B>数B;数学C>数C'),
  },
  {
    category: '地理歴史',
    subjects: subjects(
      '地理総合>地理総合;地理探究>地理探究;歴史総合>歴史総合;日本史探究>日本史探;世界史探究>世界史探',
    ),
  },
  { category: '公民', subjects: subjects('公共>公共;倫理>倫理;政治・経済>政経') },
  {
    category: '理科',
    subjects: subjects(
      '科学と人間生活>科学人間;物理基礎>物理基礎;物理>物理;化学基礎>化学基礎;化学>化学;生物基礎>生物基礎;生物>生物;地学基礎>地学基礎;地学>地学',
    ),
  },
  { category: '保健体育', subjects: subjects('体育>体育;保健>保健') },
  {
    category: '芸術',
    subjects: subjects('音楽I>音楽I;音楽II>音楽II;美術I>美術I;美術II>美術II;書道I>書道I;書道II>書道II'),
  },
  {
    category: '外国語',
    subjects: subjects(
      '英語コミュニケーションI>英語コムI;英語コミュニケーションII>英語コムII;英語コミュニケーションIII>英語コムIII;論理・表現I>論表I;論理・表現II>論表II;論理・表現III>論表III',
    ),
  },
  { category: '家庭', subjects: subjects('家庭基礎>家庭基礎;家庭総合>家庭総合') },
  { category: '情報', subjects: subjects('情報I>情報I;情報II>情報II') },
  { category: '総合探究', subjects: subjects('総合的な探究の時間>総合探究') },
];

export const COMMON_DEPARTMENTS: readonly string[] = [
  '普通科',
  '理数科',
  '商業科',
  '工業科',
  '農業科',
  '福祉科',
  '総合学科',
];

const shortNames = new Map(
  SUBJECT_PRESETS.flatMap((category) => category.subjects.map((s) => [s.name, s.shortName] as const)),
);

/** The preset short name of a subject name: the table's for a known trimmed name, else its first 4 characters. */
export function presetShortName(name: string): string {
  const trimmed = name.trim();
  return shortNames.get(trimmed) ?? defaultShortName(trimmed);
}
