#pragma once

#include "platform/ui/window_class.h"

namespace zel {

inline constexpr const char* kLoggingWndClassName = "LoggingWnd";

// The logging window's class: one constant table of twenty {message, handler} pairs searched
// in order, the device messages among them. Its window carries the AppState as its data.
const platform::WindowClass& logging_window_class();

// The handlers the table names; each is a thin entry that calls down into the subsystems.
namespace logging_handler {
platform::LResult create(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
platform::LResult paint(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
platform::LResult run_timer(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
platform::LResult command(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
platform::LResult size(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
// Every instrument device message: the build's family handles one sentence.
platform::LResult instrument_sentence(platform::Window w, platform::MessageId m, platform::WParam wp,
                                      platform::LParam lp);
platform::LResult gps_position(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
platform::LResult gps_event(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
platform::LResult gps_sentence(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
platform::LResult alt_gps_sentence(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
// The data file refused a write (posted from whichever thread wrote).
platform::LResult storage_failed(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
// The EM38-MK2's calibration ended (posted by its handler).
platform::LResult calibration_ended(platform::Window w, platform::MessageId m, platform::WParam wp,
                                    platform::LParam lp);
platform::LResult key_up(platform::Window w, platform::MessageId m, platform::WParam wp, platform::LParam lp);
}  // namespace logging_handler

}  // namespace zel
