import { FramePage } from '../FramePage';

export default function SetupRoomsPage() {
  return (
    <FramePage
      title="教室"
      description="ふつうの教室と特別教室を登録します。授業割り当てで、授業に使う教室として選べるようになります。教室ごとの1週間や、教室の授業をまとめて移すのは、「3 見る・印刷する」の教室別でできます。"
      setupPath="/setup/rooms"
    />
  );
}
