// The document as stored and as a file: normalised without throwing, kept
// aside when it cannot be used as it stands, refused when it does not fit.

import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../store/memoryStorage';
import { changesFileName, changesFileText, readChangesFile } from './changesFile';
import { readDateText } from './dates';
import { normalizeChangesWithNotes } from './normalize';
import { CHANGES_STORAGE_KEY, readStoredChanges, writeStoredChanges } from './persistence';
import { absence, documentWith, MON, testSchool } from './testSchool';

const cover = {
  id: 'change-1',
  date: MON,
  period: 1,
  assignmentId: 'm1',
  kind: 'cover',
  teacherIds: ['t4', 't4', ''],
  roomIds: [],
  toDate: null,
  toPeriod: null,
  note: '',
};

describe('normalising the document', () => {
  it.each([
    ['not an object', 42, [], ['読めない記録を 1 件はずしました。']],
    ['nothing', null, [], []],
    [
      'a change of an unknown kind',
      { changes: [{ ...cover, kind: 'move' }] },
      [],
      ['読めない変更を 1 件はずしました。'],
    ],
    [
      'a swap without its target',
      { changes: [{ ...cover, kind: 'swap' }] },
      [],
      ['読めない変更を 1 件はずしました。'],
    ],
    [
      'two changes of one lesson',
      { changes: [cover, { ...cover, id: 'change-2', kind: 'cancel' }] },
      ['change-1'],
      ['読めない変更を 1 件はずしました。'],
    ],
    [
      'an impossible date',
      { changes: [{ ...cover, date: '2025-02-30' }] },
      [],
      ['読めない変更を 1 件はずしました。'],
    ],
  ])('%s', (_, value, kept, notes) => {
    const { document, notes: told } = normalizeChangesWithNotes(value);
    expect(document.changes.map((c) => c.id)).toEqual(kept);
    expect(told).toEqual(notes);
  });

  it('repairs fields it can: repeated teachers, periods, an unknown reason, a year backwards', () => {
    const { document, notes } = normalizeChangesWithNotes({
      calendar: { yearStart: '2026-03-31', yearEnd: '2025-04-01', closedDays: 'no' },
      absences: [{ ...absence('t1', MON, [3, 1, 3, 0, 2.5]), reason: '風邪' }],
      changes: [cover],
    });
    expect(document.changes[0]!.teacherIds).toEqual(['t4']);
    expect(document.absences[0]).toMatchObject({ periods: [1, 3], reason: 'その他' });
    expect(document.calendar).toMatchObject({ yearStart: '', yearEnd: '', closedDays: [] });
    expect(notes).toEqual(['読めない年度の期間を 1 件はずしました。', '読めない休校日を 1 件はずしました。']);
  });

  it('reads dates typed by hand', () => {
    expect(['2025/4/7', '２０２５年４月７日', '2025-04-07', '2025/2/30', '4/7'].map(readDateText)).toEqual([
      MON,
      MON,
      MON,
      null,
      null,
    ]);
  });
});

describe('storage', () => {
  it('keeps an unreadable value aside before anything is saved over it', () => {
    const storage = new MemoryStorage();
    storage.setItem(CHANGES_STORAGE_KEY, '{broken');
    const reading = readStoredChanges(storage, new Date(2025, 3, 7, 10, 30, 0));
    expect(reading.document.changes).toEqual([]);
    expect(reading.problem?.keptKey).toBe(`${CHANGES_STORAGE_KEY}-unreadable-20250407-103000`);
    expect(storage.getItem(reading.problem!.keptKey!)).toBe('{broken');
  });

  it('reads back what it wrote, and says so when it cannot write', () => {
    const storage = new MemoryStorage();
    const document = documentWith({ absences: [absence('t1', MON)] });
    expect(writeStoredChanges(storage, document)).toBeNull();
    expect(readStoredChanges(storage)).toEqual({ document, problem: null });
    expect(writeStoredChanges(null, document)).toMatch(/保存できませんでした/);
  });
});

describe('the changes file', () => {
  const project = testSchool();
  const now = new Date(2025, 3, 7);

  it('reads back what it wrote', () => {
    const document = normalizeChangesWithNotes({ absences: [absence('t1', MON)], changes: [cover] }).document;
    const reading = readChangesFile(changesFileText(document, 'サンプル高校', now), project);
    expect(reading).toEqual({ ok: true, document, notes: [] });
    expect(changesFileName('サンプル/高校', now)).toBe('サンプル_高校-20250407.changes.json');
  });

  it.each([
    ['not JSON', '{', /JSON として読めません/],
    ['another format', JSON.stringify({ format: 'timetable-exchange', version: 1 }), /format が違います/],
    ['another version', JSON.stringify({ format: 'zorvan-changes', version: 2 }), /version 2/],
    [
      'another school',
      JSON.stringify({ format: 'zorvan-changes', version: 1, absences: [absence('someone', MON)] }),
      /いない先生が 1 人/,
    ],
  ])('refuses %s', (_, text, message) => {
    const reading = readChangesFile(text, project);
    expect(reading.ok).toBe(false);
    expect(reading.ok ? '' : reading.errors.join()).toMatch(message);
  });
});
