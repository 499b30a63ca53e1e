// The name and type fields of a room, shared by adding and editing one.

import { useId } from 'react';
import type { RoomType } from '../../../store/types';
import { isComposing } from '../../../ui/keys';

export function RoomFields(props: {
  name: string;
  onName: (name: string) => void;
  type: RoomType;
  onType: (type: RoomType) => void;
}) {
  const nameId = useId();
  const typeId = useId();
  return (
    <>
      <div className="qx-field">
        <label htmlFor={nameId} className="qx-field-label">
          教室名
        </label>
        <input
          id={nameId}
          className="qx-input"
          value={props.name}
          onChange={(event) => props.onName(event.target.value)}
          onKeyDown={(event) => {
            // Enter that confirms an IME conversion is not a submit.
            if (event.key === 'Enter' && isComposing(event)) event.preventDefault();
          }}
        />
      </div>
      <div className="qx-field">
        <label htmlFor={typeId} className="qx-field-label">
          種類
        </label>
        <RoomTypeSelect id={typeId} value={props.type} onChange={props.onType} />
      </div>
    </>
  );
}

function RoomTypeSelect({
  id,
  value,
  onChange,
}: {
  id: string;
  value: RoomType;
  onChange: (type: RoomType) => void;
}) {
  return (
    <select
      id={id}
      className="qx-select"
      value={value}
      onChange={(event) => onChange(event.target.value as RoomType)}
    >
      <option value="normal">ふつうの教室</option>
      <option value="special">特別教室</option>
    </select>
  );
}
