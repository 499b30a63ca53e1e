// What pasted rows will become, before anything is added: one line per row
// with its cells and whether it is added or skipped (skipped rows dimmed).

import '../assets/setup.css';

export interface PastePreviewRow {
  cells: string[];
  /** "追加", "重複", … */
  status: string;
  /** The row will not be added. */
  skipped: boolean;
}

export interface PastePreviewTableProps {
  /** The line over the table, e.g. "プレビュー（3件追加）". */
  caption: string;
  columns: string[];
  rows: PastePreviewRow[];
}

export function PastePreviewTable({ caption, columns, rows }: PastePreviewTableProps) {
  return (
    <div className="qx-paste-preview">
      <p className="qx-paste-preview-caption" aria-live="polite">
        {caption}
      </p>
      <div className="qx-table-scroll">
        <table className="qx-data-table">
          <thead>
            <tr>
              {columns.map((column) => (
                <th key={column} scope="col">
                  {column}
                </th>
              ))}
              <th scope="col">状態</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((row, index) => (
              <tr key={index} className={row.skipped ? 'qx-paste-skipped' : undefined}>
                {row.cells.map((cell, column) => (
                  <td key={column}>{cell}</td>
                ))}
                <td>{row.status}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </div>
  );
}
