#pragma once

// The dialog texts that stay cut in the system font on some screen, by template, each template with
// its reason. The fit test fails on a cut missing here and on one listed here that no longer happens.

#include <string_view>
#include <vector>

namespace zel::test {

struct KnownDialogCuts {
    std::string_view dialog;
    std::string_view reason;
    std::vector<std::string_view> cuts;  // control id and text
};

// DejaVu Sans is the system font because its average width keeps every dialog on the screen (MS
// Sans Serif and the Tahoma of fonts-wine push some past it); these words are wider in it than in
// the face the templates were laid out for. Widening the controls moves the whole template.
inline constexpr std::string_view kWiderFace = "laid out for a narrower face than DejaVu Sans";
// Lists and labels narrower than their texts in any installed face ("COM1:" in a 26 px box at
// 13 px): a fault of the template itself, left for a change of its own.
inline constexpr std::string_view kNarrowTemplate = "controls narrower than their texts in any face";

inline const std::vector<KnownDialogCuts> kKnownDialogCuts = {
    {"GetLoggerSetup",
     kWiderFace,
     {
      "814 \"any non numeric key\""}},
    {"GetLoggerSetup38MK2Ext",
     kNarrowTemplate,
     {
      "801 \"EM38-MK2 Port\"", "809 \"Soft Keyboard\"", "811 \"US Survey Feet\"", "812 \"meters/s\"",
      "814 \"<Space Bar>\"", "814 \"any non numeric key\"", "817 \"any arrow key\"", "817 \"any numeric key\"",
      "941 \"Tag Data\"", "942 \"Out Port\"", "943 \"Baud Rte\"", "945 \"Data Bits\"", "946 \"Stop Bits\"",
      "950 \"Disabled\"", "950 \"Enabled\"", "951 \"Yes (V or H)\"", "952 \"COM10:\"", "952 \"COM11:\"",
      "952 \"COM12:\"", "952 \"COM13:\"", "952 \"COM14:\"", "952 \"COM15:\"", "952 \"COM16:\"", "952 \"COM17:\"",
      "952 \"COM18:\"", "952 \"COM1:\"", "952 \"COM2:\"", "952 \"COM3:\"", "952 \"COM4:\"", "952 \"COM5:\"",
      "952 \"COM6:\"", "952 \"COM7:\"", "952 \"COM8:\"", "952 \"COM9:\"", "953 \"115200\"", "953 \"19200\"",
      "953 \"38400\"", "953 \"57600\"", "958 \"UTM US S. Feet\"", "958 \"UTM meters\""}},
    {"GetLoggerSetup38MK2ExtV",
     kNarrowTemplate,
     {
      "814 \"any non numeric key\"", "941 \"Tag Data\"", "943 \"Baud Rte\"", "945 \"Data Bits\"", "946 \"Stop Bits\"",
      "950 \"Disabled\"", "950 \"Enabled\"", "951 \"Yes (V or H)\"", "952 \"COM10:\"", "952 \"COM11:\"",
      "952 \"COM12:\"", "952 \"COM13:\"", "952 \"COM14:\"", "952 \"COM15:\"", "952 \"COM16:\"", "952 \"COM17:\"",
      "952 \"COM18:\"", "952 \"COM1:\"", "952 \"COM2:\"", "952 \"COM3:\"", "952 \"COM4:\"", "952 \"COM5:\"",
      "952 \"COM6:\"", "952 \"COM7:\"", "952 \"COM8:\"", "952 \"COM9:\"", "953 \"115200\"", "953 \"19200\"",
      "953 \"38400\"", "953 \"57600\""}},
    {"GetLoggerSetup823H",
     kWiderFace,
     {
      "798 \"G823 Baud Rate\"", "809 \"Soft Keyboard\"", "811 \"US Survey Feet\"", "812 \"meters/s\"",
      "814 \"<Enter>\"", "814 \"<Space Bar>\"", "818 \"Disabled\"", "958 \"Geodetic\"", "958 \"UTM US S. Feet\"",
      "958 \"UTM feet\"", "958 \"UTM meters\""}},
    {"GetLoggerSetup823V",
     kWiderFace,
     {
      "811 \"US Survey Feet\"", "958 \"UTM US S. Feet\""}},
    {"GetLoggerSetupV",
     kWiderFace,
     {
      "814 \"any non numeric key\""}},
    {"GetSurveySetup31H",
     kWiderFace,
     {
      "622 \"Conductivity\"", "623 \"Horizontal\"", "626 \"Alternate\"", "626 \"One Way\""}},
    {"GetSurveySetup38BH",
     kWiderFace,
     {
      "600 \"EM38-MK2 Mode\"", "623 \"Horizontal\"", "626 \"Alternate\"", "626 \"One Way\""}},
    {"GetSurveySetup61H",
     kWiderFace,
     {
      "600 \"EM61-MK2 Mode\"", "626 \"Alternate\"", "626 \"One Way\""}},
    {"GetSystemSetup",
     kWiderFace,
     {
      "831 \"High Power NCC\"", "831 \"Standard NCC\""}},
    {"GetSystemSetup38",
     kWiderFace,
     {
      "820 \"Ferex Sensors\"", "823 \"GPS X Offset\"", "824 \"GPS Y Offset\"", "830 \"Disabled\""}},
    {"GetSystemSetup823H",
     kWiderFace,
     {
      "821 \"# of Sensors\"", "823 \"GPS X Offset\"", "824 \"GPS Y Offset\"", "830 \"Disabled\"", "831 \"1 Sensor\"",
      "831 \"2 Sensors\"", "831 \"3 Sensors\"", "831 \"4 Sensors\"", "831 \"5 Sensors\"", "831 \"6 Sensors\""}},
    {"GetSystemSetupBLU",
     kWiderFace,
     {
      "831 \"High Power NCC\"", "831 \"Standard NCC\""}},
};

}  // namespace zel::test
