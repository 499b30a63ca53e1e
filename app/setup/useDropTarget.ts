// A place that takes a drop while a drag it accepts is under way: it says
// whether the pointer is over it, and runs `onDrop` for an accepted drop.

import { useState, type DragEvent } from 'react';

export function useDropTarget(accepting: boolean, effect: 'copy' | 'move', onDrop: () => void) {
  const [hovered, setHovered] = useState(false);
  return {
    hovered: accepting && hovered,
    handlers: {
      onDragOver(event: DragEvent) {
        if (!accepting) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = effect;
        setHovered(true);
      },
      onDragLeave() {
        setHovered(false);
      },
      onDrop(event: DragEvent) {
        setHovered(false);
        if (!accepting) return;
        event.preventDefault();
        onDrop();
      },
    },
  };
}

/** The classes of a drop place: ready while a drag it takes is under way, hovered while over it. */
export function dropClasses(accepting: boolean, hovered: boolean): string {
  return `${accepting ? ' qx-drop-ready' : ''}${hovered ? ' qx-drop-hover' : ''}`;
}
