/*
 * Names the dialog templates of a build's survey, system and logger setup dialogs for a screen
 * orientation. Each instrument type has one row holding a portrait and a landscape name per
 * dialog. A lookup finds the type's row and pick chooses the name by orientation. An empty
 * optional means the type has no such dialog, as Type5 and ICE31 have no survey setup. The BLU
 * variant's system template overrides its row. template_names_match compares names without regard
 * to ASCII case.
 */
#include "core/catalogue/dialog_templates.h"

#include <algorithm>
#include <array>

namespace zel {
namespace {

using Text = std::optional<std::string_view>;

struct TemplatePair {
    Text portrait;
    Text landscape;
};

struct TemplateRow {
    InstrumentType type;
    TemplatePair survey;
    TemplatePair system;
    TemplatePair logger;
};

// Gives the same name for either orientation, for dialogs drawn once for both, as
// "GetSurveySetupBAR".
constexpr TemplatePair both(std::string_view name) { return {name, name}; }

// Portrait names end in "V". Landscape ones end in "H" or carry no suffix.
constexpr TemplatePair kLogger{"GetLoggerSetupV", "GetLoggerSetup"};
constexpr TemplatePair kSystem31{"GetSystemSetup31V", "GetSystemSetup31"};
constexpr TemplatePair kSystem38{"GetSystemSetup38V", "GetSystemSetup38"};
constexpr TemplatePair kSurvey61{"GetSurveySetup61V", "GetSurveySetup61H"};
constexpr TemplatePair kSurvey31{"GetSurveySetup31V", "GetSurveySetup31H"};
constexpr TemplatePair kSurvey38B{"GetSurveySetup38BV", "GetSurveySetup38BH"};

// clang-format off
constexpr std::array kTemplates{
    //          type                      survey setup                    system setup                                          logger setup
    TemplateRow{InstrumentType::Ferex,    both("GetSurveySetupBAR"),      kSystem38,                                            kLogger},
    TemplateRow{InstrumentType::Grad601,  both("GetSurveySetupBAR"),      kSystem31,                                            kLogger},
    TemplateRow{InstrumentType::G823,     kSurvey61,                      {"GetSystemSetup823V", "GetSystemSetup823H"},         {"GetLoggerSetup823V", "GetLoggerSetup823H"}},
    TemplateRow{InstrumentType::Em61,     kSurvey61,                      both("GetSystemSetup61"),                             kLogger},
    TemplateRow{InstrumentType::Em61Mk2,  kSurvey61,                      both("GetSystemSetup"),                               kLogger},  // BLU: below
    TemplateRow{InstrumentType::Em31,     kSurvey31,                      kSystem31,                                            kLogger},
    TemplateRow{InstrumentType::Em38B,    kSurvey38B,                     kSystem38,                                            kLogger},
    TemplateRow{InstrumentType::Em38Dd,   both("GetSurveySetup38D"),      kSystem38,                                            kLogger},
    TemplateRow{InstrumentType::Em38,     kSurvey31,                      kSystem38,                                            kLogger},
    TemplateRow{InstrumentType::Em34_3,   kSurvey38B,                     kSystem38,                                            kLogger},
    TemplateRow{InstrumentType::Type5,    {},                             kSystem38,                                            kLogger},
    TemplateRow{InstrumentType::Ice31,    {},                             kSystem38,                                            kLogger},
    TemplateRow{InstrumentType::Em38Mk2,  kSurvey38B,                     kSystem31,                                            {"GetLoggerSetup38MK2ExtV", "GetLoggerSetup38MK2Ext"}},
};
// clang-format on

const TemplateRow& row(const BuildConfig& build) {
    // Linear search. Index 1 is the GRAD601 row, the default type of BuildConfig.
    for (const TemplateRow& r : kTemplates)
        if (r.type == build.type) return r;
    return kTemplates[1];  // unreachable for a valid InstrumentType
}

Text pick(const TemplatePair& pair, Orientation orientation) {
    return orientation == Orientation::Portrait ? pair.portrait : pair.landscape;
}

// Lowers only ASCII A to Z. Other bytes pass unchanged, with no locale involved.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::string_view> survey_setup_template(const BuildConfig& build, Orientation orientation) {
    return pick(row(build).survey, orientation);
}

std::optional<std::string_view> system_setup_template(const BuildConfig& build, Orientation orientation) {
    // Checked before the row, and the same name for both orientations.
    if (build.is_blu()) return "GetSystemSetupBLU";
    return pick(row(build).system, orientation);
}

std::optional<std::string_view> logger_setup_template(const BuildConfig& build, Orientation orientation) {
    return pick(row(build).logger, orientation);
}

bool template_names_match(std::string_view a, std::string_view b) {
    // ranges::equal also compares lengths, so "getloggersetupv" matches "GetLoggerSetupV" but
    // "GetSystemSetup" does not match "GetSystemSetup31".
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace zel
