// zel-desktop-files OUTDIR BUILD...
//
// Writes, for each logger build named (as in "zel-<BUILD>"), its desktop entry as
// OUTDIR/applications/zel-<BUILD>.desktop and its icon, the build's splash picture, as
// OUTDIR/icons/hicolor/<N>x<N>/apps/zel-<BUILD>.png: the tree an install copies under share/.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/startup/start_bitmaps.h"
#include "core/screen/screen_measurements.h"
#include "platform/gfx/png.h"
#include "tools/desktop/desktop_entry.h"
#include "tools/desktop/icon_scale.h"

namespace {

using namespace zel;
namespace fs = std::filesystem;

constexpr int kBadUsage = 2;
constexpr int kFailure = 1;
// The splash is drawn once at the largest size with a VGA screen's strokes and lettering, and
// shrunk for the smaller icons.
constexpr std::array kIconSizes{256, 128, 48};

bool write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

bool write_build(const fs::path& out_dir, const desktop::DesktopBuild& b, platform::FontLibrary* fonts) {
    const std::string exe = "zel-" + std::string(b.name);
    std::error_code ec;
    fs::create_directories(out_dir / "applications", ec);
    if (!write_text(out_dir / "applications" / (exe + ".desktop"), desktop::desktop_entry(b))) {
        std::fprintf(stderr, "zel-desktop-files: cannot write the desktop entry of %s\n", exe.c_str());
        return false;
    }
    const ScreenMeasurements vga = measure_screen({640, 480});
    const platform::Bitmap splash = draw_splash(b.build, {kIconSizes[0], kIconSizes[0]}, vga, fonts);
    for (const int size : kIconSizes) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = out_dir / "icons/hicolor" / dim / "apps";
        fs::create_directories(folder, ec);
        const platform::Bitmap icon = size == splash.width() ? splash : desktop::scale_down(splash, {size, size});
        if (const std::string error = platform::write_png((folder / (exe + ".png")).string(), icon); !error.empty()) {
            std::fprintf(stderr, "zel-desktop-files: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zel-desktop-files OUTDIR BUILD...\n");
        return kBadUsage;
    }
    std::string font_error;
    std::unique_ptr<platform::FontLibrary> fonts = platform::FontLibrary::open(font_error);
    if (!fonts) std::fprintf(stderr, "zel-desktop-files: icons drawn without lettering: %s\n", font_error.c_str());
    const fs::path out_dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::optional<desktop::DesktopBuild> b = desktop::desktop_build(argv[i]);
        if (!b) {
            std::fprintf(stderr, "zel-desktop-files: no desktop entry is known for the build %s\n", argv[i]);
            return kBadUsage;
        }
        if (!write_build(out_dir, *b, fonts.get())) return kFailure;
    }
    return 0;
}
