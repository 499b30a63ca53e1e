import { FramePage } from '../FramePage';

export default function CurriculumNewPage() {
  return <FramePage title="書類を新しく作る" />;
}
