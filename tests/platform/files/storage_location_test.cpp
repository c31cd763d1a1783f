/*
 * Checks how decide_storage_location chooses between the DeviceFiles root and a Storage folder
 * under it. With no Storage folder, the root is chosen, created if it is absent, and no folder is
 * made. An existing Storage folder is chosen and left in place, even when it is empty. Each test
 * works inside its own TempDir.
 */
#include "platform/files/storage_location.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace zel::platform {
namespace {

namespace fs = std::filesystem;

class StorageLocationTest : public ::testing::Test {
protected:
    zel::test::TempDir m_tmp{"zel-storage"};
    fs::path m_base = m_tmp.path();
};

TEST_F(StorageLocationTest, WithoutStorageTheRootIsTheLocationAndNothingIsLeftBehind) {
    DeviceFiles files(m_base / "fresh" / "root");  // the root does not exist yet
    EXPECT_EQ(decide_storage_location(files), StorageLocation::Root);
    EXPECT_TRUE(fs::is_directory(files.root()));
    EXPECT_FALSE(fs::exists(files.root() / "Storage"));
    // A second call must give the same answer, which holds only because the first call did not
    // create Storage.
    EXPECT_EQ(decide_storage_location(files), StorageLocation::Root);
}

TEST_F(StorageLocationTest, AnExistingStorageFolderIsTheLocationAndIsKept) {
    DeviceFiles files(m_base);
    fs::create_directories(m_base / "Storage" / "BRUINI");
    EXPECT_EQ(decide_storage_location(files), StorageLocation::Storage);
    EXPECT_TRUE(fs::is_directory(m_base / "Storage" / "BRUINI"));

    // Even an empty one: it existed before the decision.
    fs::remove(m_base / "Storage" / "BRUINI");
    EXPECT_EQ(decide_storage_location(files), StorageLocation::Storage);
    EXPECT_TRUE(fs::is_directory(m_base / "Storage"));
}

}  // namespace
}  // namespace zel::platform
