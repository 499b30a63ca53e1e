import { describe, expect, it } from 'vitest';
import { orderedColumns } from './columns';
import { normalizeDocuments } from './normalizeDocument';
import {
  curriculumReducer,
  initialCurriculumState,
  type CurriculumAction,
  type CurriculumState,
} from './reducer';
import { subjectTotals } from './totals';
import type { CurriculumDocument, GradeColumn, SchoolType } from './types';

const T0 = '2026-04-01T00:00:00.000Z';
const T1 = '2026-04-02T00:00:00.000Z';

const column = (id: string, grade: number, department = '', course = ''): GradeColumn => ({
  id,
  grade,
  department,
  course,
});

function run(state: CurriculumState, ...actions: CurriculumAction[]): CurriculumState {
  return actions.reduce((next, action) => curriculumReducer(next, action, T1), state);
}

function created(
  schoolType: SchoolType,
  columns: GradeColumn[] = [column('c1', 1), column('c2', 2), column('c3', 3)],
) {
  const state = curriculumReducer(
    curriculumReducer(initialCurriculumState, { type: 'hydrate', payload: { documents: null } }, T0),
    { type: 'createDocument', payload: { id: 'd1', name: '新しい表', schoolType, gradeColumns: columns } },
    T0,
  );
  return state;
}

const doc = (state: CurriculumState, id = 'd1') => state.documents.find((d) => d.id === id)!;

describe('new documents from the presets', () => {
  it('gives a general high school its subjects at 0 units and the special rows', () => {
    const d = doc(created('highschool_general'));
    expect(d.rows).toHaveLength(54);
    expect(d.rows.filter((row) => row.completionMethod === '必修').map((row) => row.subject)).toContain(
      '体育',
    );
    expect(d.rows.find((row) => row.subject === '数学III')!.standardUnits).toBe(3);
    expect(d.rows.every((row) => Object.values(row.gradeUnits).every((units) => units === 0))).toBe(true);
    expect(d.specialRows.map((row) => [row.label, row.gradeUnits])).toEqual([
      ['総合的な探究の時間', { c1: 0, c2: 0, c3: 0 }],
      ['特別活動（ホームルーム活動）', { c1: 1, c2: 1, c3: 1 }],
    ]);
    expect([d.createdAt, d.updatedAt, d.gradeCount]).toEqual([T0, T0, 3]);
  });

  it('adds the commerce rows for a vocational school', () => {
    const d = doc(created('highschool_vocational'));
    expect(d.rows).toHaveLength(60);
    expect(d.rows.slice(54).map((row) => row.subject)).toEqual([
      'ビジネス基礎',
      '簿記',
      '情報処理',
      'マーケティング',
      'ビジネス・コミュニケーション',
      '課題研究',
    ]);
  });

  it('copies the junior-high hours of a grade into every column of that grade', () => {
    const d = doc(created('juniorhigh', [column('a', 1), column('b', 2, '', 'A'), column('c', 2, '', 'B')]));
    expect(d.rows).toEqual([]);
    expect(d.jhRows[0]).toMatchObject({
      category: '国語',
      subject: '',
      gradeHours: { a: 140, b: 140, c: 140 },
    });
    expect(d.jhRows.find((row) => row.category === '総合的な学習の時間')!.gradeHours).toEqual({
      a: 50,
      b: 70,
      c: 70,
    });
  });
});

describe('editing a document', () => {
  it('adds a column of the last grade with 0 everywhere, and deletes it with its values', () => {
    let state = run(created('highschool_general'), { type: 'addGradeColumn', payload: { docId: 'd1' } });
    const added = doc(state).gradeColumns[3];
    expect(added.grade).toBe(3);
    expect(doc(state).rows.every((row) => row.gradeUnits[added.id] === 0)).toBe(true);
    expect(doc(state).specialRows[1].gradeUnits[added.id]).toBe(0);
    expect(doc(state).updatedAt).toBe(T1);
    state = run(state, { type: 'deleteGradeColumn', payload: { docId: 'd1', columnId: added.id } });
    expect(doc(state).gradeColumns).toHaveLength(3);
    expect(added.id in doc(state).rows[0].gradeUnits).toBe(false);
  });

  it('refuses to delete the only column', () => {
    const state = created('juniorhigh', [column('only', 1)]);
    expect(run(state, { type: 'deleteGradeColumn', payload: { docId: 'd1', columnId: 'only' } })).toBe(state);
  });

  it('recomputes the grade count when a column changes grade', () => {
    const state = run(created('highschool_general'), {
      type: 'updateGradeColumn',
      payload: { docId: 'd1', columnId: 'c3', patch: { grade: 4 } },
    });
    expect(doc(state).gradeCount).toBe(4);
  });

  it('adds an empty row after another row, or at the end', () => {
    let state = created('highschool_general');
    const first = doc(state).rows[0];
    state = run(
      state,
      { type: 'addRow', payload: { docId: 'd1', afterRowId: first.id, category: '国語' } },
      { type: 'addRow', payload: { docId: 'd1', category: '新しい教科' } },
      { type: 'addSpecialRow', payload: { docId: 'd1' } },
    );
    const rows = doc(state).rows;
    expect(rows[1]).toMatchObject({ category: '国語', subject: '', gradeUnits: { c1: 0, c2: 0, c3: 0 } });
    expect(rows[rows.length - 1].category).toBe('新しい教科');
    expect(doc(state).specialRows[2]).toMatchObject({ label: '', gradeUnits: { c1: 0, c2: 0, c3: 0 } });
  });

  it('updates and deletes rows of each kind', () => {
    let state = created('juniorhigh');
    const row = doc(state).jhRows[0];
    state = run(state, {
      type: 'updateJHRow',
      payload: { docId: 'd1', rowId: row.id, patch: { subject: '国語A' } },
    });
    expect(doc(state).jhRows[0].subject).toBe('国語A');
    state = run(state, { type: 'deleteJHRow', payload: { docId: 'd1', rowId: row.id } });
    expect(doc(state).jhRows.some((r) => r.id === row.id)).toBe(false);
  });

  it('leaves the update time alone when nothing changed', () => {
    const state = created('highschool_general');
    expect(run(state, { type: 'renameDocument', payload: { id: 'd1', name: '新しい表' } })).toBe(state);
    expect(run(state, { type: 'deleteRow', payload: { docId: 'd1', rowId: 'none' } })).toBe(state);
    expect(doc(run(state, { type: 'renameDocument', payload: { id: 'd1', name: '別名' } })).updatedAt).toBe(
      T1,
    );
  });

  it('replaces documents of the same name and keeps the others', () => {
    const state = run(
      created('highschool_general'),
      { type: 'importDocument', payload: { id: 'd2', name: '残す', schoolType: 'juniorhigh' } },
      { type: 'replaceDocumentsByName', payload: [{ id: 'd3', name: '新しい表', schoolType: 'juniorhigh' }] },
    );
    expect(state.documents.map((d) => [d.id, d.name])).toEqual([
      ['d2', '残す'],
      ['d3', '新しい表'],
    ]);
  });

  it('gives an imported document a fresh id when its id is taken', () => {
    const state = run(created('highschool_general'), {
      type: 'importDocument',
      payload: { id: 'd1', name: 'x' },
    });
    expect(state.documents[1].id).not.toBe('d1');
  });
});

describe('loading stored documents', () => {
  it.each([
    ['nothing stored', null],
    ['a number', 3],
    ['documents that are no list', { documents: {} }],
  ])('%s gives no documents', (_, stored) => {
    expect(normalizeDocuments(stored, T0)).toEqual([]);
  });

  it('reads an older document keyed by grade number, with its `gradeMeta` columns', () => {
    const [d] = normalizeDocuments(
      {
        documents: [
          {
            id: 'old',
            name: '旧',
            schoolType: 'highschool_general',
            gradeMeta: [{ grade: 1 }, { id: 'x', grade: 2, department: '普通科' }],
            rows: [
              {
                category: '国語',
                subject: '現代の国語',
                gradeUnits: { '1': 2, x: 3, '2': 9 },
                gradeGroups: { '1': 'ア' },
              },
            ],
            specialRows: [{ label: 'HR', gradeUnits: { '2': 1 } }],
            columnTotals: { '1': 30 },
          },
          'not a document',
        ],
      },
      T0,
    );
    expect(d.gradeColumns).toEqual([column('legacy-1-0', 1), column('x', 2, '普通科')]);
    expect(d.rows[0]).toMatchObject({
      gradeUnits: { 'legacy-1-0': 2, x: 3 },
      gradeGroups: { 'legacy-1-0': 'ア' },
      standardUnits: 0,
      completionMethod: '',
      educationalContent: '',
    });
    expect(d.rows[0].id).toBeTruthy();
    expect(d.specialRows[0].gradeUnits).toEqual({ 'legacy-1-0': 0, x: 1 });
    expect(d.columnTotals).toEqual({ 'legacy-1-0': 30, x: 0 });
    expect([d.createdAt, d.updatedAt, d.gradeCount, d.jhRows]).toEqual([T0, T0, 2, []]);
  });

  it.each([
    [{ gradeCount: 4 }, [1, 2, 3, 4]],
    [{}, [1, 2, 3]],
    [{ gradeColumns: [] }, [1, 2, 3]],
  ])('builds one column per grade from %j', (stored, grades) => {
    const [d] = normalizeDocuments([{ name: 'x', ...stored }], T0);
    expect(d.gradeColumns.map((c) => [c.grade, c.id])).toEqual(grades.map((g, i) => [g, `legacy-${g}-${i}`]));
    expect(d.schoolType).toBe('highschool_general');
  });
});

describe('the table’s sums and column order', () => {
  const rows: Pick<CurriculumDocument['rows'][number], 'gradeUnits' | 'gradeGroups'>[] = [
    { gradeUnits: { a: 2, b: 3 } },
    { gradeUnits: { a: 2, b: 4 }, gradeGroups: { a: 'ア', b: 'イ' } },
    { gradeUnits: { a: 2, b: 2 }, gradeGroups: { a: 'ア', b: 'イ' } },
    { gradeUnits: { a: 2, b: 0 }, gradeGroups: { a: 'ア', b: 'イ' } },
    { gradeUnits: { a: 0, b: 1 }, gradeGroups: { b: 'ウ' } },
  ];

  it('counts each elective group once per column, as a range where its members differ', () => {
    expect(subjectTotals(rows, [column('a', 1), column('b', 2)])).toEqual({
      perColumn: [
        { min: 4, max: 4 },
        { min: 6, max: 8 },
      ],
      grand: { min: 10, max: 12 },
    });
  });

  it('orders columns by grade, keeping departments together and the table’s own order', () => {
    const columns = [
      column('z', 2, '普通科', '文系'),
      column('y', 1, '普通科'),
      column('m', 2, '理数科'),
      column('a', 2, '普通科', '理系'),
    ];
    expect(orderedColumns(columns).map((c) => c.id)).toEqual(['y', 'z', 'a', 'm']);
  });
});
