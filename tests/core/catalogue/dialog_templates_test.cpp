/*
 * Checks, table by table, which dialog template names the catalogue gives for the survey, system
 * and logger setup dialogs of each instrument build, and how template names are compared. Each row
 * pairs a build with six expected names. The loop asks each of the three lookup functions for both
 * orientations and compares the optional results, so an empty entry in a row means the lookup must
 * return no template at all. A second test checks that name matching folds ASCII letter case while
 * still demanding the same length and characters.
 */
#include "core/catalogue/dialog_templates.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

using Text = std::optional<std::string_view>;

// The six expectations run survey, system, logger, each as portrait (the _v member) then landscape
// (the _h member). An empty Text means the lookup must return std::nullopt for that build and
// orientation.
struct TemplateCase {
    BuildConfig build;
    Text survey_v, survey_h, system_v, system_h, logger_v, logger_h;
};

// Sets only the type and leaves every other BuildConfig field at its default. Rows that depend on
// other fields, such as the EM61-MK2 variant 3 row or kGrad601Build, spell their configuration out
// instead.
BuildConfig build_of(InstrumentType type) { return BuildConfig{.type = type}; }

// The rows show that orientation does not always change the name: Ferex gets GetSurveySetupBAR
// both ways. Variant 3 of the EM61-MK2 changes only the system template, to GetSystemSetupBLU.
// Type5 and ICE31 have no survey template in either orientation.
TEST(DialogTemplates, EachTypeNamesItsSetupTemplatesPerOrientation) {
    // clang-format off
    const TemplateCase cases[] = {
        {build_of(InstrumentType::Ferex),   "GetSurveySetupBAR",  "GetSurveySetupBAR",  "GetSystemSetup38V",  "GetSystemSetup38",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {kGrad601Build,                     "GetSurveySetupBAR",  "GetSurveySetupBAR",  "GetSystemSetup31V",  "GetSystemSetup31",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::G823),    "GetSurveySetup61V",  "GetSurveySetup61H",  "GetSystemSetup823V", "GetSystemSetup823H", "GetLoggerSetup823V", "GetLoggerSetup823H"},
        {build_of(InstrumentType::Em61),    "GetSurveySetup61V",  "GetSurveySetup61H",  "GetSystemSetup61",   "GetSystemSetup61",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Em61Mk2), "GetSurveySetup61V",  "GetSurveySetup61H",  "GetSystemSetup",     "GetSystemSetup",    "GetLoggerSetupV",    "GetLoggerSetup"},
        {BuildConfig{.type = InstrumentType::Em61Mk2, .em61mk2_variant = 3},
                                            "GetSurveySetup61V",  "GetSurveySetup61H",  "GetSystemSetupBLU",  "GetSystemSetupBLU", "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Em31),    "GetSurveySetup31V",  "GetSurveySetup31H",  "GetSystemSetup31V",  "GetSystemSetup31",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Em38B),   "GetSurveySetup38BV", "GetSurveySetup38BH", "GetSystemSetup38V",  "GetSystemSetup38",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Em38Dd),  "GetSurveySetup38D",  "GetSurveySetup38D",  "GetSystemSetup38V",  "GetSystemSetup38",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Em38),    "GetSurveySetup31V",  "GetSurveySetup31H",  "GetSystemSetup38V",  "GetSystemSetup38",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Em34_3),  "GetSurveySetup38BV", "GetSurveySetup38BH", "GetSystemSetup38V",  "GetSystemSetup38",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Type5),   {},                   {},                   "GetSystemSetup38V",  "GetSystemSetup38",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Ice31),   {},                   {},                   "GetSystemSetup38V",  "GetSystemSetup38",  "GetLoggerSetupV",    "GetLoggerSetup"},
        {build_of(InstrumentType::Em38Mk2), "GetSurveySetup38BV", "GetSurveySetup38BH", "GetSystemSetup31V",  "GetSystemSetup31",  "GetLoggerSetup38MK2ExtV", "GetLoggerSetup38MK2Ext"},
    };
    // clang-format on
    for (const TemplateCase& c : cases) {
        // The variant is traced as well as the type because two rows share InstrumentType::Em61Mk2
        // and differ only in em61mk2_variant.
        SCOPED_TRACE("type " + std::to_string(type_number(c.build.type)) + " variant " +
                     std::to_string(c.build.em61mk2_variant));
        // Portrait is checked against the V column and landscape against the H column. EXPECT_EQ
        // on optionals fails both when presence differs and when the names differ.
        EXPECT_EQ(survey_setup_template(c.build, Orientation::Portrait), c.survey_v);
        EXPECT_EQ(survey_setup_template(c.build, Orientation::Landscape), c.survey_h);
        EXPECT_EQ(system_setup_template(c.build, Orientation::Portrait), c.system_v);
        EXPECT_EQ(system_setup_template(c.build, Orientation::Landscape), c.system_h);
        EXPECT_EQ(logger_setup_template(c.build, Orientation::Portrait), c.logger_v);
        EXPECT_EQ(logger_setup_template(c.build, Orientation::Landscape), c.logger_h);
    }
}

TEST(DialogTemplates, NamesMatchWithoutRegardToCase) {
    EXPECT_TRUE(template_names_match("GetSurveySetupBAR", "getsurveysetupbar"));
    EXPECT_TRUE(template_names_match("GETLOGGERSETUP38MK2EXTV", "GetLoggerSetup38MK2ExtV"));
    // A name that is a prefix of the other does not match, so the comparison is of whole names,
    // not of a leading part.
    EXPECT_FALSE(template_names_match("GetLoggerSetup", "GetLoggerSetupV"));
    EXPECT_FALSE(template_names_match("GetSystemSetup31", "GetSystemSetup38"));
    // Only ASCII letters fold: "[" and "{" are not the same letter in two cases.
    EXPECT_FALSE(template_names_match("A[", "a{"));
}

}  // namespace
}  // namespace zel
