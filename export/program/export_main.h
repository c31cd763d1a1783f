#pragma once

#include <iosfwd>

// zel-export: the survey files named on the command line, exported as one table.
namespace zel {

// The exit code: 0 every file exported whole; 2 a bad command line, or a file not a survey data
// file or not whole; 1 the output could not be written. Messages go to `err`, CSV and XYZ without
// --out to `out`.
int export_main(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace zel
