import { FramePage } from '../FramePage';

export default function SetupCurriculumPage() {
  return <FramePage title="教育課程表" setupPath="/setup/curriculum" />;
}
