// Where the toast shows: floating at the foot of the window, or docked in a
// place a page offers (the board's head), where it covers nothing.

import { createContext, useContext } from 'react';

export type SetToastPlace = (place: HTMLElement | null) => void;

export const ToastPlaceContext = createContext<SetToastPlace>(() => {});

/** A callback ref for the element the toast docks in while it is mounted. */
export function useToastPlace(): SetToastPlace {
  return useContext(ToastPlaceContext);
}
