import { FramePage } from '../FramePage';

export default function SetupAdjacencyPage() {
  return (
    <FramePage
      title="続きの決まり"
      description="「実習のあとに体育を続けない」「探究と HR は続けたい」のように、同じクラスの同じ日に、となり合う時限で続けたくない科目・続けたい科目を決めます。入れなくても時間割は組めます。"
      setupPath="/setup/adjacency"
    />
  );
}
