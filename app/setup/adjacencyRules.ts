// The adjacency rules page without React: subject groups and the rules
// between them — when two rules are the same, adding a rule from two group
// descriptions, the suggestions from subject names, the group texts, and
// removing a group with the rules that use it.

import { adjacencyRuleText, groupSubjectIds, MAX_ADJACENCY_RULES } from '../evaluation/adjacency';
import { newId } from '../store/ids';
import type { Settings, Subject, SubjectAdjacencyRule, SubjectGroup } from '../store/types';
import { categoriesInOrder } from '../school/categories';

export type RuleKind = SubjectAdjacencyRule['kind'];

export interface GroupDescription {
  name: string;
  subjectIds: string[];
  categories: string[];
}

export interface RuleLists {
  groups: SubjectGroup[];
  rules: SubjectAdjacencyRule[];
}

export function ruleLists(settings: Pick<Settings, 'subjectGroups' | 'adjacencyRules'>): RuleLists {
  return { groups: settings.subjectGroups ?? [], rules: settings.adjacencyRules ?? [] };
}

/** Same kind and order, and the same groups — swapped too, when neither rule is ordered. */
export function sameAdjacencyRule(
  a: Omit<SubjectAdjacencyRule, 'id'>,
  b: Omit<SubjectAdjacencyRule, 'id'>,
): boolean {
  if (a.kind !== b.kind || a.ordered !== b.ordered) return false;
  if (a.firstGroupId === b.firstGroupId && a.secondGroupId === b.secondGroupId) return true;
  return !a.ordered && a.firstGroupId === b.secondGroupId && a.secondGroupId === b.firstGroupId;
}

function sameSet(a: readonly string[] = [], b: readonly string[] = []): boolean {
  const set = new Set(a);
  return set.size === new Set(b).size && b.every((x) => set.has(x));
}

function matchesDescription(group: SubjectGroup, d: GroupDescription): boolean {
  return (
    group.name === d.name &&
    sameSet(group.subjectIds, d.subjectIds) &&
    sameSet(group.categories, d.categories)
  );
}

/** The group a description stands for: an existing one with the same name and contents, or a new one. */
function groupFor(groups: SubjectGroup[], d: GroupDescription, subjects: readonly Subject[]): SubjectGroup {
  const found = groups.find((g) => matchesDescription(g, d));
  if (found) return found;
  const group = savedGroup(newId('group'), d, subjects);
  groups.push(group);
  return group;
}

export interface AddRuleResult extends RuleLists {
  /** The rule added, or null when refused. */
  added: SubjectAdjacencyRule | null;
  refused: 'duplicate' | 'limit' | null;
  text: string;
}

/** Adds the rule between two group descriptions, making the groups that do not exist yet. */
export function addAdjacencyRule(
  lists: RuleLists,
  subjects: readonly Subject[],
  first: GroupDescription,
  second: GroupDescription,
  kind: RuleKind,
  ordered: boolean,
): AddRuleResult {
  const groups = [...lists.groups];
  const a = groupFor(groups, first, subjects);
  const b = groupFor(groups, second, subjects);
  const candidate = { kind, ordered, firstGroupId: a.id, secondGroupId: b.id };
  const text = adjacencyRuleText(candidate, a.name, b.name);
  const refused = lists.rules.some((r) => sameAdjacencyRule(r, candidate))
    ? 'duplicate'
    : lists.rules.length >= MAX_ADJACENCY_RULES
      ? 'limit'
      : null;
  if (refused) return { groups: lists.groups, rules: lists.rules, added: null, refused, text };
  const added = { id: newId('adjacency'), ...candidate };
  return { groups, rules: [...lists.rules, added], added, refused, text };
}

/** A group stored from a form: trimmed name, subjects in subject order, categories in category order. */
export function savedGroup(id: string, d: GroupDescription, subjects: readonly Subject[]): SubjectGroup {
  const chosen = new Set(d.subjectIds);
  const wanted = new Set(d.categories);
  const categories = subjectCategories(subjects).filter((c) => wanted.has(c));
  const group: SubjectGroup = {
    id,
    name: d.name.trim(),
    subjectIds: subjects.filter((s) => chosen.has(s.id)).map((s) => s.id),
  };
  if (categories.length) group.categories = categories;
  return group;
}

/** The distinct categories in the order the subjects list them. */
export function subjectCategories(subjects: readonly Pick<Subject, 'category'>[]): string[] {
  return categoriesInOrder(subjects).filter((c) => c !== '');
}

/** A choice of the rule form: "group:<id>" or "category:<name>". */
export function describeChoice(choice: string, groups: readonly SubjectGroup[]): GroupDescription | null {
  if (choice.startsWith('group:')) {
    const group = groups.find((g) => g.id === choice.slice(6));
    return group
      ? { name: group.name, subjectIds: [...group.subjectIds], categories: [...(group.categories ?? [])] }
      : null;
  }
  if (choice.startsWith('category:')) {
    const category = choice.slice(9);
    return { name: category, subjectIds: [], categories: [category] };
  }
  return null;
}

/** The form's duplicate test: both choices existing groups and the same rule there already. */
export function formDuplicates(
  rules: readonly SubjectAdjacencyRule[],
  first: string,
  second: string,
  kind: RuleKind,
  ordered: boolean,
): boolean {
  if (!first.startsWith('group:') || !second.startsWith('group:')) return false;
  const candidate = { kind, ordered, firstGroupId: first.slice(6), secondGroupId: second.slice(6) };
  return rules.some((r) => sameAdjacencyRule(r, candidate));
}

/** The groups and the rules left when a group goes: every rule that uses it goes too. */
export function removeGroup(lists: RuleLists, groupId: string): RuleLists & { removedRules: number } {
  const rules = lists.rules.filter((r) => r.firstGroupId !== groupId && r.secondGroupId !== groupId);
  return {
    groups: lists.groups.filter((g) => g.id !== groupId),
    rules,
    removedRules: lists.rules.length - rules.length,
  };
}

/** "教科「理科」まるごと、化学" or "科目がありません". */
export function groupContents(group: SubjectGroup, subjects: readonly Subject[]): string {
  const categories = group.categories ?? [];
  const whole = categories.map((c) => `教科「${c}」まるごと`);
  const listed = subjects
    .filter((s) => group.subjectIds.includes(s.id) && !categories.includes(s.category))
    .map((s) => s.name);
  const parts = [...whole, ...listed];
  return parts.length ? parts.join('、') : '科目がありません';
}

export function groupResolvedCount(group: SubjectGroup, subjects: readonly Subject[]): number {
  return groupSubjectIds({ subjects: [...subjects] }, group).size;
}

export interface AdjacencySuggestion {
  key: 'practice-pe' | 'inquiry-hr' | 'pe-art';
  kind: RuleKind;
  first: GroupDescription;
  second: GroupDescription;
  text: string;
  reason: string;
  /** ［実習］= 実習A、製図 ／ ［体育］= 体育 */
  contents: string;
}

interface SuggestionSide {
  name: string;
  test: (name: string) => boolean;
}

const containsAny = (words: readonly string[]) => (name: string) => words.some((w) => name.includes(w));

// Names are read after NFKC normalisation, so full-width ＨＲ typed with the input method matches too.
const SUGGESTIONS: {
  key: AdjacencySuggestion['key'];
  kind: RuleKind;
  first: SuggestionSide;
  second: SuggestionSide;
  reason: string;
}[] = [
  {
    key: 'practice-pe',
    kind: 'avoid',
    first: { name: '実習', test: containsAny(['実習', '製図', '課題研究', '工業技術基礎']) },
    second: { name: '体育', test: containsAny(['体育']) },
    reason: '着替えや移動に時間がかかる授業が続かないようにします。',
  },
  {
    key: 'inquiry-hr',
    kind: 'prefer',
    first: {
      name: '探究',
      test: (n) => containsAny(['総合的な探究', '総合的な学習', '総合探究'])(n) || n.startsWith('探究'),
    },
    second: {
      name: 'HR',
      test: (n) => n.toUpperCase().includes('HR') || containsAny(['ホームルーム', '学活', '学級活動'])(n),
    },
    reason: '探究と HR を続けて、まとまった時間として使えるようにします。',
  },
  {
    key: 'pe-art',
    kind: 'avoid',
    first: { name: '体育', test: containsAny(['体育']) },
    second: { name: '芸術', test: containsAny(['音楽', '美術', '書道', '工芸']) },
    reason: '教室を移る授業が続かないようにします。',
  },
];

export function adjacencySuggestions(
  subjects: readonly Subject[],
  effective: readonly { rule: SubjectAdjacencyRule; first: Set<string>; second: Set<string> }[],
): AdjacencySuggestion[] {
  const out: AdjacencySuggestion[] = [];
  for (const s of SUGGESTIONS) {
    const firstSubjects = subjects.filter((x) => s.first.test(x.name.normalize('NFKC')));
    const firstIds = new Set(firstSubjects.map((x) => x.id));
    const secondSubjects = subjects.filter(
      (x) => !firstIds.has(x.id) && s.second.test(x.name.normalize('NFKC')),
    );
    if (!firstSubjects.length || !secondSubjects.length) continue;
    const a = firstSubjects.map((x) => x.id);
    const b = secondSubjects.map((x) => x.id);
    const exists = effective.some(
      ({ rule, first, second }) =>
        rule.kind === s.kind &&
        ((sameSet([...first], a) && sameSet([...second], b)) ||
          (sameSet([...first], b) && sameSet([...second], a))),
    );
    if (exists) continue;
    out.push({
      key: s.key,
      kind: s.kind,
      first: { name: s.first.name, subjectIds: a, categories: [] },
      second: { name: s.second.name, subjectIds: b, categories: [] },
      text: adjacencyRuleText({ kind: s.kind, ordered: false }, s.first.name, s.second.name),
      reason: s.reason,
      contents: `［${s.first.name}］= ${firstSubjects.map((x) => x.name).join('、')} ／ ［${s.second.name}］= ${secondSubjects.map((x) => x.name).join('、')}`,
    });
  }
  return out;
}
