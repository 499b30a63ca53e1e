// How far the project is and what the user should do next; the start page,
// the top bar and the builder read it.

import { conflictMap } from '../evaluation/conflictMap';
import { pulloutHits } from '../evaluation/pullout';
import { hasProjectData, setupChecklist, type ChecklistProject, type SetupItem } from './setupChecklist';
import { REQUIRED_SETUP_ITEMS } from './setupSteps';
import { fixedSlotCount } from '../school/fixedSlots';
import { STORE_LIST_KEYS } from '../store/types';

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
  const { setupItems, setupDone, setupTotal } = setupProgress(project);
  const required = setupItems.filter((item) => !item.optional);
  const setupReady = setupDone === setupTotal;

  const requiredCount = project.assignments.reduce((sum, a) => sum + (Number(a.weeklyPeriods) || 0), 0);
  const placedCount = project.timetable.length;
  const hasTimetable = placedCount > 0;
  const unplacedCount = hasTimetable ? Math.max(0, requiredCount - placedCount) : 0;
  const { conflictCount, pulloutBrokenCount } = hasTimetable
    ? timetableChecks(project)
    : { conflictCount: 0, pulloutBrokenCount: 0 };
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

export type SetupProgress = Pick<ProgressSummary, 'setupItems' | 'setupDone' | 'setupTotal'>;

/** The setup items alone: what the setup pages' list shows, without the timetable's checks. */
export function setupProgress(project: ChecklistProject): SetupProgress {
  const setupItems = setupChecklist(project);
  const setupDone = setupItems.filter((item) => !item.optional && item.ready).length;
  return { setupItems, setupDone, setupTotal: REQUIRED_SETUP_ITEMS };
}

/** The records the summary reads: the settings and every list of the project. */
const CHECKED_RECORDS = [
  'settings',
  ...STORE_LIST_KEYS,
] as const satisfies readonly (keyof ChecklistProject)[];

let lastSummary: { project: ChecklistProject; summary: ProgressSummary } | null = null;

/**
 * The summary of the project's records, computed once for all its readers:
 * the top bar and the page ask for the same records after each change, and
 * the clash checks over a whole timetable are the costly part.
 */
export function sharedProgressSummary(project: ChecklistProject): ProgressSummary {
  const last = lastSummary;
  if (last && CHECKED_RECORDS.every((key) => last.project[key] === project[key])) return last.summary;
  const summary = progressSummary(project);
  lastSummary = { project, summary };
  return summary;
}

let lastChecks: {
  key: readonly unknown[];
  checks: Pick<ProgressSummary, 'conflictCount' | 'pulloutBrokenCount'>;
} | null = null;

/**
 * The clashes and the broken pull-outs of the timetable. They read the
 * lessons, the timetable, the teachers' unavailable periods and which
 * classes exist; a class or room renamed leaves them as they were.
 */
function timetableChecks(project: ChecklistProject) {
  const key = [
    project.assignments,
    project.timetable,
    project.teachers,
    project.classes.map((c) => c.id).join('\n'),
  ];
  if (lastChecks && key.every((part, i) => part === lastChecks!.key[i])) return lastChecks.checks;
  const checks = {
    conflictCount: conflictMap(project, project.timetable).size,
    pulloutBrokenCount: pulloutHits(project, project.timetable).total,
  };
  lastChecks = { key, checks };
  return checks;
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
