#include "platform/signals/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace zel::platform {
namespace {

// The signals the watcher reported, waited for from the test thread.
struct Heard {
    void add(int number) {
        std::lock_guard lock(mutex);
        numbers.push_back(number);
        changed.notify_all();
    }
    std::vector<int> wait_for(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(2), [&] { return numbers.size() >= count; });
        return numbers;
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> numbers;
};

sighandler_t current_handler(int number) {
    struct sigaction now {};
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

void own_handler(int) {}

TEST(TerminationSignals, EachSignalReachesTheCallbackOnTheWatcherThread) {
    Heard heard;
    TerminationSignals signals;
    ASSERT_TRUE(signals.start([&](int number) { heard.add(number); }));
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(kFrontRequestSignal), 0);
    EXPECT_EQ(heard.wait_for(3), (std::vector<int>{SIGTERM, SIGINT, kFrontRequestSignal}));
    signals.stop();
}

TEST(TerminationSignals, OnlyOneWatcherAtATimeAndStopRestoresTheHandlersBefore) {
    ::signal(SIGTERM, SIG_IGN);
    ::signal(SIGINT, SIG_IGN);
    {
        TerminationSignals first, second;
        ASSERT_TRUE(first.start([](int) {}));
        EXPECT_FALSE(second.start([](int) {}));
        EXPECT_NE(current_handler(SIGTERM), SIG_IGN);
        first.stop();
        EXPECT_EQ(current_handler(SIGTERM), SIG_IGN);
        EXPECT_EQ(current_handler(SIGINT), SIG_IGN);
        // Once the first has stopped, another may watch.
        EXPECT_TRUE(second.start([](int) {}));
    }
    EXPECT_EQ(current_handler(SIGTERM), SIG_IGN);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}

// A second copy may send the front request after the watcher stopped; its default action would
// end the process. A handler of the process's own is put back as it was.
TEST(TerminationSignals, StopLeavesTheFrontRequestIgnoredRatherThanFatal) {
    ::signal(kFrontRequestSignal, SIG_DFL);
    TerminationSignals signals;
    ASSERT_TRUE(signals.start([](int) {}));
    signals.stop();
    EXPECT_EQ(current_handler(kFrontRequestSignal), SIG_IGN);
    ASSERT_EQ(::raise(kFrontRequestSignal), 0);  // survives

    ::signal(kFrontRequestSignal, own_handler);
    ASSERT_TRUE(signals.start([](int) {}));
    signals.stop();
    EXPECT_EQ(current_handler(kFrontRequestSignal), own_handler);
    ::signal(kFrontRequestSignal, SIG_DFL);
}

}  // namespace
}  // namespace zel::platform
