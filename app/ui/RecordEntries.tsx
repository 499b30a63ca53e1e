// The registered records of a setup page, and the buttons of the form that
// adds or edits one: pressing an entry loads it into the form (the entry is
// highlighted while it is edited); each entry has its own delete button.

import '../assets/setup.css';
import type { ReactNode } from 'react';
import { PanelCard } from './PanelCard';

/** The panel of registered records: a text while there are none, else the entries. */
export function RecordListPanel(props: {
  title: string;
  emptyText: string;
  count: number;
  children: ReactNode;
}) {
  return (
    <PanelCard title={props.title}>
      {props.count === 0 ? (
        <p className="qx-muted">{props.emptyText}</p>
      ) : (
        <ul className="qx-record-list qx-record-scroll">{props.children}</ul>
      )}
    </PanelCard>
  );
}

/** "削除", spoken with the record's name. */
export function DeleteButton({
  name,
  onClick,
}: {
  name: string;
  /** Given the button, so that focus can move on from its row once the row is gone. */
  onClick: (button: HTMLButtonElement) => void;
}) {
  return (
    <button
      type="button"
      className="qx-button qx-button-small qx-button-danger-text"
      aria-label={`${name}を削除`}
      onClick={(event) => onClick(event.currentTarget)}
    >
      削除
    </button>
  );
}

export function RecordEntry(props: {
  /** The record is loaded in the form. */
  editing: boolean;
  onOpen: () => void;
  /** Given the delete button, from which focus moves on once the row is gone. */
  onRemove: (button: HTMLButtonElement) => void;
  /** Marks the row, so that focus can come back to it after saving. */
  recordId?: string;
  /** Names the record for the delete button's spoken name. */
  name: string;
  children: ReactNode;
  /** Shown under the entry's button, outside it (lists cannot sit in a button). */
  details?: ReactNode;
}) {
  return (
    <li className={`qx-entry${props.editing ? ' qx-entry-editing' : ''}`} data-record-id={props.recordId}>
      <div className="qx-entry-main">
        {/* Spoken as what it shows, then "を編集する", so that the visible text is part of its name. */}
        <button type="button" className="qx-entry-open" aria-pressed={props.editing} onClick={props.onOpen}>
          {props.children}
          <span className="qx-visually-hidden">を編集する</span>
        </button>
        {props.details}
      </div>
      <DeleteButton name={props.name} onClick={props.onRemove} />
    </li>
  );
}

/** "追加" (editing: "更新") and, while editing, "キャンセル". */
export function RecordFormButtons({ editing, onCancel }: { editing: boolean; onCancel: () => void }) {
  return (
    <div className="qx-button-row">
      <button type="submit" className="qx-button qx-button-primary">
        {editing ? '更新' : '追加'}
      </button>
      {editing && (
        <button type="button" className="qx-button" onClick={onCancel}>
          キャンセル
        </button>
      )}
    </div>
  );
}
