// The conversion's notes name lessons by id, linked groups by their event id
// and slots by day key; rewrite them in the words the user knows.

import type { ProjectIndex } from '../evaluation/project';
import { slotText } from '../school/slots';
import { assignmentLabel } from './labels';

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

export function rewriteNotes(index: ProjectIndex, notes: readonly string[]): string[] {
  // Longest ids first, so that an id that begins another id never cuts it short.
  const ids = [...index.assignments.keys()].filter((id) => id !== '').sort((a, b) => b.length - a.length);
  const idPattern = ids.length ? new RegExp(ids.map(escapeRegExp).join('|'), 'g') : undefined;
  return notes.map((note) => {
    let text = idPattern ? note.replace(idPattern, (id) => `「${assignmentLabel(index, id)}」`) : note;
    text = text.replace(/link:([^（、\s]+)/g, (_, name: string) => `組「${name}」`);
    return text.replace(
      /(?<![A-Za-z])(mon|tue|wed|thu|fri|sat|sun) (\d+)限/g,
      (_, day: string, period: string) => slotText({ day, period: Number(period) }),
    );
  });
}
