#include "output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "messages.h"

namespace addrnorm {
namespace {

std::array<bool, 3> g_std_closed{};

// The temporary file of -o, removed when a signal ends the run so that an
// interrupted run leaves nothing behind and the old output as it was.
char g_temp_path[4096];

extern "C" void RemoveTempAndDie(int sig) {
  if (g_temp_path[0] != 0) unlink(g_temp_path);
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void GuardStandardDescriptors() {
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      g_std_closed[fd] = true;
      const int filler = open("/dev/null", O_RDWR);
      if (filler >= 0 && filler != fd) close(filler);
    }
  }
}

bool StandardDescriptorWasClosed(int fd) {
  return fd >= 0 && fd < 3 && g_std_closed[fd];
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Output::OpenStdout(std::string& error) {
  name_ = "standard output";
  if (StandardDescriptorWasClosed(STDOUT_FILENO)) {
    error = "writing standard output: " + Reason(EBADF);
    return false;
  }
  fd_ = STDOUT_FILENO;
  return true;
}

bool Output::OpenFile(const std::string& path, std::string& error, bool in_place) {
  name_ = path;
  target_ = path;
  struct stat st {};
  if (in_place) {
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      error = path + ": " + Reason(errno);
      return false;
    }
    owned_ = true;
    return true;
  }
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      error = path + ": " + Reason(EISDIR);
      return false;
    }
    fd_ = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) {
      error = path + ": " + Reason(errno);
      return false;
    }
    owned_ = true;
    return true;
  }
  // A link is followed, so that the file it names is replaced, not the link.
  mode_t mode = 0;
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      char* real = realpath(path.c_str(), nullptr);
      if (real != nullptr) {
        target_ = real;
        std::free(real);
      }
    }
    if (stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  const size_t slash = target_.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string temp = (slash == std::string::npos ? "" : dir) + "." + base + ".addrnorm-XXXXXX";
  if (temp.size() >= sizeof g_temp_path) {
    error = path + ": " + Reason(ENAMETOOLONG);
    return false;
  }
  std::copy(temp.begin(), temp.end(), g_temp_path);
  g_temp_path[temp.size()] = 0;
  struct sigaction sa {};
  sa.sa_handler = RemoveTempAndDie;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
  fd_ = mkostemp(g_temp_path, O_CLOEXEC);
  if (fd_ < 0) {
    const int e = errno;
    g_temp_path[0] = 0;
    error = path + ": cannot create a file in " + dir + ": " + Reason(e);
    return false;
  }
  temp_ = g_temp_path;
  fchmod(fd_, mode);
  owned_ = true;
  return true;
}

std::string Output::ErrorText() const {
  return "writing " + name_ + ": " + Reason(error_);
}

bool Output::Write(std::string_view data) {
  if (error_ != 0) return false;
  while (!data.empty()) {
    const ssize_t n = write(fd_, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool Output::Commit() {
  if (error_ != 0) return false;
  if (!owned_) return true;
  if (close(fd_) != 0) {
    error_ = errno;
    fd_ = -1;
    Discard();
    return false;
  }
  fd_ = -1;
  if (temp_.empty()) return true;
  // No signal may remove the file between its rename and the end.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  const bool renamed = rename(temp_.c_str(), target_.c_str()) == 0;
  const int e = errno;
  if (renamed) g_temp_path[0] = 0;
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (!renamed) {
    error_ = e;
    Discard();
    return false;
  }
  temp_.clear();
  return true;
}

void Output::Discard() {
  if (owned_ && fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    g_temp_path[0] = 0;
    temp_.clear();
  }
}

}  // namespace addrnorm
