// The editor of one assignment: subject, classes, teachers, room, weekly
// count, the details (run pattern, extra rooms, same day, linked partners)
// and the fixed slots.

import { useId, useMemo } from 'react';
import { patternText } from '../../../board/lessons';
import { indexProject, type Project } from '../../../evaluation/project';
import {
  detailsSummary,
  draftPattern,
  draftWeekly,
  partnerChoices,
  partnerText,
  partnerWarnings,
  saveBlockers,
  withWeeklyText,
  WEEKLY_BOUNDS,
  type AssignmentDraft,
} from '../../../setup/assignmentDraft';
import { useNameLabels } from '../../../ui/useNameLabels';
import { classChoiceGroups, teacherChoiceGroups } from '../../../setup/choiceGroups';
import { offeredPatterns, patternKey } from '../../../setup/runPatterns';
import { AppLink } from '../../../ui/AppLink';
import { CheckboxList } from '../../../ui/CheckboxList';
import { LabelledField } from '../../../ui/LabelledField';
import { SelectField } from '../../../ui/SelectField';
import { SlotChips } from '../../../ui/SlotChip';
import { SlotGrid } from '../../../ui/SlotGrid';
import { WholeNumberField } from '../../../ui/WholeNumberField';
import { EditorPanel } from './EditorPanel';

export interface AssignmentEditorProps {
  project: Project;
  draft: AssignmentDraft;
  onChange: (draft: AssignmentDraft) => void;
  showAllPartners: boolean;
  onShowAllPartners: (on: boolean) => void;
  detailsOpen: boolean;
  onDetailsOpen: (open: boolean) => void;
  onSave: () => void;
  onDelete: () => void;
  onClose: () => void;
  /** Changes with every opening. */
  openKey: number;
}

export function AssignmentEditor({
  project,
  draft,
  onChange,
  showAllPartners,
  onShowAllPartners,
  detailsOpen,
  onDetailsOpen,
  onSave,
  onDelete,
  onClose,
  openKey,
}: AssignmentEditorProps) {
  const periods = project.settings.periodsPerDay;
  const index = useMemo(() => indexProject(project), [project]);
  const labels = useNameLabels();
  const ids = useId();
  const blockers = saveBlockers(draft, project);
  const pattern = draftPattern(draft, periods);
  const offered = offeredPatterns(draftWeekly(draft), periods);
  const summary = detailsSummary(draft, periods);
  const partners = partnerChoices(project.assignments, draft, showAllPartners);
  const warnings = partnerWarnings(project, draft);
  const roomGone = draft.roomId !== '' && !index.rooms.has(draft.roomId);
  const set = (patch: Partial<AssignmentDraft>) => onChange({ ...draft, ...patch });
  const editing = draft.id !== null;

  return (
    <EditorPanel
      title={editing ? '授業を編集' : '授業を追加'}
      description="学級・教科・担当・先に決めるコマをまとめて編集します。"
      openKey={openKey}
      onEscape={onClose}
    >
      <SelectField label="対象教科" value={draft.subjectId} onChange={(value) => set({ subjectId: value })}>
        <option value="">選択してください</option>
        {project.subjects.map((s) => (
          <option key={s.id} value={s.id}>
            {s.category} / {labels.subject(s)}
          </option>
        ))}
      </SelectField>

      <CheckboxList
        legend="対象クラス"
        hint="複数選択で合同授業になります。"
        groups={classChoiceGroups(project.classes, draft.classIds, labels.schoolClass)}
        selected={draft.classIds}
        onChange={(classIds) => set({ classIds })}
      />

      <CheckboxList
        legend="担当教員"
        groups={teacherChoiceGroups(project.teachers, draft.subjectId, draft.teacherIds, labels.teacher)}
        scroll
        selected={draft.teacherIds}
        onChange={(teacherIds) => set({ teacherIds })}
        emptyText="まだ教員がいません。"
      />

      <div className="qx-form-row">
        <SelectField label="教室" value={draft.roomId} onChange={(value) => set({ roomId: value })}>
          <option value="">教室なし（教室を押さえない）</option>
          {roomGone && <option value={draft.roomId}>消えた教室</option>}
          {project.rooms.map((r) => (
            <option key={r.id} value={r.id}>
              {labels.room(r)}
            </option>
          ))}
        </SelectField>
        <LabelledField label="週コマ数">
          {({ id }) => (
            <WholeNumberField
              id={id}
              min={WEEKLY_BOUNDS.min}
              max={draft.weeklyMax}
              what="週コマ数"
              count={draftWeekly(draft)}
              onCount={(value) => onChange(withWeeklyText(draft, String(value), periods))}
            />
          )}
        </LabelledField>
        <label className="qx-check qx-lesson-inline-check">
          <input
            type="checkbox"
            checked={draft.avoidSameDay}
            onChange={(e) => set({ avoidSameDay: e.target.checked })}
          />
          <span>同日同科目を避ける</span>
        </label>
      </div>

      <details
        className="qx-details qx-lesson-details"
        open={detailsOpen}
        onToggle={(e) => onDetailsOpen(e.currentTarget.open)}
      >
        <summary>
          くわしい設定（2時間続き・教室を足す・同時に動かす）
          {summary && <span className="qx-lesson-details-now"> {summary}</span>}
        </summary>
        <div className="qx-details-body">
          <p className="qx-note">
            ここの設定は、「2
            組む」の新しい組み方が読みます。実習の2時間続き、2つの部屋を使う授業、選択科目のように同じ時間に分かれて受ける授業を入れられます。
          </p>
          <SelectField
            label="回の切り方"
            hint="同じ日には1回が基本です。教員から「続けて」と依頼のあった授業だけ、何コマ続きで何回にするかを選びます。「2+2」は、2コマ続きが週2回です。"
            value={patternKey(pattern)}
            onChange={(value) => set({ pattern: offered.find((p) => patternKey(p) === value) ?? pattern })}
          >
            {offered.map((p) => (
              <option key={patternKey(p)} value={patternKey(p)}>
                {patternKey(p)}（{patternText(p)}）
              </option>
            ))}
          </SelectField>

          <CheckboxList
            legend="いっしょに使う教室（上の「教室」に足す分）"
            hint={
              draft.roomId
                ? 'この授業のあいだ、選んだ教室はすべて、ほかの授業では使えなくなります。'
                : '先に、上の「教室」を選んでください。'
            }
            groups={[
              {
                items: [
                  ...project.rooms
                    .filter((r) => r.id !== draft.roomId)
                    .map((r) => ({ value: r.id, label: labels.room(r), disabled: !draft.roomId })),
                  ...draft.extraRoomIds
                    .filter((id) => id !== draft.roomId && !index.rooms.has(id))
                    .map((id) => ({ value: id, label: '消えた教室', disabled: !draft.roomId })),
                ],
              },
            ]}
            selected={draft.extraRoomIds}
            onChange={(extraRoomIds) => set({ extraRoomIds })}
            emptyText="足せる教室がありません。"
          />

          <label className="qx-check">
            <input
              type="checkbox"
              checked={draft.allowSameDay}
              onChange={(e) => set({ allowSameDay: e.target.checked })}
            />
            <span>
              同じ日に2回あってよい（例外の指定。ふつうは切のままにします。入れると、離れた時限に同じ授業が入っても減点しません）
            </span>
          </label>

          <CheckboxList
            legend="同時に動かす授業（同じコマに置く相手）"
            hint="選択科目のように、同じ時間に分かれて受ける授業を選びます。選んだ授業は、いつも同じコマに置かれ、クラスや教室が重なっても衝突にしません。週コマ数と回の切り方は、そろえてください。"
            groups={[
              { items: partners.candidates.map((a) => ({ value: a.id, label: partnerText(index, a) })) },
            ]}
            scroll
            selected={draft.partnerIds}
            onChange={(partnerIds) => set({ partnerIds })}
            emptyText={partners.emptyText}
          />
          {(partners.someHidden || showAllPartners) && (
            <label className="qx-check">
              <input
                type="checkbox"
                checked={showAllPartners}
                onChange={(e) => onShowAllPartners(e.target.checked)}
              />
              <span>ほかのクラスの授業も出す</span>
            </label>
          )}
          {warnings.length > 0 && (
            <ul className="qx-lesson-warnings" aria-label="同時に動かす授業の注意">
              {warnings.map((w) => (
                <li key={w}>{w}</li>
              ))}
            </ul>
          )}
        </div>
      </details>

      <div className="qx-field">
        <span className="qx-field-label" id={`${ids}-fixed`}>
          先に決めるコマ（固定）
        </span>
        <p className="qx-hint" id={`${ids}-fixed-hint`}>
          ここで決めたコマは、自動で組むときに動きません。2コマ続きの回は、続く2コマを選んでください。
        </p>
        <SlotGrid
          periodsPerDay={periods}
          selected={draft.fixedSlots}
          onChange={(fixedSlots) => set({ fixedSlots })}
          label="先に決めるコマ（固定）"
          describedBy={`${ids}-fixed-hint`}
        />
        <SlotChips slots={draft.fixedSlots} label="固定するコマ" />
        <p className="qx-note">
          いくつもの授業をまとめて決めるときは、
          <AppLink to="/setup/fixed">「先に決めるコマ」の画面</AppLink>
          が便利です（同じ内容を見ています）。
        </p>
      </div>

      <div className="qx-button-row">
        <button
          type="button"
          className="qx-button qx-button-primary"
          disabled={blockers.length > 0}
          aria-describedby={blockers.length ? `${ids}-blockers` : undefined}
          onClick={onSave}
        >
          {editing ? '更新' : '保存'}
        </button>
        {editing && (
          <button type="button" className="qx-button qx-button-danger" onClick={onDelete}>
            削除
          </button>
        )}
        <button type="button" className="qx-button qx-button-ghost" onClick={onClose}>
          閉じる
        </button>
        {blockers.length > 0 && (
          <p id={`${ids}-blockers`} className="qx-lesson-blockers" role="status">
            {blockers.join(' ')}
          </p>
        )}
      </div>
    </EditorPanel>
  );
}
