import { describe, expect, it } from 'vitest';
import { START_SAMPLES } from '../starter/samples';
import { documentsAnswerText } from './answerExport';
import { parseCurriculumJson } from './parseCurriculumJson';
import { curriculumReducer, initialCurriculumState, type CurriculumState } from './reducer';
import { DOCUMENTS_BUDGET, documentsByRoom, documentsSize } from './storageBudget';
import type { CurriculumDocument } from './types';

const NOW = '2026-04-01T00:00:00.000Z';

const sampleDocuments = (): CurriculumDocument[] =>
  START_SAMPLES.flatMap((sample) => {
    const parsed = parseCurriculumJson(sample.text);
    if (!parsed.ok) throw new Error(parsed.errors.join('\n'));
    return parsed.documents.map((source) => source.doc);
  });

/** A document of about `characters` stored characters, named `name`. */
function documentOf(name: string, characters: number): CurriculumDocument {
  const doc = structuredClone(sampleDocuments()[0]);
  doc.id = `doc-${name}`;
  doc.name = name;
  doc.rows[0].educationalContent = 'あ'.repeat(Math.max(0, characters - JSON.stringify(doc).length));
  return doc;
}

const loadedWith = (documents: CurriculumDocument[]): CurriculumState =>
  curriculumReducer(initialCurriculumState, { type: 'hydrate', payload: { documents } }, NOW);

describe('the documents storage budget', () => {
  const third = Math.floor(DOCUMENTS_BUDGET / 3);
  const twoThirds = loadedWith([documentOf('一', third), documentOf('二', third)]);

  it.each([
    ['a document that fits', 'importDocument', third - 1_000, false],
    ['a document beyond the budget', 'importDocument', third + 1_000, true],
    ['tables that replace none and do not fit', 'replaceDocumentsByName', third + 1_000, true],
  ] as const)('%s', (_, type, size, refused) => {
    const doc = documentOf('三', size);
    const next = curriculumReducer(
      twoThirds,
      type === 'importDocument' ? { type, payload: doc } : { type, payload: [doc] },
      NOW,
    );
    if (!refused) {
      expect(next.documents.map((d) => d.name)).toEqual(['一', '二', '三']);
      expect(next.refused).toBeNull();
      return;
    }
    expect(next.documents).toBe(twoThirds.documents);
    expect(next.refused).toContain('「三」は保存できません');
    expect(next.refused).toContain('JSON に書き出す');
  });

  it('replacing a document by one of its name counts only what stays', () => {
    const next = curriculumReducer(
      twoThirds,
      { type: 'replaceDocumentsByName', payload: [documentOf('二', third + 1_000)] },
      NOW,
    );
    expect(next.refused).toBeNull();
    expect(documentsSize(next.documents)).toBeGreaterThan(2 * third);
  });

  it('lets a collection already beyond the budget shrink, never grow, and says so until dismissed', () => {
    const over = loadedWith([documentOf('大', DOCUMENTS_BUDGET + 10_000)]);
    const id = over.documents[0].id;
    const rowId = over.documents[0].rows[0].id;
    const grown = curriculumReducer(
      over,
      {
        type: 'updateRow',
        payload: { docId: id, rowId, patch: { educationalContent: 'い'.repeat(DOCUMENTS_BUDGET + 20_000) } },
      },
      NOW,
    );
    expect(grown.documents).toBe(over.documents);
    expect(grown.refused).toContain('「大」は保存できません');

    const shrunk = curriculumReducer(
      grown,
      { type: 'updateRow', payload: { docId: id, rowId, patch: { educationalContent: '' } } },
      NOW,
    );
    expect(shrunk.documents[0].rows[0].educationalContent).toBe('');
    expect(shrunk.refused).toBeNull();

    const again = curriculumReducer(grown, { type: 'setRefusal', payload: null }, NOW);
    expect(curriculumReducer(over, { type: 'deleteDocument', payload: { id } }, NOW).documents).toEqual([]);
    expect(again.refused).toBeNull();
  });

  it('lists the documents largest first', () => {
    const state = loadedWith([documentOf('小', 20_000), documentOf('大', 60_000), documentOf('中', 40_000)]);
    expect(documentsByRoom(state.documents).map((entry) => entry.name)).toEqual(['大', '中', '小']);
  });
});

describe('a document written out as JSON', () => {
  // What a document holds, apart from ids and times: values by column position.
  const content = (doc: CurriculumDocument) => {
    const ids = doc.gradeColumns.map((column) => column.id);
    const byPosition = (values: Record<string, number | string> | undefined) =>
      values && ids.map((id) => values[id] ?? null);
    return {
      name: doc.name,
      schoolType: doc.schoolType,
      entryYear: doc.entryYear,
      columns: doc.gradeColumns.map(({ grade, department, course }) => [grade, department, course]),
      rows: doc.rows.map(({ id: _, gradeUnits, gradeGroups, ...row }) => ({
        ...row,
        units: byPosition(gradeUnits),
        groups: byPosition(gradeGroups),
      })),
      specialRows: doc.specialRows.map((row) => [row.label, byPosition(row.gradeUnits)]),
      jhRows: doc.jhRows.map((row) => [row.category, row.subject, byPosition(row.gradeHours)]),
      totals: byPosition(doc.columnTotals),
    };
  };

  it('is read back by the JSON import as it was, one or several at a time', () => {
    const documents = sampleDocuments();
    for (const written of [...documents.map((doc) => [doc]), documents]) {
      const parsed = parseCurriculumJson(documentsAnswerText(written));
      if (!parsed.ok) throw new Error(parsed.errors.join('\n'));
      expect(parsed.documents.flatMap((source) => source.warnings)).toEqual([]);
      expect(parsed.documents.map((source) => content(source.doc))).toEqual(written.map(content));
    }
  });
});
