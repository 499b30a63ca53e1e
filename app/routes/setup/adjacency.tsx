// "/setup/adjacency": adjacency rules (続きの決まり) between subject groups —
// the rules with their hits in the current timetable, the add form with its
// live preview, the suggestions, and the groups with their form.

import '../../assets/setup.css';
import '../../assets/rules.css';
import { useMemo } from 'react';
import {
  adjacencyEvaluation,
  effectiveAdjacencyRules,
  MAX_ADJACENCY_RULES,
} from '../../evaluation/adjacency';
import {
  addAdjacencyRule,
  adjacencySuggestions,
  ruleLists,
  subjectCategories,
  type GroupDescription,
  type RuleKind,
  type RuleLists,
} from '../../setup/adjacencyRules';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { AppLink } from '../../ui/AppLink';
import { EmptyState } from '../../ui/EmptyState';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { setupNeighbours } from '../../progress/setupSteps';
import { StepNav } from '../../ui/StepNav';
import { AddRulePanel } from './adjacency/AddRulePanel';
import { GroupsPanel } from './adjacency/GroupsPanel';
import { RulesPanel } from './adjacency/RulesPanel';
import { SuggestionsPanel } from './adjacency/SuggestionsPanel';

export default function SetupAdjacencyPage() {
  const { state, dispatch, project } = useTimetableStore();
  const { notify } = useAppActions();
  const { settings, subjects, timetable } = state;
  const lists = ruleLists(settings);
  const effective = useMemo(() => effectiveAdjacencyRules(project), [project]);
  const counts = useMemo(() => {
    if (timetable.length === 0) return null;
    return new Map(adjacencyEvaluation(project, timetable).byRule.map((r) => [r.ruleId, r.count] as const));
  }, [project, timetable]);
  const suggestions = useMemo(() => adjacencySuggestions(subjects, effective), [subjects, effective]);
  const categories = useMemo(() => subjectCategories(subjects), [subjects]);

  const store = (next: RuleLists) =>
    dispatch({ type: 'updateSettings', payload: { subjectGroups: next.groups, adjacencyRules: next.rules } });
  const effectiveIds = new Set(effective.map((e) => e.rule.id));
  const atLimit = lists.rules.length >= MAX_ADJACENCY_RULES;

  function add(a: GroupDescription, b: GroupDescription, ruleKind: RuleKind, ordered: boolean): boolean {
    const result = addAdjacencyRule(lists, subjects, a, b, ruleKind, ordered);
    if (!result.added) {
      notify(
        result.refused === 'limit'
          ? `決まりは ${MAX_ADJACENCY_RULES} 件までです。`
          : '同じ決まりが、すでにあります。',
      );
      return false;
    }
    store(result);
    notify(`決まりを足しました: ${result.text}`);
    return true;
  }

  return (
    <SetupPageFrame
      title="続きの決まり"
      description="「実習のあとに体育を続けない」「探究と HR は続けたい」のように、同じクラスの同じ日に、となり合う時限で続けたくない科目・続けたい科目を決めます。入れなくても時間割は組めます。"
    >
      <PanelCard title="この決まりの働き方">
        <ul className="qx-pullout-rules">
          <li>
            科目をグループにまとめ、グループどうしの並びを決めます。見るのは、同じクラスの、同じ日の、となり合う時限（たとえば
            2限と3限）です。
          </li>
          <li>
            「できるだけ守る」決まりです。授業を置けなくなるくらいなら、決まりのほうを破ります。破った所は「2
            組む」の表に印が付きます。
          </li>
          <li>読むのは「新しい組み方」だけです。「いままでの組み方」は、この決まりを見ずに組みます。</li>
          <li>
            2コマ続きの授業の中のコマどうしは、数えません。同時に動かす授業は、どれか1つがグループに入っていれば、そのグループの授業として見ます。
          </li>
        </ul>
      </PanelCard>

      {subjects.length === 0 ? (
        <EmptyState
          actions={
            <AppLink to="/setup/curriculum" className="qx-button">
              教育課程表へ
            </AppLink>
          }
        >
          まだ科目がありません。先に、教育課程表か教科で科目を入れてください。
        </EmptyState>
      ) : (
        <>
          <RulesPanel lists={lists} counts={counts} effectiveIds={effectiveIds} onStore={store} />
          <AddRulePanel lists={lists} categories={categories} atLimit={atLimit} onAdd={add} />
          {suggestions.length > 0 && <SuggestionsPanel suggestions={suggestions} onAdd={add} />}
          <GroupsPanel lists={lists} subjects={subjects} categories={categories} onStore={store} />

          {lists.rules.length > 0 && (
            <p className="qx-note">
              決まりを入れたら、<AppLink to="/timetable">「2 組む」</AppLink>
              で組み直すと、決まりを見て組みます。すでにある時間割は、決まりを足しても変わりません。
            </p>
          )}
        </>
      )}
      <StepNav {...setupNeighbours('/setup/adjacency')} />
    </SetupPageFrame>
  );
}
