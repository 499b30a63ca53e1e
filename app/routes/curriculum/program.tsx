import { FramePage } from '../FramePage';

export default function CurriculumProgramPage() {
  return <FramePage title="教育課程表の書類" />;
}
