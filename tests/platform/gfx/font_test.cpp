/*
 * Exercises FontLibrary and the Font objects it hands out, using the fonts on the system: cell
 * metrics per height and weight, which face a family request resolves to, known pixel widths, the
 * reporting of missing fonts, UTF-8 width measurement, and Painter text drawing with clipping. The
 * fixture opens one library per test and fails SetUp with the library's error text. font() fetches
 * a face by family, height and weight and hands back the object the library holds.
 */
#include "platform/gfx/font_library.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/gfx/painter.h"

namespace zel::platform {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_library = FontLibrary::open(error);
        ASSERT_TRUE(m_library) << error;
    }

    // Hands back the object behind the result, so tests can tell by address whether two requests
    // resolved to one face.
    const Font& font(const std::string& family, int height, int weight = 400) {
        const FontResult r = m_library->font({family, height, weight});
        EXPECT_TRUE(r.font) << r.error;
        return *r.font;
    }

    std::unique_ptr<FontLibrary> m_library;
};

TEST_F(FontTest, HeightIsTheCharacterCell) {
    // The heights the system asks for at font scale factors 1 and 2.
    for (int height : {12, 13, 24, 26}) {
        for (int weight : {400, 700}) {
            SCOPED_TRACE(std::to_string(height) + " weight " + std::to_string(weight));
            const FontMetrics& m = font("MS Sans Serif", height, weight).metrics();
            EXPECT_EQ(m.height, height);
            // Ascent and descent fill the cell exactly, so at height 13 the next check allows a
            // descent of at most 4, since ascent 9 exceeds 8 while ascent 8 does not exceed 10.
            EXPECT_EQ(m.ascent + m.descent, height);
            EXPECT_GT(m.ascent, 2 * m.descent);
            // height / 4 is integer division, so at height 12 the average width must lie between 4
            // and 11 pixels.
            EXPECT_GT(m.average_char_width, height / 4);
            EXPECT_LT(m.average_char_width, height);
        }
    }
    // The same word must measure wider at the doubled height.
    EXPECT_LT(font("MS Sans Serif", 13).text_width("Logging"),
              font("MS Sans Serif", 26).text_width("Logging"));
}

TEST_F(FontTest, FamiliesAndWeightsChooseTheFace) {
    // The system's family takes the bitmap face where it has a strike of the height, DejaVu Sans
    // elsewhere and for bold (the bitmap face has no bold strike).
    struct Case {
        int height;
        int weight;
        std::string face;
    };
    for (const Case& c : {Case{13, 400, "MS Sans Serif"}, Case{16, 400, "MS Sans Serif"}, Case{20, 400, "MS Sans Serif"},
                          Case{12, 400, "DejaVu Sans"}, Case{26, 400, "DejaVu Sans"}, Case{13, 700, "DejaVu Sans"},
                          Case{12, 700, "DejaVu Sans"}}) {
        SCOPED_TRACE(std::to_string(c.height) + " weight " + std::to_string(c.weight));
        // Asking by the system family must return the very object a direct request for the
        // expected face returns.
        const std::string& family = c.face;
        const Font& asked = font("MS Sans Serif", c.height, c.weight);
        EXPECT_EQ(&asked, &font(family, c.height, c.weight));
    }
    // Bold of the system family is a different object from its regular face at 13 px, and DejaVu
    // Sans at weight 700 is the same object as DejaVu Sans Bold at the default weight.
    EXPECT_NE(&font("MS Sans Serif", 13, 700), &font("MS Sans Serif", 13));
    EXPECT_EQ(&font("DejaVu Sans", 13, 700), &font("DejaVu Sans Bold", 13));
}

TEST_F(FontTest, FacesHaveTheirKnownWidths) {
    // The widths the layouts were sized for, then the stand-ins. DejaVu Sans is 73 px at a 13 px
    // em, but its tall ascender leaves an em of about 11 px in a 13 px cell.
    EXPECT_EQ(font("MS Sans Serif", 13).text_width("-12345.678"), 54);
    EXPECT_EQ(font("Tahoma", 13).text_width("-12345.678"), 65);
    EXPECT_EQ(font("DejaVu Sans", 13).text_width("-12345.678"), 64);
    // An ascent of 11 in the 13 px cell leaves a descent of 2, by the sum checked in
    // HeightIsTheCharacterCell.
    EXPECT_EQ(font("MS Sans Serif", 13).metrics().ascent, 11);
}

TEST_F(FontTest, MissingFontsAreReportedNotSubstituted) {
    const FontResult missing = m_library->font({"No Such Family Anywhere", 13, 400});
    EXPECT_EQ(missing.font, nullptr);
    EXPECT_NE(missing.error.find("No Such Family Anywhere"), std::string::npos) << missing.error;

    const FontResult no_file = m_library->font_from_file("/nonexistent/font.ttf", 13);
    EXPECT_EQ(no_file.font, nullptr);
    EXPECT_NE(no_file.error.find("/nonexistent/font.ttf"), std::string::npos) << no_file.error;

    // A readable file that is not a font, and a height of zero, must also yield no font.
    const std::string not_a_font = std::string(ZEL_SOURCE_DIR) + "/CMakeLists.txt";
    EXPECT_EQ(m_library->font_from_file(not_a_font, 13).font, nullptr);
    EXPECT_EQ(m_library->font({"DejaVu Sans", 0, 400}).font, nullptr);
}

TEST_F(FontTest, WidthsAddUpAndBadTextStillMeasures) {
    const Font& f = font("MS Sans Serif", 13);
    // The whole string measures the same as its two parts added, so splitting text at any point
    // neither gains nor loses pixels.
    EXPECT_EQ(f.text_width("St :12.50"), f.text_width("St :") + f.text_width("12.50"));
    EXPECT_EQ(f.text_width(""), 0);
    // A truncated sequence measures as the replacement character, never past the text's end.
    EXPECT_EQ(f.text_width("A\xE2\x82"), f.text_width("A\xEF\xBF\xBD") + f.text_width("\xEF\xBF\xBD"));
    // measure reports the full cell height of 13 even for a letter without an ascender.
    EXPECT_EQ(f.measure("x").height, 13);

    // More distinct characters than the cache holds: widths stay right while it is refilled.
    std::string many;
    // 0x700 two-byte and 2500 three-byte characters give 4292 distinct ones, each measured alone
    // first, so the cache is filled and evicted before the long string is measured.
    int expected = 0;
    for (char32_t c = 0x100; c < 0x800; ++c) {
        // Encodes c as two-byte UTF-8 by hand; 0x100 gives 0xC4 0x80.
        const std::string one{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        many += one;
        expected += f.text_width(one);
    }
    for (char32_t c = 0x800; c < 0x800 + 2500; ++c) {
        // Three-byte encoding from 0x800 up to 0x11C4 (0x800 + 2500), well below 0xD800, so every
        // sequence built here is valid.
        const std::string one{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (c & 0x3F))};
        many += one;
        expected += f.text_width(one);
    }
    EXPECT_EQ(f.text_width(many), expected);
}

TEST_F(FontTest, TextIsDrawnInItsCellAndClippedAtTheFieldCorner) {
    const Font& f = font("MS Sans Serif", 13);
    const Color grey = colors::light_grey;
    // Draws the same string at the same spot on a fresh grey bitmap, either unclipped or clipped
    // to a field, so the two results can be compared pixel by pixel.
    auto draw = [&](const Rect* field) {
        Bitmap b({60, 24}, grey);
        Painter p(b);
        p.set_font(&f);
        if (field) {
            p.draw_text({4, 5}, "Wg 999%", *field);
        } else {
            p.draw_text({4, 5}, "Wg 999%");
        }
        return b;
    };
    const Bitmap free = draw(nullptr);
    // The field starts at the text origin 4,5 and ends at 24,14, so it cuts the string on the
    // right and below.
    const Rect field{4, 5, 24, 14};
    const Bitmap clipped = draw(&field);
    int ink = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool is_ink = free.pixel(x, y) == colors::black;
            ink += is_ink;
            EXPECT_TRUE(free.pixel(x, y) == grey || is_ink) << "monochrome only";
            // The 13-row cell starts at y 5, so ink may only fall in rows 5 to 17.
            EXPECT_TRUE(!is_ink || (y >= 5 && y < 5 + 13)) << "ink outside the cell at " << y;
            // Clipping cuts the same picture; it never moves the text.
            EXPECT_EQ(clipped.pixel(x, y), field.contains({x, y}) ? free.pixel(x, y) : grey)
                << x << "," << y;
        }
    }
    // More than 40 ink pixels rules out a blank drawing passing every check above.
    EXPECT_GT(ink, 40);

    Bitmap far = free;
    Painter p(far);
    p.set_font(&f);
    // Origins at the int limits must draw nothing and must not wrap into view, so the bitmap has
    // to stay equal to the unclipped picture.
    for (Point at : {Point{std::numeric_limits<int>::min(), 0}, Point{std::numeric_limits<int>::max(), 5},
                     Point{0, std::numeric_limits<int>::max()}}) {
        p.draw_text(at, "far away");
    }
    EXPECT_EQ(far, free);
}

}  // namespace
}  // namespace zel::platform
