// Native methods of com.vellomar.tessarine.team.Utils.EasyEncoderJNI: request
// data scrambled with the URL key, and server responses turned back into
// plain bytes (unscrambled with the caller's key, then RC4 under the two
// response keys).  Nothing is shared between calls.
#include <jni.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "scrambler/easy_encoder.h"
#include "scrambler/server_response.h"
#include "scrambler/settings.h"


namespace {

constexpr jint kRefused = -1000;

namespace settings = scrambler::settings;

// Elements of a Java array for the length of a call, released with mode 0
// (copy back and release) on every path.
class ByteElements {
 public:
  ByteElements(JNIEnv* env, jbyteArray array) : env_(env), array_(array) {
    data_ = env->GetByteArrayElements(array, nullptr);
  }
  ~ByteElements() {
    if (data_ != nullptr) env_->ReleaseByteArrayElements(array_, data_, 0);
  }
  ByteElements(const ByteElements&) = delete;
  ByteElements& operator=(const ByteElements&) = delete;
  unsigned char* get() const { return reinterpret_cast<unsigned char*>(data_); }

 private:
  JNIEnv* env_;
  jbyteArray array_;
  jbyte* data_;
};

class CharElements {
 public:
  CharElements(JNIEnv* env, jcharArray array) : env_(env), array_(array) {
    data_ = env->GetCharArrayElements(array, nullptr);
  }
  ~CharElements() {
    if (data_ != nullptr) env_->ReleaseCharArrayElements(array_, data_, 0);
  }
  CharElements(const CharElements&) = delete;
  CharElements& operator=(const CharElements&) = delete;
  const jchar* get() const { return data_; }

 private:
  JNIEnv* env_;
  jcharArray array_;
  jchar* data_;
};

jsize LengthOf(JNIEnv* env, jarray array) {
  return array == nullptr ? 0 : env->GetArrayLength(array);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_vellomar_tessarine_team_Utils_EasyEncoderJNI_UrlEasyEncodeEx_1Bin(
    JNIEnv* env, jobject /*receiver*/, jbyteArray source, jint source_length,
    jbyteArray destination) {
  const jsize source_size = LengthOf(env, source);
  const jsize destination_size = LengthOf(env, destination);
  if (source_size <= 0 || destination_size <= 0) return kRefused;
  // A length the arrays cannot hold would make the scrambler read or write
  // outside them: refuse it before touching either array.
  if (source_length > source_size ||
      (source_length >= 1 && static_cast<int64_t>(source_length) + 2 > destination_size)) {
    return kRefused;
  }
  const ByteElements src(env, source);
  if (src.get() == nullptr) return kRefused;
  const ByteElements dst(env, destination);
  if (dst.get() == nullptr) return kRefused;
  return EasyEncodeEx_Bin(src.get(), source_length, settings::kUrlKey, settings::kUrlKeyLength,
                          dst.get());
}

JNIEXPORT jbyteArray JNICALL
Java_com_vellomar_tessarine_team_Utils_EasyEncoderJNI_ServerEasyDecodeEx_1Bin(
    JNIEnv* env, jobject /*receiver*/, jobject /*ignored*/, jbyteArray response,
    jint response_length, jcharArray key) {
  const jsize response_size = LengthOf(env, response);
  const int64_t key_bytes = 2 * static_cast<int64_t>(LengthOf(env, key));
  if (response_size <= 0 || key_bytes <= 0) return nullptr;
  if (response_length > response_size) return nullptr;  // would read past the array

  const ByteElements payload(env, response);
  const CharElements key_chars(env, key);
  if (payload.get() == nullptr || key_chars.get() == nullptr) return nullptr;

  std::unique_ptr<unsigned char[]> key_le(new (std::nothrow) unsigned char[key_bytes]);
  std::unique_ptr<unsigned char[]> work(new (std::nothrow) unsigned char[response_size + 4]());
  if (!key_le || !work) return nullptr;
  static_assert(sizeof(jchar) == sizeof(uint16_t));
  scrambler::Utf16KeyBytes(reinterpret_cast<const uint16_t*>(key_chars.get()),
                           static_cast<std::size_t>(key_bytes / 2), key_le.get());

  const int32_t n = scrambler::DecodeServerResponse(
      payload.get(), response_length, key_le.get(), static_cast<int32_t>(key_bytes), work.get(),
      static_cast<std::size_t>(response_size) + 4, scrambler::kLibraryForm);
  if (n <= 0) return nullptr;
  jbyteArray result = env->NewByteArray(n);
  if (result != nullptr) {
    env->SetByteArrayRegion(result, 0, n, reinterpret_cast<const jbyte*>(work.get()));
  }
  return result;
}

// EasyEncoderJNI.nativeVersion(): the toolkit version this library was built
// as, which the class compares with its own when it loads the library.
JNIEXPORT jstring JNICALL Java_com_vellomar_tessarine_team_Utils_EasyEncoderJNI_nativeVersion(
    JNIEnv* env, jclass /*cls*/) {
  return env->NewStringUTF(CARDADDR_JNI_VERSION);
}

}  // extern "C"
