// The common adjacency rules offered from the subject names.

import { type GroupDescription, type RuleKind } from '../../../setup/adjacencyRules';
import { PanelCard } from '../../../ui/PanelCard';
import type { AdjacencySuggestion } from '../../../setup/adjacencyRules';

/** Common rules read from the subject names, each added only when chosen. */
export function SuggestionsPanel({
  suggestions,
  onAdd,
}: {
  suggestions: AdjacencySuggestion[];
  onAdd: (a: GroupDescription, b: GroupDescription, kind: RuleKind, ordered: boolean) => boolean;
}) {
  return (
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
              onClick={() => onAdd(s.first, s.second, s.kind, false)}
            >
              この例を足す
            </button>
          </li>
        ))}
      </ul>
    </PanelCard>
  );
}
