// Names of the timetable's files: the school name made safe as the exchange
// file's is, what the file holds, and the local date.

import { fileNameDate, safeFileBaseName } from '../exchange/writeExchangeFile';

/** For example サンプル高校-時間割-20250407.xlsx. */
export function timetableFileName(schoolName: string, what: string, now: Date, extension: string): string {
  return `${safeFileBaseName(schoolName, 'timetable')}-${what}-${fileNameDate(now)}.${extension}`;
}
