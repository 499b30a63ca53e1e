import { FramePage } from '../FramePage';

export default function SetupAssignmentsPage() {
  return (
    <FramePage
      title="授業割り当て"
      description="どの学級に、誰が、どの教科を、週に何コマ教えるかを決めます。合同授業や、曜日と時限を決めておく授業もここで入れます。ここまで入れたら、時間割を組めます。"
      setupPath="/setup/assignments"
    />
  );
}
