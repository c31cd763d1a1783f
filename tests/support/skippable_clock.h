#pragma once

// The system clock that a test may move ahead at once: time runs as it does for the program, and a
// skip stands for a stretch of it that the test need not wait for.

#include <atomic>

#include "platform/clock/clock.h"

namespace zel::test {

class SkippableClock final : public platform::Clock {
public:
    platform::Tick tick() const override { return m_system.tick() + m_skipped.load(); }
    platform::LocalTime local_time() const override { return m_system.local_time(); }
    void wait(platform::Tick ms) const override { m_system.wait(ms); }
    void skip(platform::Tick ms) { m_skipped.fetch_add(ms); }

private:
    platform::SystemClock m_system;
    std::atomic<platform::Tick> m_skipped{0};
};

}  // namespace zel::test
