// What the printed page looks like for each view: paper, which blocks are
// printed and where pages break. The style sheet prints A3 landscape; some
// views switch to A4 portrait while they are shown.

export type TimetableView = 'class' | 'teacher' | 'room';
export type TeacherForm = 'overview' | 'individual';

export const A4_OVERRIDE_ID = 'print-a4-override';
export const A4_OVERRIDE_CSS = '@media print { @page { size: A4 portrait; margin: 12mm 10mm; } }';

/** The view prints on A4 portrait (else the sheet's A3 landscape). */
export function printsA4Portrait(view: TimetableView, teacherForm: TeacherForm = 'overview'): boolean {
  return view !== 'teacher' || teacherForm === 'individual';
}

export function printNote(view: TimetableView, teacherForm: TeacherForm = 'overview'): string {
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
