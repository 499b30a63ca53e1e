// Subjects and rows are listed grouped by category (教科), the categories in
// the order in which the list first names them.

export interface CategoryGroup<T> {
  category: string;
  items: T[];
}

/** The items grouped by category, categories in order of first appearance, items in list order. */
export function byCategory<T>(items: readonly T[], categoryOf: (item: T) => string): CategoryGroup<T>[] {
  const groups = new Map<string, T[]>();
  for (const item of items) {
    const category = categoryOf(item);
    const list = groups.get(category);
    if (list) list.push(item);
    else groups.set(category, [item]);
  }
  return [...groups].map(([category, grouped]) => ({ category, items: grouped }));
}

/** The distinct categories in order of first appearance. */
export function categoriesInOrder(items: readonly { category: string }[]): string[] {
  return [...new Set(items.map((item) => item.category))];
}
