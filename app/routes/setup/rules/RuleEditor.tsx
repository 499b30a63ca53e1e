// The rule editor of the rules page, for one row or for several checked
// rows: which lessons, how they are cut, joined or merged, how many teachers,
// the same-day setting, and the live preview of what applying would change.

import '../../../assets/setup.css';
import { useMemo, useState } from 'react';
import { useUnsavedChanges } from '../../../ui/unsavedChanges';
import {
  computeSubjectRules,
  type SubjectRulesInput,
  type SubjectRulesResult,
} from '../../../setup/subjectRules/apply';
import {
  applyName,
  choicesAfterApply,
  chosenSubset,
  initialChoices,
  initialPairs,
  longWeeklyValues,
  memberItems,
  membersOfSubset,
  pairNumberCount,
  patternOptions,
  rulesFromChoices,
  subsetOptions,
  type RuleEditorChoices,
  type SessionChoice,
} from '../../../setup/subjectRules/editor';
import { reportLines } from '../../../setup/subjectRules/report';
import type { RuleContext, RuleRow } from '../../../setup/subjectRules/rows';
import type { JoinMode, MergeMode, SameDayMode } from '../../../setup/subjectRules/types';
import { CheckboxList } from '../../../ui/CheckboxList';
import { SelectField } from '../../../ui/SelectField';
import { EditorPanel } from '../lessons/EditorPanel';

export interface RuleEditorProps {
  input: SubjectRulesInput;
  context: RuleContext;
  rows: RuleRow[];
  openKey: number;
  /** Asks and stores; true when the rules were applied. */
  onApply: (name: string, result: SubjectRulesResult) => Promise<boolean>;
  onClose: () => void;
}

const SESSION_OPTIONS: [SessionChoice, string][] = [
  ['keep', 'そのまま'],
  ['single', '1コマずつ（同じ日には1回）'],
  ['one2', '2コマ続きを1回だけ（週4→2+1+1）'],
  ['prefer2', '2コマ続きを優先（週3→2+1、週4→2+2）'],
  ['prefer3', '3コマ続きを優先（週3→3、週5→3+2）'],
  ['all', '全部続ける'],
];

const JOIN_OPTIONS: [JoinMode, string][] = [
  ['keep', 'そのまま'],
  ['perClass', 'クラスごと（合同にしない）'],
  ['program', '同じ学科のクラスで合同'],
  ['pairs', '2クラスずつ合同（組を選べます）'],
  ['grade', '学年でまとめて合同'],
];

const MERGE_OPTIONS: [MergeMode, string][] = [
  ['keep', 'そのまま'],
  ['perClass', 'クラスごと'],
  ['program', '同じ学科でまとめる'],
  ['grade', '学年でまとめる'],
];

const SAME_DAY_OPTIONS: [SameDayMode, string][] = [
  ['keep', 'そのまま'],
  ['avoid', '同じ日には1回（基本）'],
  ['allow', '同じ日に2回あってよい（例外）'],
];

export function RuleEditor({ input, context, rows, openKey, onApply, onClose }: RuleEditorProps) {
  const single = rows.length === 1 ? rows[0] : null;
  const [choices, setChoices] = useState<RuleEditorChoices>(() => initialChoices(single?.assignmentIds));
  const set = (patch: Partial<RuleEditorChoices>) => setChoices((c) => ({ ...c, ...patch }));
  const [busy, setBusy] = useState(false);

  const subset = single ? chosenSubset(single, choices) : undefined;
  const emptySubset = subset !== undefined && subset.length === 0;
  const members = useMemo(
    () => (single ? memberItems(input, context, single) : []),
    [input, context, single],
  );
  const quickChoices = useMemo(
    () => (single ? subsetOptions(input, context, single) : []),
    [input, context, single],
  );
  const weeklyValues = useMemo(() => longWeeklyValues(rows), [rows]);

  // The preview is computed once here; applying stores exactly this result.
  const preview = useMemo(
    () => (emptySubset ? null : computeSubjectRules(input, rulesFromChoices(rows, choices))),
    [input, rows, choices, emptySubset],
  );
  const lines = preview ? reportLines(preview.report) : [];
  const name = applyName(rows, subset);

  async function apply(): Promise<boolean> {
    if (!preview || !preview.report.hasChanges || busy) return false;
    setBusy(true);
    try {
      const applied = await onApply(name, preview);
      if (applied && single) setChoices((c) => choicesAfterApply(c, single.assignmentIds));
      return applied;
    } finally {
      setBusy(false);
    }
  }
  // Choices that would change the lessons are changes not yet applied.
  const guard = useUnsavedChanges('科目ごとの決まり', preview?.report.hasChanges === true, { save: apply });
  const close = () => void guard.close(onClose);

  const hasSubjectRows = rows.some((r) => r.kind === 'subject');
  const hasElectiveRows = rows.some((r) => r.kind === 'elective');
  const title = single ? `「${single.label}」の決まりを変える` : `${rows.length} 行をまとめて変えます`;

  return (
    <EditorPanel title={title} openKey={openKey} onEscape={close}>
      {!single && (
        <p>
          <strong>{rows.length} 行をまとめて変えます：</strong>
          {rows
            .slice(0, 8)
            .map((r) => r.label)
            .join('、')}
          {rows.length > 8 ? ` ほか${rows.length - 8}行` : ''}
        </p>
      )}

      {single && single.count > 1 && (
        <div className="qx-rules-members">
          <p className="qx-field-label">当てる授業（{single.count} 件）</p>
          <p className="qx-hint">
            はじめは、すべての授業に当てます。一部のクラスだけ別の決まりにするときは、当てる授業を選んでください
            {single.kind === 'elective' &&
              '（選択の群では、回の切り方は、選んだ授業と同じ組の授業すべてに当てます）'}
            。
          </p>
          <div className="qx-form-row">
            <SelectField
              label="まとめて選ぶ"
              value={choices.subset}
              onChange={(value) => {
                set({
                  subset: value,
                  chosen:
                    value === 'manual' ? choices.chosen : membersOfSubset(input, context, single, value),
                });
              }}
            >
              {quickChoices
                .filter((o) => !o.group)
                .map((o) => (
                  <option key={o.value} value={o.value}>
                    {o.label}
                  </option>
                ))}
              {(['学年で選ぶ', '学科で選ぶ', '教員で選ぶ'] as const).map((group) => {
                const options = quickChoices.filter((o) => o.group === group);
                return options.length ? (
                  <optgroup key={group} label={group}>
                    {options.map((o) => (
                      <option key={o.value} value={o.value}>
                        {o.label}
                      </option>
                    ))}
                  </optgroup>
                ) : null;
              })}
            </SelectField>
            <button
              type="button"
              className="qx-button qx-button-small qx-select-fit"
              onClick={() => set({ subset: 'manual', chosen: [] })}
            >
              すべて外す
            </button>
          </div>
          <CheckboxList
            legend="授業の一覧"
            scroll
            groups={[{ items: members.map((m) => ({ value: m.id, label: m.text })) }]}
            selected={choices.subset === 'all' ? single.assignmentIds : choices.chosen}
            onChange={(chosen) => set({ subset: 'manual', chosen })}
          />
          <p className="qx-muted" role="status">
            {subset
              ? `${single.count} 件のうち、選んだ ${subset.length} 件だけに当てます。`
              : `${single.count} 件すべてに当てます。`}
          </p>
        </div>
      )}

      <SelectField
        label="回の切り方"
        hint="続きコマは、教員から「続けて」と依頼のあった授業に使います。"
        value={choices.sessions}
        onChange={(value) => set({ sessions: value as SessionChoice })}
      >
        {SESSION_OPTIONS.map(([value, label]) => (
          <option key={value} value={value}>
            {label}
          </option>
        ))}
        {weeklyValues.length > 0 && <option value="byWeekly">形を、週コマ数ごとに選ぶ（2+1+1 など）</option>}
      </SelectField>
      {choices.sessions === 'byWeekly' &&
        weeklyValues.map((w) => (
          <SelectField
            key={w}
            label={`週${w}コマの授業の切り方`}
            value={choices.byWeekly[w] ?? 'keep'}
            onChange={(value) => set({ byWeekly: { ...choices.byWeekly, [w]: value } })}
          >
            <option value="keep">そのまま</option>
            {patternOptions(w, input.settings.periodsPerDay).map((o) => (
              <option key={o.value} value={o.value}>
                {o.label}
              </option>
            ))}
          </SelectField>
        ))}
      {choices.sessions === 'prefer3' && weeklyValues.includes(4) && (
        <SelectField
          label="週4コマの授業の切り方"
          value={choices.fourAs}
          onChange={(value) => set({ fourAs: value as RuleEditorChoices['fourAs'] })}
        >
          <option value="2+2">2+2（2コマ続きが2回）</option>
          <option value="3+1">3+1（3コマ続きと1コマ）</option>
        </SelectField>
      )}

      {hasSubjectRows && (
        <SelectField
          label="合同にするクラス"
          hint={
            subset
              ? '合同は、科目の全部に当てる決まりです。変えるときは、「まとめて選ぶ」を「すべての授業」に戻してください。'
              : '合同にすると、1件の授業にまとまります。教室は、体育館などの特別教室ならそのまま、学級の教室なら先頭のクラスの教室になります。'
          }
          value={choices.join}
          disabled={subset !== undefined}
          onChange={(value) => {
            const join = value as JoinMode;
            set({ join, pairs: join === 'pairs' && single ? initialPairs(context, input, single) : {} });
          }}
        >
          {JOIN_OPTIONS.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </SelectField>
      )}
      {single && choices.join === 'pairs' && !subset && (
        <fieldset className="qx-rules-pairs">
          <legend className="qx-field-label">合同にする組（同じ番号のクラスが、合同になります）</legend>
          <div className="qx-rules-pair-grid">
            {single.classIds.map((classId) => (
              <SelectField
                key={classId}
                label={context.classById.get(classId)?.label ?? classId}
                value={choices.pairs[classId] ?? 0}
                onChange={(value) => set({ pairs: { ...choices.pairs, [classId]: Number(value) } })}
              >
                <option value={0}>合同にしない</option>
                {Array.from({ length: pairNumberCount(single.classIds.length) }, (_, i) => (
                  <option key={i + 1} value={i + 1}>
                    組{i + 1}
                  </option>
                ))}
              </SelectField>
            ))}
          </div>
        </fieldset>
      )}

      {hasElectiveRows && (
        <SelectField
          label="選択の群のまとめ方"
          hint={
            subset
              ? 'まとめ方は、群の全部に当てる決まりです。変えるときは、「まとめて選ぶ」を「すべての授業」に戻してください。'
              : 'まとめると、同じ科目の授業が1件になり、教員と教室が少なくて済みます。'
          }
          value={choices.merge}
          disabled={subset !== undefined}
          onChange={(value) => set({ merge: value as MergeMode })}
        >
          {MERGE_OPTIONS.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </SelectField>
      )}

      <SelectField
        label="教員の人数（1件の授業に付ける数）"
        hint="増やすときは、その教科の仮の教員から、持ちコマの少ない順に足します。手で入れた教員は外しません。"
        value={String(choices.teacherCount)}
        onChange={(value) =>
          set({
            teacherCount: value === 'keep' ? 'keep' : (Number(value) as RuleEditorChoices['teacherCount']),
          })
        }
      >
        <option value="keep">そのまま</option>
        {[1, 2, 3, 4].map((n) => (
          <option key={n} value={n}>
            {n}人
          </option>
        ))}
      </SelectField>
      <label className="qx-check">
        <input
          type="checkbox"
          checked={choices.addTeachers}
          onChange={(e) => set({ addTeachers: e.target.checked })}
        />
        <span>足りなければ、仮の教員を増やす</span>
      </label>

      <SelectField
        label="同じ日の扱い"
        hint="続けて入れたい授業は、ここではなく「回の切り方」で指定します。"
        value={choices.sameDay}
        onChange={(value) => set({ sameDay: value as SameDayMode })}
      >
        {SAME_DAY_OPTIONS.map(([value, label]) => (
          <option key={value} value={value}>
            {label}
          </option>
        ))}
      </SelectField>

      <section
        className="qx-preview qx-rules-preview"
        aria-live="polite"
        aria-label="当てはめると、こうなります"
      >
        <p className="qx-block-title">当てはめると、こうなります</p>
        {emptySubset ? (
          <p className="qx-muted">当てる授業を、上の一覧で1件以上選んでください。</p>
        ) : !preview?.report.hasChanges && preview?.report.notes.length === 0 ? (
          <p className="qx-muted">変える所を、上の欄で選んでください。</p>
        ) : (
          <ul className="qx-list">
            {!preview?.report.hasChanges && <li>変える所を、上の欄で選んでください。</li>}
            {lines
              .filter((l) => preview?.report.hasChanges || l.note)
              .map((l, i) => (
                <li key={i} className={l.note ? 'qx-preview-warning' : undefined}>
                  {l.note && <span aria-hidden="true">⚠ </span>}
                  {l.text}
                </li>
              ))}
          </ul>
        )}
      </section>

      <div className="qx-button-row">
        <button
          type="button"
          className="qx-button qx-button-primary"
          disabled={!preview?.report.hasChanges || busy}
          onClick={() => void apply()}
        >
          確かめて、当てはめる
        </button>
        <button type="button" className="qx-button" onClick={close}>
          {single ? '閉じる' : 'やめる'}
        </button>
      </div>
    </EditorPanel>
  );
}
