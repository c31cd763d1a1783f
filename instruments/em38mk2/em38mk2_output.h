#pragma once

#include <string>

#include "instruments/em38mk2/em38mk2_frame.h"

namespace zel {

// The line a reading passes on to the output port: the dipole letter when the data are tagged,
// "%9.2f%9.2f" of A and B, for EM38-MK2 type 2 also of C and D, and CR LF.
std::string em38mk2_output_line(const Em38Mk2Decoded& reading, int em38mk2_type, bool tag_data);

}  // namespace zel
