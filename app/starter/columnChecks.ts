// The check of a transcribed table against its own stated totals: per
// column, the rows' values (each elective group once) against the total the
// paper table writes under the column.

import { orderedColumns } from '../curriculum/columns';
import type { CurriculumDocument } from '../curriculum/types';
import { electiveTotal, totalAllows, type TotalRange } from '../school/electiveTotals';
import { columnLabel, documentRows, rowGroup, rowValue } from './documentRows';

export interface ColumnTotalCheck {
  columnId: string;
  label: string;
  /** A range where an elective group's members differ. */
  computed: TotalRange;
  /** The table's stated total, or null when it states none. */
  stated: number | null;
  /** Null when nothing is stated. */
  matches: boolean | null;
}

/**
 * Per column the computed total (special and homeroom rows included, as
 * written) and the stated one, which matches when the computed total can be it.
 */
export function columnTotalChecks(doc: CurriculumDocument): ColumnTotalCheck[] {
  const rows = documentRows(doc);
  return orderedColumns(doc.gradeColumns).map((column) => {
    const computed = electiveTotal(
      rows
        .filter((row) => rowValue(row, column.id) > 0)
        .map((row) => ({ value: rowValue(row, column.id), group: rowGroup(row, column.id) })),
    );
    const value = doc.columnTotals?.[column.id];
    const stated = typeof value === 'number' && Number.isFinite(value) ? value : null;
    return {
      columnId: column.id,
      label: columnLabel(column),
      computed,
      stated,
      matches: stated === null ? null : totalAllows(computed, stated),
    };
  });
}
