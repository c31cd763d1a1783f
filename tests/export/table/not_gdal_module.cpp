// A loadable library that is not zel-export's GDAL module: it lacks the module's entry point.
extern "C" int zel_not_the_gdal_module() { return 0; }
