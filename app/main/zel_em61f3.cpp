#include "app/program.h"
#include "instruments/f3/em61_f3_family.h"

int main(int argc, char** argv) {
    return zel::run_program(zel::kEm61F3Build, zel::kEm61F3Family, argc, argv);
}
