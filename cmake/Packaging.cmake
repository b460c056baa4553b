# CPack: Debian packages cut from the install components, and the Windows ZIP
# of vlsubl from the cross build.
#
#   cpack --config build/default/CPackConfig.cmake -G DEB     # three .deb files
#   cpack --config build/mingw/CPackConfig.cmake -G ZIP       # vlsubl for Windows
set(CPACK_PACKAGE_NAME cardaddr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vellomar")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

if(CARDADDR_ONLY_VLSUBL)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME cardaddr-vlsubl-${PROJECT_VERSION}-win64)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vlsubl: time-stamped tokens of the card-address toolkit")
  include(CPack)
  return()
endif()

set(CARDADDR_PACKAGE_MAINTAINER "Card-address toolkit team <cardaddr@vellomar.example>" CACHE STRING
    "Maintainer named in the Debian packages")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${CARDADDR_PACKAGE_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
# nas_sysinfo needs the NAS's own system library, which no Debian package
# provides; it ships with the NAS package, not here.
set(CPACK_COMPONENTS_ALL runtime dev java)
if(CARDADDR_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE cardaddr)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME cardaddr)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "card-address toolkit: programs and JNI libraries
The address engine of a business-card scanning product cuts a recognised
street down to what a map search can use and joins it with city, state and
postal code into one line.

This package holds the command-line programs addrtool and addrnorm (the
engine), scrambletest and vlsubl (payload scrambler and time-stamped
tokens), the HTTP service addrd with its systemd unit (not enabled), and
the JNI libraries libaddressjni.so and libscramblejni.so in the JVM's
default library folder.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME cardaddr-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "card-address toolkit: development files
The address engine of a business-card scanning product cuts a recognised
street down to what a map search can use and joins it with city, state and
postal code into one line.

This package holds the headers and static libraries of the engine, the
payload scrambler and the utility library, the CMake package
(find_package(cardaddr)) and the pkg-config file cardaddr-address.")

set(CPACK_DEBIAN_JAVA_PACKAGE_NAME libcardaddr-java)
set(CPACK_DEBIAN_JAVA_PACKAGE_SECTION java)
# The cardaddr package puts its JNI libraries where Debian's JVMs look by
# default, and the jar loads a library found there before its own copies and
# refuses one of another version: the jar needs exactly its own build of them.
set(CPACK_DEBIAN_JAVA_PACKAGE_DEPENDS
    "${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME} (= ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
set(CPACK_DEBIAN_JAVA_DESCRIPTION "card-address toolkit: Java binding
The address engine of a business-card scanning product cuts a recognised
street down to what a map search can use and joins it with city, state and
postal code into one line.

This package holds cardaddr.jar with the classes TessarineAddressJNI and
EasyEncoderJNI, its sources jar and Javadoc. The jar carries its native
libraries inside, so that it is enough alone on the class path; installed
from this package, its classes load the JNI libraries of the cardaddr
package, which is of the same version.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-cardaddr)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The native module is built for one interpreter version (its file name says
# which), so the package holds for that version only.
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${CARDADDR_PYTHON_VERSION}), python3 (<< ${CARDADDR_PYTHON_VERSION_NEXT})")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-pandas, python3-dask, python3-distributed")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "card-address toolkit: Python package cardaddr
The address engine of a business-card scanning product cuts a recognised
street down to what a map search can use and joins it with city, state and
postal code into one line.

This package holds the Python package cardaddr: addresses one at a time or
by whole columns on several threads, pandas and Dask DataFrames, the
country and format decisions, Hanja to Hangul and the payload scrambler.")

# The synopsis is each description's first line; a package-wide summary
# would be put in front of all three.
# Every package carries its copyright file, changelog and the lintian
# overrides that say why a remaining warning is expected.
set(_debian_src ${PROJECT_SOURCE_DIR}/packaging/debian)
set(_debian_out ${PROJECT_BINARY_DIR}/debian)
foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER ${component} _upper)
  set(_package ${CPACK_DEBIAN_${_upper}_PACKAGE_NAME})
  set(_doc ${_debian_out}/${_package})
  file(MAKE_DIRECTORY ${_doc})
  configure_file(${_debian_src}/changelog.in ${_doc}/changelog.Debian @ONLY)
  # gzip -n: no name or time stamp in the header, so a rebuild is identical.
  execute_process(COMMAND gzip -9nf ${_doc}/changelog.Debian RESULT_VARIABLE _gzip)
  if(_gzip)
    message(FATAL_ERROR "gzip failed on ${_doc}/changelog.Debian")
  endif()
  install(FILES ${_debian_src}/copyright ${_doc}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package} COMPONENT ${component})
  if(EXISTS ${_debian_src}/${_package}.lintian-overrides)
    install(FILES ${_debian_src}/${_package}.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${_package}
            COMPONENT ${component})
  endif()
endforeach()

include(CPack)
