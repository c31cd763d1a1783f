#pragma once

// The data file's storage: the early warning while it fills, and the stop when it refuses a write.

#include <string>
#include <string_view>
#include <system_error>

namespace zel {

struct AppState;

inline constexpr std::string_view kStorageFailureCaption = "DATA FILE";

// What the operator reads when storage refuses: what happened, what is safe, what to do.
std::string storage_failure_text(const std::error_code& cause, long safe_readings, std::string_view file_name);

// The data file refused a write: recording stops (the run leaves Logging for Monitor), the
// closing records are tried once more in case storage takes them now, the file is closed whole,
// and the operator is told. The run goes on without a file; a new one can be created once space
// is made. Does nothing when no refusal is pending.
void stop_at_storage_failure(AppState& app);

// While a file is open: looks at the free space at most every few seconds and shows in the status
// line how soon the card is full when that is less than ten minutes away.
void watch_storage(AppState& app);

}  // namespace zel
