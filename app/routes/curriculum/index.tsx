import { FramePage } from '../FramePage';

export default function CurriculumListPage() {
  return <FramePage title="教育課程表の書類" />;
}
