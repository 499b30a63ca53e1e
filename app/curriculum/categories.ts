// Subject rows are shown and printed grouped by category (教科), the
// categories in the order in which the table first names them.

export function rowsByCategory<T extends { category: string }>(
  rows: readonly T[],
): { category: string; rows: T[] }[] {
  const groups = new Map<string, T[]>();
  for (const row of rows) {
    const list = groups.get(row.category);
    if (list) list.push(row);
    else groups.set(row.category, [row]);
  }
  return [...groups].map(([category, members]) => ({ category, rows: members }));
}
