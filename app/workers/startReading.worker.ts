// The reading worker: pasted course-program answers read, and starter
// projects derived from them, away from the page.

import { StartReader, type ReadingRequest } from '../starter/startReading';

const reader = new StartReader();

self.addEventListener('message', (event: MessageEvent<ReadingRequest>) => {
  self.postMessage(reader.answer(event.data));
});
