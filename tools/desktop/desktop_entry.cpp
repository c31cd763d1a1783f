/*
 * Lists the logger's executables with their builds and turns one into a freedesktop.org desktop
 * entry. desktop_build looks a name up in the fixed table, model_title names the model a build
 * logs, and desktop_entry combines title, executable and icon.
 */
#include "tools/desktop/desktop_entry.h"

#include <array>

#include "core/catalogue/catalogue.h"

namespace zel::desktop {

namespace {

// One row per executable of app/main/; the build list there is checked against this table when
// the desktop files are made, so a new build without a row fails the build.
constexpr std::array kBuilds{
    DesktopBuild{"grad601", kGrad601Build, ""},
    DesktopBuild{"grad601-sim", kGrad601SimBuild, "simulated instrument"},
    DesktopBuild{"grad601-walksim", kGrad601WalkSimBuild, "simulated walk"},
    DesktopBuild{"em61mk2", kEm61Mk2Build, ""},
    DesktopBuild{"em61mk2-v1", kEm61Mk2V1Build, "variant 1"},
    DesktopBuild{"em61mk2-v2", kEm61Mk2V2Build, "variant 2"},
    DesktopBuild{"em61mk2-blu", kEm61Mk2BluBuild, "BLU"},
    DesktopBuild{"em61", kEm61Build, ""},
    DesktopBuild{"em61f3", kEm61F3Build, ""},
    DesktopBuild{"g823", kG823Build, ""},
    DesktopBuild{"ferex", kFerexBuild, ""},
    DesktopBuild{"em31", kEm31Build, ""},
    DesktopBuild{"em38b", kEm38BBuild, ""},
    DesktopBuild{"em38dd", kEm38DdBuild, ""},
    DesktopBuild{"em38", kEm38Build, ""},
    DesktopBuild{"em38-alt", kEm38AltBuild, "posting reader"},
    DesktopBuild{"em34", kEm34Build, ""},
    DesktopBuild{"ice31", kIce31Build, ""},
    DesktopBuild{"em38mk2", kEm38Mk2Build, ""},
};

}  // namespace

std::optional<DesktopBuild> desktop_build(std::string_view name) {
    // Linear scan of the table; the first row whose name matches is returned by value.
    for (const DesktopBuild& b : kBuilds) {
        if (b.name == name) return b;
    }
    return std::nullopt;
}

std::string model_title(const BuildConfig& build) {
    // The em61_f3 flag takes precedence over the model name.
    if (build.em61_f3) return "EM61/F3";
    // A build whose model has no name is titled "ZEL".
    return std::string(model_name(build).value_or("ZEL"));
}

std::string desktop_entry(const DesktopBuild& b) {
    std::string title = "ZEL " + model_title(b.build);
    // A variant goes in parentheses, so "em61mk2-blu" gets "ZEL <model> (BLU)"; an empty variant
    // adds nothing.
    if (!b.variant.empty()) title += " (" + std::string(b.variant) + ")";
    // Exec and Icon both use "zel-" plus the name, so "zel-em61mk2-blu" must be on the PATH and
    // have an icon of that name.
    const std::string exe = "zel-" + std::string(b.name);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + title + "\n"
           "GenericName=Field data logger\n"
           "Comment=Logs " + model_title(b.build) + " readings with their GPS positions\n"
           "Exec=" + exe + "\n"
           "Icon=" + exe + "\n"
           "Terminal=false\n"
           "Categories=Science;Geoscience;\n";
}

}  // namespace zel::desktop
