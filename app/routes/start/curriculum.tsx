import { FramePage } from '../FramePage';

export default function StartFromCurriculumPage() {
  return <FramePage title="教育課程表から始める" />;
}
