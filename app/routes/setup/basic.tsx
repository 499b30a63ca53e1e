import { FramePage } from '../FramePage';

export default function SetupBasicPage() {
  return (
    <FramePage
      title="基本設定"
      description="学校名、学年数、曜日ごとのコマ数を決めます。土曜・日曜は 0 にすると授業なしになります。この後の画面の「月1限」などの選択肢は、ここで決めたコマ数から作られます。"
      setupPath="/setup/basic"
    />
  );
}
