// Merging elective groups: the classes of a row regrouped (each class, by
// course program, or by grade) into new link groups, each subject's lessons
// joined along them, and the lessons of each new group checked so that no
// teacher or ordinary room is needed twice at the same time.

import { patternKey } from '../runPatterns';
import { sessionPattern } from '../../board/lessons';
import { assignmentRooms } from '../../store/assignmentRooms';
import type { Assignment } from '../../store/types';
import { withRooms } from '../../board/lessons';
import { classesInOrder, programKey, type RuleRow } from './rows';
import { commonPlaced, joinMembers } from './joining';
import { isPlaceholderId, subjectName, takePlaceholder, teacherById } from './teachers';
import { replaceAssignment, type Draft, type MergeMode } from './types';
import { linkGroupOf } from '../../school/linkGroups';

interface ClassSet {
  classIds: string[];
  name: string;
}

function classSets(
  draft: Draft,
  row: RuleRow,
  members: readonly Assignment[],
  mode: Exclude<MergeMode, 'keep'>,
): ClassSet[] {
  const context = draft.context;
  const modeKey = (id: string) => {
    const c = context.classById.get(id);
    if (mode === 'perClass') return `class:${id}`;
    if (mode === 'program') return programKey(c, id);
    return `grade:${c?.grade ?? id}`;
  };
  const signature = (id: string) =>
    [
      ...new Set(
        members
          .filter((a) => a.classIds.includes(id))
          .map((a) => `${a.weeklyPeriods}:${patternKey(sessionPattern(a))}`),
      ),
    ]
      .sort()
      .join(' ');
  const byKey = new Map<string, Map<string, string[]>>();
  for (const id of classesInOrder(
    context,
    members.flatMap((a) => a.classIds),
  )) {
    const key = modeKey(id);
    let sigs = byKey.get(key);
    if (!sigs) byKey.set(key, (sigs = new Map()));
    const sig = signature(id);
    const list = sigs.get(sig);
    if (list) list.push(id);
    else sigs.set(sig, [id]);
  }
  if ([...byKey.values()].some((sigs) => sigs.size > 1))
    draft.notes.push(
      `選択の群「${row.suffix}」: 週コマ数か回の切り方が違うクラスがあるので、同じものどうしだけをまとめます。`,
    );

  const rowIds = new Set(members.map((a) => a.id));
  const taken = new Set<string>();
  for (const a of draft.assignments) {
    const group = linkGroupOf(a);
    if (group !== undefined && !rowIds.has(a.id)) taken.add(group);
  }
  const sets: ClassSet[] = [];
  for (const sigs of byKey.values()) {
    for (const classIds of sigs.values()) {
      const labels = classIds.map((id) => context.classById.get(id)?.label ?? id).join('・');
      const first = context.classById.get(classIds[0]);
      const base =
        mode === 'perClass'
          ? labels
          : mode === 'program'
            ? (first?.courseProgramId && context.programNames.get(first.courseProgramId)) || labels
            : `${first?.grade ?? ''}年`;
      let name = `${base} ${row.suffix}`;
      for (let n = 2; taken.has(name); n++) name = `${base} ${row.suffix}-${n}`;
      taken.add(name);
      sets.push({ classIds, name });
    }
  }
  return sets;
}

/**
 * The lessons of one new link group made to fit one slot: teachers and
 * ordinary rooms used once. Answers the number of room clashes left.
 */
function settleGroup(
  draft: Draft,
  row: RuleRow,
  set: ClassSet,
  ids: readonly string[],
  allowNew: boolean,
): number {
  const usedTeachers = new Set<string>();
  const usedRooms = new Set<string>();
  const homeRooms = set.classIds.map((id) => draft.context.homeRoom.get(id)).filter((r) => r !== undefined);
  const roomType = (id: string) => draft.project.rooms.find((r) => r.id === id)?.type;
  let roomClashes = 0;
  const fixedSlots = ids.flatMap((id) => draft.assignments.find((a) => a.id === id)?.fixedSlots ?? []);
  const placed = commonPlaced(draft.placed, ids);
  for (const id of ids) {
    const a = draft.assignments.find((x) => x.id === id);
    if (!a) continue;
    const teacherIds = [...new Set(a.teacherIds)].map((t) => {
      if (!usedTeachers.has(t)) return t;
      const teacher = teacherById(draft, t);
      if (teacher && isPlaceholderId(draft, t)) {
        const other = takePlaceholder(draft, {
          category: teacher.subject ?? '',
          subjectId: a.subjectId,
          excluded: new Set([...usedTeachers, ...a.teacherIds]),
          weeklyPeriods: a.weeklyPeriods,
          allowNew,
        });
        if (other !== null) return other;
        draft.notes.push(
          `選択の群「${row.suffix}」: 同じ時間に教える仮の教員が足りません（${subjectName(draft, a.subjectId)}）。「足りなければ仮の教員を増やす」を入れるか、授業割り当てで直してください。`,
        );
      } else {
        draft.notes.push(
          `選択の群「${row.suffix}」: 同じ時間の2つの授業に、同じ教員「${teacher?.name ?? t}」が入っています。授業割り当てで直してください。`,
        );
      }
      return t;
    });
    teacherIds.forEach((t) => usedTeachers.add(t));

    const rooms = assignmentRooms(a).map((room) => {
      if (!usedRooms.has(room) || roomType(room) !== 'normal') return room;
      const free = homeRooms.find((home) => !usedRooms.has(home));
      if (free) return free;
      roomClashes += 1;
      return room;
    });
    rooms.forEach((room) => usedRooms.add(room));

    const fixed = fixedSlots.filter(
      (s, i) => fixedSlots.findIndex((t) => t.day === s.day && t.period === s.period) === i,
    );
    replaceAssignment(draft, {
      ...withRooms(a, rooms),
      teacherIds,
      linkGroup: set.name,
      fixedSlots: fixed.map((s) => ({ ...s })),
    });
    draft.placed.set(id, [...placed]);
  }
  return roomClashes;
}

export function mergeElectives(
  draft: Draft,
  row: RuleRow,
  mode: Exclude<MergeMode, 'keep'>,
  allowNew: boolean,
): void {
  const memberIds = new Set(row.assignmentIds);
  const members = draft.assignments.filter((a) => memberIds.has(a.id));
  const sets = classSets(draft, row, members, mode);
  const grouping = sets.map((s) => s.classIds);
  const results: Assignment[] = [];
  for (const subjectId of row.subjectIds) {
    results.push(
      ...joinMembers(
        draft,
        members.filter((a) => a.subjectId === subjectId),
        grouping,
      ),
    );
  }
  // The groups of one row share its name in the note: their clashes are counted together.
  let roomClashes = 0;
  for (const set of sets) {
    const inSet = new Set(set.classIds);
    const ids = results.filter((a) => a.classIds.length > 0 && inSet.has(a.classIds[0])).map((a) => a.id);
    roomClashes += settleGroup(draft, row, set, ids, allowNew);
  }
  if (roomClashes > 0)
    draft.notes.push(
      `選択の群「${row.suffix}」: 同じ時間の授業で、教室が重なるものが ${roomClashes} 件あります。「3 見る・印刷する」の教室別の表で、教室を直してください。`,
    );
}
