import { describe, expect, it } from 'vitest';
import { exporterLabel, exportTimeText, importSummaryRows } from './importSummaryRows';
import { SETUP_CHAIN, setupNeighbours, setupPageLabel } from '../progress/setupSteps';
import { workStages } from './workStages';

describe('work stages', () => {
  const done = { hydrated: true, setupReady: true, buildReady: true };
  const active = (path: string) => workStages(path, done).find((stage) => stage.active)?.label;

  it.each([
    ['/', 'はじめに'],
    ['/about', 'はじめに'],
    ['/start/curriculum', 'はじめに'],
    ['/setup/basic', '準備する'],
    ['/curriculum/new', '準備する'],
    ['/timetable', '組む'],
    ['/timetable/', '組む'],
    ['/timetable/class', '見る・印刷する'],
    ['/timetable/room', '見る・印刷する'],
    ['/changes', '日々の変更'],
    ['/changes/counts', '日々の変更'],
  ])('%s is in stage %s', (path, label) => expect(active(path)).toBe(label));

  it('marks stages 1 and 2 done only once the store has loaded, never stages 3 and 4', () => {
    expect(workStages('/', done).map((s) => s.done)).toEqual([false, true, true, false, false]);
    expect(workStages('/', { ...done, hydrated: false }).map((s) => s.done)).toEqual([
      false,
      false,
      false,
      false,
      false,
    ]);
    expect(workStages('/', { ...done, buildReady: false }).map((s) => s.done)).toEqual([
      false,
      true,
      false,
      false,
      false,
    ]);
  });
});

describe('import summary', () => {
  it('names our own exporter and shows other tags as they stand', () => {
    expect(exporterLabel('zorvan')).toBe('このアプリ（Zorvan）');
    expect(exporterLabel('other-app')).toBe('other-app');
  });

  it('shows an export time that is not a date as it stands', () => {
    expect(exportTimeText('きのう')).toBe('きのう');
    expect(exportTimeText('2026-04-01T09:30:00.000Z')).toMatch(/2026\/4\/1/);
  });

  it('writes the counts with their units', () => {
    const rows = importSummaryRows({
      schoolName: 'サンプル高校',
      exportedBy: 'zorvan',
      exportedAt: 'x',
      restoredOwnData: true,
      classes: 24,
      teachers: 49,
      rooms: 32,
      subjects: 27,
      assignments: 320,
      placedLessons: 720,
    });
    expect(rows.map(([label, value]) => `${label}:${value}`)).toEqual([
      '名前:サンプル高校',
      '書き出したアプリ:このアプリ（Zorvan）',
      '書き出した日時:x',
      'クラス:24 件',
      '教員:49 名',
      '教室:32 件',
      '科目:27 件',
      '授業割り当て:320 件',
      '配置済みのコマ:720 コマ',
    ]);
  });
});

describe('setup step order', () => {
  it('leads from basic settings to the builder, with subjects beside the chain', () => {
    expect(SETUP_CHAIN[0]).toBe('/setup/basic');
    expect(setupNeighbours('/setup/basic')).toEqual({ prev: undefined, next: '/setup/curriculum' });
    expect(setupNeighbours('/setup/fixed')).toEqual({ prev: '/setup/pullout', next: '/timetable/' });
    expect(setupNeighbours('/setup/subjects')).toEqual({ prev: '/setup/basic', next: '/setup/rooms' });
    expect(['/setup/subjects', '/timetable/', '/timetable', '/elsewhere'].map(setupPageLabel)).toEqual([
      '教科',
      '2 組む',
      '2 組む',
      '/elsewhere',
    ]);
  });
});
