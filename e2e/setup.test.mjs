// The setup pages in Chromium, used as a new school would: from an empty
// project, a small school entered through these pages alone (part of it by
// keyboard, course hours pasted from a spreadsheet copy), kept over a reload;
// then, on the sample school with its timetable, edits that keep the
// timetable and edits that ask first. Screenshots of every page, light and
// dark, at 1024×700 and 1440×900, land in build/screenshots/.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openBuiltInterface, storedProject } from './browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const shots = path.join(repo, 'build/screenshots');
const PAGES = ['basic', 'curriculum', 'classes', 'rooms', 'teachers', 'subjects'];

let app;
let server;
let page;
let log;

before(async () => {
  app = await openBuiltInterface({ width: 1024, height: 700 });
  ({ server, page, log } = app);
});

after(() => app?.close());

/** Runs a step, adding a screenshot and the page's console to a failure. */
async function step(name, run) {
  try {
    return await run();
  } catch (error) {
    await page.screenshot({ path: path.join(shots, `failed-setup-${name}.png`) }).catch(() => undefined);
    error.message += `\n--- page console ---\n${log.join('\n')}`;
    throw error;
  }
}

const stored = () => storedProject(page);
const toast = (text) => page.locator('.qx-toast-text', { hasText: text }).waitFor();
const button = (name) => page.getByRole('button', { name, exact: true });
const spin = (name) => page.getByRole('spinbutton', { name, exact: true });

/** A part of the page in both themes (the root class switched in place). */
async function shotBoth(locator, name) {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((t) => {
      document.documentElement.classList.remove('light', 'dark');
      document.documentElement.classList.add(t);
    }, theme);
    await locator.screenshot({ path: path.join(shots, `setup-${name}-${theme}.png`) });
  }
  await page.evaluate(() => document.documentElement.classList.replace('dark', 'light'));
}

async function nextPage(label, url) {
  await page
    .getByRole('button', { name: label, exact: true })
    .or(page.getByRole('link', { name: label }))
    .click();
  await page.waitForURL(url);
}

/** Opens the paste dialog, pastes the text and answers with the dialog. */
async function pasteSubjects(text) {
  await button('📋 貼り付けで一括追加').click();
  const dialog = page.getByRole('dialog', { name: '📋 一括貼り付け' });
  const area = dialog.getByRole('textbox', { name: '貼り付ける内容' });
  // The dialog opens on its text area, ready for the paste.
  assert.ok(await area.evaluate((element) => element === document.activeElement));
  await area.fill(text);
  return dialog;
}

async function addProgram(name) {
  await button('+ 課程を追加').click();
  // The name field has the focus: typed and confirmed by keyboard alone.
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await page.getByRole('button', { name: new RegExp(`^${name}`) }).waitFor();
}

/**
 * Drags by the pointer as a person does: press on the source, move a little
 * so that the drag starts, then over the target (near its visible top) in
 * steps, and release.
 */
async function drag(source, target) {
  await source.scrollIntoViewIfNeeded();
  const from = await source.boundingBox();
  const y = from.y + from.height / 2;
  await page.mouse.move(from.x + 8, y);
  await page.mouse.down();
  await page.mouse.move(from.x + 20, y, { steps: 3 });
  const to = await target.boundingBox();
  await page.mouse.move(to.x + to.width / 2, Math.max(to.y, 0) + 40, { steps: 8 });
  await page.mouse.up();
}

const programRow = (name) =>
  page.locator('tr[draggable="true"]').filter({ has: page.getByRole('cell', { name, exact: true }) });
const paletteItem = (name) => page.locator('.qx-palette-item', { hasText: name });
const programPanel = () => page.getByRole('region', { name: '課程の科目' });

describe('the setup pages in Chromium', () => {
  it('enter a small school from an empty project and keep it over a reload', async () => {
    await step('start', async () => {
      await page.getByRole('link', { name: /自分の学校のデータを入れる/ }).click();
      await page.waitForURL(/\/setup\/basic$/);
    });

    await step('basic', async () => {
      await page.getByRole('textbox', { name: '学校名' }).fill('みどり高校');
      await spin('学年数').fill('２');
      await spin('月曜').fill('5.5');
      const refusal = '月曜のコマ数に小数は使えません。1〜10 の整数で入れてください。';
      await page.getByText(refusal, { exact: true }).waitFor();
      assert.equal(await spin('月曜').getAttribute('aria-invalid'), 'true');
      await shotBoth(page.locator('.qx-panel').first(), 'basic-refusal');
      await spin('月曜').press('Enter');
      assert.match(page.url(), /\/setup\/basic$/, 'Enter on a fraction saves nothing');
      assert.equal(await spin('月曜').inputValue(), '5.5', 'the fraction stays while the field is not left');
      await spin('月曜').press('Tab');
      await page.getByText(`${refusal}元の 6 に戻しました。`).waitFor();
      assert.equal(await spin('月曜').inputValue(), '6', 'the field left shows the value the form holds');
      await spin('月曜').fill('６');
      await button('保存して次へ：教育課程表 →').click();
      await page.waitForURL(/\/setup\/curriculum$/);
      await toast('基本設定を保存しました。');
      const { settings } = await stored();
      assert.deepEqual(
        [settings.schoolName, settings.grades, settings.periodsPerDay.mon],
        ['みどり高校', 2, 6],
      );
    });

    await step('curriculum: presets', async () => {
      await page.getByText('まだ課程がありません。').waitFor();
      await addProgram('1年普通科');
      await button('よく使う科目 ▼').click();
      await button('保健体育 +2').click();
      await toast('「保健体育」の科目を 2 件足しました。');
      await button('公民 +3').click();
      await toast('「公民」の科目を 3 件足しました。');
      assert.equal(await button('公民 追加済み').isDisabled(), true);
    });

    await step('curriculum: hours pasted from a spreadsheet', async () => {
      // As Excel copies four columns: CRLF lines, an empty short name, a wrapped cell in quotes.
      const copied =
        '保健体育\t体育\t\t3\r\n保健体育\t保健\t\t1\r\n公民\t公共\t\t2\r\n公民\t"政治・\n経済"\t政経\t2\r\n';
      const dialog = await pasteSubjects(copied);
      await dialog.getByText('プレビュー（0件追加 / 4件スキップ（重複））').waitFor();
      assert.equal(await dialog.getByRole('cell', { name: '重複・週2' }).count(), 2);
      await shotBoth(dialog, 'curriculum-paste');
      await dialog.getByRole('button', { name: '週時数を入れる' }).click();
      await toast('「1年普通科」に 4 科目の週時数を入れました。');
      assert.equal(await programRow('政治・経済').getByRole('spinbutton').inputValue(), '2');
    });

    await step('curriculum: drag in, hours typed full-width', async () => {
      await drag(paletteItem('倫理'), programPanel());
      await programRow('倫理').waitFor();
      const hours = programRow('倫理').getByRole('spinbutton', { name: '倫理の週時数' });
      assert.equal(await hours.inputValue(), '1');
      await hours.fill('2.5');
      await hours.press('Tab');
      await page
        .getByText('週時数に小数は使えません。1〜10 の整数で入れてください。元の 1 に戻しました。')
        .waitFor();
      assert.equal(await hours.inputValue(), '1', 'a fraction left in the field shows the stored hours');
      await hours.fill('２');
      await hours.press('Enter');
      await page.getByText('この課程の合計: 10時間').waitFor();
      await page
        .getByText(
          '週あたりの授業数は 30 コマですが、この課程の合計は 10 時間です。課程表の合計が不足しています。',
        )
        .waitFor();
    });

    await step('curriculum: second program, dragged out and added by key', async () => {
      await addProgram('2年普通科');
      const dialog = await pasteSubjects('保健体育\t体育\t\t2\n公民\t倫理\t\t2\n公民\t政治・経済\t\t3\n');
      await dialog.getByRole('button', { name: '週時数を入れる' }).click();
      await toast('「2年普通科」に 3 科目の週時数を入れました。');
      await drag(paletteItem('保健'), programPanel());
      await programRow('保健').waitFor();
      await drag(programRow('保健'), page.locator('.qx-palette'));
      await paletteItem('保健').waitFor();
      await drag(paletteItem('保健'), programPanel());
      assert.equal(await programRow('保健').getByRole('spinbutton').inputValue(), '1', 'back at 1 hour');
      await button('「保健」を課程から外す').click();
      await paletteItem('保健').waitFor();
      await button('「公共」を課程に足す').focus();
      await page.keyboard.press('Enter');
      await page.getByText('この課程の合計: 8時間').waitFor();
      const { coursePrograms, subjects } = await stored();
      const name = (id) => subjects.find((s) => s.id === id).name;
      const hours = coursePrograms.map((p) =>
        Object.fromEntries(Object.entries(p.subjectHours).map(([id, h]) => [name(id), h])),
      );
      assert.deepEqual(hours, [
        { 体育: 3, 保健: 1, 公共: 2, '政治・経済': 2, 倫理: 2 },
        { 体育: 2, 倫理: 2, '政治・経済': 3, 公共: 1 },
      ]);
    });

    await step('curriculum: one subject by the quick form, added by the select', async () => {
      await page
        .getByRole('combobox', { name: '教科', exact: true })
        .selectOption({ label: '新しい教科名を入力' });
      await page.getByRole('textbox', { name: '新しい教科名' }).fill('探究');
      await page.getByRole('textbox', { name: '科目名' }).fill('課題研究');
      await page.keyboard.press('Enter');
      await toast('「課題研究」を足しました。');
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), '科目名');
      await page.getByRole('combobox', { name: '教科選択で追加' }).selectOption({ label: '探究 / 課題研究' });
      await button('選択した科目を追加').click();
      await page.getByText('この課程の合計: 9時間').waitFor();
      await nextPage('次へ：学級 →', /\/setup\/classes$/);
    });

    await step('classes', async () => {
      for (const [grade, program] of [
        ['1', '1年普通科'],
        ['２', '2年普通科'],
      ]) {
        await spin('学年').fill(grade);
        await spin('クラス数').fill('2');
        await page.getByRole('combobox', { name: '課程', exact: true }).selectOption({ label: program });
        await button('追加').click();
      }
      await toast('2学年に 2 クラス（2-1・2-2）を足しました。');
      assert.equal(await page.getByText('10コマ / 課程表で管理').count(), 2);
      assert.equal(await page.getByText('9コマ / 課程表で管理').count(), 2);
      await nextPage('次へ：教室 →', /\/setup\/rooms$/);
    });

    await step('rooms', async () => {
      const name = page.getByRole('textbox', { name: '教室名' });
      await name.fill('普通教室A');
      await name.press('Enter');
      await toast('「普通教室A」を足しました。');
      for (const room of ['体育館', 'PC室']) {
        await name.fill(room);
        await page.getByRole('radio', { name: '特別' }).check();
        await button('追加').click();
        await toast(`「${room}」を足しました。`);
      }
      await page.getByRole('button', { name: /^普通教室A.*を編集する$/ }).click();
      await name.fill('1-1教室');
      await button('更新').click();
      await toast('「1-1教室」に直しました。');
      await nextPage('次へ：教員 →', /\/setup\/teachers$/);
    });

    await step('teachers: the form, the slot grid by keyboard', async () => {
      await page.getByRole('textbox', { name: '氏名' }).fill('山田 太郎');
      await page.getByRole('textbox', { name: '教科', exact: true }).fill('保健体育');
      await page.getByRole('checkbox', { name: '体育' }).check();
      await page.getByRole('checkbox', { name: '保健' }).check();
      await page.getByRole('combobox', { name: '担任クラス（任意）' }).selectOption({ label: '1-1' });
      // One tab stop: from the run limit, Tab enters the grid; arrows walk it; Space toggles.
      await page.getByRole('combobox', { name: '同一授業の連続上限' }).focus();
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), '月 1限');
      for (const key of ['ArrowRight', 'ArrowDown', 'ArrowDown', ' ']) await page.keyboard.press(key);
      assert.equal(await button('火 3限').getAttribute('aria-pressed'), 'true');
      await shotBoth(page.locator('.qx-slot-grid'), 'teachers-slot-grid');
      await page.keyboard.press('Tab');
      assert.notEqual(
        await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
        '火 4限',
        'Tab leaves the grid',
      );
      await button('追加').click();
      await toast('「山田 太郎」を足しました。');

      await page.getByRole('textbox', { name: '氏名' }).fill('佐藤 花子');
      await spin('年次（任意）').fill('３');
      await button('追加').click();
      await toast('「佐藤 花子」を足しました。');
    });

    await step('teachers: pasted names', async () => {
      await page.getByText('まとめて貼り付けて足す').click();
      await page
        .getByRole('textbox', { name: '名前リストをペースト' })
        .fill('鈴木 一郎\t公民\r\n高橋 次郎,保健体育\r\n山田 太郎\r\n');
      await page.getByText('プレビュー (3件、うち新規 2件)').waitFor();
      await shotBoth(page.locator('details.qx-details'), 'teachers-paste');
      await button('2名を追加する').click();
      await toast('教員を 2 名足しました。');
      const yamada = page.locator('.qx-entry', { hasText: '山田 太郎' });
      await yamada.locator('.qx-slot-chip', { hasText: '火3' }).waitFor();
    });

    await step('subjects', async () => {
      await page.getByRole('button', { name: /^準備の項目/ }).click();
      await page.getByRole('link', { name: /教科/ }).last().click();
      await page.waitForURL(/\/setup\/subjects$/);
      await page.getByRole('button', { name: /^体育.*を編集する$/ }).click();
      await page.getByRole('checkbox', { name: '特別教室を使う' }).check();
      await page.getByRole('combobox', { name: '標準教室' }).selectOption({ label: '体育館' });
      await page.getByRole('textbox', { name: '短縮名' }).fill('');
      await button('更新').click();
      await page.getByText('短縮名を入れてください。').waitFor();
      await page.getByRole('textbox', { name: '短縮名' }).fill('体育');
      await button('更新').click();
      await toast('「体育」を直しました。');
      await page.getByText('保健体育 · 体育 · 特別教室 · 体育館').waitFor();
      // A deleted subject leaves the program it was in.
      await button('課題研究を削除').click();
      await toast('「課題研究」を消しました。1 つの課程からも外しました。');
    });

    await step('reload', async () => {
      await page.reload();
      await page.getByText('保健体育 · 体育 · 特別教室 · 体育館').waitFor();
      const project = await stored();
      assert.equal(project.settings.schoolName, 'みどり高校');
      assert.equal(project.settings.grades, 2);
      assert.deepEqual(Object.values(project.settings.periodsPerDay), [6, 6, 6, 6, 6, 0, 0]);
      const programOf = (id) => project.coursePrograms.find((p) => p.id === id)?.name;
      assert.deepEqual(
        project.classes.map((c) => [c.label, programOf(c.courseProgramId)]),
        [
          ['1-1', '1年普通科'],
          ['1-2', '1年普通科'],
          ['2-1', '2年普通科'],
          ['2-2', '2年普通科'],
        ],
      );
      assert.deepEqual(
        project.rooms.map((r) => [r.name, r.type]),
        [
          ['1-1教室', 'normal'],
          ['体育館', 'special'],
          ['PC室', 'special'],
        ],
      );
      assert.equal(project.subjects.length, 5);
      const subjectIds = new Set(project.subjects.map((x) => x.id));
      const programIds = project.coursePrograms.flatMap((p) => Object.keys(p.subjectHours));
      assert.ok(
        programIds.every((id) => subjectIds.has(id)),
        'the deleted subject left the programs',
      );
      assert.deepEqual(
        project.teachers.map((t) => [t.name, t.subject, t.unavailableSlots, t.yearsOfService]),
        [
          ['山田 太郎', '保健体育', [{ day: 'tue', period: 3 }], undefined],
          ['佐藤 花子', undefined, [], 3],
          ['鈴木 一郎', '公民', [], undefined],
          ['高橋 次郎', '保健体育', [], undefined],
        ],
      );
      assert.equal(project.teachers[0].subjectIds.length, 2);
      assert.equal(project.teachers[0].homeroomClassId, project.classes[0].id);

      await page.goto(`${server.url}/setup/teachers`);
      await page
        .locator('.qx-entry', { hasText: '山田 太郎' })
        .locator('.qx-slot-chip', { hasText: '火3' })
        .waitFor();
      await page.goto(`${server.url}/setup/curriculum`);
      await page.getByRole('button', { name: '1年普通科 10h' }).waitFor();
      await page.getByRole('button', { name: '2年普通科 8h' }).waitFor();
    });

    await step('screenshots', async () => {
      for (const [width, height] of [
        [1024, 700],
        [1440, 900],
      ]) {
        await page.setViewportSize({ width, height });
        for (const theme of ['light', 'dark']) {
          await page.evaluate((t) => localStorage.setItem('theme', t), theme);
          for (const name of PAGES) {
            await page.goto(`${server.url}/setup/${name}`);
            await page.locator('.qx-step-nav').waitFor();
            await page.screenshot({ path: path.join(shots, `setup-${name}-${theme}-${width}.png`) });
          }
        }
      }
      await page.setViewportSize({ width: 1024, height: 700 });
      await page.evaluate(() => localStorage.removeItem('theme'));
    });
  });

  it('keeps a built timetable through a rename and asks before an edit empties it', async () => {
    let placed;
    await step('sample', async () => {
      await page.evaluate(() => localStorage.removeItem('zorvan-store'));
      await page.goto(`${server.url}/`);
      await page.getByRole('button', { name: /サンプルで試す/ }).click();
      await page.waitForURL(/\/timetable$/);
      placed = (await stored()).timetable.length;
      assert.ok(placed > 0);
    });

    await step('rename', async () => {
      await page.goto(`${server.url}/setup/classes`);
      const name = page.getByRole('textbox', { name: '1学年 1組のクラス名' });
      await name.fill('');
      await name.blur();
      assert.equal(await name.inputValue(), '1-1', 'an emptied name falls back to grade-number');
      // Typed key by key: every keystroke is stored, none costs the week.
      await name.click();
      await page.keyboard.press('Control+A');
      await name.pressSequentially('1年A組');
      const project = await stored();
      assert.equal(project.classes[0].label, '1年A組');
      assert.equal(project.timetable.length, placed, 'renaming keeps the timetable');
      await name.blur();
      await page.goto(`${server.url}/timetable/class`);
      await page.getByRole('table', { name: '1年A組 の時間割' }).waitFor();
    });

    await step('adding asks first', async () => {
      await page.goto(`${server.url}/setup/classes`);
      await spin('クラス数').fill('1');
      await button('追加').click();
      const question = page.getByRole('alertdialog', { name: '組んである時間割が空になります' });
      await question
        .getByText(`組んである時間割（${placed} コマ）が空になります。`, { exact: false })
        .waitFor();
      await shotBoth(question, 'timetable-loss-question');
      await question.getByRole('button', { name: 'やめる' }).click();
      const project = await stored();
      assert.equal(project.classes.length, 24);
      assert.equal(project.timetable.length, placed);
    });

    await step('a shortened day', async () => {
      const beyond = (await stored()).timetable.filter(
        (c) => c.slot.day === 'fri' && c.slot.period === 6,
      ).length;
      assert.ok(beyond > 0);
      await page.goto(`${server.url}/setup/basic`);
      await spin('金曜').fill('5');
      await button('保存する').click();
      const question = page.getByRole('alertdialog', { name: '時間割のコマが外れます' });
      await question.getByText(`置いてある授業 ${beyond} コマが`, { exact: false }).waitFor();
      await shotBoth(question, 'shortened-day-question');
      await question.getByRole('button', { name: '保存して外す' }).click();
      await toast(`なくなった時限に置いてあった授業 ${beyond} コマを、時間割から外しました。`);
      const project = await stored();
      assert.equal(project.settings.periodsPerDay.fri, 5);
      assert.equal(project.timetable.length, placed - beyond);
      assert.ok(project.timetable.every((c) => !(c.slot.day === 'fri' && c.slot.period > 5)));
    });

    await step('palette width', async () => {
      await page.setViewportSize({ width: 1400, height: 900 });
      await page.goto(`${server.url}/setup/curriculum`);
      const handle = page.getByRole('separator', { name: '科目パレットの幅を変更' });
      const palette = page.locator('.qx-palette');
      const box = await handle.boundingBox();
      // The handle runs down the palette's whole edge; it is taken near its top.
      await page.mouse.move(box.x + box.width / 2, box.y + 30);
      await page.mouse.down();
      await page.mouse.move(box.x + box.width / 2 - 100, box.y + 30, { steps: 5 });
      await page.mouse.up();
      assert.equal(await page.evaluate(() => localStorage.getItem('curriculumPaletteWidth')), '300');
      await page.reload();
      assert.equal(Math.round((await palette.boundingBox()).width), 300, 'the width is kept');
      await handle.dblclick();
      assert.equal(Math.round((await palette.boundingBox()).width), 200);
      // Narrower windows do not resize, but a double click still resets.
      await page.setViewportSize({ width: 1024, height: 700 });
      await handle.focus();
      await page.keyboard.press('ArrowLeft');
      assert.equal(await page.evaluate(() => localStorage.getItem('curriculumPaletteWidth')), '200');
    });
  });
});
