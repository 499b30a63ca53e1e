// "/setup/adjacency": adjacency rules (続きの決まり) between subject groups —
// the rules with their hits in the current timetable, the add form with its
// live preview, the suggestions, and the groups with their form.

import '../../assets/setup.css';
import '../../assets/rules.css';
import { useMemo, useState } from 'react';
import {
  adjacencyEvaluation,
  adjacencyRuleText,
  effectiveAdjacencyRules,
  MAX_ADJACENCY_RULES,
} from '../../evaluation/adjacency';
import type { Project } from '../../evaluation/project';
import {
  addAdjacencyRule,
  adjacencySuggestions,
  describeChoice,
  formDuplicates,
  groupContents,
  groupResolvedCount,
  removeGroup,
  ruleLists,
  savedGroup,
  subjectCategories,
  type GroupDescription,
  type RuleKind,
  type RuleLists,
} from '../../setup/adjacencyRules';
import { newId } from '../../store/ids';
import type { SubjectGroup } from '../../store/types';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { AppLink } from '../../ui/AppLink';
import { CheckboxList } from '../../ui/CheckboxList';
import { EmptyState } from '../../ui/EmptyState';
import { LabelledField } from '../../ui/LabelledField';
import { SelectField } from '../../ui/SelectField';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { setupNeighbours } from '../../progress/setupSteps';
import { StepNav } from '../../ui/StepNav';
import { EditorPanel } from './lessons/EditorPanel';

interface GroupForm {
  id: string | null;
  name: string;
  filter: string;
  categories: string[];
  subjectIds: string[];
  opened: number;
}

export default function SetupAdjacencyPage() {
  const { state, dispatch, project } = useTimetableStore();
  const { confirm, notify } = useAppActions();
  const { settings, subjects, timetable } = state;
  const lists = ruleLists(settings);
  const effective = useMemo(() => effectiveAdjacencyRules(project), [project]);
  const counts = useMemo(() => {
    if (timetable.length === 0) return null;
    return new Map(adjacencyEvaluation(project, timetable).byRule.map((r) => [r.ruleId, r.count] as const));
  }, [project, timetable]);
  const suggestions = useMemo(() => adjacencySuggestions(subjects, effective), [subjects, effective]);
  const categories = useMemo(() => subjectCategories(subjects), [subjects]);

  const [first, setFirst] = useState('');
  const [second, setSecond] = useState('');
  const [kind, setKind] = useState<RuleKind>('avoid');
  const [unordered, setUnordered] = useState(true);
  const [groupForm, setGroupForm] = useState<GroupForm | null>(null);

  const store = (next: RuleLists) =>
    dispatch({ type: 'updateSettings', payload: { subjectGroups: next.groups, adjacencyRules: next.rules } });
  const groupName = (id: string) => lists.groups.find((g) => g.id === id)?.name ?? '消えたグループ';
  const ruleText = (r: (typeof lists.rules)[number]) =>
    adjacencyRuleText(r, groupName(r.firstGroupId), groupName(r.secondGroupId));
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

  const firstDescription = describeChoice(first, lists.groups);
  const secondDescription = describeChoice(second, lists.groups);
  const duplicate = formDuplicates(lists.rules, first, second, kind, !unordered);
  const previewText =
    firstDescription && secondDescription
      ? adjacencyRuleText({ kind, ordered: !unordered }, firstDescription.name, secondDescription.name)
      : null;

  function addFromForm() {
    if (!firstDescription || !secondDescription || duplicate || atLimit) return;
    if (add(firstDescription, secondDescription, kind, !unordered)) {
      setFirst('');
      setSecond('');
    }
  }

  async function deleteGroup(group: SubjectGroup) {
    const using = lists.rules.filter(
      (r) => r.firstGroupId === group.id || r.secondGroupId === group.id,
    ).length;
    const name = group.name || '名前なし';
    if (using > 0) {
      const confirmed = await confirm({
        title: `グループ「${name}」を消しますか`,
        body: [`このグループを使っている決まり ${using} 件も、一緒に消えます。`, '時間割は変わりません。'],
        confirmLabel: 'グループと決まりを消す',
        danger: true,
      });
      if (!confirmed) return;
    }
    store(removeGroup(lists, group.id));
    if (groupForm?.id === group.id) setGroupForm(null);
    notify(`グループ「${name}」を消しました。`);
  }

  function saveGroupForm() {
    if (!groupForm) return;
    const name = groupForm.name.trim();
    if (!name || (groupForm.categories.length === 0 && groupForm.subjectIds.length === 0)) return;
    const group = savedGroup(
      groupForm.id ?? newId('group'),
      { name, subjectIds: groupForm.subjectIds, categories: groupForm.categories },
      subjects,
    );
    const groups =
      groupForm.id === null
        ? [...lists.groups, group]
        : lists.groups.map((g) => (g.id === group.id ? group : g));
    store({ groups, rules: lists.rules });
    notify(groupForm.id === null ? `グループ「${name}」を作りました。` : `グループ「${name}」を直しました。`);
    setGroupForm(null);
  }

  const openGroupForm = (group: SubjectGroup | null) =>
    setGroupForm({
      id: group?.id ?? null,
      name: group?.name ?? '',
      filter: '',
      categories: [...(group?.categories ?? [])],
      subjectIds: [...(group?.subjectIds ?? [])],
      opened: (groupForm?.opened ?? 0) + 1,
    });

  const choiceSelect = (label: string, value: string, onChange: (v: string) => void) => (
    <SelectField label={label} value={value} onChange={onChange}>
      <option value="">選んでください</option>
      {lists.groups.length > 0 && (
        <optgroup label="作ったグループ">
          {lists.groups.map((g) => (
            <option key={g.id} value={`group:${g.id}`}>
              {g.name || '名前なし'}
            </option>
          ))}
        </optgroup>
      )}
      {categories.length > 0 && (
        <optgroup label="教科まるごと">
          {categories.map((c) => (
            <option key={c} value={`category:${c}`}>
              教科「{c}」の科目すべて
            </option>
          ))}
        </optgroup>
      )}
    </SelectField>
  );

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
          <PanelCard title={`決まり（${lists.rules.length} 件）`}>
            {lists.rules.length === 0 ? (
              <p className="qx-muted">
                まだ決まりがありません。下の欄で足すか、よくある例から選んでください。
              </p>
            ) : (
              <ul className="qx-adjacency-list">
                {lists.rules.map((r) => {
                  const text = ruleText(r);
                  const count = counts?.get(r.id);
                  return (
                    <li key={r.id} className="qx-adjacency-item">
                      <div className="qx-adjacency-text">
                        <p>
                          <span className={`qx-tag qx-tag-${r.kind}`}>
                            {r.kind === 'avoid' ? '続けない' : '続けたい'}
                          </span>{' '}
                          {text}
                        </p>
                        {!effectiveIds.has(r.id) ? (
                          <p className="qx-muted">
                            いまは効きません。グループが消えたか、グループに科目が入っていません。
                          </p>
                        ) : (
                          count !== undefined && (
                            <p className="qx-muted" data-rule-count={count}>
                              いまの時間割では、
                              {r.kind === 'avoid'
                                ? `当たっている所が ${count} か所`
                                : `離れている組が ${count} 組`}
                              あります。
                            </p>
                          )
                        )}
                      </div>
                      <label className="qx-check">
                        <input
                          type="checkbox"
                          checked={!r.ordered}
                          onChange={(e) =>
                            store({
                              groups: lists.groups,
                              rules: lists.rules.map((x) =>
                                x.id === r.id ? { ...x, ordered: !e.target.checked } : x,
                              ),
                            })
                          }
                        />
                        <span>どちらの順でも</span>
                      </label>
                      <button
                        type="button"
                        className="qx-button qx-button-small qx-button-danger"
                        aria-label={`決まりを消す: ${text}`}
                        onClick={() => {
                          store({ groups: lists.groups, rules: lists.rules.filter((x) => x.id !== r.id) });
                          notify(`決まりを消しました: ${text}`);
                        }}
                      >
                        消す
                      </button>
                    </li>
                  );
                })}
              </ul>
            )}
          </PanelCard>

          <PanelCard title="決まりを足す">
            <div className="qx-adjacency-form-row">
              {choiceSelect(`このグループの授業の${unordered ? '前後に' : 'すぐあとに'}`, first, setFirst)}
              {choiceSelect('このグループの授業を', second, setSecond)}
              <SelectField label="どうするか" value={kind} onChange={(value) => setKind(value as RuleKind)}>
                <option value="avoid">続けない</option>
                <option value="prefer">続けたい</option>
              </SelectField>
            </div>
            <label className="qx-check">
              <input type="checkbox" checked={unordered} onChange={(e) => setUnordered(e.target.checked)} />
              <span>どちらの順でも同じに扱う（外すと、上の順のときだけを見ます）</span>
            </label>
            <p className="qx-preview" role="status">
              {previewText
                ? `足す決まり: ${previewText}`
                : '2つのグループを選ぶと、ここに決まりの文が出ます。'}
            </p>
            {duplicate && <p className="qx-field-errors">同じ決まりが、すでにあります。</p>}
            {atLimit && <p className="qx-field-errors">決まりは {MAX_ADJACENCY_RULES} 件までです。</p>}
            <div className="qx-button-row">
              <button
                type="button"
                className="qx-button qx-button-primary"
                disabled={!firstDescription || !secondDescription || duplicate || atLimit}
                onClick={addFromForm}
              >
                この決まりを足す
              </button>
            </div>
          </PanelCard>

          {suggestions.length > 0 && (
            <PanelCard
              title={`よくある例（${suggestions.length} 件）`}
              description="科目の名前から選んだ例です。勝手には入れません。学校のやり方に合うものだけを足してください。足したあとで、グループの中身を直せます。"
            >
              <ul className="qx-adjacency-list">
                {suggestions.map((s) => (
                  <li key={s.key} className="qx-adjacency-item">
                    <div className="qx-adjacency-text">
                      <p>
                        <strong>{s.text}</strong>
                      </p>
                      <p className="qx-hint">{s.reason}</p>
                      <p className="qx-muted">{s.contents}</p>
                    </div>
                    <button
                      type="button"
                      className="qx-button qx-button-small"
                      aria-label={`この例を足す: ${s.text}`}
                      onClick={() => add(s.first, s.second, s.kind, false)}
                    >
                      この例を足す
                    </button>
                  </li>
                ))}
              </ul>
            </PanelCard>
          )}

          <PanelCard
            title={`科目のグループ（${lists.groups.length} 件）`}
            description="決まりで使う、科目のまとまりです。教科まるごとを入れると、あとからその教科に足した科目も入ります。"
          >
            <ul className="qx-adjacency-list">
              {lists.groups.map((g) => (
                <li key={g.id} className="qx-adjacency-item">
                  <div className="qx-adjacency-text">
                    <p>
                      <strong>{g.name || '名前なし'}</strong>（{groupResolvedCount(g, subjects)} 科目）
                    </p>
                    <p className="qx-muted">{groupContents(g, subjects)}</p>
                  </div>
                  <div className="qx-button-row">
                    <button
                      type="button"
                      className="qx-button qx-button-small"
                      aria-label={`グループ「${g.name || '名前なし'}」を直す`}
                      onClick={() => openGroupForm(g)}
                    >
                      直す
                    </button>
                    <button
                      type="button"
                      className="qx-button qx-button-small qx-button-danger"
                      aria-label={`グループ「${g.name || '名前なし'}」を消す`}
                      onClick={() => void deleteGroup(g)}
                    >
                      消す
                    </button>
                  </div>
                </li>
              ))}
            </ul>
            <div className="qx-button-row">
              <button type="button" className="qx-button" onClick={() => openGroupForm(null)}>
                グループを作る
              </button>
            </div>
          </PanelCard>

          {groupForm && (
            <GroupFormPanel
              form={groupForm}
              subjects={subjects}
              categories={categories}
              onChange={(next) => setGroupForm(next)}
              onSave={saveGroupForm}
              onCancel={() => setGroupForm(null)}
            />
          )}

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

function GroupFormPanel({
  form,
  subjects,
  categories,
  onChange,
  onSave,
  onCancel,
}: {
  form: GroupForm;
  subjects: Project['subjects'];
  categories: string[];
  onChange: (form: GroupForm) => void;
  onSave: () => void;
  onCancel: () => void;
}) {
  const shownCategories = form.filter ? categories.filter((c) => c === form.filter) : categories;
  const shownSubjects = form.filter ? subjects.filter((s) => s.category === form.filter) : subjects;
  const whole = new Set(form.categories);
  const ready = form.name.trim() !== '' && (form.categories.length > 0 || form.subjectIds.length > 0);
  return (
    <EditorPanel
      title={form.id === null ? 'グループを作る' : `グループ「${form.name || '名前なし'}」を直す`}
      openKey={form.opened}
      onEscape={onCancel}
    >
      <LabelledField label="グループの名前">
        {({ id }) => (
          <input
            id={id}
            className="qx-input"
            placeholder="例: 実習"
            value={form.name}
            onChange={(e) => onChange({ ...form, name: e.target.value })}
          />
        )}
      </LabelledField>
      <SelectField
        label="下の一覧を教科で絞る"
        value={form.filter}
        onChange={(value) => onChange({ ...form, filter: value })}
      >
        <option value="">すべての教科</option>
        {categories.map((c) => (
          <option key={c} value={c}>
            {c}
          </option>
        ))}
      </SelectField>
      <CheckboxList
        legend="教科まるごと"
        groups={[{ items: shownCategories.map((c) => ({ value: c, label: c })) }]}
        selected={form.categories.filter((c) => shownCategories.includes(c))}
        onChange={(chosen) =>
          onChange({
            ...form,
            categories: [...form.categories.filter((c) => !shownCategories.includes(c)), ...chosen],
          })
        }
      />
      <CheckboxList
        legend="科目を1つずつ"
        scroll
        groups={[
          {
            items: shownSubjects.map((s) => ({
              value: s.id,
              label: s.name,
              disabled: whole.has(s.category),
              note: whole.has(s.category) ? '教科まるごとに入っています' : undefined,
            })),
          },
        ]}
        selected={shownSubjects
          .filter((s) => whole.has(s.category) || form.subjectIds.includes(s.id))
          .map((s) => s.id)}
        onChange={(chosen) =>
          onChange({
            ...form,
            subjectIds: [
              ...form.subjectIds.filter((id) => !shownSubjects.some((s) => s.id === id)),
              ...chosen.filter((id) => !whole.has(subjects.find((s) => s.id === id)?.category ?? '')),
            ],
          })
        }
      />
      <p className="qx-hint">名前と、教科か科目を1つ以上選ぶと、保存できます。</p>
      <div className="qx-button-row">
        <button type="button" className="qx-button qx-button-primary" disabled={!ready} onClick={onSave}>
          {form.id === null ? 'グループを作る' : 'グループを直す'}
        </button>
        <button type="button" className="qx-button" onClick={onCancel}>
          やめる
        </button>
      </div>
    </EditorPanel>
  );
}
