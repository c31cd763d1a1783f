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

TEST(TerminationSignals, EachSignalReachesTheCallbackOnTheWatcherThread) {
    Heard heard;
    TerminationSignals signals;
    ASSERT_TRUE(signals.start([&](int number) { heard.add(number); }));
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGINT), 0);
    EXPECT_EQ(heard.wait_for(2), (std::vector<int>{SIGTERM, SIGINT}));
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

}  // namespace
}  // namespace zel::platform
