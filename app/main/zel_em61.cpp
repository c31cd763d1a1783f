#include "app/program.h"
#include "instruments/em61/em61_family.h"

int main(int argc, char** argv) { return zel::run_program(zel::kEm61Build, zel::kEm61Family, argc, argv); }
