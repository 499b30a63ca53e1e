// The form that adds one adjacency rule.

import { useState } from 'react';
import { adjacencyRuleText, MAX_ADJACENCY_RULES } from '../../../evaluation/adjacency';
import {
  describeChoice,
  formDuplicates,
  type GroupDescription,
  type RuleKind,
  type RuleLists,
} from '../../../setup/adjacencyRules';
import { SelectField } from '../../../ui/SelectField';
import { PanelCard } from '../../../ui/PanelCard';

/** "決まりを足す": two groups, avoid or prefer, either order; the rule's text before it is added. */
export function AddRulePanel({
  lists,
  categories,
  atLimit,
  onAdd,
}: {
  lists: RuleLists;
  categories: string[];
  atLimit: boolean;
  /** Adds the rule; false when it was refused (the reason is told). */
  onAdd: (a: GroupDescription, b: GroupDescription, kind: RuleKind, ordered: boolean) => boolean;
}) {
  const [first, setFirst] = useState('');
  const [second, setSecond] = useState('');
  const [kind, setKind] = useState<RuleKind>('avoid');
  const [unordered, setUnordered] = useState(true);

  const firstDescription = describeChoice(first, lists.groups);
  const secondDescription = describeChoice(second, lists.groups);
  const duplicate = formDuplicates(lists.rules, first, second, kind, !unordered);
  const previewText =
    firstDescription && secondDescription
      ? adjacencyRuleText({ kind, ordered: !unordered }, firstDescription.name, secondDescription.name)
      : null;

  function addFromForm() {
    if (!firstDescription || !secondDescription || duplicate || atLimit) return;
    if (onAdd(firstDescription, secondDescription, kind, !unordered)) {
      setFirst('');
      setSecond('');
    }
  }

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
        {previewText ? `足す決まり: ${previewText}` : '2つのグループを選ぶと、ここに決まりの文が出ます。'}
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
  );
}
