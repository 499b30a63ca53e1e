// A list of classes or teachers to choose one from, as the setup pages show
// beside their panels: one button per entry, the chosen one pressed.

export interface ChoiceItem {
  id: string;
  label: string;
  /** A short text after the label (a count, a state). */
  note?: string;
}

export function ChoiceList({
  label,
  items,
  selected,
  onSelect,
}: {
  label: string;
  items: readonly ChoiceItem[];
  selected: string;
  onSelect: (id: string) => void;
}) {
  return (
    <nav className="qx-choice-list" aria-label={label}>
      <ul>
        {items.map((item) => (
          <li key={item.id}>
            <button
              type="button"
              className="qx-choice-item"
              aria-pressed={item.id === selected}
              onClick={() => onSelect(item.id)}
            >
              <span className="qx-choice-item-label">{item.label}</span>
              {item.note && <span className="qx-choice-item-note">{item.note}</span>}
            </button>
          </li>
        ))}
      </ul>
    </nav>
  );
}
