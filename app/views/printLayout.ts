// What the printed page looks like for each view: paper, which blocks are
// printed and where pages break. The style sheet prints A3 landscape; some
// views switch to A4 portrait while they are shown, and the user may choose
// B4 or another of the three papers, on which the view fills the page alike.

import { pageMm, type Orientation, type PaperSize } from '../workbook/paper';

export type TimetableView = 'class' | 'teacher' | 'room';
export type TeacherForm = 'overview' | 'individual';

export const A4_OVERRIDE_ID = 'print-a4-override';
export const A4_OVERRIDE_CSS = '@media print { @page { size: A4 portrait; margin: 12mm 10mm; } }';

/** The view prints on A4 portrait (else the sheet's A3 landscape). */
export function printsA4Portrait(view: TimetableView, teacherForm: TeacherForm = 'overview'): boolean {
  return view !== 'teacher' || teacherForm === 'individual';
}

/** The view's paper until the user chooses another: A4, or A3 for the teacher overview. */
export function defaultPaper(view: TimetableView, teacherForm: TeacherForm = 'overview'): PaperSize {
  return printsA4Portrait(view, teacherForm) ? 'A4' : 'A3';
}

export function printOrientation(view: TimetableView, teacherForm: TeacherForm = 'overview'): Orientation {
  return printsA4Portrait(view, teacherForm) ? 'portrait' : 'landscape';
}

export const PAPER_OVERRIDE_ID = 'print-paper-override';

/** A3 landscape, which the style sheet prints, is this wide in millimetres. */
const SHEET_PAGE_WIDTH = 420;

/**
 * The style element the view adds while it is shown, or null where the style
 * sheet's A3 landscape holds. A4 portrait is the A4 override; on another
 * paper the page, the height of a block and the type follow the paper.
 */
export function printPageStyle(
  view: TimetableView,
  teacherForm: TeacherForm,
  paper: PaperSize,
): { id: string; css: string } | null {
  const orientation = printOrientation(view, teacherForm);
  if (orientation === 'portrait' && paper === 'A4') return { id: A4_OVERRIDE_ID, css: A4_OVERRIDE_CSS };
  if (orientation === 'landscape' && paper === 'A3') return null;
  const { width, height } = pageMm(paper, orientation);
  const rules =
    orientation === 'portrait'
      ? `@page { size: ${width}mm ${height}mm; margin: 12mm 10mm; } ` +
        `.qx-print-block { height: calc(${height}mm - 2 * 12mm - 3mm); } ` +
        `.qx-print-block .qx-timetable { font-size: ${round((12 * width) / 210)}pt; }`
      : `@page { size: ${width}mm ${height}mm; margin: 10mm 8mm; } ` +
        `.qx-overview { font-size: ${round((0.65 * width) / SHEET_PAGE_WIDTH)}rem; }`;
  return { id: PAPER_OVERRIDE_ID, css: `@media print { ${rules} }` };
}

function round(value: number): number {
  return Math.round(value * 100) / 100;
}

/** The note beside the print button: the view's own, or the chosen paper's. */
export function printNote(
  view: TimetableView,
  teacherForm: TeacherForm = 'overview',
  paper?: PaperSize,
): string {
  if (paper && paper !== defaultPaper(view, teacherForm)) {
    const note = printNote(view, teacherForm);
    return printOrientation(view, teacherForm) === 'portrait' ? note.replace('A4', paper) : `${paper} 横`;
  }
  switch (view) {
    case 'class':
      return 'A4 縦・全クラス';
    case 'teacher':
      return teacherForm === 'overview' ? 'A3 横がおすすめ' : 'A4 縦・全教員';
    case 'room':
      return 'A4 縦・表に出している教室';
  }
}

/** Every printed block but the last ends with a page break. */
export function breaksPageAfter(index: number, count: number): boolean {
  return index < count - 1;
}

/**
 * Which classes a class view prints and shows: the screen shows the selected
 * one only, paper gets them all.
 */
export function classBlockVisibility(
  classIds: readonly string[],
  selectedId: string,
): { id: string; screen: boolean }[] {
  return classIds.map((id) => ({ id, screen: id === selectedId }));
}

/** The class shown on screen: the selected one while it exists, else the first. */
export function selectedClassId(classIds: readonly string[], selectedId: string | null): string | null {
  if (selectedId !== null && classIds.includes(selectedId)) return selectedId;
  return classIds[0] ?? null;
}
