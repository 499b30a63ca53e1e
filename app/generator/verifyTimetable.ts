// The timetable verifier: checks a timetable against the hard rules of its
// project and lists every breach in words the user can read. It shares
// nothing with the generator's search, so it can catch the search's faults.

import { asJson, engineFailure, jsonTextFault, type EngineFailure } from './engineText';
import {
  consecutiveLimit,
  dayLabel,
  slotKeyOf,
  teachersById,
  uniqueInOrder,
  type GenAssignment,
  type GenStore,
  type PlacedCell,
  type Violation,
} from './model';
import { ReadFault, childPath, objectAt, readStoreStrict, readTimeSlotStrict, required } from './readStore';
import { compactSlotText } from '../school/slots';

/** Maps keyed by tuples of the original strings (nested maps), never by joined text. */
class TupleMap<V> {
  private readonly root = new Map<string, unknown>();

  /** The value of the key, or undefined. */
  get(key: readonly string[]): V | undefined {
    let node: unknown = this.root;
    for (const part of key) {
      node = (node as Map<string, unknown>).get(part);
      if (node === undefined) return undefined;
    }
    return node as V;
  }

  set(key: readonly string[], value: V): void {
    let node = this.root;
    key.forEach((part, i) => {
      if (i === key.length - 1) {
        node.set(part, value);
        return;
      }
      let next = node.get(part) as Map<string, unknown> | undefined;
      if (!next) {
        next = new Map();
        node.set(part, next);
      }
      node = next;
    });
  }

  /** Records the value when the key is free; otherwise answers the value already there. */
  claim(key: readonly string[], value: V): V | undefined {
    const present = this.get(key);
    if (present !== undefined) return present;
    this.set(key, value);
    return undefined;
  }
}

/** Every breach of the hard rules, in the order found. */
export function verifyCells(store: GenStore, timetable: readonly PlacedCell[]): Violation[] {
  const assignments = new Map<string, GenAssignment>();
  for (const a of store.assignments) assignments.set(a.id, a);
  const teachers = teachersById(store.teachers);
  const rooms = new Set(store.roomIds);

  const seen = new TupleMap<true>(); // (slot key, assignment)
  const cellsPerAssignment = new Map<string, number>(); // in order of first appearance
  const classAt = new TupleMap<string>(); // (slot key, class) → first assignment
  const teacherAt = new TupleMap<string>();
  const roomAt = new TupleMap<string>();
  const subjectDay = new TupleMap<string>(); // (class, day, subject) → first assignment
  const periodsIndex = new TupleMap<number[]>(); // (assignment, day) → periods
  const periods: Array<{ id: string; day: string; list: number[] }> = [];
  const found: Violation[] = [];
  const add = (kind: string, message: string): void => {
    found.push({ kind, message });
  };

  for (const cell of timetable) {
    const id = cell.assignmentId;
    const { day, period } = cell.slot;
    const where = compactSlotText({ day, period });
    const a = assignments.get(id);
    if (!a) {
      add('unknown-assignment', `存在しない授業ID: ${id}（${where}）`);
      continue;
    }
    cellsPerAssignment.set(id, (cellsPerAssignment.get(id) ?? 0) + 1);
    const key = slotKeyOf(day, period);
    if (seen.claim([key, id], true)) {
      add('duplicate-cell', `同じ授業が同じコマに2回あります: ${id}（${where}）`);
      continue;
    }
    const classes = uniqueInOrder(a.classIds);
    for (const c of classes) {
      const first = classAt.claim([key, c], id);
      if (first !== undefined)
        add('class-overlap', `学級が重なっています: ${c}（${where}）${first} と ${id}`);
    }
    for (const t of uniqueInOrder(a.teacherIds)) {
      const first = teacherAt.claim([key, t], id);
      if (first !== undefined)
        add('teacher-overlap', `教員が重なっています: ${t}（${where}）${first} と ${id}`);
      const teacher = teachers.get(t);
      if (teacher && teacher.unavailableSlots.some((u) => u.day === day && u.period === period)) {
        add('teacher-unavailable', `教員の授業不可コマに置かれています: ${t}（${where}）${id}`);
      }
    }
    if (!rooms.has(a.roomId))
      add('unknown-room', `未登録の教室の授業が置かれています: ${a.roomId}（${where}）${id}`);
    const firstInRoom = roomAt.claim([key, a.roomId], id);
    if (firstInRoom !== undefined)
      add('room-overlap', `教室が重なっています: ${a.roomId}（${where}）${firstInRoom} と ${id}`);
    if (a.avoidSameDay) {
      for (const c of classes) {
        const first = subjectDay.claim([c, day, a.subjectId], id);
        if (first !== undefined) {
          add('same-day', `同日重複回避の授業が同じ日に2回あります: ${c} ${dayLabel(day)} ${first} と ${id}`);
        }
      }
    }
    let list = periodsIndex.get([id, day]);
    if (!list) {
      list = [];
      periodsIndex.set([id, day], list);
      periods.push({ id, day, list });
    }
    list.push(period);
  }

  for (const [id, count] of cellsPerAssignment) {
    const weekly = (assignments.get(id) as GenAssignment).weeklyPeriods;
    if (count > weekly)
      add(
        'over-weekly',
        `週コマ数を超えて置かれています: ${id}（週${String(weekly)}コマに対して${count}コマ）`,
      );
  }
  for (const { id, day, list } of periods) {
    list.sort((x, y) => x - y);
    let longest = 1;
    let run = 1;
    for (let i = 1; i < list.length; i++) {
      run = list[i] === list[i - 1] + 1 ? run + 1 : 1;
      longest = Math.max(longest, run);
    }
    const limit = consecutiveLimit((assignments.get(id) as GenAssignment).teacherIds, teachers);
    if (longest >= limit) {
      add(
        'consecutive',
        `連続上限に達しています: ${id} ${dayLabel(day)}（${longest}連続、上限${String(limit)}）`,
      );
    }
  }
  return found;
}

export type VerifyAnswer = Violation[] | EngineFailure;

const UNREADABLE = '入力を読めません: ';

function readCells(value: unknown): PlacedCell[] {
  if (!Array.isArray(value)) throw new ReadFault('timetable は配列でなければなりません');
  return value.map((item, i) => {
    const path = `timetable[${i}]`;
    const o = objectAt(item, path);
    const assignmentId = required(o, path, 'assignmentId');
    if (typeof assignmentId !== 'string')
      throw new ReadFault(`${childPath(path, 'assignmentId')} は文字列でなければなりません`);
    const slot = readTimeSlotStrict(required(o, path, 'slot'), childPath(path, 'slot'));
    return { assignmentId, slot };
  });
}

/**
 * tt_verify's answer for the JSON text of a request `{store, timetable}`: the
 * violations, or the failure object for a request the engine refuses.
 */
export function verifyTimetableAnswer(request: unknown): VerifyAnswer {
  const json = asJson(request);
  const textFault = jsonTextFault(json.text);
  if (textFault !== undefined) return engineFailure(UNREADABLE + textFault);
  let store: GenStore;
  let cells: PlacedCell[];
  try {
    const root = objectAt(json.value, '');
    const storeValue = required(root, '', 'store');
    const timetable = required(root, '', 'timetable');
    store = readStoreStrict(storeValue, 'store');
    cells = readCells(timetable);
  } catch (e) {
    if (e instanceof ReadFault) return engineFailure(UNREADABLE + e.message);
    throw e;
  }
  return verifyCells(store, cells);
}
