// How far the project is and what the user should do next; the start page,
// the top bar and the builder read it.

import { conflictMap } from '../evaluation/conflictMap';
import { pulloutHits } from '../evaluation/pullout';
import { hasProjectData, setupChecklist, type ChecklistProject, type SetupItem } from './setupChecklist';
import { REQUIRED_SETUP_ITEMS } from './setupSteps';
import { fixedSlotCount } from '../school/fixedSlots';

export interface NextStep {
  label: string;
  to: string;
  hint: string;
}

export interface ProgressSummary {
  setupItems: SetupItem[];
  setupDone: number;
  setupTotal: number;
  setupReady: boolean;
  requiredCount: number;
  placedCount: number;
  hasTimetable: boolean;
  unplacedCount: number;
  conflictCount: number;
  pulloutBrokenCount: number;
  fixedCount: number;
  buildReady: boolean;
  next: NextStep;
}

export function progressSummary(project: ChecklistProject): ProgressSummary {
  const setupItems = setupChecklist(project);
  const required = setupItems.filter((item) => !item.optional);
  const setupDone = required.filter((item) => item.ready).length;
  const setupTotal = REQUIRED_SETUP_ITEMS;
  const setupReady = setupDone === setupTotal;

  const requiredCount = project.assignments.reduce((sum, a) => sum + (Number(a.weeklyPeriods) || 0), 0);
  const placedCount = project.timetable.length;
  const hasTimetable = placedCount > 0;
  const unplacedCount = hasTimetable ? Math.max(0, requiredCount - placedCount) : 0;
  const conflictCount = hasTimetable ? conflictMap(project, project.timetable).size : 0;
  const pulloutBrokenCount = hasTimetable ? pulloutHits(project, project.timetable).total : 0;
  const buildReady = hasTimetable && unplacedCount === 0 && conflictCount === 0 && pulloutBrokenCount === 0;

  const counts = { setupDone, placedCount, unplacedCount, conflictCount, pulloutBrokenCount, hasTimetable };
  return {
    setupItems,
    setupDone,
    setupTotal,
    setupReady,
    requiredCount,
    placedCount,
    hasTimetable,
    unplacedCount,
    conflictCount,
    pulloutBrokenCount,
    fixedCount: fixedSlotCount(project.assignments),
    buildReady,
    next: nextStep(project, required, counts),
  };
}

function nextStep(
  project: ChecklistProject,
  required: SetupItem[],
  counts: Pick<
    ProgressSummary,
    'setupDone' | 'placedCount' | 'unplacedCount' | 'conflictCount' | 'pulloutBrokenCount' | 'hasTimetable'
  >,
): NextStep {
  const missing = hasProjectData(project) ? required.find((item) => !item.ready) : required[0];
  if (missing) {
    return {
      label: `「${missing.label}」を入れる`,
      to: missing.to,
      hint: `準備は ${REQUIRED_SETUP_ITEMS} 項目のうち ${counts.setupDone} 項目が済んでいます。`,
    };
  }
  if (counts.hasTimetable) {
    const problems = [
      counts.conflictCount > 0 ? `衝突が ${counts.conflictCount} 件` : '',
      counts.pulloutBrokenCount > 0
        ? `取り出しの決まりを破っている所が ${counts.pulloutBrokenCount} か所`
        : '',
      counts.unplacedCount > 0 ? `置けなかったコマが ${counts.unplacedCount} コマ` : '',
    ].filter((part) => part !== '');
    if (problems.length > 0) {
      return { label: '時間割を直す', to: '/timetable', hint: `${problems.join('、')}あります。` };
    }
    return {
      label: 'クラス別・教員別・教室別に見て印刷する',
      to: '/timetable/class',
      hint: `${counts.placedCount} コマをすべて置けました。衝突もありません。`,
    };
  }
  return {
    label: '時間割を自動で組む',
    to: '/timetable',
    hint: '準備がそろいました。次は時間割を組みます。',
  };
}
