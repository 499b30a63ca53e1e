#include "print_page.hpp"

namespace desktop {
namespace {

struct PrintJob {
    Host* host;
    PendingReply reply;
    std::string error;
};

void on_failed(WebKitPrintOperation*, GError* error, gpointer data) {
    static_cast<PrintJob*>(data)->error = error->message;
}

void answer(PrintJob* job) {
    if (job->error.empty())
        reply_value(job->reply, jsc_value_new_null(job->reply.context));
    else
        reply_error(job->reply, job->error);
    delete job;
}

void on_finished(WebKitPrintOperation* operation, gpointer data) {
    answer(static_cast<PrintJob*>(data));
    g_object_unref(operation);
}

// From an idle callback, so that the message handler has returned before
// the dialog's own loop starts.
gboolean run_print_dialog(gpointer data) {
    auto* job = static_cast<PrintJob*>(data);
    if (!job->host->view || !job->host->window) {
        job->error = "印刷する画面がありません";
        answer(job);
        return G_SOURCE_REMOVE;
    }
    WebKitPrintOperation* operation = webkit_print_operation_new(job->host->view);
    g_signal_connect(operation, "failed", G_CALLBACK(on_failed), job);
    // Once printing has started the answer waits for "finished", which follows any "failed".
    g_signal_connect(operation, "finished", G_CALLBACK(on_finished), job);
    // The dialog runs its own loop; the page keeps running meanwhile.
    const WebKitPrintOperationResponse response =
        webkit_print_operation_run_dialog(operation, job->host->window);
    if (response == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
        g_signal_handlers_disconnect_by_data(operation, job);
        answer(job);
        g_object_unref(operation);
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

void start_print_page(Host& host, PendingReply reply) {
    g_idle_add(run_print_dialog, new PrintJob{&host, reply, {}});
}

}  // namespace desktop
