// Native methods of com.vellomar.tessarine.team.Utils.TessarineAddressJNI:
// the address pipeline for a Java host.  The street extractors and the Hanja
// conversion are linked into this library, so it works when it is the only
// one of the toolkit loaded in the process.
#include <jni.h>

#include <cstdio>
#include <string>

#include "address/core.h"


namespace {

// The characters of one Java string as a NUL-terminated UTF-16 string.  The
// characters that GetStringChars hands out carry no terminator the engine can
// rely on, so the field is copied out and released at once; a null reference
// reads as an empty field.
class Field {
 public:
  Field(JNIEnv* env, jstring s) {
    if (s == nullptr) return;
    const jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (chars == nullptr) return;  // out of memory: an empty field
    text_.assign(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n));
    env->ReleaseStringChars(s, chars);
  }
  const char16_t* c_str() const { return text_.c_str(); }

 private:
  std::u16string text_;
};

}  // namespace

extern "C" {

// Kept for native callers: the characters of a Java string as GetStringChars
// returns them (release them with ReleaseStringChars).
JNIEXPORT const jchar* GetWord(JNIEnv* env, jstring s) {
  return env->GetStringChars(s, nullptr);
}

JNIEXPORT jstring JNICALL Java_com_vellomar_tessarine_team_Utils_TessarineAddressJNI_GoogleMapAddress(
    JNIEnv* env, jobject /*receiver*/, jstring street, jstring city, jstring state, jstring zip,
    jstring country) {
  // The progress texts run together on one line, as hosts have always seen
  // them; they are flushed before returning so that they sit in order with
  // what the host prints after the call, not in a burst when the process ends.
  std::printf("step 0");
  const Field f_street(env, street), f_city(env, city), f_state(env, state), f_zip(env, zip),
      f_country(env, country);
  std::printf("step 1");

  char16_t line[kComposedLineUnits];
  RunAddressPipeline({f_street.c_str(), f_city.c_str(), f_state.c_str(), f_zip.c_str(),
                      f_country.c_str()},
                     line);
  std::printf("step 2");
  std::printf("step 3");

  jstring result = env->NewString(reinterpret_cast<const jchar*>(line), wcslena(line));
  std::printf("step 4");
  std::fflush(stdout);
  return result;
}

}  // extern "C"

// Reachable from native code only: the symbol keeps its C++ (type-encoded)
// name and has no package part, so the JNI naming rule cannot bind it.
JNIEXPORT void Java_TessarineAddressJNI_test(JNIEnv* /*env*/, jobject /*object*/) {
  std::printf("test");
}
