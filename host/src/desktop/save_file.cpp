/*
 * Carries out the page's save_file command on a GTask worker thread so that decoding and writing
 * do not block the main loop. The worker decodes the contents, asks the main thread to show the
 * native save dialog and sleeps until its response, then writes the file and shows any error box
 * the same way. One heap SaveJob shared by both threads carries inputs, dialog result and outcome;
 * on_saved answers the page on the main thread and frees it. The page gets true when written,
 * false when cancelled or when writing failed, and an error only for unreadable contents or
 * location.
 */
#include "save_file.hpp"

#include "base64.hpp"
#include "save_filter.hpp"
#include "write_file.hpp"

namespace desktop {
namespace {

struct SaveJob {
    Host* host;
    PendingReply reply;
    std::string default_name;
    std::string contents_base64;

    // Handing work to the main thread and waiting until the dialog closes.
    GMutex lock;
    GCond closed;
    // done guards the wait against spurious wakeups and against a signal that comes before the
    // worker waits.
    bool done = false;

    bool accepted = false;
    std::string path;
    std::string location_error;  // the chosen location has no file-system path

    // The call fails only for unreadable contents or location; a failed write is shown in a box
    // and answered as false.
    bool call_failed = false;
    std::string call_error;
    bool written = false;
};

// Runs on the main thread once a dialog has closed, waking the worker in on_main_thread_and_wait.
void finish_dialog(SaveJob* job) {
    g_mutex_lock(&job->lock);
    job->done = true;
    g_cond_signal(&job->closed);
    g_mutex_unlock(&job->lock);
}

// Runs `show` on the main thread and blocks the worker until it calls finish_dialog.
void on_main_thread_and_wait(SaveJob* job, GSourceFunc show) {
    g_mutex_lock(&job->lock);
    // done is reset under the lock before scheduling, so the previous round's true cannot end this
    // wait. The main thread's finish_dialog blocks until g_cond_wait releases the lock.
    job->done = false;
    g_main_context_invoke(nullptr, show, job);
    while (!job->done) g_cond_wait(&job->closed, &job->lock);
    g_mutex_unlock(&job->lock);
}

// Cancelling or closing the dialog leaves accepted false, which the page receives as false.
void on_save_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    auto* job = static_cast<SaveJob*>(data);
    if (response == GTK_RESPONSE_ACCEPT) {
        job->accepted = true;
        GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
        // Locations without a local path, such as remote ones, give no path and are reported by
        // URI.
        char* path = file ? g_file_get_path(file) : nullptr;
        if (path) {
            job->path = path;
        } else {
            char* uri = file ? g_file_get_uri(file) : nullptr;
            job->location_error = std::string("ファイルシステム上の場所ではありません: ") + (uri ? uri : "");
            g_free(uri);
        }
        g_free(path);
        if (file) g_object_unref(file);
    }
    // This drops the reference made by gtk_file_chooser_native_new in show_save_dialog.
    g_object_unref(dialog);
    finish_dialog(job);
}

gboolean show_save_dialog(gpointer data) {
    auto* job = static_cast<SaveJob*>(data);
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        "ファイルを保存", job->host->window, GTK_FILE_CHOOSER_ACTION_SAVE, "保存", "キャンセル");
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // The dialog asks before replacing an existing file, so the write that follows does not ask
    // again.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, job->default_name.c_str());
    // A name without an extension gets no filter at all.
    if (const auto filter = host::save_filter_for(job->default_name)) {
        GtkFileFilter* only = gtk_file_filter_new();
        gtk_file_filter_set_name(only, filter->name.c_str());
        gtk_file_filter_add_pattern(only, filter->pattern.c_str());
        gtk_file_chooser_add_filter(chooser, only);
    }
    g_signal_connect(dialog, "response", G_CALLBACK(on_save_response), job);
    // Shown, not run: the main loop and with it the page keep going.
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
    return G_SOURCE_REMOVE;
}

void on_error_box_response(GtkDialog* box, gint, gpointer data) {
    gtk_widget_destroy(GTK_WIDGET(box));
    finish_dialog(static_cast<SaveJob*>(data));
}

gboolean show_write_error(gpointer data) {
    auto* job = static_cast<SaveJob*>(data);
    // The text goes through "%s" so that a '%' in the path is not read as a format directive.
    GtkWidget* box = gtk_message_dialog_new(
        job->host->window, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s",
        ("ファイルを保存できませんでした。\n" + job->path + "\n" + job->call_error).c_str());
    gtk_window_set_title(GTK_WINDOW(box), "保存できませんでした");
    // The worker stays blocked until this button or a close gives a response.
    gtk_dialog_add_button(GTK_DIALOG(box), "OK", GTK_RESPONSE_OK);
    g_signal_connect(box, "response", G_CALLBACK(on_error_box_response), job);
    gtk_widget_show(box);
    return G_SOURCE_REMOVE;
}

void save_in_thread(GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* job = static_cast<SaveJob*>(data);
    const host::Base64Decoded decoded = host::decode_base64(job->contents_base64);
    // The base64 text is released before the dialog waits, since it is larger than the decoded
    // bytes.
    job->contents_base64 = std::string();
    if (!decoded.ok) {
        job->call_failed = true;
        job->call_error = "保存する中身を読めませんでした: " + decoded.error;
    } else {
        on_main_thread_and_wait(job, show_save_dialog);
        if (job->accepted && !job->location_error.empty()) {
            job->call_failed = true;
            job->call_error = "保存先を読めませんでした: " + job->location_error;
        } else if (job->accepted) {
            const host::WriteOutcome outcome = host::write_whole_file(job->path, decoded.bytes);
            if (outcome.ok) {
                job->written = true;
            } else {
                job->call_error = outcome.error;
                on_main_thread_and_wait(job, show_write_error);
            }
        }
    }
    // The boolean is not read; the outcome travels in the SaveJob.
    g_task_return_boolean(task, TRUE);
}

// Back on the main thread: answer the page.
void on_saved(GObject*, GAsyncResult*, gpointer data) {
    auto* job = static_cast<SaveJob*>(data);
    if (job->call_failed)
        reply_error(job->reply, job->call_error);
    else
        reply_value(job->reply, jsc_value_new_boolean(job->reply.context, job->written));
    // The worker has finished by the time on_saved runs, so the lock and the condition can be
    // cleared.
    g_mutex_clear(&job->lock);
    g_cond_clear(&job->closed);
    delete job;
}

}  // namespace

void start_save_file(Host& host, PendingReply reply, std::string default_name, std::string contents_base64) {
    auto* job = new SaveJob();
    job->host = &host;
    job->reply = reply;
    job->default_name = std::move(default_name);
    job->contents_base64 = std::move(contents_base64);
    g_mutex_init(&job->lock);
    g_cond_init(&job->closed);
    // on_saved runs in the main context of this, the calling thread, after the worker returns.
    GTask* task = g_task_new(nullptr, nullptr, on_saved, job);
    // No destroy function is given: on_saved deletes the job itself.
    g_task_set_task_data(task, job, nullptr);
    g_task_run_in_thread(task, save_in_thread);
    // The running task keeps its own reference, so the caller's reference can go at once.
    g_object_unref(task);
}

}  // namespace desktop
