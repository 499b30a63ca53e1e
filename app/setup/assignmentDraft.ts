// The assignment editor's values (a draft) and what saving makes of them:
// opening a new or an existing assignment, the weekly count with the run
// pattern chosen again, why saving is refused, the partners offered and
// their warnings, and the assignment stored with its link group.

import { assignmentRooms, patternText, sessionPattern, withRooms } from '../board/lessons';
import { indexProject, type Project, type ProjectIndex } from '../evaluation/project';
import { assignmentLabel } from '../solve/labels';
import { newId } from '../store/ids';
import { withSessionLengths } from '../store/normalize';
import type { Assignment, PeriodsPerDay, TimeSlot } from '../store/types';
import { clampedWholeNumber, readWholeNumber } from '../text/numberText';
import { sortedSlots } from '../school/slots';
import { updateLinkGroup } from './linkGroupUpdate';
import { offeredOrFirst, offeredPatterns, patternForNewWeekly, patternKey } from './runPatterns';
import { linkPartners } from '../school/linkGroups';
import { weeklyCount } from '../school/weeklyCount';

export const WEEKLY_BOUNDS = { min: 1, max: 10 };

export interface AssignmentDraft {
  /** The assignment edited; null for a new one. */
  id: string | null;
  /** '' = none chosen. */
  subjectId: string;
  classIds: string[];
  teacherIds: string[];
  /** The main room; '' = 教室なし. */
  roomId: string;
  /** Rooms used besides the main one. */
  extraRoomIds: string[];
  weeklyText: string;
  /** The highest weekly count the field takes: 10, or more when the stored lesson has more. */
  weeklyMax: number;
  /** The chosen run pattern, longest run first. */
  pattern: number[];
  avoidSameDay: boolean;
  allowSameDay: boolean;
  /** The lessons this one moves with. */
  partnerIds: string[];
  fixedSlots: TimeSlot[];
}

/** The draft of a new assignment for the preset classes (those that exist). */
export function newDraft(project: Project, presetClassIds: readonly string[]): AssignmentDraft {
  const existing = new Set(project.classes.map((c) => c.id));
  return {
    id: null,
    subjectId: project.subjects[0]?.id ?? '',
    classIds: presetClassIds.filter((id) => existing.has(id)),
    teacherIds: [],
    roomId: project.rooms[0]?.id ?? '',
    extraRoomIds: [],
    weeklyText: '1',
    weeklyMax: WEEKLY_BOUNDS.max,
    pattern: [1],
    avoidSameDay: true,
    allowSameDay: false,
    partnerIds: [],
    fixedSlots: [],
  };
}

/**
 * The draft of a stored assignment. A subject that no longer exists counts as
 * none chosen; when none of its classes exists, the preset classes stand in.
 */
export function draftFrom(
  project: Project,
  assignment: Assignment,
  presetClassIds: readonly string[],
): AssignmentDraft {
  const classes = new Set(project.classes.map((c) => c.id));
  const rooms = assignmentRooms(assignment);
  const weekly = editedWeekly(assignment);
  return {
    id: assignment.id,
    subjectId: project.subjects.some((s) => s.id === assignment.subjectId) ? assignment.subjectId : '',
    classIds: assignment.classIds.some((id) => classes.has(id))
      ? [...assignment.classIds]
      : presetClassIds.filter((id) => classes.has(id)),
    teacherIds: [...assignment.teacherIds],
    roomId: rooms[0] ?? '',
    extraRoomIds: rooms.slice(1),
    weeklyText: String(weekly),
    weeklyMax: Math.max(WEEKLY_BOUNDS.max, weekly),
    pattern: offeredOrFirst(
      sessionPattern(assignment),
      offeredPatterns(weekly, project.settings.periodsPerDay),
    ),
    avoidSameDay: assignment.avoidSameDay !== false,
    allowSameDay: assignment.allowSameDay === true,
    partnerIds: linkPartners(project.assignments, assignment).map((a) => a.id),
    fixedSlots: [...(assignment.fixedSlots ?? [])],
  };
}

/** A stored lesson's weekly count as the editor starts from it: at least one. */
function editedWeekly(a: Assignment): number {
  return Math.max(1, weeklyCount(a));
}

/** The weekly count the draft stands for: its text within the bounds, 1 when it is not a number. */
export function draftWeekly(draft: AssignmentDraft): number {
  return clampedWholeNumber(draft.weeklyText, WEEKLY_BOUNDS.min, draft.weeklyMax, WEEKLY_BOUNDS.min);
}

/** The pattern shown and stored: the chosen one when it is offered for the weekly count. */
export function draftPattern(draft: AssignmentDraft, periodsPerDay: PeriodsPerDay): number[] {
  const offered = offeredPatterns(draftWeekly(draft), periodsPerDay);
  const key = patternKey(draft.pattern);
  return (
    offered.find((p) => patternKey(p) === key) ??
    patternForNewWeekly(draft.pattern, draftWeekly(draft), periodsPerDay)
  );
}

/**
 * The draft with a new weekly text. Once the text reads as a count, the run
 * pattern is chosen again among those offered for it, keeping the runs that
 * still fit; an emptied field leaves the choice for the count typed next.
 */
export function withWeeklyText(
  draft: AssignmentDraft,
  text: string,
  periodsPerDay: PeriodsPerDay,
): AssignmentDraft {
  const next = { ...draft, weeklyText: text };
  if (readWholeNumber(text) === null) return next;
  return {
    ...next,
    pattern: patternForNewWeekly(draft.pattern, draftWeekly(next), periodsPerDay),
  };
}

/** Why the draft cannot be saved yet; empty when it can. */
export function saveBlockers(draft: AssignmentDraft, project: Project): string[] {
  const reasons: string[] = [];
  if (!project.subjects.some((s) => s.id === draft.subjectId))
    reasons.push('対象教科を選ぶと、保存できます。');
  if (!draft.classIds.some((id) => project.classes.some((c) => c.id === id)))
    reasons.push('対象クラスを1つ以上選ぶと、保存できます。');
  return reasons;
}

/** The rooms the draft stores: none without a main room, else the main room and the others. */
export function draftRooms(draft: AssignmentDraft): string[] {
  if (!draft.roomId) return [];
  return [draft.roomId, ...draft.extraRoomIds.filter((id) => id !== draft.roomId)];
}

/**
 * The assignment the draft makes. Fields the editor does not show (the link
 * group, pull-out sources, anything another application wrote) stay.
 */
export function assignmentFromDraft(
  draft: AssignmentDraft,
  periodsPerDay: PeriodsPerDay,
  existing: Assignment | undefined,
  id: string,
): Assignment {
  const pattern = draftPattern(draft, periodsPerDay);
  const base: Assignment = {
    ...(existing ?? { id, roomId: '', fixedSlots: [] }),
    id,
    classIds: [...draft.classIds],
    subjectId: draft.subjectId,
    teacherIds: [...new Set(draft.teacherIds)],
    roomId: '',
    weeklyPeriods: draftWeekly(draft),
    fixedSlots: sortedSlots(draft.fixedSlots),
    avoidSameDay: draft.avoidSameDay,
  };
  const next = withSessionLengths(withRooms(base, draftRooms(draft)), pattern);
  delete next.allowSameDay;
  if (draft.allowSameDay) next.allowSameDay = true;
  return next;
}

/**
 * Saves the draft into the list: replaces the edited assignment (or appends
 * the new one) and links it with exactly the chosen partners.
 */
export function saveDraft(
  project: Project,
  draft: AssignmentDraft,
  makeId: () => string = () => newId('assignment'),
): { assignments: Assignment[]; id: string } {
  const existing = draft.id === null ? undefined : project.assignments.find((a) => a.id === draft.id);
  const id = existing?.id ?? makeId();
  const saved = assignmentFromDraft(draft, project.settings.periodsPerDay, existing, id);
  const list = existing
    ? project.assignments.map((a) => (a.id === id ? saved : a))
    : [...project.assignments, saved];
  return { assignments: updateLinkGroup(list, id, draft.partnerIds), id };
}

/** The details section starts open for lessons that use any of it. */
export function detailsInUse(draft: AssignmentDraft): boolean {
  return (
    draft.pattern.some((n) => n > 1) ||
    draftRooms(draft).length !== 1 ||
    draft.allowSameDay ||
    draft.partnerIds.length > 0
  );
}

/** "いま: 2コマ続き 1回 ＋ 1コマ 1回、教室 2 つ" — what the details section holds; '' when nothing. */
export function detailsSummary(draft: AssignmentDraft, periodsPerDay: PeriodsPerDay): string {
  const pattern = draftPattern(draft, periodsPerDay);
  const extras = draft.roomId ? draftRooms(draft).length - 1 : 0;
  const parts = [
    ...(pattern.some((n) => n > 1) ? [patternText(pattern)] : []),
    ...(extras > 0 ? [`教室 ${extras + 1} つ`] : []),
    ...(draft.allowSameDay ? ['同じ日に2回あってよい'] : []),
    ...(draft.partnerIds.length > 0 ? [`同時に動かす授業 ${draft.partnerIds.length} 件`] : []),
  ];
  return parts.length ? `いま: ${parts.join('、')}` : '';
}

export interface PartnerChoices {
  /** The lessons offered as partners. */
  candidates: Assignment[];
  /** Some lessons are left out because they share no class. */
  someHidden: boolean;
  /** Why nothing is offered. */
  emptyText: string;
}

/**
 * The lessons offered as partners: those already chosen and those sharing a
 * class with the draft, or every other lesson when all are asked for.
 */
export function partnerChoices(
  assignments: readonly Assignment[],
  draft: AssignmentDraft,
  showAll: boolean,
): PartnerChoices {
  const others = assignments.filter((a) => a.id !== draft.id);
  const chosen = new Set(draft.partnerIds);
  const classes = new Set(draft.classIds);
  const candidates = others.filter(
    (a) => showAll || chosen.has(a.id) || a.classIds.some((id) => classes.has(id)),
  );
  return {
    candidates,
    someHidden: candidates.length < others.length,
    emptyText:
      others.length === 0 ? 'ほかの授業が、まだありません。' : '同じクラスの授業が、ほかにありません。',
  };
}

/** 1-1 数学I（週 3 コマ・青木・佐藤） */
export function partnerText(index: ProjectIndex, a: Assignment): string {
  const teachers = a.teacherIds.map((id) => index.teachers.get(id)?.name ?? '?');
  return `${assignmentLabel(index, a.id)}（週 ${a.weeklyPeriods} コマ・${teachers.length ? teachers.join('・') : '担当なし'}）`;
}

/**
 * What each chosen partner still has to agree on: the weekly count, else the
 * run pattern; and the teachers it shares with the draft.
 */
export function partnerWarnings(project: Project, draft: AssignmentDraft): string[] {
  const index = indexProject(project);
  const weekly = draftWeekly(draft);
  const key = patternKey(draftPattern(draft, project.settings.periodsPerDay));
  const own = new Set(draft.teacherIds);
  const warnings: string[] = [];
  for (const id of draft.partnerIds) {
    const partner = index.assignments.get(id);
    if (!partner) continue;
    const label = assignmentLabel(index, id);
    const partnerKey = patternKey(sessionPattern(partner));
    if (partner.weeklyPeriods !== weekly) {
      warnings.push(
        `「${label}」は週 ${partner.weeklyPeriods} コマです。この授業（週 ${weekly} コマ）と同じにしてください。`,
      );
    } else if (partnerKey !== key) {
      warnings.push(
        `「${label}」の回の切り方は ${partnerKey} です。この授業（${key}）と同じにしてください。`,
      );
    }
    const shared = [...new Set(partner.teacherIds)].filter((t) => own.has(t));
    if (shared.length) {
      const names = shared.map((t) => index.teachers.get(t)?.name ?? '?').join('・');
      warnings.push(`「${label}」と、担当（${names}）が同じです。同じコマに2つの授業は教えられません。`);
    }
  }
  return warnings;
}
