import { FramePage } from '../FramePage';

export default function SetupClassesPage() {
  return (
    <FramePage
      title="学級"
      description="学年ごとに、クラス数をまとめて足します。ここで作った学級が、授業割り当てと時間割の表の列になります。"
      setupPath="/setup/classes"
    />
  );
}
