#include "platform/gfx/font_library.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <array>
#include <vector>

#include "platform/gfx/freetype_face.h"

namespace zel::platform {

namespace {

constexpr int kBoldWeight = 600;

// Debian's fonts-wine puts its faces where fontconfig does not look, and its MS Sans Serif has
// bitmap strikes only, which the system's configuration rejects; our own configuration adds
// both, so the face the layouts were sized for is found wherever the package is installed.
constexpr char kWineFonts[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/wine/fonts</dir>
  <selectfont><acceptfont><pattern>
    <patelt name="family"><string>MS Sans Serif</string></patelt>
  </pattern></acceptfont></selectfont>
</fontconfig>)";

enum class Outline { Scalable, BitmapStrikes };

struct FaceChoice {
    std::string family;
    bool bold = false;
    Outline outline = Outline::Scalable;
};

// The family the program's own layouts were sized for and the faces that stand in for it, best
// first. MS Sans Serif counts only where it has a strike at the height asked for. At every other
// height and in bold DejaVu Sans comes next: scaled to fill the same cell it is narrower than
// Tahoma ("-12345.678" at 13 px: 54 px in MS Sans Serif, 64 in DejaVu Sans, 65 in Tahoma; bold
// readings fit their fields in DejaVu Sans Bold and not in Tahoma Bold). Tahoma is the last resort.
struct StandIn {
    std::string_view family;
    Outline outline;
};

constexpr std::string_view kSystemFamily = "MS Sans Serif";
constexpr std::array kSystemStandIns{
    StandIn{"MS Sans Serif", Outline::BitmapStrikes},
    StandIn{"DejaVu Sans", Outline::Scalable},
    StandIn{"Tahoma", Outline::Scalable},
};

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::vector<FaceChoice> face_choices(const FontRequest& request) {
    const bool bold = request.weight >= kBoldWeight;
    if (same_name(request.family, kSystemFamily)) {
        std::vector<FaceChoice> choices;
        for (const StandIn& s : kSystemStandIns) choices.push_back({std::string(s.family), bold, s.outline});
        return choices;
    }
    if (same_name(request.family, "DejaVu Sans Bold")) return {{"DejaVu Sans", true, Outline::Scalable}};
    return {{request.family, bold, Outline::Scalable}};
}

std::string describe(const FaceChoice& choice) {
    return "\"" + choice.family + (choice.bold ? " Bold" : "") + "\"";
}

// An outline face is scaled so that ascender and descender fill the cell; a bitmap face counts
// only with a strike of exactly that height, since scaling a bitmap blurs what it was made for.
bool size_face(FT_Face face, int height) {
    if (FT_IS_SCALABLE(face)) {
        FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_CELL, 0, height * 64, 0, 0};
        return FT_Request_Size(face, &size) == 0;
    }
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (face->available_sizes[i].height == height) return FT_Select_Size(face, i) == 0;
    }
    return false;
}

}  // namespace

// One fontconfig configuration for the library's life: loading it scans every font on the
// machine, so it is done once, and it is our own so that nothing is left behind globally.
class FontFinder {
public:
    explicit FontFinder(FcConfig* config) : m_config(config) {}
    ~FontFinder() { FcConfigDestroy(m_config); }
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    // fontconfig always answers with some font; only a face of the family and weight asked
    // for counts, so a machine without the face fails clearly instead of drawing in a stranger.
    std::string find(const FaceChoice& choice) const {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(choice.family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, choice.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, choice.outline == Outline::Scalable ? FcTrue : FcFalse);
        FcConfigSubstitute(m_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(m_config, pattern, &result);
        std::string path;
        if (match) {
            if (is_choice(match, choice)) path = file_of(match);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return path;
    }

private:
    static bool is_choice(FcPattern* match, const FaceChoice& choice) {
        FcChar8* family = nullptr;
        int weight = 0;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        // fontconfig offers a regular face as bold, to be emboldened by the renderer; only a
        // face drawn bold counts, so a bold request moves on to the next stand-in.
        FcBool synthetic = FcFalse;
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &synthetic);
        return !synthetic && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
               same_name(reinterpret_cast<const char*>(family), choice.family) &&
               FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
               (weight >= FC_WEIGHT_BOLD) == choice.bold && slant == FC_SLANT_ROMAN;
    }

    static std::string file_of(FcPattern* match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return {};
        return reinterpret_cast<const char*>(file);
    }

    FcConfig* m_config;
};

std::unique_ptr<FontLibrary> FontLibrary::open(std::string& error) {
    auto library = std::make_shared<FreeTypeLibrary>();
    if (FT_Init_FreeType(&library->m_library) != 0) {
        error = "FreeType could not start";
        return nullptr;
    }
    FcConfig* config = FcInitLoadConfig();
    if (!config || !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kWineFonts), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        if (config) FcConfigDestroy(config);
        error = "fontconfig could not load its configuration";
        return nullptr;
    }
    return std::unique_ptr<FontLibrary>(
        new FontLibrary(std::move(library), std::make_unique<FontFinder>(config)));
}

FontLibrary::FontLibrary(std::shared_ptr<FreeTypeLibrary> library, std::unique_ptr<FontFinder> finder)
    : m_library(std::move(library)), m_finder(std::move(finder)) {}

FontLibrary::~FontLibrary() = default;

FontResult FontLibrary::font(const FontRequest& request) {
    const auto key = std::make_tuple(request.family, request.height, request.weight >= kBoldWeight);
    if (const auto known = m_chosen.find(key); known != m_chosen.end()) return {known->second, {}};
    FontResult result;
    std::string tried;
    for (const FaceChoice& choice : face_choices(request)) {
        tried += (tried.empty() ? "" : ", ") + describe(choice);
        const std::string path = m_finder->find(choice);
        if (path.empty()) continue;
        result = font_from_file(path, request.height);
        if (result.font) {
            m_chosen[key] = result.font;
            return result;
        }
        // A bitmap face without the strike asked for gives way to the next stand-in.
        if (choice.outline == Outline::Scalable) {
            result.error = "font " + describe(choice) + ": " + result.error;
            return result;
        }
    }
    result.error = "font " + tried + " not found (install fonts-wine or fonts-dejavu-core)";
    return result;
}

FontResult FontLibrary::font_from_file(const std::string& path, int height) {
    FontResult result;
    if (height < 1 || height > 512) {
        result.error = "font height " + std::to_string(height) + " out of range";
        return result;
    }
    auto& slot = m_fonts[{path, height}];
    if (!slot) {
        FT_Face face = nullptr;
        if (FT_New_Face(m_library->m_library, path.c_str(), 0, &face) != 0) {
            result.error = "cannot open font file " + path;
            m_fonts.erase({path, height});
            return result;
        }
        auto shared = std::make_shared<FontFace>(m_library, face);
        if (!size_face(face, height)) {
            result.error = "font file " + path + " cannot be scaled to " + std::to_string(height);
            m_fonts.erase({path, height});
            return result;
        }
        slot = std::make_unique<Font>(std::move(shared), height);
    }
    result.font = slot.get();
    return result;
}

}  // namespace zel::platform
