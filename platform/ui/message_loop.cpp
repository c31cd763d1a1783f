/*
 * The window thread's loops. run, pump, run_modal and wait_serving all turn on handle_one, which
 * does at most one unit of work per call, in this order: a sent message, then a posted message or
 * input, then a paint, then a due timer. idle_wait blocks on the queue until the next timer, the
 * idle poll interval or a wake. m_loop_depth counts nested loops, so only the outermost run closes
 * the queue, and a later outermost run reopens it. run_modal keeps its window on m_modal while it
 * runs.
 */
#include "platform/ui/window_system.h"

#include <algorithm>

namespace zel::platform {

namespace {

// How often a serving wait looks at its condition when nobody wakes it.
constexpr std::uint32_t kConditionPollMs = 2;

}  // namespace

int WindowSystem::run() {
    // Off the window thread, run returns 0 at once and leaves the queue alone.
    if (!on_window_thread()) return 0;
    // This happens only when no loop is running; a run nested in another leaves the queue as the
    // outer loop has it.
    if (m_loop_depth == 0 && m_queue.closed()) m_queue.reopen();
    ++m_loop_depth;
    while (!m_queue.quit_requested()) {
        // handle_one answers false when nothing was ready or quit was requested, so the loop waits
        // instead of spinning.
        if (!handle_one(Scope::Everything)) idle_wait();
    }
    // Only the loop that brings the depth back to zero closes the queue.
    if (--m_loop_depth == 0) m_queue.close();
    return m_queue.exit_code();
}

std::size_t WindowSystem::pump() {
    if (!on_window_thread()) return 0;
    std::size_t handled = 0;
    while (handle_one(Scope::Everything)) ++handled;
    return handled;
}

ModalEnd WindowSystem::run_modal(Window modal, const std::function<bool()>& finished) {
    if (!on_window_thread()) return ModalEnd::Quit;
    // A null modal window confines nothing, and m_modal is left untouched.
    bool confined = !modal.is_null();
    if (confined) m_modal.push_back(modal.id());
    ++m_loop_depth;
    ModalEnd end;
    while (true) {
        // The checks run in this order, so a condition that comes true on the turn the window is
        // destroyed reports Finished rather than WindowGone.
        if (finished()) { end = ModalEnd::Finished; break; }
        // record is null once the window is gone. forget has then already erased it from m_modal.
        if (confined && record(modal.id()) == nullptr) { end = ModalEnd::WindowGone; break; }
        if (m_queue.quit_requested()) { end = ModalEnd::Quit; break; }
        if (!handle_one(Scope::Everything)) idle_wait();
    }
    --m_loop_depth;
    if (confined) {
        // The search starts from the back, so when nested loops confine the same window, each loop
        // removes only the newest entry, its own. If forget already removed it, nothing is erased.
        auto it = std::find(m_modal.rbegin(), m_modal.rend(), modal.id());
        // std::next(it).base() turns the reverse iterator into the forward iterator of the same
        // element.
        if (it != m_modal.rend()) m_modal.erase(std::next(it).base());
    }
    return end;
}

WaitEnd WindowSystem::wait_serving(const std::function<bool()>& condition, std::uint32_t timeout_ms) {
    Tick start = m_clock.tick();
    while (true) {
        if (condition()) return WaitEnd::Satisfied;
        Tick elapsed = m_clock.tick() - start;
        // elapsed is in clock ticks. A timeout of 0 returns TimedOut after a single check of the
        // condition.
        if (elapsed >= timeout_ms) return WaitEnd::TimedOut;
        // Off the window thread it never serves and only waits. On it, each served message leads
        // straight back to the condition check.
        if (on_window_thread() && serve_sent()) continue;
        // Example: with a timeout of 100 and 99 elapsed it waits 1 ms; with 10 elapsed it waits 2.
        Tick left = std::min<Tick>(timeout_ms - elapsed, kConditionPollMs);
        // Only sent messages end this wait early, so posted input piles up until a full loop runs.
        m_queue.wait(MessageQueue::Wanted::SentOnly, std::chrono::milliseconds(left));
    }
}

bool WindowSystem::handle_one(Scope scope) {
    // Sent messages are served first, whatever the scope and even after a quit request.
    if (serve_sent()) return true;
    if (scope == Scope::SentOnly || m_queue.quit_requested()) return false;
    if (auto posted = m_queue.take_posted()) {
        deliver_posted(*posted);
        return true;
    }
    // One paint or one timer per turn; paints are always tried before timers.
    return paint_next() || fire_timer();
}

bool WindowSystem::serve_sent() {
    SentMessage* sent = m_queue.take_sent();
    if (sent == nullptr) return false;
    LResult result = dispatch(sent->target, sent->message, sent->wparam, sent->lparam);
    // complete hands the handler's result back to the sender that waits for it.
    m_queue.complete(sent, result);
    return true;
}

bool WindowSystem::paint_next() {
    WindowId id = m_tree.first_invalid();
    if (id == kNoWindow) return false;
    // Only the first invalid window is painted; the others wait for later turns.
    paint_window(*m_tree.find(id));
    return true;
}

// The window is valid again before its handler runs, so a handler that paints nothing cannot
// make the loop paint it forever; what the handler invalidates anew is painted later.
void WindowSystem::paint_window(WindowRecord& r) {
    // The id is copied because the paint handler may destroy the window and leave r dangling.
    WindowId id = r.id;
    // painting holds the region being painted while the handler runs, and update starts empty
    // again.
    r.painting = r.update;
    r.update = {};
    dispatch(id, msg::paint, 0, 0);
    // The record is looked up anew because the handler may have destroyed the window.
    WindowRecord* still = record(id);
    if (still == nullptr) return;
    // It is copied before being cleared, because invalidate_over needs it afterwards.
    const Rect painted = still->painting;
    still->painting = {};
    // The paint covered what lies over it, also windows an update() painted while this one was
    // still waiting its turn: they are painted again, on top.
    invalidate_over(*still, painted);
}

bool WindowSystem::fire_timer() {
    // At most one due timer fires per turn.
    auto due = m_timers.take_due(m_clock.tick());
    if (!due) return false;
    dispatch(due->window, msg::timer, due->id, 0);
    return true;
}

void WindowSystem::idle_wait() {
    if (m_idle_poll) {
        m_idle_poll();
        // The poll may have posted input. If anything is ready now, the turn returns without
        // waiting.
        if (handle_one(Scope::Everything)) return;
    }
    std::optional<std::chrono::milliseconds> timeout;
    // The wait lasts no longer than the time until the next timer is due.
    if (auto next = m_timers.time_to_next(m_clock.tick())) timeout = std::chrono::milliseconds(*next);
    if (m_idle_poll) {
        auto poll = std::chrono::milliseconds(m_idle_poll_ms);
        // Example: a timer due in 50 ms and a poll interval of 10 gives a wait of 10. With no poll
        // and no timer, no timeout is passed at all.
        timeout = timeout ? std::min(*timeout, poll) : poll;
    }
    m_queue.wait(MessageQueue::Wanted::Anything, timeout);
}

void WindowSystem::deliver_posted(const PostedMessage& posted) {
    // Input has no target window; its point is unpacked from lparam, and deliver_input picks the
    // window.
    if (posted.delivery == Delivery::Input) {
        deliver_input(posted.message, posted.wparam, {point_x(posted.lparam), point_y(posted.lparam)});
    } else {
        dispatch(posted.target, posted.message, posted.wparam, posted.lparam);
    }
}

}  // namespace zel::platform
