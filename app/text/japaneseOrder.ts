// Japanese collation for names shown in lists: one collator for text, one
// that reads runs of digits as numbers ("2組" before "10組").

const textCollator = new Intl.Collator('ja');
const numericCollator = new Intl.Collator('ja', { numeric: true });

export function compareJa(a: string, b: string): number {
  return textCollator.compare(a, b);
}

export function compareJaNumeric(a: string, b: string): number {
  return numericCollator.compare(a, b);
}

/** A sorted copy of `items` by the text `key` gives; equal names keep their order. */
export function sortByJa<T>(items: readonly T[], key: (item: T) => string, numeric = false): T[] {
  const compare = numeric ? compareJaNumeric : compareJa;
  return items
    .map((item, index) => ({ item, index, text: key(item) }))
    .sort((a, b) => compare(a.text, b.text) || a.index - b.index)
    .map((entry) => entry.item);
}
