# What `cmake --install` puts where, and the CMake package and pkg-config file
# through which C and C++ programs find the installed libraries.
#
# Components (the Debian packages are cut along them, see Packaging.cmake):
#   runtime  the programs, the two JNI libraries, the README
#   dev      headers, the static engine, scrambler and utility libraries,
#            the CMake package and the pkg-config file
#   java     the jar (native libraries inside), its sources jar and Javadoc
#   nas      nas_sysinfo, which needs the NAS's own system library and so
#            stays out of the Debian packages
#
# Targets are defined by their areas; the rules live here so that an area's
# own file says how it is built and this one how it ships.

# Debian's layout puts libraries in the multiarch folder under any prefix,
# so that the CMake package and pkg-config file sit where Debian's tools
# look for them.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}" CACHE PATH
      "Object code libraries (lib/<multiarch> on Debian)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(CARDADDR_ONLY_VLSUBL)
  # The Windows archive: the program and its README at the top of the ZIP.
  install(TARGETS vlsubl RUNTIME DESTINATION . COMPONENT runtime)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION . COMPONENT runtime)
  return()
endif()

set(CARDADDR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/cardaddr)

# The libraries keep their build names inside the tree; installed, they carry
# the project's prefix so that they cannot clash with anyone else's.
set(_cardaddr_static address_engine:address scrambler_core:scrambler vlutil:util)
set(_cardaddr_static_targets "")
foreach(pair IN LISTS _cardaddr_static)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 target)
  list(GET pair 1 name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} OUTPUT_NAME cardaddr-${name})
  # The areas name their source include folders; those must not reach the
  # installed package, which points at the installed headers instead.
  get_target_property(_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(_dirs)
    set(_wrapped "")
    foreach(dir IN LISTS _dirs)
      if(dir MATCHES "^\\$<")
        list(APPEND _wrapped "${dir}")
      else()
        list(APPEND _wrapped "$<BUILD_INTERFACE:${dir}>")
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_wrapped}")
  endif()
  # The public headers use C++17 (inline constexpr); say so to consumers.
  target_compile_features(${target} INTERFACE cxx_std_17)
  list(APPEND _cardaddr_static_targets ${target})
endforeach()

install(TARGETS ${_cardaddr_static_targets} EXPORT cardaddrTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# `cmake --install --strip` (and CPack) strip programs and shared libraries
# only; static libraries lose their debug information here, the way Debian
# strips them.
if(CMAKE_STRIP)
  foreach(target IN LISTS _cardaddr_static_targets)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --enable-deterministic-archives --remove-section=.comment
    --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${target}>\"
    COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT dev)
  endforeach()
endif()
foreach(dir address/include scrambler/include util/include)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
          COMPONENT dev FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT cardaddrTargets NAMESPACE cardaddr:: DESTINATION ${CARDADDR_CMAKE_DIR}
        FILE cardaddrTargets.cmake COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/cardaddrConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cardaddrConfig.cmake
  INSTALL_DESTINATION ${CARDADDR_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cardaddrConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cardaddrConfig.cmake
              ${PROJECT_BINARY_DIR}/cardaddrConfigVersion.cmake
        DESTINATION ${CARDADDR_CMAKE_DIR} COMPONENT dev)

# pkg-config: the engine for C and C++ programs.  The library is static C++,
# so the C++ runtime belongs to what every program links.  The prefix is
# found from the file's own place, so the file stays right wherever the tree
# is installed (cmake --install --prefix, DESTDIR, the Debian package).
set(CARDADDR_PC_PREFIX "\${pcfiledir}")
string(REPLACE "/" ";" _levels "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
foreach(level IN LISTS _levels)
  string(APPEND CARDADDR_PC_PREFIX "/..")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/cardaddr-address.pc.in
               ${PROJECT_BINARY_DIR}/cardaddr-address.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/cardaddr-address.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The JNI libraries go where Debian's JVMs search by default
# (/usr/lib/<multiarch>/jni), outside the linker's own folders: they are
# loaded by name from Java, never linked against.  The unversioned name stays
# with them because that is the one System.loadLibrary asks for.
# (The fuzz build makes no JNI libraries.)
if(NOT CARDADDR_FUZZ)
  foreach(lib addressjni scramblejni)
    set_target_properties(${lib} PROPERTIES
      VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    install(TARGETS ${lib} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/jni COMPONENT runtime)
  endforeach()
endif()

install(TARGETS addrtool addrnorm scrambletest vlsubl
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(TARGETS nas_sysinfo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT nas)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
# addrd, the HTTP service, with its systemd unit (installed, not enabled: the
# package runs no systemctl) where systemd looks for vendor units.
if(TARGET addrd)
  install(TARGETS addrd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/systemd/addrd.service
          DESTINATION lib/systemd/system COMPONENT runtime)
endif()
# Manual pages, compressed the way Debian ships them (gzip -9n: no name or
# time stamp, so a rebuild gives the same bytes).
foreach(program addrtool addrnorm addrd scrambletest vlsubl)
  set(_page ${PROJECT_BINARY_DIR}/man/${program}.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${program}.1.in ${_page} @ONLY)
  execute_process(COMMAND gzip -9nf ${_page} RESULT_VARIABLE _gzip)
  if(_gzip)
    message(FATAL_ERROR "gzip failed on ${_page}")
  endif()
  install(FILES ${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endforeach()

# The jar under its versioned name with the plain name linking to it, as
# Debian's Java policy has it; the sources and Javadoc jars beside it, where
# IDEs look for them.
get_property(CARDADDR_JAR GLOBAL PROPERTY CARDADDR_JAR)
if(CARDADDR_JAR)
  get_filename_component(_jar_dir ${CARDADDR_JAR} DIRECTORY)
  install(FILES ${CARDADDR_JAR} ${_jar_dir}/cardaddr.jar
                ${_jar_dir}/cardaddr-${PROJECT_VERSION}-sources.jar
                ${_jar_dir}/cardaddr-${PROJECT_VERSION}-javadoc.jar
          DESTINATION ${CMAKE_INSTALL_DATADIR}/java COMPONENT java)
endif()
