// The actions that change the document, each one step of undo on the page.

import { changeLessonKey } from './normalize';
import type { Absence, Calendar, Change, ChangesDocument } from './types';

export type ChangesAction =
  | { type: 'setCalendar'; calendar: Calendar }
  | { type: 'addAbsence'; absence: Absence }
  | { type: 'removeAbsence'; id: string }
  /** Adds the change, replacing the one the lesson had on that date. */
  | { type: 'putChange'; change: Change }
  | { type: 'removeChange'; id: string }
  | { type: 'replace'; document: ChangesDocument };

export function changesReducer(document: ChangesDocument, action: ChangesAction): ChangesDocument {
  switch (action.type) {
    case 'setCalendar':
      return { ...document, calendar: action.calendar };
    case 'addAbsence':
      return { ...document, absences: [...document.absences, action.absence] };
    case 'removeAbsence':
      return { ...document, absences: document.absences.filter((a) => a.id !== action.id) };
    case 'putChange': {
      const key = changeLessonKey(action.change);
      return {
        ...document,
        changes: [...document.changes.filter((c) => changeLessonKey(c) !== key), action.change],
      };
    }
    case 'removeChange':
      return { ...document, changes: document.changes.filter((c) => c.id !== action.id) };
    case 'replace':
      return action.document;
  }
}
