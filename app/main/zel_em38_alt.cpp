/*
 * Runs the program for the kEm38AltBuild configuration with the EM family.
 */
#include "app/program.h"
#include "instruments/em_family/em_family.h"

int main(int argc, char** argv) {
    return zel::run_program(zel::kEm38AltBuild, zel::kEmFamily, argc, argv);
}
