// The room view's filter buttons.

import type { RoomScheduleRow } from './roomSchedule';

export type RoomFilterKey = 'all' | 'special' | 'normal' | 'overlap' | 'unused';

const FILTERS: { key: RoomFilterKey; label: string; shows: (row: RoomScheduleRow) => boolean }[] = [
  { key: 'all', label: 'すべて', shows: () => true },
  { key: 'special', label: '特別教室だけ', shows: (row) => row.type === 'special' },
  { key: 'normal', label: 'ふつうの教室だけ', shows: (row) => row.type !== 'special' },
  { key: 'overlap', label: '重なりのある教室だけ', shows: (row) => row.overlapSlots.length > 0 },
  { key: 'unused', label: '使われていない教室だけ', shows: (row) => row.assignmentCount === 0 },
];

export interface RoomFilterOption {
  key: RoomFilterKey;
  /** Label followed by "（" + count + "）". */
  text: string;
  rows: RoomScheduleRow[];
}

export function roomFilterOptions(rows: readonly RoomScheduleRow[]): RoomFilterOption[] {
  return FILTERS.map(({ key, label, shows }) => {
    const shown = rows.filter(shows);
    return { key, text: `${label}（${shown.length}）`, rows: shown };
  });
}

export const ROOM_TYPE_LABELS: Readonly<Record<string, string>> = {
  normal: 'ふつうの教室',
  special: '特別教室',
};

export function roomTypeLabel(type: string): string {
  return type === 'special' ? ROOM_TYPE_LABELS.special! : ROOM_TYPE_LABELS.normal!;
}
