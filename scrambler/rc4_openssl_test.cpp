// Compares RC4Init/RC4Works with the openssl command-line program on the same
// keys and data.  OpenSSL 3 keeps RC4 in its legacy provider; where that
// provider is missing the comparison is skipped with a message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "scrambler/rc4.h"

namespace scrambler::rc4 {
namespace {

using Bytes = std::vector<uint8_t>;

// The result becomes the argument of openssl's -K option, which reads a raw key as hex. Each byte
// gives two digits, high half first, so 0x0A becomes "0a" and the key keeps its full length.
std::string Hex(const Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Owns one scratch directory for the length of a scope. The path stays empty when the directory
// could not be made, so callers test it before use, and the destructor then removes nothing.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/rc4peerXXXXXX";
    const char* made = mkdtemp(pattern);
    if (made != nullptr) path_ = made;
  }
  ~TempDir() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool OpensslHasLegacyProvider() {
  return std::system("openssl list -providers -provider legacy >/dev/null 2>&1") == 0;
}

// Encrypts data with the openssl program; cipher is "rc4-40" (5-byte key) or
// "rc4" (16-byte key).
bool OpensslRc4(const std::string& cipher, const Bytes& key, const Bytes& data, Bytes* out) {
  TempDir dir;
  if (dir.path().empty()) return false;
  const std::string in = dir.path() + "/in", result = dir.path() + "/out";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before openssl opens it.
  std::ofstream(in, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // With -K the key is used as given, with no passphrase derivation, and -nosalt keeps a salt
  // header out of the output. Naming a provider stops the default one from loading by itself, so
  // both are named.
  const std::string command = "openssl enc -" + cipher +
                              " -provider legacy -provider default -nosalt -K " + Hex(key) +
                              " -in '" + in + "' -out '" + result + "'";
  if (std::system(command.c_str()) != 0) return false;
  std::ifstream file(result, std::ios::binary);
  out->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

TEST(Rc4Peer, AgreesWithOpenssl) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) {
    FAIL() << "the openssl program is missing (package openssl)";
  }
  if (!OpensslHasLegacyProvider()) {
    GTEST_SKIP() << "openssl lacks the legacy provider that holds RC4; comparison skipped";
  }
  std::mt19937 gen(42);
  auto random = [&](std::size_t n) {
    Bytes b(n);
    for (auto& v : b) v = static_cast<uint8_t>(gen());
    return b;
  };
  struct Case {
    std::string cipher;
    Bytes key;
    std::size_t dataLen;
  };
  std::vector<Case> cases = {
      {"rc4-40", {1, 2, 3, 4, 5}, 1},
      {"rc4", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 4096},
  };
  // The 5-byte keys get lengths 2, 16, 128 and 1024, the 16-byte keys 4, 32, 256 and 2048. These
  // fall on both sides of the 64 bytes from which WorksFrom changes to its wide form.
  for (int i = 0; i < 4; ++i) {
    Bytes key5 = random(5), key16 = random(16);
    key5[0] |= 1;  // a first key byte of 0 is refused by RC4Init
    key16[0] |= 1;
    cases.push_back({"rc4-40", key5, std::size_t(1) << (3 * i + 1)});
    cases.push_back({"rc4", key16, std::size_t(1) << (3 * i + 2)});
  }
  for (const auto& c : cases) {
    const Bytes data = random(c.dataLen);
    Bytes theirs;
    ASSERT_TRUE(OpensslRc4(c.cipher, c.key, data, &theirs)) << c.cipher << " " << Hex(c.key);
    _RC4_KEY state;
    ASSERT_EQ(RC4Init(c.key.data(), static_cast<int32_t>(c.key.size()), &state), 0);
    Bytes ours = data;
    ASSERT_EQ(RC4Works(ours.data(), static_cast<int32_t>(ours.size()), &state), 0);
    EXPECT_EQ(ours, theirs) << c.cipher << " key " << Hex(c.key) << " length " << c.dataLen;
  }
}

}  // namespace
}  // namespace scrambler::rc4
