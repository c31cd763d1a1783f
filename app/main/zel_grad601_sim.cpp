#include "app/program.h"
#include "instruments/grad601/grad601_family.h"

int main(int argc, char** argv) { return zel::run_program(zel::kGrad601SimBuild, zel::kGrad601Family, argc, argv); }
