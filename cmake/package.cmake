# The Debian package of the installed tree (scripts/package runs CPack on a release build).
# The shared libraries the executables link are found by dpkg-shlibdeps, so the package names
# exactly the library packages of the machine it was built on; what they load by name is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zel)
set(CPACK_PACKAGE_VENDOR "ZEL")
set(CPACK_PACKAGE_CONTACT "ZEL developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Field data logger for geophysical survey instruments with GPS")
set(CPACK_PACKAGE_DESCRIPTION
  "ZEL logs readings of magnetometers and electromagnetic conductivity meters on a serial port,
with the positions of a GPS receiver, to survey data files, and exports them as tables.
One program per instrument model, each with its desktop entry.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# fontconfig finds the faces at run time; without any the screens have no text.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine")
set(CPACK_STRIP_FILES ON)
include(CPack)

# Everything the install copies, so that a package can be made without building the tests.
get_property(installed_loggers GLOBAL PROPERTY ZEL_LOGGER_BUILDS)
list(TRANSFORM installed_loggers PREPEND zel-)
add_custom_target(zel_installed DEPENDS ${installed_loggers} zel-export zel_desktop_files)
