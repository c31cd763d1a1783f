#include "app/program.h"
#include "instruments/em61mk2/em61mk2_family.h"

int main(int argc, char** argv) { return zel::run_program(zel::kEm61Mk2V1Build, zel::kEm61Mk2Family, argc, argv); }
