import { FramePage } from '../FramePage';

export default function SetupPulloutPage() {
  return (
    <FramePage
      title="取り出し"
      description="特別支援学級などに、ふだんは別々のクラスにいる生徒を、ある時間だけ集めて行う授業（取り出し）を決めます。取り出しが無い学校は、入れなくてかまいません。"
      setupPath="/setup/pullout"
    />
  );
}
