// Every change of the course-program documents is one of these actions,
// applied by curriculumReducer. A change of a document sets its `updatedAt`.

import { newId } from '../store/ids';
import { largestGrade } from './columns';
import { normalizeDocument, normalizeDocuments } from './normalizeDocument';
import { presetRows } from './presets';
import { budgetRefusal } from './storageBudget';
import type { CurriculumState } from './state';
import {
  withColumnsRestored,
  withRowRestored,
  type DeletedColumns,
  type DeletedRow,
  type RowListKey,
} from './undoDelete';
import type {
  ColumnValues,
  CurriculumDocument,
  GradeColumn,
  JuniorHighRow,
  SchoolType,
  SpecialRow,
  SubjectRow,
} from './types';

export { initialCurriculumState, type CurriculumState } from './state';

type ColumnFields = Pick<GradeColumn, 'grade' | 'department' | 'course'>;
type RowPatch<T> = Partial<Omit<T, 'id'>>;
type RowPlace = { docId: string; afterRowId?: string; category?: string };

export type CurriculumAction =
  | { type: 'hydrate'; payload: { documents: unknown } }
  | { type: 'setSaveError'; payload: string | null }
  | { type: 'setRefusal'; payload: string | null }
  | { type: 'importDocument'; payload: unknown }
  | { type: 'replaceDocumentsByName'; payload: unknown[] }
  | {
      type: 'createDocument';
      payload: { id: string; name: string; schoolType: SchoolType; gradeColumns: GradeColumn[] };
    }
  | { type: 'deleteDocument'; payload: { id: string } }
  | { type: 'renameDocument'; payload: { id: string; name: string } }
  | { type: 'updateGradeColumn'; payload: { docId: string; columnId: string; patch: Partial<ColumnFields> } }
  | { type: 'addGradeColumn'; payload: { docId: string; column?: Partial<ColumnFields> } }
  | { type: 'deleteGradeColumn'; payload: { docId: string; columnId: string } }
  | { type: 'updateRow'; payload: { docId: string; rowId: string; patch: RowPatch<SubjectRow> } }
  | { type: 'addRow'; payload: RowPlace }
  | { type: 'deleteRow'; payload: { docId: string; rowId: string } }
  | { type: 'updateSpecialRow'; payload: { docId: string; rowId: string; patch: RowPatch<SpecialRow> } }
  | { type: 'addSpecialRow'; payload: RowPlace }
  | { type: 'deleteSpecialRow'; payload: { docId: string; rowId: string } }
  | { type: 'updateJHRow'; payload: { docId: string; rowId: string; patch: RowPatch<JuniorHighRow> } }
  | { type: 'addJHRow'; payload: RowPlace }
  | { type: 'deleteJHRow'; payload: { docId: string; rowId: string } }
  /** Undoes a row's delete. */
  | { type: 'restoreRow'; payload: { docId: string; deleted: DeletedRow } }
  /** Undoes the delete of columns (a course, or a department's columns). */
  | { type: 'restoreColumns'; payload: { docId: string; deleted: DeletedColumns } };

function zeros(columns: readonly GradeColumn[]): ColumnValues {
  return Object.fromEntries(columns.map((column) => [column.id, 0]));
}

function withoutKey<T>(values: Record<string, T>, key: string): Record<string, T> {
  const copy = { ...values };
  delete copy[key];
  return copy;
}

/** The row list with `row` inserted after `afterRowId`, or at the end. */
function insertAfter<T extends { id: string }>(list: readonly T[], row: T, afterRowId?: string): T[] {
  const at = afterRowId === undefined ? -1 : list.findIndex((entry) => entry.id === afterRowId);
  if (at < 0) return [...list, row];
  return [...list.slice(0, at + 1), row, ...list.slice(at + 1)];
}

function newRow(
  key: RowListKey,
  doc: CurriculumDocument,
  category: string,
): SubjectRow | SpecialRow | JuniorHighRow {
  const id = newId('row');
  if (key === 'specialRows') return { id, label: '', gradeUnits: zeros(doc.gradeColumns) };
  if (key === 'jhRows') return { id, category, subject: '', gradeHours: zeros(doc.gradeColumns) };
  return {
    id,
    category,
    subject: '',
    gradeUnits: zeros(doc.gradeColumns),
    standardUnits: 0,
    completionMethod: '',
    educationalContent: '',
  };
}

function addColumn(doc: CurriculumDocument, fields: Partial<ColumnFields> = {}): CurriculumDocument {
  const last = doc.gradeColumns[doc.gradeColumns.length - 1];
  const column: GradeColumn = {
    id: newId('column'),
    grade: fields.grade ?? last?.grade ?? 1,
    department: fields.department ?? '',
    course: fields.course ?? '',
  };
  const gradeColumns = [...doc.gradeColumns, column];
  return {
    ...doc,
    gradeColumns,
    gradeCount: largestGrade(gradeColumns),
    rows: doc.rows.map((row) => ({ ...row, gradeUnits: { ...row.gradeUnits, [column.id]: 0 } })),
    specialRows: doc.specialRows.map((row) => ({
      ...row,
      gradeUnits: { ...row.gradeUnits, [column.id]: 0 },
    })),
    jhRows: doc.jhRows.map((row) => ({ ...row, gradeHours: { ...row.gradeHours, [column.id]: 0 } })),
  };
}

function deleteColumn(doc: CurriculumDocument, columnId: string): CurriculumDocument {
  if (doc.gradeColumns.length <= 1 || !doc.gradeColumns.some((column) => column.id === columnId)) return doc;
  const gradeColumns = doc.gradeColumns.filter((column) => column.id !== columnId);
  const rows = doc.rows.map((row): SubjectRow => {
    const next = { ...row, gradeUnits: withoutKey(row.gradeUnits, columnId) };
    if (row.gradeGroups) {
      const groups = withoutKey(row.gradeGroups, columnId);
      if (Object.keys(groups).length > 0) next.gradeGroups = groups;
      else delete next.gradeGroups;
    }
    return next;
  });
  const next: CurriculumDocument = {
    ...doc,
    gradeColumns,
    gradeCount: largestGrade(gradeColumns),
    rows,
    specialRows: doc.specialRows.map((row) => ({ ...row, gradeUnits: withoutKey(row.gradeUnits, columnId) })),
    jhRows: doc.jhRows.map((row) => ({ ...row, gradeHours: withoutKey(row.gradeHours, columnId) })),
  };
  if (doc.columnTotals) next.columnTotals = withoutKey(doc.columnTotals, columnId);
  return next;
}

function updateColumn(
  doc: CurriculumDocument,
  columnId: string,
  patch: Partial<ColumnFields>,
): CurriculumDocument {
  const gradeColumns = doc.gradeColumns.map((column) =>
    column.id === columnId ? { ...column, ...patch } : column,
  );
  return { ...doc, gradeColumns, gradeCount: largestGrade(gradeColumns) };
}

/** Applies `change` to one document; the document's `updatedAt` is set only when it changed. */
function changeDocument(
  state: CurriculumState,
  id: string,
  now: string,
  change: (doc: CurriculumDocument) => CurriculumDocument,
): CurriculumState {
  let changed = false;
  const documents = state.documents.map((doc) => {
    if (doc.id !== id) return doc;
    const next = change(doc);
    if (next === doc) return doc;
    changed = true;
    return { ...next, updatedAt: now };
  });
  return changed ? { ...state, documents } : state;
}

function changeRows<K extends RowListKey>(
  key: K,
  update: (list: CurriculumDocument[K]) => CurriculumDocument[K],
): (doc: CurriculumDocument) => CurriculumDocument {
  return (doc) => ({ ...doc, [key]: update(doc[key]) });
}

function rowActions(
  key: RowListKey,
  action: string,
  payload: Record<string, unknown>,
  now: string,
  state: CurriculumState,
) {
  const docId = payload.docId as string;
  if (action === 'update') {
    const { rowId, patch } = payload as { rowId: string; patch: object };
    return changeDocument(
      state,
      docId,
      now,
      changeRows(
        key,
        (list) => list.map((row) => (row.id === rowId ? { ...row, ...patch } : row)) as typeof list,
      ),
    );
  }
  if (action === 'delete') {
    const { rowId } = payload as { rowId: string };
    return changeDocument(state, docId, now, (doc) =>
      doc[key].some((row) => row.id === rowId)
        ? { ...doc, [key]: (doc[key] as { id: string }[]).filter((row) => row.id !== rowId) }
        : doc,
    );
  }
  const { afterRowId, category } = payload as RowPlace;
  return changeDocument(state, docId, now, (doc) => ({
    ...doc,
    [key]: insertAfter(doc[key] as { id: string }[], newRow(key, doc, category ?? ''), afterRowId),
  }));
}

const ROW_ACTIONS: Record<string, [RowListKey, 'update' | 'add' | 'delete']> = {
  updateRow: ['rows', 'update'],
  addRow: ['rows', 'add'],
  deleteRow: ['rows', 'delete'],
  updateSpecialRow: ['specialRows', 'update'],
  addSpecialRow: ['specialRows', 'add'],
  deleteSpecialRow: ['specialRows', 'delete'],
  updateJHRow: ['jhRows', 'update'],
  addJHRow: ['jhRows', 'add'],
  deleteJHRow: ['jhRows', 'delete'],
};

/**
 * The next state; `now` is the ISO time stamped on changed and new documents.
 * A change that would take the documents beyond their storage budget is
 * refused: the documents stay as they were and `refused` says why.
 */
export function curriculumReducer(
  state: CurriculumState,
  action: CurriculumAction,
  now: string,
): CurriculumState {
  const next = applyAction(state, action, now);
  if (action.type === 'hydrate' || next.documents === state.documents) return next;
  const before = new Set(state.documents);
  const refusal = budgetRefusal(
    state.documents,
    next.documents,
    next.documents.filter((doc) => !before.has(doc)),
  );
  if (refusal) return { ...state, refused: refusal };
  return next.refused === null ? next : { ...next, refused: null };
}

function applyAction(state: CurriculumState, action: CurriculumAction, now: string): CurriculumState {
  switch (action.type) {
    case 'hydrate':
      return { ...state, documents: normalizeDocuments(action.payload.documents, now), loaded: true };
    case 'setSaveError':
      return state.saveError === action.payload ? state : { ...state, saveError: action.payload };
    case 'setRefusal':
      return state.refused === action.payload ? state : { ...state, refused: action.payload };
    case 'importDocument': {
      const doc = normalizeDocument(action.payload, now);
      if (!doc) return state;
      if (state.documents.some((other) => other.id === doc.id)) doc.id = newId('doc');
      return { ...state, documents: [...state.documents, doc] };
    }
    case 'replaceDocumentsByName': {
      const incoming = normalizeDocuments(action.payload, now);
      const names = new Set(incoming.map((doc) => doc.name));
      const kept = state.documents.filter((doc) => !names.has(doc.name));
      const keptIds = new Set(kept.map((doc) => doc.id));
      for (const doc of incoming) if (keptIds.has(doc.id)) doc.id = newId('doc');
      return { ...state, documents: [...kept, ...incoming] };
    }
    case 'createDocument': {
      const { id, name, schoolType, gradeColumns } = action.payload;
      if (gradeColumns.length === 0) return state;
      const doc: CurriculumDocument = {
        id,
        name,
        schoolType,
        gradeCount: largestGrade(gradeColumns),
        gradeColumns: gradeColumns.map((column) => ({ ...column })),
        ...presetRows(schoolType, gradeColumns),
        createdAt: now,
        updatedAt: now,
      };
      return { ...state, documents: [...state.documents, doc] };
    }
    case 'deleteDocument':
      return { ...state, documents: state.documents.filter((doc) => doc.id !== action.payload.id) };
    case 'renameDocument':
      return changeDocument(state, action.payload.id, now, (doc) =>
        doc.name === action.payload.name ? doc : { ...doc, name: action.payload.name },
      );
    case 'updateGradeColumn':
      return changeDocument(state, action.payload.docId, now, (doc) =>
        updateColumn(doc, action.payload.columnId, action.payload.patch),
      );
    case 'addGradeColumn':
      return changeDocument(state, action.payload.docId, now, (doc) => addColumn(doc, action.payload.column));
    case 'deleteGradeColumn':
      return changeDocument(state, action.payload.docId, now, (doc) =>
        deleteColumn(doc, action.payload.columnId),
      );
    case 'restoreRow':
      return changeDocument(state, action.payload.docId, now, (doc) =>
        withRowRestored(doc, action.payload.deleted),
      );
    case 'restoreColumns':
      return changeDocument(state, action.payload.docId, now, (doc) =>
        withColumnsRestored(doc, action.payload.deleted),
      );
    default: {
      const rowAction = ROW_ACTIONS[(action as { type: string }).type];
      if (!rowAction) return state;
      const [key, kind] = rowAction;
      return rowActions(key, kind, (action as { payload: Record<string, unknown> }).payload, now, state);
    }
  }
}
