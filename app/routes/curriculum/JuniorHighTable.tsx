// The editable table of a junior high school: yearly class hours per column.

import type { Dispatch } from 'react';
import type { RowCell } from '../../curriculum/cellEntry';
import { columnLabelLines, orderedColumns } from '../../curriculum/columns';
import { MAX_YEARLY_HOURS } from '../../curriculum/limits';
import type { CurriculumAction } from '../../curriculum/reducer';
import { juniorHighTotals, rowSum, valueOf } from '../../curriculum/totals';
import type { CurriculumDocument, JuniorHighRow } from '../../curriculum/types';
import { AddRowRow, DeleteRowCell, LabelLines, rowAfter, shownNumber, type DeleteRow } from './tableParts';
import { UnitsField, TextField, pastedPatch, useRowPaste, type RowSlot } from './fields';
import { byCategory } from '../../school/categories';

export function JuniorHighTable({
  doc,
  dispatch,
  onDeleteRow,
  notify,
}: {
  doc: CurriculumDocument;
  dispatch: Dispatch<CurriculumAction>;
  onDeleteRow: DeleteRow;
  /** Says why a pasted row was refused. */
  notify: (message: string) => void;
}) {
  const columns = orderedColumns(doc.gradeColumns);
  const docId = doc.id;
  const updateRow = (row: JuniorHighRow, patch: Partial<Omit<JuniorHighRow, 'id'>>) =>
    dispatch({ type: 'updateJHRow', payload: { docId, rowId: row.id, patch } });
  const totals = juniorHighTotals(doc.jhRows, columns);
  const label = (row: JuniorHighRow) => [row.category, row.subject].filter(Boolean).join(' ') || '行';
  const groups = byCategory(doc.jhRows, (row) => row.category);
  const shownRows = groups.flatMap((group) => group.items);
  const { pasteInto } = useRowPaste(notify);
  // A row's cells from left to right, for a row pasted from a spreadsheet.
  const slots: RowSlot<'subject'>[] = [
    { field: 'subject' },
    ...columns.map((column) => ({ column: column.id })),
  ];
  const cells: RowCell[] = [
    { kind: 'text', name: '科目' },
    ...columns.map((column): RowCell => ({
      kind: 'number',
      name: `${columnLabelLines(column).join(' ')} の授業時数`,
      max: MAX_YEARLY_HOURS,
    })),
  ];
  const pasteRow = (row: JuniorHighRow, start: number) =>
    pasteInto(cells, start, (pasted) => {
      const { fields, values } = pastedPatch(slots, start, pasted, row.gradeHours);
      updateRow(row, { ...(fields as Partial<JuniorHighRow>), gradeHours: values });
    });

  return (
    <div className="qx-table-wrap qx-cp-table-wrap">
      <table className="qx-cp-table">
        <thead>
          <tr>
            <th rowSpan={2}>教科</th>
            <th rowSpan={2}>科目</th>
            {columns.map((column) => (
              <th key={column.id}>
                <LabelLines lines={columnLabelLines(column)} />
              </th>
            ))}
            <th rowSpan={2}>合計</th>
            <th rowSpan={2} aria-label="操作" />
          </tr>
          <tr>
            {columns.map((column) => (
              <th key={column.id} className="qx-cp-unit-head">
                授業時数
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {groups.map((group) =>
            group.items.map((row, index) => (
              <tr key={row.id} data-row-id={row.id}>
                {index === 0 && (
                  <th rowSpan={group.items.length} scope="rowgroup" className="qx-cp-category">
                    <TextField
                      value={group.category}
                      aria-label="教科"
                      onCommit={(category) =>
                        group.items.forEach((member) => updateRow(member, { category }))
                      }
                    />
                  </th>
                )}
                <td>
                  <TextField
                    value={row.subject}
                    placeholder="（細目があれば）"
                    aria-label={`${group.category} の科目`}
                    onCommit={(subject) => updateRow(row, { subject })}
                    onPasteText={pasteRow(row, 0)}
                  />
                </td>
                {columns.map((column, at) => (
                  <td key={column.id} className="qx-cp-number-cell">
                    <UnitsField
                      value={valueOf(row.gradeHours, column.id)}
                      max={MAX_YEARLY_HOURS}
                      onPasteText={pasteRow(row, 1 + at)}
                      aria-label={`${label(row)} ${columnLabelLines(column).join(' ')} 授業時数`}
                      onCommit={(hours) =>
                        updateRow(row, { gradeHours: { ...row.gradeHours, [column.id]: hours } })
                      }
                    />
                  </td>
                ))}
                <td className="qx-cp-sum">{shownNumber(rowSum(row.gradeHours, columns))}</td>
                <DeleteRowCell
                  name={label(row)}
                  onDelete={() => onDeleteRow('jhRows', row.id, label(row), rowAfter(shownRows, row.id))}
                />
              </tr>
            )),
          )}
          <AddRowRow
            span={columns.length + 4}
            label="教科・科目を追加"
            list="jhRows"
            onAdd={() => dispatch({ type: 'addJHRow', payload: { docId, category: '新しい教科' } })}
          />
        </tbody>
        <tfoot>
          <tr className="qx-cp-total">
            <th colSpan={2} scope="row">
              {'合\u3000計'}
            </th>
            {totals.perColumn.map((total, index) => (
              <td key={columns[index].id} className="qx-cp-sum">
                {shownNumber(total)}
              </td>
            ))}
            <td className="qx-cp-sum">{shownNumber(totals.grand)}</td>
            <td />
          </tr>
        </tfoot>
      </table>
    </div>
  );
}
