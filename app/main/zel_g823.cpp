#include "app/program.h"
#include "instruments/g823/g823_family.h"

int main(int argc, char** argv) {
    return zel::run_program(zel::kG823Build, zel::kG823Family, argc, argv);
}
