// The workbook worker: one request, one answer with the file's bytes.

import type { WorkbookReply, WorkbookRequest } from '../views/timetableWorkbook';
import { buildTimetableWorkbook } from '../views/timetableWorkbookBytes';

self.addEventListener('message', (event: MessageEvent<WorkbookRequest>) => {
  buildTimetableWorkbook(event.data).then(
    (bytes) => {
      const reply: WorkbookReply = { ok: true, bytes };
      self.postMessage(reply, { transfer: [bytes.buffer] });
    },
    (error: unknown) => {
      const reply: WorkbookReply = { ok: false, error: String(error) };
      self.postMessage(reply);
    },
  );
});
