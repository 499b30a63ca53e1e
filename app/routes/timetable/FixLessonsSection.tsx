// "まとめて固定する": fix every placed lesson of one subject, or release every fixed lesson.

import { useId, useMemo, useState } from 'react';
import { fixSubject, subjectsWithAssignments } from '../../board/handEdits';
import { fixSubjectCommand, releaseAllFixedCommand } from '../../edits/fixedSlots';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { useEditCommand } from '../../ui/useEditCommand';
import { fixedSlotCount } from '../../school/fixedSlots';

export function FixLessonsSection({ busy }: { busy: boolean }) {
  const { state } = useTimetableStore();
  const { run } = useEditCommand();
  const { notify } = useAppActions();
  const { assignments, subjects, timetable } = state;
  const [subjectId, setSubjectId] = useState('');
  const selectId = useId();
  const usable = useMemo(() => subjectsWithAssignments(subjects, assignments), [subjects, assignments]);
  const fixed = fixedSlotCount(assignments);
  const chosen = usable.find((s) => s.id === subjectId);

  async function fixChosen() {
    if (!chosen) return;
    const name = chosen.name;
    const plan = fixSubject(assignments, timetable, chosen.id);
    if (plan.added === 0) {
      notify(
        plan.placed === 0
          ? `「${name}」のコマは、まだ置かれていません。`
          : `「${name}」の置かれているコマは、すでにすべて固定です。`,
      );
      return;
    }
    await run(fixSubjectCommand({ assignments, timetable }, name, plan));
  }

  function releaseAll() {
    void run(
      releaseAllFixedCommand(assignments, [
        `固定してある ${fixed} コマを、すべて外します。いまの時間割は、そのまま残ります。`,
        '外したコマは、もう一度自動で組むと動くことがあります。',
      ]),
    );
  }

  return (
    <details className="qx-build-section qx-no-print">
      <summary>まとめて固定する</summary>
      <p className="qx-note">
        組んだあとで「ここは決まり」という科目を固定しておくと、もう一度自動で組んだときに、そのコマは動かず、残りだけが組み直されます。
      </p>
      <div className="qx-build-row">
        <label className="qx-field" htmlFor={selectId}>
          <span className="qx-field-label">科目</span>
          <select
            id={selectId}
            className="qx-select"
            value={subjectId}
            onChange={(e) => setSubjectId(e.target.value)}
          >
            <option value="">選んでください</option>
            {usable.map((s) => (
              <option key={s.id} value={s.id}>
                {s.name}
              </option>
            ))}
          </select>
        </label>
        <button
          type="button"
          className="qx-button"
          disabled={busy || timetable.length === 0 || !chosen}
          onClick={() => void fixChosen()}
        >
          いま置かれている、この科目のコマをすべて固定する
        </button>
      </div>
      {timetable.length === 0 && <p className="qx-muted">まだ時間割がありません。組んだあとで使えます。</p>}
      <button
        type="button"
        className="qx-button qx-button-danger"
        disabled={busy || fixed === 0}
        onClick={() => void releaseAll()}
      >
        すべての固定を外す
      </button>
    </details>
  );
}
