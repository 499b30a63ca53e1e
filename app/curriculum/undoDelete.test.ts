import { describe, expect, it } from 'vitest';
import {
  curriculumReducer,
  initialCurriculumState,
  type CurriculumAction,
  type CurriculumState,
} from './reducer';
import type { CurriculumDocument, GradeColumn, SchoolType } from './types';
import { deletedColumns, deletedRow, type RowListKey } from './undoDelete';

const T1 = '2026-04-02T00:00:00.000Z';
const column = (id: string, grade: number, department = '', course = ''): GradeColumn => ({
  id,
  grade,
  department,
  course,
});
const COLUMNS = [
  column('c1', 1, '普通科'),
  column('c2', 2, '普通科', '文系'),
  column('c3', 2, '普通科', '理系'),
];

const run = (state: CurriculumState, ...actions: CurriculumAction[]) =>
  actions.reduce((next, action) => curriculumReducer(next, action, T1), state);
const doc = (state: CurriculumState) => state.documents[0];
/** The document without its time stamp, to compare contents. */
const content = ({ updatedAt: _, ...rest }: CurriculumDocument) => rest;

function created(schoolType: SchoolType): CurriculumState {
  const state = run(
    initialCurriculumState,
    { type: 'hydrate', payload: { documents: null } },
    { type: 'createDocument', payload: { id: 'd1', name: '表', schoolType, gradeColumns: COLUMNS } },
  );
  // Values, a group and stated totals in the columns a delete takes away.
  const [first, second] = doc(state).rows;
  return run(
    state,
    {
      type: 'updateRow',
      payload: {
        docId: 'd1',
        rowId: first?.id ?? '',
        patch: { gradeUnits: { c1: 2, c2: 3, c3: 4 }, gradeGroups: { c3: 'ア' } },
      },
    },
    {
      type: 'updateRow',
      payload: { docId: 'd1', rowId: second?.id ?? '', patch: { gradeUnits: { c1: 1, c2: 0, c3: 2 } } },
    },
  );
}

describe('undoing a delete in a document', () => {
  it.each<[SchoolType, RowListKey, 'deleteRow' | 'deleteSpecialRow' | 'deleteJHRow', number]>([
    ['highschool_general', 'rows', 'deleteRow', 0],
    ['highschool_general', 'rows', 'deleteRow', 5],
    ['highschool_general', 'specialRows', 'deleteSpecialRow', 1],
    ['juniorhigh', 'jhRows', 'deleteJHRow', 3],
  ])('puts a %s row of %s back where it stood', (schoolType, list, type, index) => {
    const before = created(schoolType);
    const rowId = doc(before)[list][index].id;
    const deleted = deletedRow(doc(before), list, rowId)!;
    const after = run(before, { type, payload: { docId: 'd1', rowId } });
    expect(doc(after)[list]).toHaveLength(doc(before)[list].length - 1);
    const undone = run(after, { type: 'restoreRow', payload: { docId: 'd1', deleted } });
    expect(content(doc(undone))).toEqual(content(doc(before)));
    // Once back, undoing again changes nothing.
    expect(run(undone, { type: 'restoreRow', payload: { docId: 'd1', deleted } })).toBe(undone);
  });

  it.each([
    ['a course', ['c3']],
    ['a department of two courses', ['c2', 'c3']],
    ['the first column', ['c1']],
  ])('puts %s back with its values, groups and place', (_name, ids) => {
    const before = created('highschool_general');
    const deleted = deletedColumns(doc(before), ids);
    const after = run(
      before,
      ...ids.map((columnId): CurriculumAction => ({
        type: 'deleteGradeColumn',
        payload: { docId: 'd1', columnId },
      })),
    );
    expect(doc(after).gradeColumns.map((c) => c.id)).toEqual(
      COLUMNS.map((c) => c.id).filter((id) => !ids.includes(id)),
    );
    const undone = run(after, { type: 'restoreColumns', payload: { docId: 'd1', deleted } });
    expect(content(doc(undone))).toEqual(content(doc(before)));
  });

  it('keeps what changed since: a row added gets 0, a row deleted stays deleted', () => {
    const before = created('highschool_general');
    const deleted = deletedColumns(doc(before), ['c2']);
    const gone = doc(before).rows[1].id;
    const after = run(
      before,
      { type: 'deleteGradeColumn', payload: { docId: 'd1', columnId: 'c2' } },
      { type: 'deleteRow', payload: { docId: 'd1', rowId: gone } },
      { type: 'addRow', payload: { docId: 'd1', category: '新しい教科' } },
    );
    const undone = doc(run(after, { type: 'restoreColumns', payload: { docId: 'd1', deleted } }));
    expect(undone.rows.some((row) => row.id === gone)).toBe(false);
    expect(undone.rows[0].gradeUnits).toEqual({ c1: 2, c2: 3, c3: 4 });
    expect(undone.rows[undone.rows.length - 1].gradeUnits).toEqual({ c1: 0, c2: 0, c3: 0 });
  });
});
