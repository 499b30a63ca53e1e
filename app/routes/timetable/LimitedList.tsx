// A list that shows its first entries and counts the rest.

import { firstOf, moreText } from '../../builder/buildTexts';

export function LimitedList({
  items,
  max,
  more,
}: {
  items: readonly string[];
  max: number;
  more?: (n: number) => string;
}) {
  const { shown, more: rest } = firstOf(items, max);
  return (
    <ul className="qx-list qx-build-list">
      {shown.map((text, i) => (
        <li key={i}>{text}</li>
      ))}
      {rest > 0 && <li className="qx-muted">{more ? more(rest) : moreText(rest)}</li>}
    </ul>
  );
}
