/*
 * Ends a reader thread that may be held in a send to the window thread: on that thread the wait
 * serves that send, and a reader still running after kEndWaitMs is abandoned instead of joined.
 */
#include "serial/reader/sending_reader.h"

#include "platform/ui/window_system.h"

namespace zel {

namespace {
constexpr platform::Tick kEndWaitMs = 2000;
}  // namespace

void join_sending_reader(ReaderThread& thread, platform::Window window) {
    platform::WindowSystem* ui = window.system();
    if (thread.running() && ui != nullptr && ui->on_window_thread()) {
        const auto left = [&thread] { return !thread.running(); };
        if (ui->wait_serving(left, kEndWaitMs) != platform::WaitEnd::Satisfied) {
            thread.abandon();
            return;
        }
    }
    // Also reached after a satisfied wait, when the thread has already stopped running.
    thread.join();
}

}  // namespace zel
