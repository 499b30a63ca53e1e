import { FramePage } from '../FramePage';

export default function SetupRulesPage() {
  return (
    <FramePage
      title="科目ごとの決まり"
      description="授業を1件ずつ開かずに、科目ごとに、続きコマ・合同の授業・教員の人数をまとめて決めます。決めるものが無ければ、そのまま次へ進めます。"
      setupPath="/setup/rules"
    />
  );
}
