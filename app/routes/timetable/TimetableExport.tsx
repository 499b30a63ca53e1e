// The timetable as files: the workbook of every class, teacher and room and
// the two overviews, on the paper chosen above; and each overview as CSV.

import { useRef, useState } from 'react';
import { hostSaveFile } from '../../host/hostCommands';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { DownloadIcon } from '../../ui/icons';
import { exportOverviewCsv, type OverviewKind } from '../../views/overviewCsv';
import type { PaperSize } from '../../workbook/paper';

type Job = 'workbook' | OverviewKind;

const FAILURES: Record<Job, string> = {
  workbook: 'Excel のファイルを作れませんでした。もう一度試してください。',
  teacher: 'CSV のファイルを作れませんでした。もう一度試してください。',
  class: 'CSV のファイルを作れませんでした。もう一度試してください。',
};

export function TimetableExport({ paper }: { paper: PaperSize }) {
  const { state } = useTimetableStore();
  const { notify } = useAppActions();
  const [busy, setBusy] = useState<Job | null>(null);
  // One file at a time; the buttons stay focusable while one is written.
  const running = useRef(false);
  const { settings, classes, subjects, teachers, rooms, assignments, timetable } = state;
  const ready = timetable.length > 0;

  async function run(job: Job) {
    if (running.current || !ready) return;
    running.current = true;
    setBusy(job);
    const project = { settings, classes, subjects, teachers, rooms, assignments };
    const now = new Date();
    try {
      let fileName: string | null;
      if (job === 'workbook') {
        // The workbook's code is loaded on the first export.
        const { exportTimetableWorkbook } = await import('../../views/exportTimetable');
        fileName = await exportTimetableWorkbook({ project, timetable, paper, now }, hostSaveFile);
      } else {
        fileName = await exportOverviewCsv(job, project, timetable, now, hostSaveFile);
      }
      if (fileName !== null) notify(`${fileName} を書き出しました。`);
    } catch (error) {
      console.error('The timetable could not be written:', error);
      notify(FAILURES[job]);
    } finally {
      running.current = false;
      setBusy(null);
    }
  }

  const button = (job: Job, label: string, primary = false) => (
    <button
      type="button"
      className={primary ? 'qx-button qx-button-primary' : 'qx-button qx-button-small'}
      disabled={!ready}
      aria-busy={busy === job}
      onClick={() => void run(job)}
    >
      {primary && <DownloadIcon />}
      {busy === job ? '書き出しています…' : label}
    </button>
  );

  return (
    <div className="qx-view-export qx-no-print" role="group" aria-label="ファイルに書き出す">
      {button('workbook', 'Excelに書き出す', true)}
      {button('teacher', 'CSV（教員の一覧）')}
      {button('class', 'CSV（クラスの一覧）')}
      <span className="qx-print-note">
        {ready
          ? `Excel はクラス別・教員別・教室別・全体の5シートを ${paper} で`
          : '時間割を組むと、Excel と CSV に書き出せます。'}
      </span>
    </div>
  );
}
