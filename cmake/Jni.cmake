# JNI headers of the JDK whose javac is on the PATH (the one that also builds
# and runs the Java tests).  Sets CARDADDR_JNI_INCLUDE_DIRS.
find_package(Java REQUIRED COMPONENTS Development)
get_filename_component(_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
get_filename_component(_jdk_bin "${_javac}" DIRECTORY)
get_filename_component(CARDADDR_JDK_HOME "${_jdk_bin}" DIRECTORY)
set(CARDADDR_JNI_INCLUDE_DIRS ${CARDADDR_JDK_HOME}/include ${CARDADDR_JDK_HOME}/include/linux)
if(NOT EXISTS ${CARDADDR_JDK_HOME}/include/jni.h)
  message(FATAL_ERROR "jni.h not found under ${CARDADDR_JDK_HOME}/include")
endif()
