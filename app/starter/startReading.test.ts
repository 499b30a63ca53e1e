import { describe, expect, it } from 'vitest';
import { startReadingClient } from './readingClient';
import { START_SAMPLES } from './samples';
import { StartReader, type StartChoice } from './startReading';

const choice: StartChoice = {
  grades: [[1, 2, 3]],
  classCounts: {},
  options: {
    schoolName: '',
    periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6 },
    lhrPerWeek: 1,
    teacherLoad: 16,
  },
};

describe('StartReader', () => {
  it('derives from the last two readings and answers null for older ones, which newer text replaced', () => {
    const reader = new StartReader();
    for (const [id, sample] of START_SAMPLES.slice(0, 3).entries())
      reader.answer({ kind: 'read', id, text: sample.text });
    const derived = (readingId: number) => {
      const reply = reader.answer({ kind: 'derive', id: 10 + readingId, readingId, choice });
      if (reply.kind !== 'derive') throw new Error(reply.kind);
      return reply.derivation;
    };
    expect(derived(0)).toBeNull();
    // The page gets the report; the project itself only when it asks for it to make it.
    expect(derived(1)?.built?.report.classCount).toBeGreaterThan(0);
    expect(derived(1)?.built?.store).toBeNull();
    const made = reader.answer({ kind: 'derive', id: 20, readingId: 1, choice, withProject: true });
    expect(made.kind === 'derive' && made.derivation?.built?.store?.classes.length).toBe(
      derived(1)?.built?.report.classCount,
    );
    expect(derived(2)?.merged.doc.gradeColumns.length).toBeGreaterThan(0);
  });

  it('answers a failed read as a reading with errors, not a failure', () => {
    const reply = new StartReader().answer({ kind: 'read', id: 1, text: '{ "name": ' });
    expect(reply.kind).toBe('read');
    expect(reply.kind === 'read' && reply.reading.parsed.ok).toBe(false);
  });
});

describe('startReadingClient without a worker', () => {
  it('reads and derives on the page, each reading named for its derivation', async () => {
    const client = startReadingClient(false);
    const first = await client.read(START_SAMPLES[0].text);
    const second = await client.read(START_SAMPLES[3].text);
    expect(second.readingId).not.toBe(first.readingId);
    const derivation = await client.derive(second.readingId, choice);
    expect(derivation?.merged.doc.schoolType).toBe('juniorhigh');
  });
});
