// "/setup/assignments": who teaches which subject to which classes, how often,
// where, in which runs, at which fixed slots and linked with which lessons.

import '../../assets/lessons.css';
import { useMemo, useRef, useState, type ReactNode } from 'react';
import { indexProject } from '../../evaluation/project';
import {
  detailsInUse,
  draftFrom,
  newDraft,
  saveBlockers,
  saveDraft,
  type AssignmentDraft,
} from '../../setup/assignmentDraft';
import { quickAssign } from '../../setup/quickAssign';
import { timetableLossQuestion } from '../../setup/timetableLoss';
import { assignmentLabel } from '../../solve/labels';
import { linkGroupIssues, linkGroupIssueText } from '../../solve/linkGroups';
import type { Assignment } from '../../store/types';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { AppLink } from '../../ui/AppLink';
import { BrokenLessonsNotice } from '../../ui/BrokenLessonsNotice';
import { EmptyState } from '../../ui/EmptyState';
import { sortByJa } from '../../text/japaneseOrder';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { setupNeighbours } from '../../progress/setupSteps';
import { StepNav } from '../../ui/StepNav';
import { AssignmentEditor } from './lessons/AssignmentEditor';
import { ClassLessonsPanel, QuickAssignPanel, TeacherLessonsPanel } from './lessons/AssignmentModes';
import { ChoiceList } from './lessons/ChoiceList';
import { sortedClasses } from '../../school/classOrder';
import { useChangedSinceOpened, useUnsavedChanges } from '../../ui/unsavedChanges';
import { useNameLabels } from '../../ui/useNameLabels';

type Mode = 'class' | 'teacher' | 'quick';

const MODES: { mode: Mode; label: string }[] = [
  { mode: 'class', label: '学級別' },
  { mode: 'teacher', label: '教員別' },
  { mode: 'quick', label: 'クイック割り当て' },
];

interface EditorState {
  draft: AssignmentDraft;
  showAllPartners: boolean;
  detailsOpen: boolean;
  /** Counts the openings, so that each one brings the editor into view. */
  opened: number;
}

export default function SetupAssignmentsPage() {
  const { state, dispatch, project } = useTimetableStore();
  const { confirm, notify } = useAppActions();
  const labels = useNameLabels();
  const { classes, subjects, teachers, rooms, assignments, timetable, coursePrograms } = state;
  const [mode, setMode] = useState<Mode>('class');
  const classTabRef = useRef<HTMLButtonElement>(null);
  const [classChoice, setClassChoice] = useState('');
  const [teacherChoice, setTeacherChoice] = useState('');
  const [editor, setEditor] = useState<EditorState | null>(null);

  const classList = useMemo(() => sortedClasses(classes), [classes]);
  const teacherList = useMemo(() => sortByJa(teachers, (t) => t.name, true), [teachers]);
  // The first entry is chosen initially, and again when the chosen one disappears.
  const classId = classList.some((c) => c.id === classChoice) ? classChoice : (classList[0]?.id ?? '');
  const teacherId = teacherList.some((t) => t.id === teacherChoice)
    ? teacherChoice
    : (teacherList[0]?.id ?? '');
  const linkProblems = useMemo(() => {
    const index = indexProject(project);
    return linkGroupIssues(assignments).map((issue) => linkGroupIssueText(index, issue));
  }, [project, assignments]);

  const opened = editor?.opened ?? 0;
  const editorChanged = useChangedSinceOpened(editor?.draft ?? null, opened);
  const editorGuard = useUnsavedChanges('授業の編集', editorChanged, { save: () => saveEditor() });

  const frame = (body: ReactNode) => (
    <SetupPageFrame
      title="授業割り当て"
      description="どの学級に、誰が、どの教科を、週に何コマ教えるかを決めます。合同授業や、曜日と時限を決めておく授業もここで入れます。ここまで入れたら、時間割を組めます。"
    >
      {body}
      <StepNav {...setupNeighbours('/setup/assignments')} />
    </SetupPageFrame>
  );

  if (subjects.length === 0 || classes.length === 0) {
    return frame(
      <>
        <BrokenLessonsNotice />
        <EmptyState
          actions={
            <>
              <AppLink to="/setup/curriculum" className="qx-button">
                教科を登録 →
              </AppLink>
              <AppLink to="/setup/classes" className="qx-button">
                学級を登録 →
              </AppLink>
            </>
          }
        >
          先に教科と学級を登録してください。
        </EmptyState>
      </>,
    );
  }

  /** Stores the list, asking first when that empties a built timetable. */
  async function store(next: Assignment[], change: string, asked = false): Promise<boolean> {
    if (!asked && timetable.length > 0 && !(await confirm(timetableLossQuestion(change, timetable.length))))
      return false;
    dispatch({ type: 'setAssignments', payload: next });
    return true;
  }

  function openEditor(draft: AssignmentDraft, detailsOpen: boolean) {
    void editorGuard.close(() =>
      setEditor((e) => ({ draft, showAllPartners: false, detailsOpen, opened: (e?.opened ?? opened) + 1 })),
    );
  }

  function chooseClass(id: string) {
    if (editor && !editor.draft.classIds.includes(id))
      void editorGuard.close(() => {
        setClassChoice(id);
        setEditor(null);
      });
    else setClassChoice(id);
  }

  async function saveEditor(): Promise<boolean> {
    if (!editor || saveBlockers(editor.draft, project).length > 0) return false;
    const editing = editor.draft.id !== null;
    const { assignments: next, id } = saveDraft(project, editor.draft);
    if (!(await store(next, editing ? '授業割り当てを直す' : '授業割り当てを足す'))) return false;
    setEditor(null);
    const label = assignmentLabel(indexProject({ ...project, assignments: next }), id);
    notify(editing ? `「${label}」を更新しました。` : `「${label}」を保存しました。`);
    return true;
  }

  async function remove(a: Assignment) {
    const confirmed = await confirm({
      title: 'この授業割り当てを消しますか？',
      body: [
        '消すと、組んである時間割も空になります（授業割り当てを変えると、時間割は組み直しになります）。',
      ],
      confirmLabel: '消す',
      danger: true,
    });
    if (!confirmed) return;
    await store(
      assignments.filter((x) => x.id !== a.id),
      '',
      true,
    );
    if (editor?.draft.id === a.id) setEditor(null);
    notify(`「${assignmentLabel(indexProject(project), a.id)}」を消しました。`);
  }

  async function quickTeachers(subjectId: string, teacherIds: string[]) {
    const next = quickAssign(
      { classes, subjects, rooms, assignments, coursePrograms },
      classId,
      subjectId,
      teacherIds,
    );
    await store(next, '担当教員を変える');
  }

  const classItems = classList.map((c) => ({ id: c.id, label: labels.schoolClass(c) }));
  const body = (
    <>
      <div className="qx-tabs qx-tabs-start" role="group" aria-label="表示">
        {MODES.map((m) => (
          <button
            key={m.mode}
            ref={m.mode === 'class' ? classTabRef : undefined}
            type="button"
            className="qx-tab"
            aria-pressed={mode === m.mode}
            onClick={() => setMode(m.mode)}
          >
            {m.label}
          </button>
        ))}
      </div>
      <p className="qx-note">
        続きコマ・合同の授業・教員の人数は、1件ずつ開かなくても、
        <AppLink to="/setup/rules">「科目ごとの決まり」</AppLink>
        で科目ごとにまとめて決められます（例: 実習を3コマ続きにする、体育を2クラス合同にする）。
      </p>
      <BrokenLessonsNotice />
      {linkProblems.length > 0 && (
        <div className="qx-alert qx-alert-warning" role="alert">
          <p className="qx-alert-title">同時に動かす授業に、そろっていない所があります</p>
          {mode === 'class' ? (
            <p>
              このままでは、自動で組めません。下の授業を「編集」で開いて、週コマ数・回の切り方・担当をそろえてください。
            </p>
          ) : (
            <p>
              このままでは、自動で組めません。「学級別」に切り替えて授業を「編集」で開き、週コマ数・回の切り方・担当をそろえてください。{' '}
              <button
                type="button"
                className="qx-button qx-button-small"
                onClick={() => {
                  setMode('class');
                  classTabRef.current?.focus();
                }}
              >
                学級別にする
              </button>
            </p>
          )}
          <ul>
            {linkProblems.map((text) => (
              <li key={text}>{text}</li>
            ))}
          </ul>
        </div>
      )}

      {mode === 'teacher' ? (
        <div className="qx-lesson-layout">
          <ChoiceList
            label="教員"
            items={teacherList.map((t) => ({ id: t.id, label: labels.teacher(t) }))}
            selected={teacherId}
            onSelect={setTeacherChoice}
          />
          <TeacherLessonsPanel project={project} teacherId={teacherId} />
        </div>
      ) : mode === 'quick' ? (
        <div className="qx-lesson-layout">
          <ChoiceList label="学級" items={classItems} selected={classId} onSelect={chooseClass} />
          <QuickAssignPanel
            project={{ classes, subjects, rooms, assignments, coursePrograms, teachers }}
            classId={classId}
            onTeachers={(subjectId, ids) => void quickTeachers(subjectId, ids)}
          />
        </div>
      ) : (
        <div className="qx-lesson-layout">
          <ChoiceList label="学級" items={classItems} selected={classId} onSelect={chooseClass} />
          <div className="qx-lesson-main">
            <ClassLessonsPanel
              project={project}
              programs={coursePrograms}
              classId={classId}
              onAdd={() => openEditor(newDraft(project, [classId]), false)}
              onEdit={(a) => {
                const draft = draftFrom(project, a, [classId]);
                openEditor(draft, detailsInUse(draft));
              }}
              onDelete={(a) => void remove(a)}
            />
            {editor && (
              <AssignmentEditor
                project={project}
                draft={editor.draft}
                onChange={(draft) => setEditor((e) => e && { ...e, draft })}
                showAllPartners={editor.showAllPartners}
                onShowAllPartners={(showAllPartners) => setEditor((e) => e && { ...e, showAllPartners })}
                detailsOpen={editor.detailsOpen}
                onDetailsOpen={(detailsOpen) => setEditor((e) => e && { ...e, detailsOpen })}
                onSave={() => void saveEditor()}
                onDelete={() => {
                  const a = assignments.find((x) => x.id === editor.draft.id);
                  if (a) void remove(a);
                }}
                onClose={() => void editorGuard.close(() => setEditor(null))}
                openKey={editor.opened}
              />
            )}
          </div>
        </div>
      )}
    </>
  );
  return frame(body);
}
