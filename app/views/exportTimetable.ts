// Writing the timetable's workbook and saving it. Writing a school's
// workbook takes longer than the window may stall, so it runs in a worker of
// its own, started when the user asks for the file; where no worker can run,
// the writer is loaded here.

import { WORKBOOK_MEDIA_TYPE, type SaveBytes } from '../workbook/writeWorkbook';
import { timetableFileName } from './exportFileName';
import type { WorkbookReply, WorkbookRequest } from './timetableWorkbook';

export type BuildWorkbook = (request: WorkbookRequest) => Promise<Uint8Array>;

/** Builds the workbook in a worker started for this one request. */
export const buildInWorker: BuildWorkbook = async (request) => {
  if (typeof Worker === 'undefined') {
    const { buildTimetableWorkbook } = await import('./timetableWorkbookBytes');
    return buildTimetableWorkbook(request);
  }
  const worker = new Worker(new URL('../workers/timetableWorkbook.worker.ts', import.meta.url), {
    type: 'module',
  });
  try {
    return await new Promise<Uint8Array>((resolve, reject) => {
      worker.addEventListener('message', (event: MessageEvent<WorkbookReply>) => {
        if (event.data.ok) resolve(event.data.bytes);
        else reject(new Error(event.data.error));
      });
      worker.addEventListener('error', (event) => reject(new Error(event.message || 'worker failed')));
      worker.postMessage(request);
    });
  } finally {
    worker.terminate();
  }
};

/** Builds the workbook and saves it; answers the file name when saved, else null. */
export async function exportTimetableWorkbook(
  request: WorkbookRequest,
  saveFile: SaveBytes,
  build: BuildWorkbook = buildInWorker,
): Promise<string | null> {
  const fileName = timetableFileName(request.project.settings.schoolName, '時間割', request.now, 'xlsx');
  const bytes = await build(request);
  return (await saveFile(fileName, bytes, WORKBOOK_MEDIA_TYPE)) ? fileName : null;
}
