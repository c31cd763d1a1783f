/*
 * Checks the logging window's popup menus. items_of picks the menu resource for a build, run state
 * and shown position file, and collect flattens it into "text=id" strings. The first test decodes
 * every id across all combinations and expects a real command. The table-driven test uses has to
 * check which items each combination offers or leaves out.
 */
#include "app/commands/logging_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/command_decoding.h"
#include "core/catalogue/logging_menu.h"

namespace zel {
namespace {

using platform::MenuEntry;

// Every chosen item of the popup, submenus opened, as "text=id".
void collect(const std::vector<MenuEntry>& entries, std::vector<std::string>& out) {
    for (const MenuEntry& e : entries) {
        // Separators carry no command, so they are skipped; submenus are walked recursively, so
        // nested items such as the gain choices sit in the same flat list as top-level ones.
        if (e.separator()) continue;
        if (e.opens_submenu()) collect(e.submenu, out);
        else out.push_back(e.text + "=" + std::to_string(e.id));
    }
}

std::vector<std::string> items_of(const BuildConfig& build, RunState state, PositionFileKind shown) {
    const platform::MenuResource* r = logging_menu_resource(logging_menu_id(build, state, shown));
    // A missing resource gives an empty list, which the first test rejects through
    // ASSERT_FALSE(items.empty()).
    if (r == nullptr) return {};
    std::vector<std::string> items;
    // Only the entries under the first top-level entry's submenu are collected, as the popup's
    // items.
    collect(platform::Menu(r->items).submenu(0).entries(), items);
    return items;
}

bool has(const std::vector<std::string>& items, const std::string& item) {
    // Matching is on the whole string, so the accelerator ampersand and the id must both agree:
    // "&Scale Map=45" does not match "&Scale Map=72".
    return std::find(items.begin(), items.end(), item) != items.end();
}

// These builds differ only in instrument type; every other field keeps its default.
constexpr BuildConfig kEm61{.type = InstrumentType::Em61};
constexpr BuildConfig kEm38Mk2{.type = InstrumentType::Em38Mk2};
constexpr BuildConfig kEm31{.type = InstrumentType::Em31};

// Every item of every menu a run can show is a command of the logging window, and null is none.
TEST(LoggingMenus, EveryItemOfEveryMenuIsACommand) {
    // 4 builds times 3 states times 3 shown kinds gives 36 menus, each checked on its own.
    for (const BuildConfig& build : {kGrad601Build, kEm61, kEm38Mk2, kEm31}) {
        for (RunState state : {RunState::Monitor, RunState::StandBy, RunState::Logging}) {
            for (PositionFileKind shown :
                 {PositionFileKind::None, PositionFileKind::External, PositionFileKind::Ascii}) {
                SCOPED_TRACE(testing::Message() << type_number(build.type) << " " << static_cast<int>(state) << " "
                                                << static_cast<int>(shown));
                const std::vector<std::string> items = items_of(build, state, shown);
                ASSERT_FALSE(items.empty());
                for (const std::string& item : items) {
                    // The id is taken after the last '=', so "New &Line=42" yields 42 even if a
                    // label held an '='.
                    const int id = std::stoi(item.substr(item.rfind('=') + 1));
                    // An empty optional means the id decodes to no command; Null is rejected
                    // separately as a command that does nothing.
                    const std::optional<CommandCode> code = menu_command(id);
                    ASSERT_TRUE(code.has_value()) << item;
                    EXPECT_NE(*code, CommandCode::Null) << item;
                }
            }
        }
    }
}

TEST(LoggingMenus, ItemsFollowStatePositionFileAndType) {
    struct Case {
        const char* name;
        BuildConfig build;
        RunState state;
        PositionFileKind shown;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // One label can carry different ids by state: Scale Map is 45 in StandBy but 72 in Monitor,
    // and the ASCII file item is 54 versus 80. An absent entry therefore fails only on that exact
    // text and id.
    const Case cases[] = {
        {"recording", kGrad601Build, RunState::StandBy, PositionFileKind::None,
         {"New &Line=42", "&New Station=43", "&Comment=44", "&Scale Map=45", "&External File=53", "ASC&II File=54",
          "&Hide Menu=56"},
         {"E&M61 Gain", "&1 High=61"}},
        {"logging shares it", kGrad601Build, RunState::Logging, PositionFileKind::None, {"New &Line=42"}, {}},
        {"monitor", kGrad601Build, RunState::Monitor, PositionFileKind::None,
         {"&Scale Map=72", "&Toggle View=76", "&Coordinates=89"},
         {"New &Line=42", "&New Station=43", "&Comment=44"}},
        {"external shown", kGrad601Build, RunState::StandBy, PositionFileKind::External,
         {"Remove &External File=53"}, {"&External File=53", "ASC&II File=54"}},
        {"ascii shown in monitor", kGrad601Build, RunState::Monitor, PositionFileKind::Ascii,
         {"Remove ASC&II File=80"}, {"&External File=79", "ASC&II File=80"}},
        {"em61 gain", kEm61, RunState::StandBy, PositionFileKind::None, {"&1 High=61", "&2 Low=62"}, {}},
        {"em61 gain in monitor", kEm61, RunState::Monitor, PositionFileKind::None, {"&1 High=86", "&2 Low=87"}, {}},
        {"em38-mk2 calibration", kEm38Mk2, RunState::Logging, PositionFileKind::None,
         {"Calibrate EM38-M&K2=116", "Rem&ove Calibration=117"}, {}},
        {"em38-mk2 calibration in monitor", kEm38Mk2, RunState::Monitor, PositionFileKind::External,
         {"Calibrate EM38-M&K2=116", "Rem&ove Calibration=117"}, {}},
        {"no calibration elsewhere", kEm31, RunState::StandBy, PositionFileKind::None, {}, {"Calibrate EM38-M&K2=116"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> items = items_of(c.build, c.state, c.shown);
        for (const std::string& item : c.present) EXPECT_TRUE(has(items, item)) << item;
        for (const std::string& item : c.absent) EXPECT_FALSE(has(items, item)) << item;
    }
}

// An id with no resource gives null, the case items_of turns into an empty list.
TEST(LoggingMenus, AnUnknownIdHasNoResource) { EXPECT_EQ(logging_menu_resource(41), nullptr); }

}  // namespace
}  // namespace zel
