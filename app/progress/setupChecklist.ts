// The setup checklist: the eleven items of stage 1 with what each needs and
// how far the project is. The first six are required, the rest optional.

import { DAY_KEYS } from '../store/days';
import type { Store } from '../store/types';
import { hasProjectData, type ChecklistProject } from './projectData';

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

export const REQUIRED_SETUP_ITEMS = 6;

/** Number of fixed slots over all assignments. */
export function fixedSlotCount(project: Pick<Store, 'assignments'>): number {
  return project.assignments.reduce((sum, a) => sum + (a.fixedSlots?.length ?? 0), 0);
}

export function setupChecklist(project: ChecklistProject): SetupItem[] {
  const { settings, classes, subjects, teachers, rooms, assignments, coursePrograms } = project;
  const longRuns = assignments.filter((a) => (a.sessionLengths ?? []).some((length) => length > 1)).length;
  const multiClass = assignments.filter((a) => a.classIds.length > 1).length;
  const multiTeacher = assignments.filter((a) => a.teacherIds.length > 1).length;
  const adjacencyRules = settings.adjacencyRules?.length ?? 0;
  const subjectGroups = settings.subjectGroups?.length ?? 0;
  const pullouts = assignments.filter((a) => Array.isArray(a.pulloutSources)).length;
  const fixed = fixedSlotCount(project);
  const hasPeriods = DAY_KEYS.some((day) => (settings.periodsPerDay[day] ?? 0) > 0);

  const item = (
    to: string,
    label: string,
    desc: string,
    count: string,
    ready: boolean,
    optional = false,
  ): SetupItem => ({ to, label, desc, count, ready, optional });

  return [
    item(
      '/setup/basic',
      '基本設定',
      '学校名・学年数・曜日ごとのコマ数',
      `${settings.schoolName || '未設定'} / ${settings.grades}学年`,
      settings.schoolName !== '' && hasPeriods,
    ),
    item(
      '/setup/curriculum',
      '教育課程表',
      '科目と、学年ごとの週のコマ数',
      coursePrograms.length > 0
        ? `${coursePrograms.length}課程 / 教科${subjects.length}件`
        : `教科${subjects.length}件`,
      subjects.length > 0 && coursePrograms.length > 0,
    ),
    item('/setup/classes', '学級', '学年とクラス', `${classes.length}件`, classes.length > 0),
    item('/setup/rooms', '教室', '授業で使う教室', `${rooms.length}件`, rooms.length > 0),
    item(
      '/setup/teachers',
      '教員',
      '担当の教科と、授業を入れない時間',
      `${teachers.length}件`,
      teachers.length > 0,
    ),
    item(
      '/setup/assignments',
      '授業割り当て',
      'どのクラスに、誰が、何を、週に何コマ',
      `${assignments.length}件`,
      assignments.length > 0,
    ),
    item(
      '/setup/rules',
      '科目ごとの決まり',
      '続きコマ・合同の授業・教員の人数を、科目ごとにまとめて決める',
      `続き${longRuns}・合同${multiClass}`,
      longRuns > 0 || multiClass > 0 || multiTeacher > 0,
      true,
    ),
    item(
      '/setup/adjacency',
      '続きの決まり',
      '「実習のあとに体育を続けない」のように、続けない科目・続けたい科目を決める',
      `決まり${adjacencyRules}・グループ${subjectGroups}`,
      adjacencyRules > 0,
      true,
    ),
    item(
      '/setup/pullout',
      '取り出し',
      '特別支援学級などに生徒を集める授業と、クラスごとの抜けてよい科目を決める',
      `取り出し${pullouts}`,
      pullouts > 0,
      true,
    ),
    item(
      '/setup/fixed',
      '先に決めるコマ',
      'HR や実習のように、動かせない授業のコマを先に決める',
      `固定${fixed}コマ`,
      fixed > 0,
      true,
    ),
    item(
      '/setup/subjects',
      '教科',
      '教科を1つずつ足す・直す（教育課程表で入れていれば不要）',
      `${subjects.length}件`,
      subjects.length > 0,
      true,
    ),
  ];
}

/** Where "/setup/" leads: item 1 without data, else the first unfinished required item, else basic settings. */
export function setupRedirectTarget(project: ChecklistProject): string {
  const items = setupChecklist(project);
  if (!hasProjectData(project)) return items[0]!.to;
  return items.find((item) => !item.optional && !item.ready)?.to ?? '/setup/basic';
}
