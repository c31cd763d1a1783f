/*
 * Tests InstanceLock, which claims a lock file in a directory so that only one copy runs. acquire
 * and take claim the lock, and take also reports why a claim failed. record_process_id writes this
 * process's id into the file, holder parses that id back, and ask_holder_to_front sends a request
 * to the recorded holder.
 */
#include "platform/files/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace zel::platform {
namespace {

TEST(InstanceLock, TheFileNamesTheHolderOnlyOnceItRecordedItself) {
    test::TempDir root;
    const std::filesystem::path file = root / kInstanceLockName;
    std::ofstream(file) << "4242\n";  // an earlier holder's, long gone

    // Once acquired, holder no longer reports the stale 4242, and a second acquire fails even from
    // the same process.
    auto lock = InstanceLock::acquire(root.path());
    ASSERT_TRUE(lock);
    EXPECT_EQ(InstanceLock::holder(root.path()), std::nullopt);
    EXPECT_FALSE(InstanceLock::acquire(root.path()));

    ASSERT_TRUE(lock->record_process_id());
    // The id is recorded as decimal digits followed by a newline, the form that holder accepts.
    EXPECT_EQ(test::file_bytes(file), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(InstanceLock::holder(root.path()), ::getpid());
    // The holder is this process: no request goes out (its default action would end the test).
    InstanceLock::ask_holder_to_front(root.path());

    // Releasing and acquiring again leaves no holder until the new owner records its id.
    lock.reset();
    lock = InstanceLock::acquire(root.path());
    ASSERT_TRUE(lock);
    EXPECT_EQ(InstanceLock::holder(root.path()), std::nullopt);
}

// Only a lock held elsewhere means another copy; a lock file that cannot be opened says why.
TEST(InstanceLock, AFailedTakeTellsAHolderFromAFileThatCannotBeOpened) {
    test::TempDir root;
    auto first = InstanceLock::take(root.path());
    ASSERT_TRUE(first.lock);
    const LockAttempt second = InstanceLock::take(root.path());
    EXPECT_FALSE(second.lock);
    EXPECT_EQ(second.failure, LockFailure::HeldByAnother);

    test::TempDir other;
    // A directory in the lock file's place cannot be opened, so take reports CannotOpen with errno
    // EISDIR rather than HeldByAnother.
    std::filesystem::create_directory(other / kInstanceLockName);
    const LockAttempt blocked = InstanceLock::take(other.path());
    EXPECT_FALSE(blocked.lock);
    EXPECT_EQ(blocked.failure, LockFailure::CannotOpen);
    EXPECT_EQ(blocked.error, EISDIR);
}

TEST(InstanceLock, OnlyAWholePositiveNumberIsAHolder) {
    struct Case {
        const char* text;
        std::optional<int> holder;
    };
    // Only digits ended by a newline count. Zero, a sign, other characters or a value too large
    // for int give no holder, and so does a missing file.
    const Case cases[] = {
        {"123\n", 123},
        {"123", std::nullopt},  // caught half written
        {"", std::nullopt},
        {"0\n", std::nullopt},
        {"-5\n", std::nullopt},
        {"x1\n", std::nullopt},
        {"99999999999\n", std::nullopt},
    };
    test::TempDir root;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(root / kInstanceLockName, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(InstanceLock::holder(root.path()), c.holder);
    }
    std::filesystem::remove(root / kInstanceLockName);
    EXPECT_EQ(InstanceLock::holder(root.path()), std::nullopt);
}

}  // namespace
}  // namespace zel::platform
