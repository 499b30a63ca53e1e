// "/setup/fixed": lessons fixed to slots before building. Lessons are chosen
// with filters, slots pressed in a week grid for all of them at once; the
// problems of the fixed slots and an overview by class or teacher follow.

import '../../assets/lessons.css';
import { useDeferredValue, useId, useMemo, useRef, useState } from 'react';
import { releaseFixedHits } from '../../board/handEdits';
import { slotText } from '../../school/slots';
import { indexProject } from '../../evaluation/project';
import { assignmentLabel } from '../../solve/labels';
import { DAY_KEYS, periodCount, slotInWeek } from '../../store/days';
import type { Assignment, TimeSlot } from '../../store/types';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AppLink } from '../../ui/AppLink';
import { WarningIcon } from '../../ui/icons';
import { SelectField } from '../../ui/SelectField';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { StepNav } from '../../ui/StepNav';
import { setupNeighbours } from '../../progress/setupSteps';
import { useEditCommand } from '../../ui/useEditCommand';
import { fixedSlotsCommand, releaseAllFixedCommand } from '../../edits/fixedSlots';
import { FixedOverview } from './lessons/FixedOverview';
import { FixedWeekGrid, type FixedWeekGridHandle } from './lessons/FixedWeekGrid';
import { distinctFixedSlots, fixedSlotCount } from '../../school/fixedSlots';
import {
  FIXED_PROBLEM_LABELS,
  type FixedProblem,
  fixedSlotProblems,
  problemCountText,
} from '../../setup/fixedProblems';
import {
  type FixedFilters,
  NO_FILTERS,
  hasFilter,
  filterChoices,
  withCategory,
  listedLessons,
  lessonMeta,
  toggledSelection,
} from '../../setup/fixedSelection';
import { toggleSlotForSelection } from '../../setup/fixedWeekGrid';
import { useNameLabels } from '../../ui/useNameLabels';

export default function SetupFixedPage() {
  const { state, project } = useTimetableStore();
  const { run } = useEditCommand();
  const labels = useNameLabels();
  const { settings, assignments, timetable } = state;
  const index = useMemo(() => indexProject(project), [project]);
  // The problems and the overview follow a change in a render of their own,
  // once the pressed slot and the list have been shown.
  const checked = useDeferredValue(project);
  const problems = useMemo(() => fixedSlotProblems(checked), [checked]);
  const [filters, setFilters] = useState<FixedFilters>(NO_FILTERS);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [focusedSlot, setFocusedSlot] = useState<TimeSlot | null>(null);
  const [mode, setMode] = useState<'class' | 'teacher'>('class');
  // What the page last did, said once; a change of the fixed slots adds the count of problems after it.
  const [live, setLiveState] = useState({ text: '', problems: false });
  const setLive = (text: string, problems = false) => setLiveState({ text, problems });
  const grid = useRef<FixedWeekGridHandle>(null);
  const helpId = useId();
  const gridPanel = useRef<HTMLDivElement>(null);

  const choices = filterChoices(project, filters);
  const listed = useMemo(() => listedLessons(project, filters), [project, filters]);
  const selectedLessons = assignments.filter((a) => selected.has(a.id));
  const hiddenSelected = selectedLessons.filter((a) => !listed.includes(a)).length;
  const inProblem = new Set(problems.flatMap((p) => p.assignmentIds));
  const fixedTotal = fixedSlotCount(assignments);
  const fixedLessons = assignments.filter((a) => (a.fixedSlots?.length ?? 0) > 0).length;
  const firstDay = DAY_KEYS.find((d) => periodCount(settings.periodsPerDay, d) > 0);
  const focused =
    focusedSlot && slotInWeek(settings.periodsPerDay, focusedSlot)
      ? focusedSlot
      : firstDay
        ? { day: firstDay, period: 1 }
        : null;

  /** Stores the fixed slots (the timetable stays) and says what changed. */
  function store(next: Assignment[], message: string) {
    void run(fixedSlotsCommand(next));
    setLive(message, true);
  }

  function press(slot: TimeSlot) {
    if (selected.size === 0) {
      setLive('先に、「1. 授業を選ぶ」の一覧から授業を選んでください。');
      return;
    }
    const result = toggleSlotForSelection(assignments, selected, slot);
    const S = slotText(slot);
    store(
      result.assignments,
      result.added
        ? `${result.count} 件の授業に、${S}を固定として足しました。`
        : `${result.count} 件の授業から、${S}の固定を外しました。`,
    );
  }

  function release(assignmentId: string, slot: TimeSlot) {
    const label = assignmentLabel(index, assignmentId);
    store(
      releaseFixedHits(assignments, [{ assignmentId, slot }]),
      `「${label}」の、${slotText(slot)}の固定を外しました。`,
    );
  }

  function selectProblem(problem: FixedProblem) {
    setFilters(NO_FILTERS);
    setSelected(new Set(problem.assignmentIds));
    setLive(
      `注意のある ${problem.assignmentIds.length} 件の授業を選びました。「2. 固定するコマを押す」の表で、固定を外すコマを押してください。`,
    );
    gridPanel.current?.scrollIntoView({ block: 'start' });
    const slot = problem.slot;
    if (slot && slotInWeek(settings.periodsPerDay, slot)) {
      setFocusedSlot(slot);
      grid.current?.focusSlot(slot);
    }
  }

  async function releaseAll() {
    const command = releaseAllFixedCommand(assignments, [
      `固定してある ${fixedTotal} コマを、すべて外します。授業割り当てそのものは消えません。`,
      timetable.length > 0
        ? 'いまの時間割は、そのまま残ります。'
        : '外したコマは、自動で組むときに動かせるコマになります。',
    ]);
    if ((await run(command)) === 'stored') setLive('');
  }

  const setFilter = (patch: Partial<FixedFilters>) => setFilters((f) => ({ ...f, ...patch }));
  const filterSelect = (
    label: string,
    value: string,
    options: { value: string; label: string }[],
    onChange: (value: string) => void,
  ) => (
    <SelectField label={label} value={value} onChange={onChange}>
      <option value="">すべて</option>
      {options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.label}
        </option>
      ))}
    </SelectField>
  );

  return (
    <SetupPageFrame
      title="先に決めるコマ"
      description="HR や実習のように、動かせない授業のコマを先に決めます。ここで決めたコマは、自動で組むときに動きません。決まっているコマを先に入れておくほど、動かす授業が減るので、案が実際の事情に合いやすくなり、計算も速くなります。決めるものが無ければ、そのまま次へ進めます。"
    >
      <section className="qx-panel qx-fixed-summary" aria-label="固定のまとめ">
        <div className="qx-row-between">
          <p className="qx-fixed-total">
            固定 {fixedTotal} コマ（{fixedLessons} 件の授業）
          </p>
          <button
            type="button"
            className="qx-button qx-button-danger"
            disabled={fixedTotal === 0}
            onClick={() => void releaseAll()}
          >
            すべての固定を外す
          </button>
        </div>
        {timetable.length > 0 && (
          <p className="qx-note">
            いまの時間割は変わりません。ここで決めたコマは、「2
            組む」で「もう一度、自動で組む」を押したときに使われます。
          </p>
        )}
        {problems.length > 0 ? (
          <div className="qx-alert qx-alert-warning">
            <p className="qx-alert-title">注意（{problems.length} 件）</p>
            <p>このままでも保存されていますが、自動で組むときに、置けないコマが出ます。</p>
            <ul className="qx-fixed-problems">
              {problems.map((p, i) => (
                <li key={`${p.kind}-${i}`}>
                  <span className="qx-fixed-problem-kind">{FIXED_PROBLEM_LABELS[p.kind]}</span> {p.message}
                  <span className="qx-button-row">
                    <button
                      type="button"
                      className="qx-button qx-button-small"
                      onClick={() => selectProblem(p)}
                    >
                      この授業を選ぶ
                    </button>
                    {p.kind === 'out-of-range' && p.slot && (
                      <button
                        type="button"
                        className="qx-button qx-button-small"
                        onClick={() => release(p.assignmentIds[0], p.slot!)}
                      >
                        この固定を外す
                      </button>
                    )}
                  </span>
                </li>
              ))}
            </ul>
          </div>
        ) : (
          fixedTotal > 0 && (
            <p className="qx-muted">
              注意はありません（教員・クラス・教室の重なり、授業を入れない時間、週コマ数、時限の外を確かめています）。
            </p>
          )
        )}
      </section>

      <p className={live.text ? 'qx-fixed-live' : 'qx-visually-hidden'} role="status" aria-live="polite">
        {live.text + (live.problems && checked === project ? problemCountText(problems) : '')}
      </p>

      <div className="qx-fixed-panels">
        <PanelCard
          title="1. 授業を選ぶ"
          description="教科や科目などで絞り込んで、まとめて選べます（例: 科目を「LHR」にして、すべて選ぶ。教科を「工業」にして、実習を探す）。"
        >
          <div className="qx-form-row qx-fixed-filters">
            {filterSelect(
              '教科',
              filters.category,
              choices.categories.map((c) => ({ value: c, label: c })),
              (category) => setFilters((f) => withCategory(project, f, category)),
            )}
            {filterSelect(
              '科目',
              filters.subjectId,
              choices.subjects.map((s) => ({ value: s.id, label: labels.subject(s) })),
              (subjectId) => setFilter({ subjectId }),
            )}
            {filterSelect(
              '学年',
              filters.grade,
              choices.grades.map((g) => ({ value: String(g), label: `${g}年` })),
              (grade) => setFilter({ grade }),
            )}
            {filterSelect(
              'クラス',
              filters.classId,
              choices.classes.map((c) => ({ value: c.id, label: labels.schoolClass(c) })),
              (classId) => setFilter({ classId }),
            )}
            {filterSelect(
              '教員',
              filters.teacherId,
              choices.teachers.map((t) => ({ value: t.id, label: labels.teacher(t) })),
              (teacherId) => setFilter({ teacherId }),
            )}
          </div>
          <div className="qx-button-row">
            <button
              type="button"
              className="qx-button qx-button-small"
              disabled={listed.length === 0}
              onClick={() => {
                setSelected(new Set(listed.map((a) => a.id)));
                setLive(
                  `${listed.length} 件の授業を選びました。「2. 固定するコマを押す」の表で、固定するコマを押してください。`,
                );
              }}
            >
              絞り込んだ授業をすべて選ぶ（{listed.length} 件）
            </button>
            <button
              type="button"
              className="qx-button qx-button-small qx-button-ghost"
              disabled={selected.size === 0}
              onClick={() => {
                setSelected(new Set());
                setLive('授業の選択をやめました。');
              }}
            >
              選択をやめる
            </button>
            {hasFilter(filters) && (
              <button
                type="button"
                className="qx-button qx-button-small qx-button-ghost"
                onClick={() => setFilters(NO_FILTERS)}
              >
                絞り込みをやめる
              </button>
            )}
          </div>
          <p className="qx-muted qx-fixed-count">
            {assignments.length} 件のうち {listed.length} 件を出しています。選んでいる授業:{' '}
            {selectedLessons.length} 件
            {hiddenSelected > 0 && `（うち ${hiddenSelected} 件は、いまの絞り込みでは一覧に出ていません）`}
          </p>
          {listed.length === 0 ? (
            <p className="qx-muted">この絞り込みに合う授業はありません。</p>
          ) : (
            <ul className="qx-fixed-lessons">
              {listed.map((a) => {
                const fixed = distinctFixedSlots(a).length;
                return (
                  <li key={a.id} className="qx-fixed-lesson-row">
                    <label className="qx-check">
                      <input
                        type="checkbox"
                        checked={selected.has(a.id)}
                        onChange={(e) =>
                          setSelected(toggledSelection(assignments, selected, a.id, e.target.checked))
                        }
                      />
                      <span>{assignmentLabel(index, a.id)}</span>
                    </label>
                    <span className="qx-fixed-lesson-meta">{lessonMeta(index, a)}</span>
                    <span className="qx-fixed-lesson-figures">
                      {inProblem.has(a.id) && (
                        <span className="qx-fixed-warn">
                          <WarningIcon size={12} />
                          注意
                        </span>
                      )}
                      <span className={fixed > a.weeklyPeriods ? 'qx-fixed-over' : undefined}>
                        固定 {fixed} / 週 {a.weeklyPeriods} コマ
                      </span>
                    </span>
                  </li>
                );
              })}
            </ul>
          )}
        </PanelCard>

        <div ref={gridPanel} className="qx-fixed-grid-panel">
          <PanelCard title="2. 固定するコマを押す">
            <p className="qx-hint" id={helpId}>
              {selected.size > 0
                ? `選んでいる ${selected.size} 件の授業すべてに、押したコマを固定として足します。すべてに付いているコマを押すと、外します。`
                : 'まだ授業を選んでいません。「1. 授業を選ぶ」の一覧で授業を選ぶと、コマを押して固定できます。いまは、全部の授業の固定の数を出しています。'}
              キーボードでは、矢印キーで移動し、Enter かスペースで切り替えます。
            </p>
            {focused ? (
              <FixedWeekGrid
                ref={grid}
                periodsPerDay={settings.periodsPerDay}
                assignments={assignments}
                selected={selected}
                problems={problems}
                focused={focused}
                onFocusSlot={setFocusedSlot}
                onPress={press}
                describedBy={helpId}
              />
            ) : (
              <p className="qx-muted">
                時限のある曜日がありません。<AppLink to="/setup/basic">基本設定</AppLink>
                で、曜日ごとのコマ数を入れてください。
              </p>
            )}
            <p className="qx-note">
              「固定」は選んだ授業すべてに付いているコマ、「一部」は一部の授業にだけ付いているコマです。下の数は「固定の件数
              / 選んだ件数」です。
            </p>
          </PanelCard>
        </div>
      </div>

      <PanelCard
        title="固定の様子"
        actions={
          <div className="qx-tabs" role="group" aria-label="固定の様子の出し方">
            {(
              [
                ['class', 'クラス別'],
                ['teacher', '教員別'],
              ] as const
            ).map(([value, label]) => (
              <button
                key={value}
                type="button"
                className="qx-tab"
                aria-pressed={mode === value}
                onClick={() => setMode(value)}
              >
                {label}
              </button>
            ))}
          </div>
        }
      >
        {fixedTotal === 0 ? (
          <p className="qx-muted">
            まだ固定のコマはありません。「1. 授業を選ぶ」で授業を選んで、コマを押してください。
          </p>
        ) : (
          <>
            <p className="qx-hint">
              固定してあるコマに、科目の名前を出しています。名前を押すと、その固定を外します。
              {mode === 'teacher' && '固定のある教員だけを出しています。'}
              三角の印は、注意のあるコマです。
            </p>
            <FixedOverview
              project={checked}
              mode={mode}
              problems={problems}
              onRelease={(lesson, slot) => release(lesson.assignmentId, slot)}
            />
          </>
        )}
      </PanelCard>

      <StepNav {...setupNeighbours('/setup/fixed')} nextLabel="2 組む へ進む →" />
    </SetupPageFrame>
  );
}
