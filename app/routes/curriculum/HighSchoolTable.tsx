// The editable table of a high school: subject rows grouped by category,
// the special rows and the total row, which counts each elective group once.

import type { Dispatch } from 'react';
import type { RowCell } from '../../curriculum/cellEntry';
import { columnLabelLines, orderedColumns } from '../../curriculum/columns';
import { MAX_UNITS } from '../../curriculum/limits';
import type { CurriculumAction } from '../../curriculum/reducer';
import { groupOf, rowSum, subjectTotals, valueOf } from '../../curriculum/totals';
import type { CurriculumDocument, SpecialRow, SubjectRow } from '../../curriculum/types';
import {
  AddRowRow,
  DeleteRowCell,
  LabelLines,
  rowAfter,
  shownNumber,
  shownTotal,
  type DeleteRow,
} from './tableParts';
import { UnitsField, TextField, pastedPatch, useRowPaste, type RowSlot } from './fields';
import { byCategory } from '../../school/categories';

type SubjectField = 'subject' | 'standardUnits' | 'completionMethod' | 'educationalContent';

export function HighSchoolTable({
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
  const { pasteInto } = useRowPaste(notify);
  const updateRow = (row: SubjectRow, patch: Partial<Omit<SubjectRow, 'id'>>) =>
    dispatch({ type: 'updateRow', payload: { docId, rowId: row.id, patch } });
  const updateSpecialRow = (row: SpecialRow, patch: Partial<Omit<SpecialRow, 'id'>>) =>
    dispatch({ type: 'updateSpecialRow', payload: { docId, rowId: row.id, patch } });
  const totals = subjectTotals(doc.rows, columns);
  const label = (row: SubjectRow) => row.subject || row.category || '行';
  const groups = byCategory(doc.rows, (row) => row.category);
  const shownRows = groups.flatMap((group) => group.items);
  const columnUnits = columns.map((column): RowCell => ({
    kind: 'number',
    name: `${columnLabelLines(column).join(' ')} の単位数`,
    max: MAX_UNITS,
  }));

  // A subject row's cells from left to right, for a row pasted from a spreadsheet.
  const subjectSlots: RowSlot<SubjectField>[] = [
    { field: 'subject' },
    ...columns.map((column) => ({ column: column.id })),
    { field: 'standardUnits' },
    { field: 'completionMethod' },
    { field: 'educationalContent' },
  ];
  const subjectCells: RowCell[] = [
    { kind: 'text', name: '科目' },
    ...columnUnits,
    { kind: 'number', name: '学習指導要領上の単位数', max: MAX_UNITS },
    { kind: 'text', name: '履修方法' },
    { kind: 'text', name: '教育内容' },
  ];
  const pasteSubject = (row: SubjectRow, start: number) =>
    pasteInto(subjectCells, start, (pasted) => {
      const { fields, values } = pastedPatch(subjectSlots, start, pasted, row.gradeUnits);
      updateRow(row, { ...(fields as Partial<SubjectRow>), gradeUnits: values });
    });
  const specialSlots: RowSlot<'label'>[] = [
    { field: 'label' },
    ...columns.map((column) => ({ column: column.id })),
  ];
  const specialCells: RowCell[] = [{ kind: 'text', name: '特別行ラベル' }, ...columnUnits];
  const pasteSpecial = (row: SpecialRow, start: number) =>
    pasteInto(specialCells, start, (pasted) => {
      const { fields, values } = pastedPatch(specialSlots, start, pasted, row.gradeUnits);
      updateSpecialRow(row, { ...(fields as Partial<SpecialRow>), gradeUnits: values });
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
            <th rowSpan={2}>小計</th>
            <th rowSpan={2}>
              学習指導要領
              <br />
              上の単位数
            </th>
            <th rowSpan={2}>履修方法</th>
            <th rowSpan={2}>教育内容</th>
            <th rowSpan={2} aria-label="操作" />
          </tr>
          <tr>
            {columns.map((column) => (
              <th key={column.id} className="qx-cp-unit-head">
                単位数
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
                    <button
                      type="button"
                      className="qx-button qx-button-small"
                      title="この教科に行を追加"
                      onClick={() =>
                        dispatch({
                          type: 'addRow',
                          payload: {
                            docId,
                            afterRowId: group.items[group.items.length - 1].id,
                            category: group.category,
                          },
                        })
                      }
                    >
                      行追加
                    </button>
                  </th>
                )}
                <td>
                  <TextField
                    value={row.subject}
                    placeholder="科目名"
                    className="qx-input qx-cp-input qx-cp-subject"
                    aria-label={`${group.category} の科目`}
                    onCommit={(subject) => updateRow(row, { subject })}
                    onPasteText={pasteSubject(row, 0)}
                  />
                </td>
                {columns.map((column, at) => {
                  const mark = groupOf(row, column.id);
                  return (
                    <td key={column.id} className="qx-cp-number-cell">
                      {mark && (
                        <span className="qx-cp-mark" title={`選択の群「${mark}」`}>
                          {mark}
                        </span>
                      )}
                      <UnitsField
                        value={valueOf(row.gradeUnits, column.id)}
                        max={MAX_UNITS}
                        aria-label={`${label(row)} ${columnLabelLines(column).join(' ')} 単位数`}
                        onCommit={(units) =>
                          updateRow(row, { gradeUnits: { ...row.gradeUnits, [column.id]: units } })
                        }
                        onPasteText={pasteSubject(row, 1 + at)}
                      />
                    </td>
                  );
                })}
                <td className="qx-cp-sum">{shownNumber(rowSum(row.gradeUnits, columns))}</td>
                <td className="qx-cp-number-cell">
                  <UnitsField
                    value={row.standardUnits}
                    max={MAX_UNITS}
                    aria-label={`${label(row)} 学習指導要領上の単位数`}
                    onCommit={(standardUnits) => updateRow(row, { standardUnits })}
                    onPasteText={pasteSubject(row, 1 + columns.length)}
                  />
                </td>
                <td>
                  <TextField
                    value={row.completionMethod}
                    placeholder="必修／選択"
                    aria-label={`${label(row)} 履修方法`}
                    onCommit={(completionMethod) => updateRow(row, { completionMethod })}
                    onPasteText={pasteSubject(row, 2 + columns.length)}
                  />
                </td>
                <td>
                  <TextField
                    value={row.educationalContent}
                    placeholder="教育内容"
                    aria-label={`${label(row)} 教育内容`}
                    onCommit={(educationalContent) => updateRow(row, { educationalContent })}
                    onPasteText={pasteSubject(row, 3 + columns.length)}
                  />
                </td>
                <DeleteRowCell
                  name={label(row)}
                  onDelete={() => onDeleteRow('rows', row.id, label(row), rowAfter(shownRows, row.id))}
                />
              </tr>
            )),
          )}
          <AddRowRow
            span={columns.length + 7}
            label="新しい教科・科目を追加"
            list="rows"
            onAdd={() => dispatch({ type: 'addRow', payload: { docId, category: '新しい教科' } })}
          />
          {doc.specialRows.map((row) => (
            <tr key={row.id} className="qx-cp-special" data-row-id={row.id}>
              <th colSpan={2} scope="row">
                <TextField
                  value={row.label}
                  placeholder="特別行ラベル"
                  aria-label="特別行ラベル"
                  onCommit={(text) => updateSpecialRow(row, { label: text })}
                  onPasteText={pasteSpecial(row, 0)}
                />
              </th>
              {columns.map((column, at) => (
                <td key={column.id} className="qx-cp-number-cell">
                  <UnitsField
                    value={valueOf(row.gradeUnits, column.id)}
                    max={MAX_UNITS}
                    aria-label={`${row.label || '特別行'} ${columnLabelLines(column).join(' ')} 単位数`}
                    onCommit={(units) =>
                      updateSpecialRow(row, { gradeUnits: { ...row.gradeUnits, [column.id]: units } })
                    }
                    onPasteText={pasteSpecial(row, 1 + at)}
                  />
                </td>
              ))}
              <td className="qx-cp-sum">{shownNumber(rowSum(row.gradeUnits, columns))}</td>
              <td colSpan={3} />
              <DeleteRowCell
                name={row.label || '特別行'}
                onDelete={() =>
                  onDeleteRow('specialRows', row.id, row.label || '特別行', rowAfter(doc.specialRows, row.id))
                }
              />
            </tr>
          ))}
          <AddRowRow
            span={columns.length + 7}
            label="特別行（総合的な探究の時間など）を追加"
            list="specialRows"
            onAdd={() => dispatch({ type: 'addSpecialRow', payload: { docId } })}
          />
        </tbody>
        <tfoot>
          <tr className="qx-cp-total">
            <th colSpan={2} scope="row">
              {'合\u3000計'}
            </th>
            {totals.perColumn.map((total, index) => (
              <td key={columns[index].id} className="qx-cp-sum">
                {shownTotal(total)}
              </td>
            ))}
            <td className="qx-cp-sum">{shownTotal(totals.grand)}</td>
            <td colSpan={4} />
          </tr>
        </tfoot>
      </table>
    </div>
  );
}
