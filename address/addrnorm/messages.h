// What addrnorm tells a person on standard error: messages, the progress bar
// (erased before any message) and unknown country codes, each reported once.
#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace addrnorm {

void Say(const std::string& text);

// strerror's text for an errno value.
std::string Reason(int error);

class Progress {
 public:
  // While it lives, messages erase the bar before they are written.
  Progress(bool enabled, long long total_bytes);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Update(size_t lines, long long bytes);
  // Erases the bar, so that a message starts on a clean line.
  void Clear();

 private:
  bool enabled_;
  long long total_;
  bool shown_ = false;
};

// Reports each unknown country code once, at the first line that has it.
class CountryNotes {
 public:
  explicit CountryNotes(bool quiet) : quiet_(quiet) {}
  void Seen(std::u16string_view code, size_t line_number);

 private:
  bool quiet_;
  std::set<std::u16string, std::less<>> reported_;
};

}  // namespace addrnorm
