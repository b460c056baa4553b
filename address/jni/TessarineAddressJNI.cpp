// Native methods of com.vellomar.tessarine.team.Utils.TessarineAddressJNI:
// the address pipeline for a Java host.  The street extractors and the Hanja
// conversion are linked into this library, so it works when it is the only
// one of the toolkit loaded in the process.
#include <jni.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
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

// Whether GoogleMapAddress writes its "step" trace.  On unless the Java class
// turned it off when it loaded (a system property or an environment variable
// of the host); native callers of the method keep it on.
std::atomic<bool> g_trace{true};

// The "step" texts of one call, gathered as the call passes each step and
// written together when it returns: one write to the standard output's file
// descriptor, so that calls on several threads never break into each other's
// trace and a host reading the output line by line sees every trace whole.
class Trace {
 public:
  void Step(char digit) {
    if (used_ + kStepLength > sizeof text_) return;
    for (const char c : {'s', 't', 'e', 'p', ' ', digit}) text_[used_++] = c;
  }

  // Whatever the process printed through the C library before comes first
  // (the stream's lock is held meanwhile, so no other call's trace and no
  // other print through the stream lands in between), then the trace in one
  // write.  The trace is a diagnostic: a closed or full standard output is
  // not the caller's failure, and the call's result stands.
  void Write() const {
    if (!g_trace.load(std::memory_order_relaxed)) return;
    flockfile(stdout);
    std::fflush(stdout);
    const int fd = fileno(stdout);
    size_t done = 0;
    while (fd >= 0 && done < used_) {
      const ssize_t n = ::write(fd, text_ + done, used_ - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        break;  // nothing more can be written (closed, full non-blocking, ...)
      }
    }
    funlockfile(stdout);
  }

 private:
  static constexpr size_t kStepLength = 6;
  char text_[5 * kStepLength] = {};
  size_t used_ = 0;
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
  // them; they are written before returning so that they sit in order with
  // what the host prints after the call, not in a burst when the process ends.
  Trace trace;
  trace.Step('0');
  const Field f_street(env, street), f_city(env, city), f_state(env, state), f_zip(env, zip),
      f_country(env, country);
  trace.Step('1');

  char16_t line[kComposedLineUnits];
  RunAddressPipeline({f_street.c_str(), f_city.c_str(), f_state.c_str(), f_zip.c_str(),
                      f_country.c_str()},
                     line);
  trace.Step('2');
  trace.Step('3');

  jstring result = env->NewString(reinterpret_cast<const jchar*>(line), wcslena(line));
  trace.Step('4');
  trace.Write();
  return result;
}

// TessarineAddressJNI.setTrace(boolean): the class's static initializer
// passes the host's trace setting once.
JNIEXPORT void JNICALL Java_com_vellomar_tessarine_team_Utils_TessarineAddressJNI_setTrace(
    JNIEnv* /*env*/, jclass /*cls*/, jboolean on) {
  g_trace.store(on == JNI_TRUE, std::memory_order_relaxed);
}

// TessarineAddressJNI.nativeVersion(): the toolkit version this library was
// built as.  The class compares it with its own when it loads the library, so
// that a library of another build found on java.library.path is refused
// rather than run behind classes it was not made for.
JNIEXPORT jstring JNICALL Java_com_vellomar_tessarine_team_Utils_TessarineAddressJNI_nativeVersion(
    JNIEnv* env, jclass /*cls*/) {
  return env->NewStringUTF(CARDADDR_JNI_VERSION);
}

}  // extern "C"

// Reachable from native code only: the symbol keeps its C++ (type-encoded)
// name and has no package part, so the JNI naming rule cannot bind it.
JNIEXPORT void Java_TessarineAddressJNI_test(JNIEnv* /*env*/, jobject /*object*/) {
  std::printf("test");
}
