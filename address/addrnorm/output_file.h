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
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Standard output.
  bool OpenStdout(std::string& error);

  // A file, named as `>` would take the name: a symbolic link is followed to
  // its target (created if need be); a name of one of this process's open
  // descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N) writes to that
  // descriptor as it is; a device, FIFO or socket is written directly.  A
  // regular file (or a new one) is written as a temporary file in the same
  // folder and renamed over it by Commit(), keeping its mode, owner and
  // group; a file with other hard links, or in a folder where no file can be
  // made, is written in place by Commit() instead.  A log (`in_place`),
  // worth keeping whatever becomes of the run, is written directly.
  bool OpenFile(const std::string& path, std::string& error, bool in_place = false);

  const std::string& name() const { return name_; }
  bool failed() const { return error_ != 0; }
  std::string ErrorText() const;

  // An existing file stays as it was when the run fails (it is replaced or
  // written only by Commit()).
  bool KeepsOldOnFailure() const { return staged_; }
  // Commit() failed while it wrote the results into the file in place.
  bool LeftPartial() const { return partial_; }

  bool Write(std::string_view data);

  // Puts the results in place; false (with the error kept) when that failed.
  bool Commit();

  // A failed run: an existing output file stays as it was.
  void Discard();

 private:
  bool UseDescriptor(int fd, std::string& error);
  bool OpenDirect(const std::string& path, const struct stat& st, std::string& error);
  int CreateTemp(const std::string& folder, const std::string& base);
  bool CopyIntoTarget();

  int fd_ = -1;
  bool owned_ = false;
  int error_ = 0;
  bool partial_ = false;
  bool staged_ = false;  // the results go through a temporary file
  // The target itself, for results that are written in place at the end.
  int target_fd_ = -1;
  std::string name_, target_, temp_;
};

}  // namespace addrnorm
