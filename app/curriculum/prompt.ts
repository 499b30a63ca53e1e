// The prompt a school gives an AI chat assistant together with a photo or PDF
// of its course-program table. The assistant's answer is read back by the
// course-program JSON reader; the sample at the end must read without warnings.

/** The sample answer shown in the prompt: a 商業科 table of the 2026 intake. */
export const CURRICULUM_PROMPT_SAMPLE_OUTPUT = `{
  "name": "2026年度入学生 商業科 教育課程表",
  "schoolName": "",
  "entryYear": "2026年度入学生",
  "schoolType": "highschool_vocational",
  "gradeColumns": [
    { "grade": 1, "department": "商業科", "course": "", "classCount": 2 },
    { "grade": 2, "department": "商業科", "course": "", "classCount": 2 },
    { "grade": 3, "department": "商業科", "course": "", "classCount": 2 }
  ],
  "rows": [
    { "category": "国語", "subject": "現代の国語", "units": [2, 0, 0], "groups": ["", "", ""], "standardUnits": 2, "completionMethod": "必修" },
    { "category": "数学", "subject": "数学II", "units": [0, 3, 3], "groups": ["", "", ""], "standardUnits": 4, "completionMethod": "" },
    { "category": "数学", "subject": "数学A", "units": [0, 2, 0], "groups": ["", "ア", ""], "standardUnits": 2, "completionMethod": "選択" },
    { "category": "外国語", "subject": "論理・表現I", "units": [0, 2, 0], "groups": ["", "ア", ""], "standardUnits": 2, "completionMethod": "選択" },
    { "category": "芸術", "subject": "音楽I", "units": [2, 0, 0], "groups": ["選択A", "", ""], "standardUnits": 2, "completionMethod": "選択" },
    { "category": "芸術", "subject": "書道I", "units": [2, 0, 0], "groups": ["選択A", "", ""], "standardUnits": 2, "completionMethod": "選択" },
    { "category": "商業", "subject": "簿記", "units": [3, 2, 0], "groups": ["", "", ""], "standardUnits": 2, "completionMethod": "選択" },
    { "category": "商業", "subject": "販売実務", "units": [0, 0, 2], "groups": ["", "", ""], "standardUnits": 2, "completionMethod": "" }
  ],
  "specialRows": [
    { "label": "総合的な探究の時間", "units": [1, 1, 1] },
    { "label": "特別活動（ホームルーム活動）", "units": [1, 1, 1] }
  ],
  "columnTotals": [9, 9, 7],
  "notes": [
    "2年 数学A・論理・表現I: 表に「ア2」とあり、欄外に「アはどちらか1科目を選択」とあったので、群「ア」にしました。",
    "1年 音楽I・書道I: 2つの科目がかっこでまとめられ、数が「2」1つだけだったので、2科目とも 2 にして、群の名前を「選択A」としました。",
    "簿記: 1年・2年の数が (3)・(2) とかっこ付きだったので、数だけを入れ、履修方法を「選択」としました。"
  ]
}`;

const SAMPLE_TABLE = `2026年度入学生 商業科 教育課程表（2学級）

| 教科 | 科目 | 標準単位数 | 1年 | 2年 | 3年 |
|---|---|---|---|---|---|
| 国語 | 現代の国語 | 2 | 2 | | |
| 数学 | 数学Ⅱ | 4 | | 3 | 3 |
| 数学 | 数学Ａ | 2 | | ア2 | |
| 外国語 | 論理・表現Ⅰ | 2 | | ア2 | |
| 芸術 | 音楽Ⅰ・書道Ⅰ（かっこでまとめて1つの数） | 2 | 2 | | |
| 商業 | 簿記 | 2 | (3) | (2) | |
| 商業 | 販売実務 | 2 | | | 2 |
| 総合的な探究の時間 | | | 1 | 1 | 1 |
| 特別活動 | ホームルーム活動 | | 1 | 1 | 1 |
| 合計 | | | 9 | 9 | 7 |

欄外: ア は、どちらか1科目を選択する。`;

export const CURRICULUM_PROMPT = `添付した教育課程表（PDF または写真。1枚でも複数でも）を読み取り、下の決まりに従って JSON に書き直してください。
あなたの答えは、時間割作成アプリにそのまま貼り付けて読み込みます。

# いちばん大事な決まり
- 答えはこのチャットの本文に直接書いてください。ファイル・リンク・zip にはしないでください。
- 答えは JSON だけにしてください。あいさつや説明の文を書かず、コードブロック（\`\`\` で囲むこと）も使わないでください。
- 教員名・生徒名など、人の名前はどこにも書かないでください。
- 表に書かれていないことを足さないでください。
- 読めない所は 0 にして、notes にその場所と理由を書いてください。

# 表が複数あるとき
- 表1枚（ふつうは1ページ）ごとに、下の形の { } を1つ作ってください。
- 入学年度や学科が違う表を1つの { } に混ぜないでください。
- すべての表を { "documents": [ 表1, 表2, … ] } の形にまとめてください。表が1枚だけなら、まとめずに表の { } だけで構いません。
- 長くて1回に入りきらないときは、まとめずに表の { } を順に並べてください。表1枚ぶんの { } を書き終えた所で止め、「続き」と言われたら次の表から続けてください。そのときも JSON のほかは何も書かないでください。

# 出力の形（表1枚ぶん）
{
  "name": "2026年度入学生 普通科 教育課程表",
  "schoolName": "",
  "entryYear": "2026年度入学生",
  "schoolType": "highschool_general",
  "gradeColumns": [
    { "grade": 1, "department": "普通科", "course": "" }
  ],
  "rows": [
    { "category": "国語", "subject": "現代の国語", "units": [2], "groups": [""], "standardUnits": 2, "completionMethod": "必修" }
  ],
  "specialRows": [
    { "label": "総合的な探究の時間", "units": [1] }
  ],
  "columnTotals": [30],
  "notes": []
}

# それぞれの項目
- name: 表の名前。「入学年度 + 学科 + 教育課程表」の形にしてください（例: 2026年度入学生 普通科 教育課程表）。
- schoolName: 学校名が表に書かれているときだけ、書かれたとおりに入れます。なければ ""。
- entryYear: 入学年度が書かれているときだけ、書かれたとおりに入れます（数字は半角）。なければ ""。
- schoolType: 次の3つのどれか1つです。
  - "highschool_general": 高等学校の普通科
  - "highschool_vocational": 高等学校の専門学科（商業科・工業科・農業科など。総合学科もこちら）
  - "juniorhigh": 中学校
- gradeColumns: 単位数が書かれている列を、表の左から順に1つずつ並べます。grade は学年（1 以上の整数）、department は学科、course はコース（なければ ""）です。
  - 例: 普通科で、2年から文系と理系に分かれる表は、1年・2年文系・2年理系・3年文系・3年理系の5列になります。
  - 例: 2つの学科がそれぞれ1〜3年の列を持つ表は、6列になります。
  - 「共通」の列は1つの列にしないでください。その単位数は、それぞれのコースの列に入れます。
  - 合計の列は列にしないでください。
  - classCount: 学級数が書かれているときだけ、その学科のすべての学年の列に入れます（0〜30 の整数）。書かれていなければ、入れないでください。
- rows: 科目を、表の上から順に1行ずつ並べます。
  - category は教科、subject は科目です。名前の中の空白は取り、※ などの印も取ります。ローマ数字は半角の英字で書きます（Ⅰ → I、Ⅱ → II、Ⅲ → III）。
  - units: 列ごとの単位数です。必ず gradeColumns と同じ数だけ並べてください。
  - groups: 下の「選択の群」のとおりです。群に入らない列は "" にします。units と同じ数だけ並べてください。
  - standardUnits: 標準単位数です。「2〜4」のように幅があるときは小さいほうの数にします。なければ 0。
  - completionMethod: "必修"、"選択必修"、"選択"、"" のどれかです。群に入る行は "選択" にします。
  - 小計や合計の行は入れないでください。
  - 1つの科目が何学年にもわたるときも、1行にまとめて、学年ごとの数を units に並べます。
  - 数が1つも書かれていない行は、入れなくても構いません。
- specialRows: 科目でない行（総合的な探究の時間、特別活動（ホームルーム活動）など）です。label は表に書かれた名前をそのまま全部書き、units は列ごとの単位数です。
- columnTotals: 列ごとの合計が表に書かれているときだけ入れます。これは科目の単位数に総合的な探究の時間と特別活動を足した数で、高校ではふつう 30 前後です。書かれていなければ入れないでください。
- notes: 読めなかった所・自信のない所・自分で決めた所を、1つずつ「科目と列: 表でどう書かれていたか、どうしたか」の形で書きます。表の欄外の注意書きも、1文ずつ写してください。

# 選択の群（その中から1科目を選ぶ、科目のまとまり）
- 数の前に印があるとき（ア2、イ2、A2、①2 など）、その行はその列で、その印の群に入ります。units にはその数（2）を、groups にはその印（ア）を入れます。
- いくつかの行がかっこでまとめられ、数が1つだけ書かれているときは、まとめられたどの行にもその数を入れ、群の名前を自分で付けます（選択A、選択B、…）。同じ組み合わせがほかの列にもあるときは、同じ名前にします。そうしたことを notes に書いてください。
- 群を表すのでない印（※ や * など）は、群にしないでください。

# 中学校のとき
- units の代わりに hours を使い、年間の授業時数（例: 140）を入れます。
- subject は "" にします（細目があるときだけ書きます）。
- groups・standardUnits・completionMethod は入れません。
- 特別の教科 道徳、総合的な学習の時間、特別活動も rows に入れます。specialRows は [] にします。

# 表の中の数の読み方
- 空欄・斜線・「−」・「／」は 0 です。
- 「2〜3」のような幅や、数がいくつも書かれているときは、いちばん小さい数にして、notes に書きます。
- かっこ付きの数（(2)、〔2〕、[2]）は、かっこを取った数にします。ふつうは「選択」の印なので、completionMethod を "選択" にします。
- そのほかの印（△、○、※、* など）は取ります。意味は表の注意書きで確かめ、わからなければ notes に書きます。
- 2つの学年にまたがって1つの数が書かれているときは、前の学年に入れ、後の学年は 0 にして、notes に書きます。
- 小数は小数のまま入れます。
- 読めない数字は 0 にして、notes に書きます。

# 見本
表（見本）:
${SAMPLE_TABLE}

正しい出力:
${CURRICULUM_PROMPT_SAMPLE_OUTPUT}

# 出力する前に確かめること
- どの units・groups（中学校では hours）も、columnTotals も、gradeColumns と同じ数だけ並んでいるか。
- 列ごとに、rows と specialRows の数を足すと（群は1つとして数えます）、表に書かれた合計と同じになるか。合わないときは notes に書いたか。
- 表のいちばん下のほうの行が、正しい学年の列に入っているか。
- 人の名前が入っていないか。
- ファイルやリンクにしていないか。JSON の前後に何も書いていないか。
`;
