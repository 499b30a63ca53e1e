// The adjacency rules entered so far.

import { adjacencyRuleText } from '../../../evaluation/adjacency';
import { type RuleLists } from '../../../setup/adjacencyRules';
import { useAppActions } from '../../../ui/appActions';
import { PanelCard } from '../../../ui/PanelCard';

/** The rules with what they hit in the current timetable, their order switch and delete. */
export function RulesPanel({
  lists,
  counts,
  effectiveIds,
  onStore,
}: {
  lists: RuleLists;
  /** Hits of each rule in the current timetable; null without one. */
  counts: ReadonlyMap<string, number> | null;
  /** The rules that take effect. */
  effectiveIds: ReadonlySet<string>;
  onStore: (next: RuleLists) => void;
}) {
  const { notify } = useAppActions();
  const store = onStore;
  const groupName = (id: string) => lists.groups.find((g) => g.id === id)?.name ?? '消えたグループ';
  const ruleText = (r: (typeof lists.rules)[number]) =>
    adjacencyRuleText(r, groupName(r.firstGroupId), groupName(r.secondGroupId));
  return (
    <PanelCard title={`決まり（${lists.rules.length} 件）`}>
      {lists.rules.length === 0 ? (
        <p className="qx-muted">まだ決まりがありません。下の欄で足すか、よくある例から選んでください。</p>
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
                        {r.kind === 'avoid' ? `当たっている所が ${count} か所` : `離れている組が ${count} 組`}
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
  );
}
