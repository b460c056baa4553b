/*
 * Checks DecodeServerResponse from the server's side of the exchange. ServerResponse layers plain
 * bytes with a separate RC4 and scrambles them with the library's Encode, and the decoder must
 * then give the same bytes back. Recorder stands in as the trace hook, so the tests can also check
 * which steps were reached. Failure codes and the byte order of Utf16KeyBytes are covered as well.
 */
#include "scrambler/server_response.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scrambler/settings.h"

namespace scrambler {
namespace {

using Bytes = std::vector<uint8_t>;

// Textbook RC4, independent of the library's, to build what a server sends.
Bytes Rc4(const uint8_t* key, int key_length, Bytes data) {
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    // The key repeats over the 256 rounds, so key_length must not be zero.
    j = (j + s[i] + key[i % key_length]) & 0xFF;
    std::swap(s[i], s[j]);
  }
  // k walks the data while i and j wrap at 256, so data longer than the table keeps drawing on the
  // same evolving state.
  for (std::size_t k = 0, i = 0, j = 0; k < data.size(); ++k) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    data[k] ^= s[(s[i] + s[j]) & 0xFF];
  }
  return data;
}

// A response as the server makes it: layer A, then layer B, then scrambled
// with the client's key.
Bytes ServerResponse(const Bytes& plain, const Bytes& key) {
  Bytes layered = Rc4(settings::kResponseKeyA, settings::kResponseKeyALength, plain);
  layered = Rc4(settings::kResponseKeyB, settings::kResponseKeyBLength, layered);
  // Encode's payload is two bytes longer than its data.
  Bytes payload(layered.size() + 2);
  const Outcome o = Encode(layered.data(), static_cast<int32_t>(layered.size()), key.data(),
                           static_cast<int32_t>(key.size()), payload.data(), payload.size());
  EXPECT_EQ(o.status, Status::kOk);
  return payload;
}

// Keeps the order of the steps and their results. The work pointer is dropped because the decoder
// goes on changing that buffer in place.
class Recorder : public ResponseHooks {
 public:
  void OnResponseStep(ResponseStep step, const uint8_t*, int32_t result) override {
    steps.push_back({step, result});
  }
  std::vector<std::pair<ResponseStep, int32_t>> steps;
};

TEST(ServerResponse, GivesThePlainBytesBack) {
  const Bytes key = {'k', 0, 'e', 0, 'y', 0};
  // From a single byte up to 3000 bytes, which takes the RC4 index round its 256-entry table
  // several times.
  for (const std::string& text : {std::string("x"), std::string("{\"status\":\"ok\"}"),
                                  std::string(3000, 'z')}) {
    const Bytes plain(text.begin(), text.end());
    const Bytes response = ServerResponse(plain, key);
    // Sized by the response, not the plain text, because the capacity has to cover the whole
    // payload.
    Bytes work(response.size());
    Recorder trace;
    const int32_t n =
        DecodeServerResponse(response.data(), static_cast<int32_t>(response.size()), key.data(),
                             static_cast<int32_t>(key.size()), work.data(), work.size(),
                             kLibraryForm, &trace);
    ASSERT_EQ(n, static_cast<int32_t>(plain.size()));
    EXPECT_EQ(Bytes(work.begin(), work.begin() + n), plain);
    // RC4 does not change the length, so the steps after unscrambling report the same n.
    const std::vector<std::pair<ResponseStep, int32_t>> want = {
        {ResponseStep::kUnscrambled, n}, {ResponseStep::kKeyAReady, n},
        {ResponseStep::kKeyBReady, n},   {ResponseStep::kLayerBRemoved, n},
        {ResponseStep::kLayerARemoved, n}, {ResponseStep::kPlain, n}};
    EXPECT_EQ(trace.steps, want);
  }
}

// Failures come back in the caller's form, and the RC4 stage never runs.
TEST(ServerResponse, FailuresInTheCallersForm) {
  const Bytes key = {'k', 0};
  Bytes response = ServerResponse({'a', 'b', 'c'}, key);
  response.back() ^= 1;  // the checksum no longer agrees
  // Five bytes: three of data and two more. The capacity of 4 tried below would hold the data, yet
  // it is refused because it is less than the payload.
  Bytes work(response.size());
  Recorder trace;
  EXPECT_EQ(DecodeServerResponse(response.data(), static_cast<int32_t>(response.size()),
                                 key.data(), 2, work.data(), work.size(), kToolForm, &trace),
            kToolForm.checksumDiffers);
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(trace.steps.size(), 1u);
  EXPECT_EQ(trace.steps[0].first, ResponseStep::kUnscrambled);
  // Too small a work buffer, a payload under two bytes, an empty key.
  EXPECT_EQ(DecodeServerResponse(response.data(), 5, key.data(), 2, work.data(), 4, kLibraryForm),
            kLibraryForm.badArgument);
  // The response is still the damaged one, but the code is badArgument and not checksumDiffers:
  // the sizes are judged before the checksum. No hooks are passed here, so this also runs the
  // decoder without a trace.
  EXPECT_EQ(DecodeServerResponse(response.data(), 1, key.data(), 2, work.data(), 4, kLibraryForm),
            kLibraryForm.badArgument);
  EXPECT_EQ(DecodeServerResponse(response.data(), 5, key.data(), 0, work.data(), 5, kToolForm),
            kToolForm.badArgument);
}

TEST(ServerResponse, KeyUnitsBecomeLowByteFirst) {
  // The middle unit has two different non-zero bytes, so swapped order would show. The others
  // check that a zero high byte is still written.
  const uint16_t units[] = {0x0041, 0xD55C, 0x00FF};
  uint8_t bytes[6] = {};
  Utf16KeyBytes(units, 3, bytes);
  const uint8_t want[6] = {0x41, 0x00, 0x5C, 0xD5, 0xFF, 0x00};
  EXPECT_EQ(Bytes(bytes, bytes + 6), Bytes(want, want + 6));
}

}  // namespace
}  // namespace scrambler
