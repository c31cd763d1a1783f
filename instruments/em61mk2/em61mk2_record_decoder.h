#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "instruments/em61mk2/offset_records.h"
#include "instruments/family/record_decoder.h"

namespace zel {

// EM61-MK2 reading records and its variants: each decoded as the rebuild decodes it, normalised by
// the average reference it stored, with the offsets in force when it was taken. The file keeps no
// "ChD Factor": the BLU variant's third channel takes the setting's default.
std::optional<RecordDecoder> em61mk2_record_decoder(const HeaderValues& header);

// What the EM61 shares with it. The offsets in force: the header's, then each block of "O" records
// the decoder's state_record is given.
std::shared_ptr<const OffsetsInForce> follow_offsets(RecordDecoder& decoder, const HeaderValues& header,
                                                     int channels);
// The marker of a reading of this kind letter in the file's survey mode, as the live handler shows it.
int em61_marker(char kind, SurveyMode survey_mode);

}  // namespace zel
