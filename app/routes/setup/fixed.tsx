import { FramePage } from '../FramePage';

export default function SetupFixedPage() {
  return (
    <FramePage
      title="先に決めるコマ"
      description="HR や実習のように、動かせない授業のコマを先に決めます。ここで決めたコマは、自動で組むときに動きません。決まっているコマを先に入れておくほど、動かす授業が減るので、案が実際の事情に合いやすくなり、計算も速くなります。決めるものが無ければ、そのまま次へ進めます。"
      setupPath="/setup/fixed"
    />
  );
}
