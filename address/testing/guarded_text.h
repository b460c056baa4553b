// UTF-16 strings that end right before a page that cannot be read, so that a
// test faults if the code under test reads past a string's terminator into
// the next page.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace addr::test_support {

class GuardedText {
 public:
  GuardedText() : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void* p = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<char*>(p);
    if (mprotect(base_ + page_, page_, PROT_NONE) != 0) throw std::runtime_error("mprotect failed");
  }
  ~GuardedText() { munmap(base_, 2 * page_); }
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;

  // `text` and its terminator, the terminator in the last unit of the
  // readable page.
  const char16_t* Place(std::u16string_view text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    char* at = base_ + page_ - bytes;
    std::memcpy(at, text.data(), text.size() * sizeof(char16_t));
    std::memset(at + text.size() * sizeof(char16_t), 0, sizeof(char16_t));
    return reinterpret_cast<const char16_t*>(at);
  }

 private:
  std::size_t page_;
  char* base_;
};

}  // namespace addr::test_support
