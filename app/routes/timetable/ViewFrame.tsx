// The frame shared by the three views: the head, the view tabs, the view's
// own controls and the print button with its note.

import '../../assets/views.css';
import { useState, type ReactNode } from 'react';
import { hostPrintPage } from '../../host/hostCommands';
import { AppLink } from '../../ui/AppLink';
import { PrinterIcon } from '../../ui/icons';
import { usePrintPageStyle } from '../../ui/usePrintPageStyle';
import {
  defaultPaper,
  printNote,
  printPageStyle,
  type TeacherForm,
  type TimetableView,
} from '../../views/printLayout';
import type { PaperSize } from '../../workbook/paper';
import { PaperChoice } from './PaperChoice';
import { TimetableExport } from './TimetableExport';

const TABS: { view: TimetableView; to: string; label: string }[] = [
  { view: 'class', to: '/timetable/class', label: 'クラス別' },
  { view: 'teacher', to: '/timetable/teacher', label: '教員別' },
  { view: 'room', to: '/timetable/room', label: '教室別' },
];

export interface ViewFrameProps {
  view: TimetableView;
  lead: string;
  /** A title line printed above the tables (not shown on screen). */
  printTitle?: string;
  /** The view's own controls in the bar. */
  tools?: ReactNode;
  canPrint: boolean;
  /** The teacher view's form, which decides its paper. */
  teacherForm?: TeacherForm;
  children: ReactNode;
}

export function ViewFrame({
  view,
  lead,
  printTitle,
  tools,
  canPrint,
  teacherForm = 'overview',
  children,
}: ViewFrameProps) {
  // The view's own paper until the user chooses one; each teacher form keeps its own
  // choice, so the overview goes back to its A3 landscape when the form changes.
  const [chosenPapers, setChosenPapers] = useState<Partial<Record<TeacherForm, PaperSize>>>({});
  const paper = chosenPapers[teacherForm] ?? defaultPaper(view, teacherForm);
  usePrintPageStyle(printPageStyle(view, teacherForm, paper));
  return (
    <div className="qx-page qx-view">
      <div className="qx-view-head qx-no-print">
        <h1 className="qx-page-title">時間割を見る・印刷する</h1>
        <p className="qx-page-lead">{lead}</p>
      </div>
      {printTitle && <p className="qx-print-only qx-print-title">{printTitle}</p>}
      <div className="qx-view-bar qx-no-print">
        <nav className="qx-tabs" aria-label="表の種類">
          {TABS.map((tab) => (
            <AppLink
              key={tab.view}
              to={tab.to}
              className="qx-tab"
              aria-current={tab.view === view ? 'page' : undefined}
            >
              {tab.label}
            </AppLink>
          ))}
        </nav>
        {tools && <div className="qx-view-tools">{tools}</div>}
        <div className="qx-view-print">
          <PaperChoice
            paper={paper}
            onChange={(chosen) => setChosenPapers((papers) => ({ ...papers, [teacherForm]: chosen }))}
          />
          <button
            type="button"
            className="qx-button qx-button-primary"
            disabled={!canPrint}
            onClick={() => hostPrintPage()}
          >
            <PrinterIcon />
            印刷する
          </button>
          <span className="qx-print-note">{printNote(view, teacherForm, paper)}</span>
        </div>
      </div>
      <TimetableExport paper={paper} />
      {children}
    </div>
  );
}
