// The timetable's workbook as file bytes (this loads the spreadsheet library).

import { writeWorkbook } from '../workbook/writeWorkbook';
import { timetableWorkbook, type WorkbookRequest } from './timetableWorkbook';

export function buildTimetableWorkbook({
  project,
  timetable,
  paper,
  now,
}: WorkbookRequest): Promise<Uint8Array> {
  return writeWorkbook(timetableWorkbook(project, timetable, paper, now));
}
