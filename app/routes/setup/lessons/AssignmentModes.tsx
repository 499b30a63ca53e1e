// The three panels of the assignments page: a class's lessons (editable), a
// teacher's lessons (read only) and quick assignment from the course program.

import { useId, useMemo } from 'react';
import type { Project } from '../../../evaluation/project';
import { classLessonGroups, classTotal, teacherLessonRows } from '../../../setup/assignmentRows';
import { teacherChoiceGroups } from '../../../setup/choiceGroups';
import { quickTable, type QuickProject } from '../../../setup/quickAssign';
import type { Assignment, CourseProgram, Teacher } from '../../../store/types';
import { CheckboxList } from '../../../ui/CheckboxList';
import { useNameLabels } from '../../../ui/useNameLabels';

export function ClassLessonsPanel({
  project,
  programs,
  classId,
  onAdd,
  onEdit,
  onDelete,
}: {
  project: Project;
  programs: readonly CourseProgram[];
  classId: string;
  onAdd: () => void;
  onEdit: (a: Assignment) => void;
  onDelete: (a: Assignment) => void;
}) {
  const titleId = useId();
  const label = project.classes.find((c) => c.id === classId)?.label ?? '学級未選択';
  const groups = useMemo(() => classLessonGroups(project, classId), [project, classId]);
  const total = classTotal(project, programs, classId);
  return (
    <section className="qx-panel qx-lesson-panel" aria-labelledby={titleId}>
      <div className="qx-panel-head">
        <h2 id={titleId} className="qx-panel-title">
          {label}
        </h2>
        <div className="qx-panel-actions">
          <button type="button" className="qx-button qx-button-primary" onClick={onAdd} disabled={!classId}>
            授業を追加
          </button>
        </div>
      </div>
      <p className="qx-panel-description">教科カテゴリごとに週コマ数と担当を確認し、そのまま編集できます。</p>
      {groups.length === 0 ? (
        <p className="qx-muted">この学級の授業はまだ登録されていません。</p>
      ) : (
        <div className="qx-lesson-groups">
          {groups.map((group) => (
            <section key={group.category} className="qx-lesson-group" aria-label={group.category}>
              <h3 className="qx-lesson-category">{group.category}</h3>
              <ul className="qx-lesson-rows">
                {group.rows.map((row) => (
                  <li key={row.assignment.id} className="qx-lesson-row">
                    <div className="qx-lesson-row-text">
                      <p className="qx-lesson-name">{row.name}</p>
                      <p className="qx-lesson-line">{row.line}</p>
                      {row.tags.length > 0 && (
                        <ul className="qx-lesson-tags">
                          {row.tags.map((tag) => (
                            <li key={tag} className="qx-lesson-tag">
                              {tag}
                            </li>
                          ))}
                        </ul>
                      )}
                    </div>
                    <div className="qx-button-row qx-lesson-row-actions">
                      <button
                        type="button"
                        className="qx-button qx-button-small"
                        aria-label={`${row.name}（${row.line}）を編集`}
                        onClick={() => onEdit(row.assignment)}
                      >
                        編集
                      </button>
                      <button
                        type="button"
                        className="qx-button qx-button-small qx-button-ghost"
                        aria-label={`${row.name}（${row.line}）を削除`}
                        onClick={() => onDelete(row.assignment)}
                      >
                        削除
                      </button>
                    </div>
                  </li>
                ))}
              </ul>
            </section>
          ))}
        </div>
      )}
      <p className="qx-lesson-total">
        <span>合計コマ数</span>
        <span className={`qx-state${total.ready ? ' qx-state-done' : ''}`}>{total.text}</span>
      </p>
    </section>
  );
}

export function TeacherLessonsPanel({ project, teacherId }: { project: Project; teacherId: string }) {
  const titleId = useId();
  const name = project.teachers.find((t) => t.id === teacherId)?.name ?? '教員未選択';
  const { rows, total } = useMemo(() => teacherLessonRows(project, teacherId), [project, teacherId]);
  return (
    <section className="qx-panel qx-lesson-panel" aria-labelledby={titleId}>
      <div className="qx-panel-head">
        <h2 id={titleId} className="qx-panel-title">
          {name}
        </h2>
      </div>
      <p className="qx-panel-description">担当している授業を学級順に確認します。ここは閲覧専用です。</p>
      {rows.length === 0 ? (
        <p className="qx-muted">この教員に紐づく授業はまだ登録されていません。</p>
      ) : (
        <div className="qx-table-scroll">
          <table className="qx-data-table">
            <thead>
              <tr>
                <th scope="col">学級</th>
                <th scope="col">教科</th>
                <th scope="col">コマ数</th>
                <th scope="col">教室</th>
              </tr>
            </thead>
            <tbody>
              {rows.map((row) => (
                <tr key={row.assignment.id}>
                  <td>{row.classes}</td>
                  <td>{row.subject}</td>
                  <td>{row.periods}</td>
                  <td>{row.rooms}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      <p className="qx-lesson-total">
        <span>担当合計</span>
        <span className={`qx-state${total > 0 ? ' qx-state-done' : ''}`}>{total}コマ</span>
      </p>
    </section>
  );
}

/** The teachers of one row: a collapsed checkbox list under the chosen names. */
function TeacherPicker({
  teachers,
  subjectId,
  subjectText,
  selected,
  onChange,
}: {
  teachers: readonly Teacher[];
  subjectId: string;
  subjectText: string;
  selected: string[];
  onChange: (ids: string[]) => void;
}) {
  const labels = useNameLabels();
  const known = new Map(teachers.map((t) => [t.id, labels.teacher(t)] as const));
  const names = selected.map((id) => known.get(id) ?? '?');
  return (
    <details className="qx-teacher-picker">
      <summary aria-label={`${subjectText}の担当教員: ${names.length ? names.join('・') : '未設定'}`}>
        {names.length ? names.join('・') : '未設定'}
      </summary>
      <CheckboxList
        legend={`${subjectText}の担当教員`}
        groups={teacherChoiceGroups(teachers, subjectId, selected, labels.teacher)}
        selected={selected}
        onChange={onChange}
        emptyText="まだ教員がいません。"
      />
    </details>
  );
}

export function QuickAssignPanel({
  project,
  classId,
  onTeachers,
}: {
  project: QuickProject & { teachers: readonly Teacher[] };
  classId: string;
  onTeachers: (subjectId: string, teacherIds: string[]) => void;
}) {
  const titleId = useId();
  const label = project.classes.find((c) => c.id === classId)?.label ?? '学級未選択';
  const table = quickTable(project, classId);
  return (
    <section className="qx-panel qx-lesson-panel" aria-labelledby={titleId}>
      <div className="qx-panel-head">
        <h2 id={titleId} className="qx-panel-title">
          {label}
        </h2>
      </div>
      <p className="qx-panel-description">カリキュラムの科目ごとに担当教員をすばやく割り当てられます。</p>
      {table.kind !== 'rows' ? (
        <p className="qx-muted">{table.message}</p>
      ) : (
        <div className="qx-scroll-x">
          <table className="qx-data-table qx-quick-table">
            <thead>
              <tr>
                <th scope="col">科目</th>
                <th scope="col">週コマ数</th>
                <th scope="col">担当教員</th>
              </tr>
            </thead>
            <tbody>
              {table.rows.map((row) => (
                <tr key={row.subjectId}>
                  <td>{row.subjectText}</td>
                  <td>{row.hoursText}</td>
                  <td>
                    <TeacherPicker
                      teachers={project.teachers}
                      subjectId={row.subjectId}
                      subjectText={row.subjectText}
                      selected={row.teacherIds}
                      onChange={(ids) => onTeachers(row.subjectId, ids)}
                    />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
