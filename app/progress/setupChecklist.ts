// The setup checklist: the items of stage 1 (the setup steps' table) with
// what each holds and whether it is ready.

import { fixedSlotCount } from '../school/fixedSlots';
import { isPullout } from '../school/pullouts';
import { DAY_KEYS } from '../store/days';
import { hasProjectData, type ChecklistProject } from './projectData';
import { SETUP_STEPS, type SetupPath } from './setupSteps';

export interface SetupItem {
  to: string;
  label: string;
  desc: string;
  /** Display text of what the item holds ("12件", "サンプル高校 / 3学年"). */
  count: string;
  ready: boolean;
  optional: boolean;
}

export { hasProjectData, type ChecklistProject } from './projectData';

export function setupChecklist(project: ChecklistProject): SetupItem[] {
  const { settings, classes, subjects, teachers, rooms, assignments, coursePrograms } = project;
  const longRuns = assignments.filter((a) => (a.sessionLengths ?? []).some((length) => length > 1)).length;
  const multiClass = assignments.filter((a) => a.classIds.length > 1).length;
  const multiTeacher = assignments.filter((a) => a.teacherIds.length > 1).length;
  const adjacencyRules = settings.adjacencyRules?.length ?? 0;
  const subjectGroups = settings.subjectGroups?.length ?? 0;
  const pullouts = assignments.filter(isPullout).length;
  const fixed = fixedSlotCount(assignments);
  const hasPeriods = DAY_KEYS.some((day) => (settings.periodsPerDay[day] ?? 0) > 0);

  // What each item holds, as its count text, and whether it is ready.
  const status: Record<SetupPath, [count: string, ready: boolean]> = {
    '/setup/basic': [
      `${settings.schoolName || '未設定'} / ${settings.grades}学年`,
      settings.schoolName !== '' && hasPeriods,
    ],
    '/setup/curriculum': [
      coursePrograms.length > 0
        ? `${coursePrograms.length}課程 / 教科${subjects.length}件`
        : `教科${subjects.length}件`,
      subjects.length > 0 && coursePrograms.length > 0,
    ],
    '/setup/classes': [`${classes.length}件`, classes.length > 0],
    '/setup/rooms': [`${rooms.length}件`, rooms.length > 0],
    '/setup/teachers': [`${teachers.length}件`, teachers.length > 0],
    '/setup/assignments': [`${assignments.length}件`, assignments.length > 0],
    '/setup/rules': [
      `続き${longRuns}・合同${multiClass}`,
      longRuns > 0 || multiClass > 0 || multiTeacher > 0,
    ],
    '/setup/adjacency': [`決まり${adjacencyRules}・グループ${subjectGroups}`, adjacencyRules > 0],
    '/setup/pullout': [`取り出し${pullouts}`, pullouts > 0],
    '/setup/fixed': [`固定${fixed}コマ`, fixed > 0],
    '/setup/subjects': [`${subjects.length}件`, subjects.length > 0],
  };

  return SETUP_STEPS.map(({ to, label, desc, optional }) => {
    const [count, ready] = status[to];
    return { to, label, desc, count, ready, optional };
  });
}

/** Where "/setup/" leads: item 1 without data, else the first unfinished required item, else basic settings. */
export function setupRedirectTarget(project: ChecklistProject): string {
  const items = setupChecklist(project);
  if (!hasProjectData(project)) return items[0]!.to;
  return items.find((item) => !item.optional && !item.ready)?.to ?? '/setup/basic';
}
