// A school made as a new one is on the start page: the general high-school
// sample (five columns: 1年, 2年文系・理系, 3年文系・理系) with the given
// number of classes in each column, made and built from the confirm question.

const SOLVE_TIMEOUT = 600_000;

/** Fills the start page at `page` (already on /start/curriculum) and answers ms from confirm to built. */
export async function makeStartSchool(page, counts) {
  await page.getByRole('button', { name: /^高校・普通科/ }).click();
  const choices = page.getByRole('region', { name: /クラスの数などを決める/ });
  await page.getByText('読めました。', { exact: true }).waitFor();
  const fields = choices.getByLabel(/のクラスの数$/);
  if ((await fields.count()) !== counts.length) throw new Error('the sample has other columns');
  for (let i = 0; i < counts.length; i++) await fields.nth(i).fill(String(counts[i]));
  const total = counts.reduce((a, b) => a + b, 0);
  await page
    .getByText(new RegExp(`^学級 ${total}、`))
    .first()
    .waitFor();
  await page
    .getByRole('region', { name: /準備データを作る/ })
    .getByRole('button', { name: '準備データを作って、時間割を組む' })
    .click();
  const confirm = page.getByRole('alertdialog').getByRole('button', { name: '作って、時間割を組む' });
  await confirm.waitFor();
  const start = Date.now();
  await confirm.click();
  await page
    .locator('.qx-toast-text', { hasText: /^時間割を組みました（/ })
    .waitFor({ timeout: SOLVE_TIMEOUT });
  return Date.now() - start;
}

/** What the page keeps in storage, key → text: the project and the course-program documents. */
export const storedProject = (page) =>
  page.evaluate(() =>
    Object.fromEntries(
      ['zorvan-store', 'curriculum-store-v1'].map((key) => [key, localStorage.getItem(key)]),
    ),
  );
