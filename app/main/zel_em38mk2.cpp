/*
 * Runs the program for the EM38-MK2 build with its family.
 */
#include "app/program.h"
#include "instruments/em38mk2/em38mk2_family.h"

int main(int argc, char** argv) {
    return zel::run_program(zel::kEm38Mk2Build, zel::kEm38Mk2Family, argc, argv);
}
