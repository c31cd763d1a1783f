/*
 * Builds the logging window's popup menus once, one resource per row of kRows, and hands them out
 * by resource id. Each row picks a family (Stand By and Logging share one, Monitor has its own),
 * the position file on the map and an instrument extra. popup_items turns a row into the popup's
 * items, taking item ids from the family's Ids. built_menus builds every resource on its first
 * call and keeps them for the rest of the program, and logging_menu_resource searches them.
 */
#include "app/commands/logging_menus.h"

#include <array>
#include <vector>

#include "core/catalogue/logging_menu.h"

namespace zel {

namespace {

using platform::MenuItem;
using platform::MenuResource;
using platform::kMenuSeparator;

enum class Family { Recording, Monitor };  // Stand By and Logging share their menus
enum class Extra { None, Em61Gain, Em38Mk2Calibration };

// Item ids differ between the two families of menus.
struct Ids {
    // One item id per command that both families offer; the fields name the command each id stands
    // for.
    int scale_map, scale_profile, toggle_view, external, ascii, hide, map, profile, speed, gain_high, gain_low,
        warning, coordinates;
};
// The Options and Gain arrays below reuse these numbers (57, 58, 60, 61 and 62 here; 83 to 87 for
// Monitor), so a change to an id here must also be made there.
constexpr Ids kRecordingIds{45, 46, 49, 53, 54, 56, 57, 58, 60, 61, 62, 63, 64};
constexpr Ids kMonitorIds{72, 73, 76, 79, 80, 82, 83, 84, 85, 86, 87, 88, 89};

// Submenus have no id of their own: each item carries its command's id.
constexpr MenuItem kRecordingOptions[] = {{"M&ap", 57}, {"P&rofile", 58}, {"Speed &Bar", 60}};
constexpr MenuItem kMonitorOptions[] = {{"M&ap", 83}, {"P&rofile", 84}, {"Speed &Bar", 85}};
constexpr MenuItem kRecordingGain[] = {{"&1 High", 61}, {"&2 Low", 62}};
constexpr MenuItem kMonitorGain[] = {{"&1 High", 86}, {"&2 Low", 87}};
// The calibration ids 116 and 117 are the same in both families.
constexpr MenuItem kCalibration[] = {{"Calibrate EM38-M&K2", 116}, {"Rem&ove Calibration", 117}};

struct MenuRow {
    int id;
    Family family;
    PositionFileKind shown;
    Extra extra;
};

// clang-format off
constexpr MenuRow kRows[] = {
    {40, Family::Recording, PositionFileKind::None, Extra::None},
    {92, Family::Recording, PositionFileKind::External, Extra::None},
    {93, Family::Recording, PositionFileKind::Ascii, Extra::None},
    {70, Family::Monitor, PositionFileKind::None, Extra::None},
    {90, Family::Monitor, PositionFileKind::External, Extra::None},
    {91, Family::Monitor, PositionFileKind::Ascii, Extra::None},
    {97, Family::Recording, PositionFileKind::None, Extra::Em61Gain},
    {98, Family::Recording, PositionFileKind::External, Extra::Em61Gain},
    {99, Family::Recording, PositionFileKind::Ascii, Extra::Em61Gain},
    {94, Family::Monitor, PositionFileKind::None, Extra::Em61Gain},
    {95, Family::Monitor, PositionFileKind::External, Extra::Em61Gain},
    {96, Family::Monitor, PositionFileKind::Ascii, Extra::Em61Gain},
    {113, Family::Recording, PositionFileKind::None, Extra::Em38Mk2Calibration},
    {114, Family::Recording, PositionFileKind::External, Extra::Em38Mk2Calibration},
    {115, Family::Recording, PositionFileKind::Ascii, Extra::Em38Mk2Calibration},
    {110, Family::Monitor, PositionFileKind::None, Extra::Em38Mk2Calibration},
    {111, Family::Monitor, PositionFileKind::External, Extra::Em38Mk2Calibration},
    {112, Family::Monitor, PositionFileKind::Ascii, Extra::Em38Mk2Calibration},
};
// clang-format on

std::vector<MenuItem> popup_items(const MenuRow& row) {
    // For example, Monitor with an External file and no extra gives: Scale Map 72, Scale Profile
    // 73, Toggle View 76, separator, Remove External File 79, Display Options, GPS Warning 88,
    // Coordinates 89, separator, Hide Menu 82.
    const bool recording = row.family == Family::Recording;
    const Ids& id = recording ? kRecordingIds : kMonitorIds;
    std::vector<MenuItem> items;
    // New Line, New Station and Comment appear only in the Stand By and Logging family.
    if (recording) {
        items.insert(items.end(), {{"New &Line", 42}, {"&New Station", 43}, {"&Comment", 44}, kMenuSeparator});
    }
    items.insert(items.end(), {{"&Scale Map", id.scale_map}, {"Scale &Profile", id.scale_profile},
                               {"&Toggle View", id.toggle_view}, kMenuSeparator});
    switch (row.shown) {
    case PositionFileKind::None:
        items.insert(items.end(), {{"&External File", id.external}, {"ASC&II File", id.ascii}});
        break;
    // The Remove item has the same id as the item that loads that kind of file, so the command
    // decides from the map's state whether to load or remove.
    case PositionFileKind::External: items.push_back({"Remove &External File", id.external}); break;
    case PositionFileKind::Ascii: items.push_back({"Remove ASC&II File", id.ascii}); break;
    }
    items.push_back(
        {"Displa&y Options", 0, platform::MenuFlags::None, recording ? kRecordingOptions : kMonitorOptions});
    items.insert(items.end(), {{"GPS &Warning", id.warning}, {"&Coordinates", id.coordinates}});
    if (row.extra == Extra::Em61Gain) {
        items.push_back({"E&M61 Gain", 0, platform::MenuFlags::None, recording ? kRecordingGain : kMonitorGain});
    } else if (row.extra == Extra::Em38Mk2Calibration && recording) {
        items.push_back({"EM3&8-MK2 Calibration", 0, platform::MenuFlags::None, kCalibration});
    } else if (row.extra == Extra::Em38Mk2Calibration) {
        items.insert(items.end(), std::begin(kCalibration), std::end(kCalibration));
    }
    items.insert(items.end(), {kMenuSeparator, {"&Hide Menu", id.hide}});
    return items;
}

// Each resource: a bar with one item, whose submenu is the popup.
struct BuiltMenu {
    std::vector<MenuItem> popup;
    std::array<MenuItem, 1> bar;
    MenuResource resource;
};

const std::vector<BuiltMenu>& built_menus() {
    // Built on the first call, in the order of kRows.
    static const std::vector<BuiltMenu> menus = [] {
        std::vector<BuiltMenu> built(std::size(kRows));
        for (std::size_t i = 0; i < built.size(); ++i) {
            built[i].popup = popup_items(kRows[i]);
            built[i].bar = {MenuItem{"&Menu", 0, platform::MenuFlags::None, built[i].popup}};
            built[i].resource = {kRows[i].id, built[i].bar};
        }
        return built;
    }();
    return menus;
}

}  // namespace

// Searches the 18 resources in order and returns the first match. An unknown id gives nullptr, and
// popup_menu_command then closes as if the menu had been dismissed.
const MenuResource* logging_menu_resource(int id) {
    for (const BuiltMenu& m : built_menus()) {
        if (m.resource.id == id) return &m.resource;
    }
    return nullptr;
}

}  // namespace zel
