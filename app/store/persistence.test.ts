import { describe, expect, it, vi } from 'vitest';
import type { PageStorage } from './pageStorage';
import {
  listKeptCopies,
  persistedRecord,
  readStoredProject,
  STORE_STORAGE_KEY,
  writeStoredProject,
} from './persistence';
import { sampleProject } from './sampleProject';

function storageWith(text: string | null): PageStorage & { values: Map<string, string> } {
  const values = new Map<string, string>();
  if (text !== null) values.set(STORE_STORAGE_KEY, text);
  return {
    values,
    getItem: (key) => values.get(key) ?? null,
    setItem: (key, value) => void values.set(key, value),
    removeItem: (key) => void values.delete(key),
    key: (i) => [...values.keys()][i] ?? null,
    get length() {
      return values.size;
    },
  };
}

const NOW = new Date(2025, 3, 7, 10, 30, 5);
const sample = () => JSON.parse(JSON.stringify(sampleProject())) as ReturnType<typeof sampleProject>;

describe('readStoredProject on broken stores', () => {
  const sampleText = JSON.stringify(sample());
  const withAssignment = (change: Record<string, unknown>) => {
    const project = sample();
    Object.assign(project.assignments[0]!, change);
    return JSON.stringify(project);
  };

  it.each([
    {
      name: 'the sample cut by one character',
      text: sampleText.slice(0, -1),
      reason: 'unreadable',
      classes: 0,
    },
    { name: 'an empty text', text: '', reason: 'unreadable', classes: 0 },
    {
      name: 'a null record among the classes',
      text: sampleText.replace('"classes":[', '"classes":[null,'),
      reason: 'repaired',
      classes: 24,
    },
    { name: 'teacherIds null', text: withAssignment({ teacherIds: null }), reason: 'repaired', classes: 24 },
    {
      name: 'a weekly count of 1e9 with session lengths',
      text: withAssignment({ weeklyPeriods: 1e9, sessionLengths: [2, 2] }),
      reason: 'repaired',
      classes: 24,
    },
    {
      name: 'a list of the wrong type',
      text: sampleText.replace('"rooms":[', '"rooms":{"x":['),
      reason: 'unreadable',
      classes: 0,
    },
    {
      name: 'settings of the wrong type',
      text: JSON.stringify({ ...sample(), settings: 'x' }),
      reason: 'repaired',
      classes: 24,
    },
  ])('$name: keeps what can be read, and the stored text aside', ({ text, reason, classes }) => {
    const storage = storageWith(text);
    const reading = readStoredProject(storage, NOW);
    expect(reading.project.classes).toHaveLength(classes);
    expect(reading.problem).toMatchObject({ reason, keptKey: `zorvan-store-${reason}-20250407-103005` });
    expect(storage.values.get(reading.problem!.keptKey!)).toBe(text);
    expect(storage.values.get(STORE_STORAGE_KEY)).toBe(text);
    if (reason === 'repaired') expect(reading.problem!.notes.length).toBeGreaterThan(0);
  });

  it('reads a sound store without keeping anything', () => {
    const project = sample();
    const storage = storageWith(JSON.stringify(project));
    const reading = readStoredProject(storage, NOW);
    expect(reading.problem).toBeNull();
    expect(reading.project).toEqual({ ...project, otherExtensions: {} });
    expect(storage.values.size).toBe(1);
  });

  it('gives a second copy of the same second its own key, and lists the copies oldest first', () => {
    const storage = storageWith('{');
    readStoredProject(storage, NOW);
    readStoredProject(storage, NOW);
    readStoredProject(storage, new Date(2024, 0, 2, 3, 4, 5));
    expect(listKeptCopies(storage).map((c) => [c.key, c.keptAt])).toEqual([
      ['zorvan-store-unreadable-20240102-030405', '2024/01/02 03:04:05'],
      ['zorvan-store-unreadable-20250407-103005', '2025/04/07 10:30:05'],
      ['zorvan-store-unreadable-20250407-103005-2', '2025/04/07 10:30:05'],
    ]);
  });

  it('answers no kept key when the copy cannot be written', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const storage = storageWith('{');
    storage.setItem = () => {
      throw new DOMException('quota', 'QuotaExceededError');
    };
    expect(readStoredProject(storage, NOW).problem).toMatchObject({ keptKey: null, text: '{' });
  });
});

describe('writeStoredProject', () => {
  it('writes the same text as the whole record stringified, after each list is replaced in turn', () => {
    const storage = storageWith(null);
    let project = sample();
    const written = () => {
      expect(writeStoredProject(storage, project)).toBeNull();
      expect(storage.values.get(STORE_STORAGE_KEY)).toBe(JSON.stringify(persistedRecord(project)));
    };
    written();
    project = {
      ...project,
      classes: project.classes.map((c, i) => (i === 0 ? { ...c, label: '1-1"\\' } : c)),
    };
    written();
    project = { ...project, timetable: project.timetable.slice(1), settings: { ...project.settings } };
    written();
    project = { ...project, otherExtensions: { other: { kept: [1, undefined, 'x'] } } };
    written();
    project = { ...project, otherExtensions: {} };
    written();
    expect(JSON.parse(storage.values.get(STORE_STORAGE_KEY)!).classes[0].label).toBe('1-1"\\');
  });
});
