import { FramePage } from '../FramePage';

export default function SetupTeachersPage() {
  return (
    <FramePage
      title="教員"
      description="氏名と担当の教科を登録します。授業を入れない時間と、同じ授業を何コマまで続けてよいかも、教員ごとに決められます。時間割を組むときと、衝突を調べるときに使います。"
      setupPath="/setup/teachers"
    />
  );
}
