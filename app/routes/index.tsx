import { FramePage } from './FramePage';

export default function StartPage() {
  return <FramePage title="時間割を、自動で組む" />;
}
