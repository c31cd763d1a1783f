/*
 * Runs the export program, writing to standard output and standard error.
 */
#include <iostream>

#include "export/program/export_main.h"

int main(int argc, char** argv) { return zel::export_main(argc, argv, std::cout, std::cerr); }
