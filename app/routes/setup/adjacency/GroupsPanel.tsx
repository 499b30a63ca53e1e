// The subject groups of the adjacency rules.

import { useState } from 'react';
import type { Project } from '../../../evaluation/project';
import {
  groupContents,
  groupResolvedCount,
  removeGroup,
  savedGroup,
  type RuleLists,
} from '../../../setup/adjacencyRules';
import { newId } from '../../../store/ids';
import type { SubjectGroup } from '../../../store/types';
import { useAppActions } from '../../../ui/appActions';
import { PanelCard } from '../../../ui/PanelCard';
import { GroupFormPanel, type GroupForm } from './GroupFormPanel';
import { useChangedSinceOpened, useUnsavedChanges } from '../../../ui/unsavedChanges';

/** The subject groups the rules use, with the form that makes or changes one. */
export function GroupsPanel({
  lists,
  subjects,
  categories,
  onStore,
}: {
  lists: RuleLists;
  subjects: Project['subjects'];
  categories: string[];
  onStore: (next: RuleLists) => void;
}) {
  const { confirm, notify } = useAppActions();
  const store = onStore;
  const [groupForm, setGroupForm] = useState<GroupForm | null>(null);
  // The list's filter is a view of the form, not a change of the group.
  const formChanged = useChangedSinceOpened(
    groupForm && { name: groupForm.name, categories: groupForm.categories, subjectIds: groupForm.subjectIds },
    groupForm?.opened,
  );
  const formGuard = useUnsavedChanges('グループの編集', formChanged, { save: () => saveGroupForm() });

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

  function saveGroupForm(): boolean {
    if (!groupForm) return false;
    const name = groupForm.name.trim();
    if (!name || (groupForm.categories.length === 0 && groupForm.subjectIds.length === 0)) return false;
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
    return true;
  }

  const openGroupForm = (group: SubjectGroup | null) =>
    void formGuard.close(() =>
      setGroupForm((open) => ({
        id: group?.id ?? null,
        name: group?.name ?? '',
        filter: '',
        categories: [...(group?.categories ?? [])],
        subjectIds: [...(group?.subjectIds ?? [])],
        opened: (open?.opened ?? groupForm?.opened ?? 0) + 1,
      })),
    );

  return (
    <>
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
          onCancel={() => void formGuard.close(() => setGroupForm(null))}
        />
      )}
    </>
  );
}
