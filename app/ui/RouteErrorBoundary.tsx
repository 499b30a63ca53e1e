// Catches an error that stops what it wraps (a page, or the frame around the
// pages) and shows our own error screen in its place. Going anywhere else
// (any navigation, even to the same path) tries again.

import { Component, lazy, Suspense, type ErrorInfo, type ReactNode } from 'react';

// The error screen brings the file import and export; it loads when an error first needs it (if
// even that fails, the boundary above it, at last the last-resort screen, shows).
const AppErrorScreen = lazy(() => import('./AppErrorScreen').then((m) => ({ default: m.AppErrorScreen })));

interface Props {
  /** Changes with every navigation; a new value clears a caught error. */
  resetKey: string;
  children?: ReactNode;
}

interface State {
  error: { value: unknown } | null;
  /** The navigation the error was caught in. */
  caughtAt: string;
}

export class RouteErrorBoundary extends Component<Props, State> {
  override state: State = { error: null, caughtAt: '' };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { error: { value: error } };
  }

  static getDerivedStateFromProps(props: Props, state: State): Partial<State> | null {
    if (state.error === null) return state.caughtAt === props.resetKey ? null : { caughtAt: props.resetKey };
    // An error caught during this navigation stays; the next navigation tries again.
    return state.caughtAt === props.resetKey ? null : { error: null, caughtAt: props.resetKey };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('A page stopped with an error:', error, info.componentStack);
  }

  override render(): ReactNode {
    if (this.state.error === null) return this.props.children;
    return (
      <Suspense fallback={null}>
        <AppErrorScreen error={this.state.error.value} />
      </Suspense>
    );
  }
}
