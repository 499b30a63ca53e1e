import { FramePage } from '../FramePage';

export default function TimetableRoomView() {
  return <FramePage title="時間割を見る・印刷する" />;
}
