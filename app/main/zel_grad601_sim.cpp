#include "core/build_config.h"
#include "app/program.h"

int main(int argc, char** argv) { return zel::run_program(zel::kGrad601SimBuild, argc, argv); }
