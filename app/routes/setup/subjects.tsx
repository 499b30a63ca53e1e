import { FramePage } from '../FramePage';

export default function SetupSubjectsPage() {
  return (
    <FramePage
      title="教科（任意）"
      description="教科を1つずつ足したり直したりします。教育課程表で科目を入れていれば、ここは開かなくても時間割を組めます。表に出す短い名前や、ふだん使う教室を直したいときに使います。"
      setupPath="/setup/subjects"
    />
  );
}
