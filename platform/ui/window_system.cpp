/*
 * The window operations of the window system: creating and destroying windows, focus and capture,
 * sending and posting, and the invalidation that decides what gets painted. Most operations that
 * take a WindowId go through record, which is null off the window thread or for a window that is
 * gone, so the call then does nothing. Handlers run through dispatch, which uses the class's
 * message table and otherwise default_procedure. A handler can destroy windows or move the focus,
 * so methods look records up again after each dispatch instead of keeping pointers.
 */
#include "platform/ui/window_system.h"

#include <algorithm>

namespace zel::platform {

// The constructing thread is the window thread until adopt_current_thread changes it.
WindowSystem::WindowSystem(const Clock& clock) : m_clock(clock), m_thread(std::this_thread::get_id()) {}

// Windows left at the end get no destroy message: their handlers may refer to objects that are
// already gone. Senders still waiting are released.
WindowSystem::~WindowSystem() { m_queue.close(); }

// The store is atomic, so on_window_thread called from other threads sees the change.
void WindowSystem::adopt_current_thread() { m_thread.store(std::this_thread::get_id()); }

bool WindowSystem::on_window_thread() const { return m_thread.load() == std::this_thread::get_id(); }

WindowRecord* WindowSystem::record(WindowId id) const {
    return on_window_thread() ? m_tree.find(id) : nullptr;
}

LResult WindowSystem::dispatch(WindowId id, MessageId message, WParam wparam, LParam lparam) {
    WindowRecord* r = record(id);
    // A window that is gone, or a call from another thread, answers 0.
    if (r == nullptr) return 0;
    const WindowClass& window_class = *r->window_class;
    Window window(this, id);
    m_tree.enter(*r);
    LResult result = 0;
    // The first table entry for the message wins; later entries for the same message are never
    // reached.
    auto entry = std::find_if(window_class.table.begin(), window_class.table.end(),
                              [&](const MessageEntry& e) { return e.message == message; });
    if (entry != window_class.table.end()) {
        result = entry->handler(window, message, wparam, lparam);
    } else {
        result = default_procedure(window, message, wparam, lparam);
    }
    m_tree.leave(r);
    return result;
}

Window WindowSystem::create(const WindowSpec& desc) {
    if (!on_window_thread() || desc.window_class == nullptr) return {};
    // A parent handle that no longer names a live window makes creation fail.
    if (!desc.parent.is_null() && record(desc.parent.id()) == nullptr) return {};
    auto fresh = std::make_unique<WindowRecord>();
    fresh->window_class = desc.window_class;
    fresh->text = desc.title;
    fresh->parent = desc.parent.is_null() ? kNoWindow : desc.parent.id();
    fresh->rect = desc.rect;
    fresh->visible = has(desc.style, WindowStyle::Visible);
    fresh->enabled = !has(desc.style, WindowStyle::Disabled);
    fresh->topmost = has(desc.style, WindowStyle::TopMost);
    fresh->control_id = desc.control_id;
    // The data is stored before the create message, so the create handler can read it.
    fresh->data = desc.data;
    WindowId id = m_tree.add(std::move(fresh)).id;
    if (dispatch(id, msg::create, 0, 0) == -1) {
        // destroy sends the destroy message to the window and its children, then forgets them.
        destroy(id);
        return {};
    }
    WindowRecord* r = record(id);
    if (r == nullptr) return {};  // its create handler destroyed it
    // The whole client area is invalidated. Example: rect (10,20,110,70) invalidates (0,0,100,50).
    if (r->visible) invalidate(id, Rect::from_size(0, 0, r->rect.width(), r->rect.height()));
    return Window(this, id);
}

Window WindowSystem::window(WindowId id) { return record(id) != nullptr ? Window(this, id) : Window{}; }

Window WindowSystem::find(std::string_view class_name) {
    return on_window_thread() ? window(m_tree.find_by_class(class_name, std::nullopt)) : Window{};
}

Window WindowSystem::find(std::string_view class_name, std::string_view title) {
    return on_window_thread() ? window(m_tree.find_by_class(class_name, title)) : Window{};
}

Window WindowSystem::focus() const {
    // The const_cast is there because Window holds a non-const system pointer.
    return record(m_focus) != nullptr ? Window(const_cast<WindowSystem*>(this), m_focus) : Window{};
}

Window WindowSystem::set_focus(Window window) {
    if (!on_window_thread()) return {};
    WindowId next = window.is_null() ? kNoWindow : window.id();
    // An unknown window returns a null handle and leaves the focus as it was.
    if (next != kNoWindow && record(next) == nullptr) return {};
    Window previous = focus();
    WindowId old = m_focus;
    // Focusing the window that already has the focus sends no messages.
    if (old == next) return previous;
    // m_focus changes before kill_focus is sent, so its handler sees the new focus. A kNoWindow
    // old or next makes that dispatch a no-op returning 0.
    m_focus = next;
    dispatch(old, msg::kill_focus, next, 0);
    // The kill-focus handler may have moved the focus elsewhere; then that choice stands.
    if (m_focus == next) dispatch(next, msg::set_focus, old, 0);
    return previous;
}

Window WindowSystem::window_at(Point screen) const {
    WindowId hit = on_window_thread() ? m_tree.hit_test(screen, kNoWindow) : kNoWindow;
    return hit != kNoWindow ? Window(const_cast<WindowSystem*>(this), hit) : Window{};
}

void WindowSystem::set_capture(Window window) {
    // Capturing a dead or null window does nothing and keeps any earlier capture.
    if (on_window_thread() && !window.is_null() && record(window.id()) != nullptr) m_held_capture = window.id();
}

void WindowSystem::release_capture() {
    if (on_window_thread()) m_held_capture = kNoWindow;
}

Window WindowSystem::capture() const {
    return record(m_held_capture) != nullptr ? Window(const_cast<WindowSystem*>(this), m_held_capture) : Window{};
}

LResult WindowSystem::send(Window window, MessageId message, WParam wparam, LParam lparam) {
    if (window.is_null()) return 0;
    // On the window thread, send bypasses the queue and so overtakes every queued message.
    if (on_window_thread()) return dispatch(window.id(), message, wparam, lparam);
    // From other threads the call blocks until the window thread has served it or the queue ends.
    return m_queue.send_and_wait(window.id(), message, wparam, lparam);
}

bool WindowSystem::post(Window window, MessageId message, WParam wparam, LParam lparam) {
    if (window.is_null()) return false;
    // Only the window thread checks that the window is alive; posts from other threads are queued
    // unchecked.
    if (on_window_thread() && record(window.id()) == nullptr) return false;
    return m_queue.post({Delivery::ToWindow, window.id(), message, wparam, lparam});
}

bool WindowSystem::post_input(const InputEvent& event) {
    // Input carries no window; the target is chosen when the input is delivered.
    return m_queue.post({Delivery::Input, kNoWindow, event.message, event.code,
                         pack_point(event.at.x, event.at.y)});
}

void WindowSystem::quit(int exit_code) { m_queue.request_quit(exit_code); }

QueueDepth WindowSystem::queue_depth() const {
    auto [sent, posted] = m_queue.depth();
    return {sent, posted};
}

void WindowSystem::wake() { m_queue.wake(); }

void WindowSystem::set_idle_poll(std::function<void()> poll, std::uint32_t interval_ms) {
    // An empty function turns the idle poll off.
    m_idle_poll = std::move(poll);
    m_idle_poll_ms = interval_ms;
}

void WindowSystem::destroy(WindowId id) {
    WindowRecord* r = record(id);
    // destroying guards against destroying again a window already on its way out.
    if (r == nullptr || r->destroying) return;
    // The focus leaves the window before any destroy message is sent.
    focus_away_from(id);
    // Only a shown window uncovers anything, so only then is the area beneath repainted.
    if (m_tree.shown(*r)) invalidate_beneath(*r);
    destroy_tree(id);
}

// Children first; a child created by a destroy handler meanwhile goes the same way.
void WindowSystem::destroy_tree(WindowId id) {
    WindowRecord* r = record(id);
    if (r == nullptr || r->destroying) return;
    r->destroying = true;
    // The loop walks a copy of the children, because destroying a child can change the list.
    for (WindowId child : std::vector<WindowId>(r->children)) destroy_tree(child);
    dispatch(id, msg::destroy, 0, 0);
    // This second pass catches children that the destroy handler created.
    for (WindowId child : std::vector<WindowId>(r->children)) destroy_tree(child);
    forget(*r);
}

void WindowSystem::forget(WindowRecord& r) {
    WindowId id = r.id;
    m_timers.kill_all(id);
    m_queue.drop_window(id);
    if (m_focus == id) m_focus = kNoWindow;
    if (m_capture == id) m_capture = kNoWindow;
    if (m_held_capture == id) m_held_capture = kNoWindow;
    // Every m_modal entry for the window is removed, however many nested loops pushed it.
    std::erase(m_modal, id);
    m_tree.remove(id);
}

void WindowSystem::set_visibility(WindowId id, Visibility visibility) {
    WindowRecord* r = record(id);
    bool visible = visibility == Visibility::Shown;
    if (r == nullptr || r->visible == visible) return;
    if (!visible) {
        focus_away_from(id);
        // This happens before visible changes, while shown() still sees the window as shown.
        if (m_tree.shown(*r)) invalidate_beneath(*r);
    }
    r->visible = visible;
    if (visible) invalidate(id, Rect::from_size(0, 0, r->rect.width(), r->rect.height()));
    // The show message follows the state change; wparam is 1 for shown and 0 for hidden.
    dispatch(id, msg::show, visible ? 1 : 0, 0);
}

void WindowSystem::set_enablement(WindowId id, Enablement enablement) {
    WindowRecord* r = record(id);
    bool enabled = enablement == Enablement::Enabled;
    if (r == nullptr || r->enabled == enabled) return;
    // A window being disabled gives up the focus, including focus held by its children.
    if (!enabled) focus_away_from(id);
    r->enabled = enabled;
    dispatch(id, msg::enable, enabled ? 1 : 0, 0);
}

void WindowSystem::move(WindowId id, const Rect& rect) {
    WindowRecord* r = record(id);
    // Moving a window to its current rectangle sends nothing.
    if (r == nullptr || r->rect == rect) return;
    bool shown = m_tree.shown(*r);
    // The old area is invalidated beneath, while r->rect still holds it.
    if (shown) invalidate_beneath(*r);
    bool resized = r->rect.width() != rect.width() || r->rect.height() != rect.height();
    bool moved = r->rect.top_left() != rect.top_left();
    r->rect = rect;
    if (shown) invalidate(id, Rect::from_size(0, 0, rect.width(), rect.height()));
    if (moved) dispatch(id, msg::move, 0, pack_point(rect.left, rect.top));
    // Example: (10,20,110,70) to (10,20,210,70) sends only the size message, with 200 and 50
    // packed in lparam.
    if (resized) dispatch(id, msg::size, 0, pack_point(rect.width(), rect.height()));
}

void WindowSystem::set_text(WindowId id, std::string text) {
    WindowRecord* r = record(id);
    if (r == nullptr) return;
    r->text = std::move(text);
    // The set_text message is sent even when the text did not change.
    dispatch(id, msg::set_text, 0, 0);
}

// Our drawing clips a window to its rectangle only, not around the windows that lie over it,
// so painting a part of a window covers its children and the later siblings over that part:
// they are invalidated with it and, painted after it, come out on top again.
void WindowSystem::invalidate(WindowId id, const Rect& client) {
    WindowRecord* r = record(id);
    if (r == nullptr) return;
    // The client rectangle is clipped to the window. Example: (-10,-10,20,20) in a 100x50 window
    // becomes (0,0,20,20).
    Rect part = client.intersected(Rect::from_size(0, 0, r->rect.width(), r->rect.height()));
    if (part.empty()) return;
    // Successive invalidations accumulate as the bounding union in update.
    r->update = r->update.united(part);
    // The recursion reaches only children and later siblings, so it ends.
    invalidate_over(*r, part);
}

// The children and the later siblings that lie over `client` (window coordinates).
void WindowSystem::invalidate_over(const WindowRecord& r, const Rect& client) {
    for (WindowId child_id : r.children) {
        const WindowRecord* child = m_tree.find(child_id);
        if (child == nullptr || !child->visible) continue;
        // The part is moved into the child's own coordinates.
        invalidate(child_id, client.translated(-child->rect.left, -child->rect.top));
    }
    // Adding the window's origin turns window coordinates into the parent's coordinates.
    invalidate_above(r, client.translated(r.rect.left, r.rect.top));
}

// `area` is in the coordinates of the window's parent (the screen for a top-level window).
void WindowSystem::invalidate_above(const WindowRecord& r, const Rect& area) {
    const WindowRecord* parent = m_tree.find(r.parent);
    const std::vector<WindowId>& siblings = parent != nullptr ? parent->children : m_tree.top_level();
    auto above = std::find(siblings.begin(), siblings.end(), r.id);
    // A window missing from its siblings' list leaves nothing to invalidate.
    if (above == siblings.end()) return;
    for (WindowId sibling_id : std::vector<WindowId>(std::next(above), siblings.end())) {
        const WindowRecord* sibling = m_tree.find(sibling_id);
        if (sibling == nullptr || !sibling->visible) continue;
        // The overlap is taken in parent coordinates and then moved into the sibling's
        // coordinates.
        Rect overlap = area.intersected(sibling->rect);
        if (!overlap.empty()) invalidate(sibling_id, overlap.translated(-sibling->rect.left, -sibling->rect.top));
    }
}

// What a window covered must be painted again by what lies beneath: its parent (and with it
// the siblings over that area), or for a top-level window the other top-level windows.
void WindowSystem::invalidate_beneath(const WindowRecord& r) {
    if (const WindowRecord* parent = m_tree.find(r.parent); parent != nullptr) {
        // r.rect is already in the parent's client coordinates, as invalidate expects.
        invalidate(parent->id, r.rect);
        return;
    }
    for (WindowId other_id : m_tree.top_level()) {
        const WindowRecord* other = m_tree.find(other_id);
        if (other == nullptr || other->id == r.id || !other->visible) continue;
        // Each other top-level window gets the area in its own coordinates; windows earlier in the
        // list get it as well.
        invalidate(other_id, r.rect.translated(-other->rect.left, -other->rect.top));
    }
}

void WindowSystem::update(WindowId id) {
    WindowRecord* r = record(id);
    if (r == nullptr || !m_tree.shown(*r)) return;
    // The window is painted now, not on a later loop turn.
    if (!r->update.empty()) paint_window(*r);
    if (WindowRecord* still = record(id); still != nullptr) {
        // Children follow their parent, depth first, from a copy of the list.
        for (WindowId child : std::vector<WindowId>(still->children)) update(child);
    }
}

void WindowSystem::focus_away_from(WindowId id) {
    // Nothing happens unless the focus lies within the subtree of id.
    if (m_focus == kNoWindow || !m_tree.within(m_focus, id)) return;
    const WindowRecord* r = m_tree.find(id);
    // A top-level window has parent kNoWindow, so window() gives a null handle and the focus is
    // taken away.
    set_focus(window(r != nullptr ? r->parent : kNoWindow));
}

bool WindowSystem::set_timer(WindowId id, TimerId timer, std::uint32_t interval_ms) {
    if (record(id) == nullptr) return false;
    // The interval counts from the current tick.
    m_timers.set(id, timer, interval_ms, m_clock.tick());
    return true;
}

bool WindowSystem::kill_timer(WindowId id, TimerId timer) {
    // False for a window that is gone, or when kill reports no such timer.
    return record(id) != nullptr && m_timers.kill(id, timer);
}

}  // namespace zel::platform
