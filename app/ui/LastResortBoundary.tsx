// The outermost guard: when even the project store fails, the page still
// shows our own screen instead of going blank. Nothing of the interface is
// left to lean on here, so its way out is the stored text itself, written to
// a file as it is, and opening the page again.

import { Component, type ErrorInfo, type ReactNode } from 'react';
import { ErrorScreenFrame, writeStoredText } from './ErrorScreenFrame';

interface State {
  failed: boolean;
  status: string;
}

export class LastResortBoundary extends Component<{ children?: ReactNode }, State> {
  override state: State = { failed: false, status: '' };

  static getDerivedStateFromError(): Partial<State> {
    return { failed: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('The interface stopped with an error:', error, info.componentStack);
  }

  override render(): ReactNode {
    if (!this.state.failed) return this.props.children;
    const write = async () => this.setState({ status: await writeStoredText() });
    return (
      <ErrorScreenFrame
        title="問題が起きて、アプリを表示できませんでした"
        lead="入れたデータは、このパソコンに残っています。「保存データを書き出す」で、保存されているデータをそのままファイルにできます。「開き直す」で直ることもあります。"
        status={this.state.status}
        actions={
          <button type="button" className="qx-button qx-button-primary" onClick={() => void write()}>
            保存データを書き出す
          </button>
        }
      />
    );
  }
}
