/*
 * Tests DeviceFiles, which maps backslash-separated device paths onto a host directory and does
 * folder and file work there. Each test gets a fresh temporary root. put and slurp write and read
 * raw bytes under that root, so results are checked without going through DeviceFiles itself. The
 * cases cover path mapping, creating and removing folders, bounded reads and how they end, and
 * replacing a whole file.
 */
#include "platform/files/device_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_dir.h"

namespace zel::platform {
namespace {

namespace fs = std::filesystem;

class DeviceFilesTest : public ::testing::Test {
protected:
    void put(const fs::path& relative, const std::string& bytes) {
        // Missing parent folders are created first, since the stream cannot create a file in a
        // folder that does not exist.
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative, std::ios::binary) << bytes;
    }
    std::string slurp(const fs::path& relative) {
        std::ifstream in(m_root / relative, std::ios::binary);
        // Binary mode returns line endings such as \r\n unchanged.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    zel::test::TempDir m_tmp{"zel-files"};
    // Members are initialised in declaration order, so m_tmp already exists when its path is
    // taken.
    fs::path m_root = m_tmp.path();
};

TEST_F(DeviceFilesTest, MapsSystemPathsBelowTheRoot) {
    DeviceFiles files("/dev-root");
    // Backslashes and slashes both separate parts. '.', '..' and empty parts are dropped, so no
    // path climbs above the root, and an empty path maps to the root itself. No files are touched,
    // so a root that does not exist serves.
    const std::pair<const char*, const char*> cases[] = {
        {"Storage\\BRUINI\\Z601CX.INI", "/dev-root/Storage/BRUINI/Z601CX.INI"},
        {"\\BRUINI", "/dev-root/BRUINI"},
        {"My Documents\\DATAZEL601\\120914A.601", "/dev-root/My Documents/DATAZEL601/120914A.601"},
        {"..\\..\\etc\\passwd", "/dev-root/etc/passwd"},
        {"Storage\\.\\\\a/../b", "/dev-root/Storage/a/b"},
        {"", "/dev-root"},
    };
    for (const auto& [system, host] : cases) {
        SCOPED_TRACE(system);
        EXPECT_EQ(files.host_path(system), fs::path(host));
    }
}

TEST_F(DeviceFilesTest, CreatesFoldersWithTheirParentsAndTellsWhetherTheyExisted) {
    DeviceFiles files(m_root);
    EXPECT_EQ(files.create_folder("My Documents\\DATAZEL601"), FolderCreation::Created);
    EXPECT_TRUE(fs::is_directory(m_root / "My Documents" / "DATAZEL601"));
    EXPECT_EQ(files.create_folder("My Documents\\DATAZEL601"), FolderCreation::Exists);
    // A plain file named Storage makes both creating Storage and creating a folder below it report
    // Failed rather than Exists.
    put("Storage", "a file where a folder should be");
    EXPECT_EQ(files.create_folder("Storage"), FolderCreation::Failed);
    EXPECT_EQ(files.create_folder("Storage\\BRUINI"), FolderCreation::Failed);
}

TEST_F(DeviceFilesTest, RemovesOnlyEmptyFoldersAndDeletesOnlyFiles) {
    DeviceFiles files(m_root);
    put("full/x.txt", "x");
    fs::create_directory(m_root / "empty");
    // A folder with contents is not removed. Below, file_exists and delete_file both refuse a
    // folder, and deleting a file a second time reports false.
    EXPECT_FALSE(files.remove_folder("full"));
    EXPECT_TRUE(files.remove_folder("empty"));
    EXPECT_FALSE(fs::exists(m_root / "empty"));

    EXPECT_TRUE(files.file_exists("full\\x.txt"));
    EXPECT_FALSE(files.file_exists("full"));
    EXPECT_FALSE(files.delete_file("full"));
    EXPECT_TRUE(files.delete_file("full\\x.txt"));
    EXPECT_FALSE(files.file_exists("full\\x.txt"));
    EXPECT_FALSE(files.delete_file("full\\x.txt"));
}

TEST_F(DeviceFilesTest, ReadsWholeSmallFilesAndSaysHowTheReadEnded) {
    DeviceFiles files(m_root);
    // The content holds a NUL, 0xFF and \r\n, so the read must be byte-exact; the explicit length
    // of 6 keeps the NUL in the string.
    put("a.ini", std::string("ab\0\xff\r\n", 6));
    FileContents whole = files.read_file("a.ini", 6);
    EXPECT_EQ(whole.outcome, ReadOutcome::Complete);
    EXPECT_EQ(std::string(whole.bytes.begin(), whole.bytes.end()), std::string("ab\0\xff\r\n", 6));

    // A limit below the file's size returns the first 4 bytes, marked TooLarge, rather than
    // nothing.
    FileContents cut = files.read_file("a.ini", 4);
    EXPECT_EQ(cut.outcome, ReadOutcome::TooLarge);
    EXPECT_EQ(std::string(cut.bytes.begin(), cut.bytes.end()), std::string("ab\0\xff", 4));

    EXPECT_EQ(files.read_file("missing.ini", 100).outcome, ReadOutcome::CannotOpen);

    // A directory opens but cannot be read: the read error of a file that exists.
    fs::create_directory(m_root / "dir.ini");
    FileContents error = files.read_file("dir.ini", 100);
    EXPECT_EQ(error.outcome, ReadOutcome::ReadError);
    EXPECT_TRUE(error.bytes.empty());
}

TEST_F(DeviceFilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    DeviceFiles files(m_root);
    put("BRUINI/Z.INI", "old contents that are longer");
    std::string fresh = "new\r\n";
    // The new contents are shorter than the old, so an exact match shows the file was truncated,
    // and a single entry left in BRUINI shows no temporary remains beside it.
    EXPECT_TRUE(files.write_file("BRUINI\\Z.INI", fresh));
    EXPECT_EQ(slurp("BRUINI/Z.INI"), fresh);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root / "BRUINI"), fs::directory_iterator()), 1);

    // A missing parent folder makes the write fail, and write_file does not create that folder.
    EXPECT_FALSE(files.write_file("NOFOLDER\\Z.INI", fresh));
    EXPECT_FALSE(fs::exists(m_root / "NOFOLDER"));
}

}  // namespace
}  // namespace zel::platform
