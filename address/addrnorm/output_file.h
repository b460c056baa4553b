// Where addrnorm's results go: standard output, or a file that is written in
// full or not at all (beside its target, renamed into place at the end).
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace addrnorm {

// A standard descriptor closed at start would be handed out by the next
// open(), and results meant for standard output could land in a file opened
// for reading.  The slot is filled with /dev/null and remembered as closed.
void GuardStandardDescriptors();
bool StandardDescriptorWasClosed(int fd);

bool SameFile(const struct stat& a, const struct stat& b);

class Output {
 public:
  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Standard output.
  bool OpenStdout(std::string& error);

  // A file: a regular one (or a new one) is written as a temporary file in
  // the same folder and renamed over it by Commit(); a device or FIFO is
  // written directly, and so is a log (`in_place`), which is worth keeping
  // whatever becomes of the run.
  bool OpenFile(const std::string& path, std::string& error, bool in_place = false);

  const std::string& name() const { return name_; }
  bool failed() const { return error_ != 0; }
  std::string ErrorText() const;

  bool Write(std::string_view data);

  // Puts the results in place; false (with the error kept) when that failed.
  bool Commit();

  // A failed run: an existing output file stays as it was.
  void Discard();

 private:
  int fd_ = -1;
  bool owned_ = false;
  int error_ = 0;
  std::string name_, target_, temp_;
};

}  // namespace addrnorm
