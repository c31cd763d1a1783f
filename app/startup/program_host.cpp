/*
 * Gives the hidden host window its class: a constant table routes the two host messages to
 * handlers that look up the Screen attached to the host and ask its display to keep awake or to
 * come forward.
 */
#include "app/startup/program_host.h"

#include <array>

#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// With no Screen attached to the host the message is dropped; either way the handler returns 0.
LResult reset_idle_timer(Window host, MessageId, WParam, LParam) {
    if (platform::Screen* screen = platform::Screen::of(host)) screen->display().keep_awake();
    return 0;
}

// Only the desktop window comes forward; whichever of the program's windows is on top stays so.
LResult bring_to_front(Window host, MessageId, WParam, LParam) {
    if (platform::Screen* screen = platform::Screen::of(host)) screen->display().raise();
    return 0;
}

constexpr std::array<platform::MessageEntry, 2> kHostTable{{
    {host_message::kResetIdleTimer, reset_idle_timer},
    {host_message::kBringToFront, bring_to_front},
}};

constexpr platform::WindowClass kHostClass{kProgramHostClassName, kHostTable};

}  // namespace

const platform::WindowClass& program_host_class() { return kHostClass; }

}  // namespace zel
