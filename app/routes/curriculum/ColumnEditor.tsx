// The columns of a course-program table by grade, department and course:
// used by the new-document page on its own columns and by the editor on the
// document's.

import { groupColumns, newDepartmentName, nextGrade } from '../../curriculum/pageModel';
import type { GradeColumn } from '../../curriculum/types';
import { TextField } from './fields';

/** How a department's "コースを追加" button is found again, to give it the focus. */
export function addCourseKey(grade: number, department: string): string {
  return `${grade}:${department.trim()}`;
}

export type ColumnFields = Pick<GradeColumn, 'grade' | 'department' | 'course'>;

export interface ColumnEditorProps {
  columns: readonly GradeColumn[];
  onAdd: (column: ColumnFields) => void;
  onUpdate: (columnId: string, patch: Partial<ColumnFields>) => void;
  onDelete: (columnIds: string[]) => void;
  /** Shows the number of courses of each department (the editor does). */
  showCourseCount?: boolean;
}

export function ColumnEditor({
  columns,
  onAdd,
  onUpdate,
  onDelete,
  showCourseCount = false,
}: ColumnEditorProps) {
  const grades = groupColumns([...columns]);
  const largest = nextGrade([...columns]) - 1;
  return (
    <div className="qx-cp-columns">
      {grades.map((grade) => (
        <section key={grade.grade} className="qx-cp-grade" aria-label={`${grade.grade}年`}>
          <div className="qx-cp-grade-head">
            <h3 className="qx-cp-grade-title">{grade.grade}年</h3>
            <span className="qx-muted">{grade.departments.length}学科</span>
            <button
              type="button"
              className="qx-button qx-button-small"
              data-add-department={grade.grade}
              onClick={() =>
                onAdd({
                  grade: grade.grade,
                  department: newDepartmentName([...columns], grade.grade),
                  course: '',
                })
              }
            >
              学科を追加
            </button>
          </div>
          {grade.departments.map((department) => {
            const ids = department.columns.map((column) => column.id);
            return (
              <div key={ids[0]} className="qx-cp-department">
                <div className="qx-cp-department-head">
                  <label className="qx-cp-label">
                    <span>学科</span>
                    <TextField
                      value={department.department}
                      placeholder="例: 普通科"
                      onCommit={(name) => ids.forEach((id) => onUpdate(id, { department: name }))}
                    />
                  </label>
                  {showCourseCount && <span className="qx-muted">{ids.length}コース</span>}
                  <button
                    type="button"
                    className="qx-button qx-button-small qx-button-ghost"
                    title="この学科を削除"
                    aria-label={`${grade.grade}年 ${department.department || '（学科名なし）'} を削除`}
                    disabled={ids.length >= columns.length}
                    onClick={() => onDelete(ids)}
                  >
                    削除
                  </button>
                </div>
                <ul className="qx-cp-courses">
                  {department.columns.map((column, index) => (
                    <li key={column.id} className="qx-cp-course">
                      <label className="qx-cp-label">
                        <span>{index === 0 ? 'コース' : `コース ${index + 1}`}</span>
                        <TextField
                          value={column.course}
                          placeholder="例: 特進コース"
                          onCommit={(course) => onUpdate(column.id, { course })}
                        />
                      </label>
                      <button
                        type="button"
                        className="qx-button qx-button-small qx-button-ghost"
                        title="このコースを削除"
                        aria-label={`${grade.grade}年 ${department.department} ${index === 0 ? 'コース' : `コース ${index + 1}`} を削除`}
                        disabled={columns.length <= 1}
                        onClick={() => onDelete([column.id])}
                      >
                        削除
                      </button>
                    </li>
                  ))}
                </ul>
                <button
                  type="button"
                  className="qx-button qx-button-small"
                  data-add-course={addCourseKey(grade.grade, department.department)}
                  onClick={() => onAdd({ grade: grade.grade, department: department.department, course: '' })}
                >
                  コースを追加
                </button>
              </div>
            );
          })}
        </section>
      ))}
      <div className="qx-cp-columns-foot">
        <button
          type="button"
          className="qx-button"
          data-add-grade
          onClick={() => onAdd({ grade: nextGrade([...columns]), department: '', course: '' })}
        >
          学年を追加
        </button>
        <span className="qx-muted">
          最大 {largest} 学年 / 合計 {columns.length} 列
        </span>
      </div>
    </div>
  );
}
