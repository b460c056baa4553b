// A stand-in for one of the toolkit's JNI libraries, built only for the Java
// tests: it exports the version method of one binding class (with a version
// that is not the toolkit's), or, built without STANDIN_VERSION, no version
// method at all, like a library from before they reported one.  It has none
// of the real methods; the classes must refuse it before any call.
#include <jni.h>

extern "C" {

#if defined(STANDIN_VERSION) && defined(STANDIN_ADDRESS)
JNIEXPORT jstring JNICALL Java_com_vellomar_tessarine_team_Utils_TessarineAddressJNI_nativeVersion(
    JNIEnv* env, jclass /*cls*/) {
  return env->NewStringUTF(STANDIN_VERSION);
}
#endif

#if defined(STANDIN_VERSION) && defined(STANDIN_SCRAMBLER)
JNIEXPORT jstring JNICALL Java_com_vellomar_tessarine_team_Utils_EasyEncoderJNI_nativeVersion(
    JNIEnv* env, jclass /*cls*/) {
  return env->NewStringUTF(STANDIN_VERSION);
}
#endif

// Something to export, so that the library is a library of something.
JNIEXPORT int cardaddr_version_standin(void) { return 1; }

}  // extern "C"
