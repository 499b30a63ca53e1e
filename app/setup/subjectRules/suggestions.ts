// Common rules suggested from subject names: never applied by themselves,
// offered to be chosen and applied together.

import { sessionPattern } from '../../board/lessons';
import { patternKey } from '../runPatterns';
import type { Assignment } from '../../store/types';
import { modePattern } from './patterns';
import { programKey, type RuleContext, type RuleRow } from './rows';
import type { SubjectRule } from './types';

export interface RuleSuggestion {
  key: string;
  label: string;
  action: string;
  reason: string;
  rule: SubjectRule;
}

const PRACTICE = ['実習', '工業技術基礎'];
const CONTINUED_WORK = ['製図', '課題研究', '総合実践'];

const nameHas = (name: string, words: readonly string[]) => {
  const text = name.normalize('NFKC');
  return words.some((w) => text.includes(w));
};

/** Some lesson of two or more periods would be cut differently by the mode. */
function wouldRecut(members: readonly Assignment[], mode: 'prefer2' | 'prefer3', longest: number): boolean {
  return members.some(
    (a) =>
      a.weeklyPeriods >= 2 &&
      patternKey(modePattern(mode, a.weeklyPeriods, longest)) !== patternKey(sessionPattern(a)),
  );
}

export function ruleSuggestions(
  rows: readonly RuleRow[],
  assignments: readonly Assignment[],
  context: RuleContext,
): RuleSuggestion[] {
  const out: RuleSuggestion[] = [];
  for (const row of rows) {
    const ids = new Set(row.assignmentIds);
    const members = assignments.filter((a) => ids.has(a.id));
    if (row.kind === 'elective') {
      const keys = row.classIds.map((id) => programKey(context.classById.get(id), id));
      if (row.joinText === 'クラスごと' && keys.some((k, i) => keys.indexOf(k) !== i))
        out.push({
          key: `${row.key}:program`,
          label: row.label,
          action: '同じ学科でまとめる',
          reason:
            '選択の授業は、同じ学科のクラスをまとめて開くことが多く、まとめると教員と教室が少なくて済みます。',
          rule: { targetKey: row.key, merge: 'program' },
        });
      continue;
    }
    const name = row.subjectNames[0] ?? '';
    if (nameHas(name, PRACTICE) && wouldRecut(members, 'prefer3', context.maxPeriods)) {
      out.push({
        key: `${row.key}:prefer3`,
        label: row.label,
        action: '3コマ続きを優先',
        reason: '実習は、準備と片付けがあるので、続けて行うことが多い科目です。',
        rule: { targetKey: row.key, sessions: 'prefer3' },
      });
    } else if (nameHas(name, CONTINUED_WORK) && wouldRecut(members, 'prefer2', context.maxPeriods)) {
      out.push({
        key: `${row.key}:prefer2`,
        label: row.label,
        action: '2コマ続きを優先',
        reason: '作業の続く科目は、2コマ続きにすることが多い科目です。',
        rule: { targetKey: row.key, sessions: 'prefer2' },
      });
    }
    if (name.normalize('NFKC') === '体育' && row.joinText === 'クラスごと' && row.classIds.length >= 2)
      out.push({
        key: `${row.key}:pairs`,
        label: row.label,
        action: '2クラスずつ合同',
        reason:
          '体育は、2クラス合同で行うことが多い科目です。教員の人数は、当てはめたあとに行の「教員の人数」で変えられます。',
        rule: { targetKey: row.key, join: 'pairs' },
      });
  }
  return out;
}
