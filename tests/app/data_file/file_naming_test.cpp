/*
 * Checks data file naming. data_folder_path picks a per-instrument folder under the storage
 * location. propose_name builds a stem from month, day and hour, then takes the first letter not
 * yet used with that extension in the folder. base_name_of cuts a base name out of a path. Each
 * case uses its own temporary root, so it starts from an empty tree.
 */
#include "app/data_file/file_naming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_root.h"

namespace zel {
namespace {

using platform::StorageLocation;

// 14:05 on 9 December gives the stem 120914: month 12, day 09, hour 14.
const platform::LocalTime kDecemberNinth{2026, 12, 9, 14, 5, 0, 0};

TEST(FileNaming, DataFolderFollowsTheStorageLocation) {
    EXPECT_EQ(data_folder_path(kGrad601Build, StorageLocation::Storage), "Storage\\DATAZEL601");
    EXPECT_EQ(data_folder_path(kGrad601Build, StorageLocation::Root), "My Documents\\DATAZEL601");
    EXPECT_EQ(dialog_folder("Storage\\DATAZEL601"), "\\Storage\\DATAZEL601\\");
    // A Type5 build has no data folder.
    EXPECT_EQ(data_folder_path(BuildConfig{.type = InstrumentType::Type5}, StorageLocation::Root), std::nullopt);
}

TEST(FileNaming, ProposalTakesTheFirstFreeLetterOfItsExtension) {
    struct Case {
        std::vector<std::string> existing;  // in the data folder
        std::string extension;
        std::string proposal;
    };
    const std::string folder = "Storage\\DATAZEL601";
    const Case cases[] = {
        {{}, "601", "120914A"},
        {{"120914A.601"}, "601", "120914B"},
        {{"120914A.601", "120914B.601", "120914C.601"}, "601", "120914D"},
        // Letters are counted per extension, and only this hour's names count.
        {{"120914A.601", "120913A.GXY"}, "GXY", "120914A"},
        {{"120914A.GXY", "120914B.601"}, "601", "120914A"},
    };
    // In the last two rows, 120913A is from hour 13 and so does not count. A .601 name never
    // blocks a .GXY letter, and the reverse holds too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        test::TempRoot root;
        platform::DeviceFiles files(root.path());
        for (const std::string& name : c.existing) test::TempRoot::touch(files.host_path(folder + "\\" + name));
        EXPECT_EQ(propose_name(files, folder, c.extension, kDecemberNinth), c.proposal);
        // The folder exists afterwards even when no file was placed in it.
        EXPECT_TRUE(std::filesystem::is_directory(files.host_path(folder)));
    }
}

// Once A to Z are all taken, the proposal is Z as a full path with folder and extension, unlike
// the bare stem returned otherwise.
TEST(FileNaming, AllLettersTakenProposesTheFullPathOfZ) {
    test::TempRoot root;
    platform::DeviceFiles files(root.path());
    const std::string folder = "My Documents\\DATAZEL601";
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        test::TempRoot::touch(files.host_path(folder + "\\120914" + letter + ".601"));
    EXPECT_EQ(propose_name(files, folder, "601", kDecemberNinth), "My Documents\\DATAZEL601\\120914Z.601");
}

TEST(FileNaming, ProposalStemPadsMonthDayAndHour) {
    // Minutes and seconds are dropped, so 03:59:59 still gives hour 03.
    EXPECT_EQ(proposal_stem({2026, 1, 2, 3, 59, 59, 0}), "010203");
    EXPECT_EQ(proposal_stem({2026, 12, 31, 23, 0, 0, 0}), "123123");
}

TEST(FileNaming, BaseNameLiesBetweenLastSeparatorAndFirstPoint) {
    struct Case {
        std::string path;
        std::string base;
    };
    // "a.b.601" gives "a" because the first point ends the base. "DATA.X\\noext" shows that a
    // point before the last separator does not count.
    const Case cases[] = {
        {"\\Storage\\DATAZEL601\\120914A.601", "120914A"},
        {"Storage\\DATAZEL601\\a.b.601", "a"},
        {"Storage/DATAZEL601/line7.601", "line7"},
        {"ABCDEFGHIJKL.601", "ABCDEFGHIJKL"},
        {"Storage\\DATA.X\\noext", "noext"},
        // UTF-8 from the dialog: Latin-1 characters keep their byte, others become "?".
        {"Storage\\DATAZEL601\\\xC3\xA9t\xC4\x8A.601", "\xE9t?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(base_name_of(c.path), c.base);
    }
}

}  // namespace
}  // namespace zel
