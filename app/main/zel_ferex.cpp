#include "app/program.h"
#include "instruments/ferex/ferex_family.h"

int main(int argc, char** argv) {
    return zel::run_program(zel::kFerexBuild, zel::kFerexFamily, argc, argv);
}
