import { FramePage } from '../FramePage';

export default function TimetableBuilderPage() {
  return <FramePage title="時間割を組む" />;
}
