#include "app/program.h"
#include "instruments/em_family/em_family.h"

int main(int argc, char** argv) {
    return zel::run_program(zel::kIce31Build, zel::kIce31Family, argc, argv);
}
