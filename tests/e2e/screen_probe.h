#pragma once

// Looks at a screenshot of the logging window: the status line's fields laid out as the program
// lays them out for that screen, and a field's pixels compared with the text it should show.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/build_config.h"
#include "core/screen/screen_measurements.h"
#include "display/layout/logging_layout.h"
#include "display/logging_screen/status_painting.h"
#include "display/status_line/g823_fields.h"
#include "display/status_line/status_fields.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font_library.h"
#include "platform/gfx/painter.h"
#include "platform/gfx/png.h"
#include "platform/ui/screen.h"

namespace zel::test {

inline constexpr platform::Color kReadingGreen = platform::rgb(0, 255, 0);
inline constexpr platform::Color kLightGrey = platform::rgb(192, 192, 192);

// The status line of a full-screen logging window on a screen of this size, measured with the
// same fonts the program takes; the GRAD601's unless another build is named.
class StatusLineProbe {
public:
    explicit StatusLineProbe(platform::Size screen, const BuildConfig& build = kGrad601Build) : m_size(screen) {
        std::string error;
        m_library = platform::FontLibrary::open(error);
        EXPECT_TRUE(m_library) << error;
        if (!m_library) return;
        const ScreenMeasurements m = measure_screen(screen);
        const FontHeights h = font_heights(m);
        m_normal = m_library->font({"MS Sans Serif", h.normal, 400}).font;
        m_bold = m_library->font({"MS Sans Serif", h.bold, 700}).font;
        m_small_bold = m_library->font({"MS Sans Serif", h.small_bold, 700}).font;
        m_measurements = m;
        const platform::FontRequest& ui = platform::kDefaultUiFont;
        const platform::Font* system = m_library->font({ui.family, m.f(ui.height), ui.weight}).font;
        EXPECT_TRUE(m_normal && m_bold && system);
        if (!m_normal || !m_bold || !system) return;
        const auto width_in = [](const platform::Font* f) {
            return [f](std::string_view t) { return f->text_width(t); };
        };
        m_layout = status_layout(m, logging_layout(m), build,
                                 TextMeasure{width_in(m_normal), width_in(m_bold), system->metrics().height});
    }

    const platform::Rect& operator[](StatusField f) const { return m_layout[f]; }

    // The G823's value and signal fields for its sensor count, measured in the font they take.
    G823Fields g823_fields(int sensors) const {
        const platform::Font* font = g823_small_font(sensors) ? m_small_bold : m_bold;
        if (font == nullptr) return {};
        return zel::g823_fields(m_layout, m_measurements, sensors, font->text_width("999999.999"),
                                font->text_width("9999"));
    }

    // The share of the field's pixels that have this colour, from 0 to 1.
    static double share_of(const platform::Bitmap& shot, const platform::Rect& r, platform::Color c) {
        int same = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) same += same_rgb(shot.pixel(x, y), c);
        }
        const int all = r.width() * r.height();
        return all > 0 ? static_cast<double>(same) / all : 0.0;
    }

    // How many pixels of the field differ from the bold `text` drawn on `background` the way the
    // status line draws its values; 0 when the field shows exactly that text.
    int differences(const platform::Bitmap& shot, StatusField field, std::string_view text,
                    platform::Color background) const {
        return differences(shot, m_layout[field], text, background);
    }
    // The same for a rectangle that is no field of the status line's own.
    int differences(const platform::Bitmap& shot, const platform::Rect& r, std::string_view text,
                    platform::Color background) const {
        platform::Bitmap expected(m_size, platform::colors::black);
        platform::Painter p(expected);
        write_field(p, r, text, m_bold, platform::Brush::solid(background));
        int differ = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) differ += !same_rgb(shot.pixel(x, y), expected.pixel(x, y));
        }
        return differ;
    }

private:
    static bool same_rgb(platform::Color a, platform::Color b) {
        return platform::red(a) == platform::red(b) && platform::green(a) == platform::green(b) &&
               platform::blue(a) == platform::blue(b);
    }

    platform::Size m_size;
    std::unique_ptr<platform::FontLibrary> m_library;
    const platform::Font* m_normal = nullptr;
    const platform::Font* m_bold = nullptr;
    const platform::Font* m_small_bold = nullptr;
    ScreenMeasurements m_measurements;
    StatusLayout m_layout;
};

// A screenshot the program wrote; an empty bitmap (and a failure) when it cannot be read.
inline platform::Bitmap screenshot(const std::filesystem::path& png) {
    platform::PngImage image = platform::read_png(png.string());
    EXPECT_TRUE(image.bitmap) << png << ": " << image.error;
    return image.bitmap ? *image.bitmap : platform::Bitmap{};
}

}  // namespace zel::test
