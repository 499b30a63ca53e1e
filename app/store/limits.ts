// The bounds every count of a project is held within. The solver's whole week
// holds at most 128 cells, so no single day can usefully hold more; a week of
// seven such days bounds every weekly count, and a session runs within one day.

export const MAX_PERIODS_PER_DAY = 128;
export const MAX_WEEKLY_PERIODS = 7 * MAX_PERIODS_PER_DAY;
export const MAX_SESSION_LENGTH = MAX_PERIODS_PER_DAY;
