#include "output_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The kernel sends SIGXFSZ to a process whose write meets the file-size limit
// (RLIMIT_FSIZE, `ulimit -f`), as if the process had sent it to itself; that
// write then fails with EFBIG and is reported like any failed write.  Sent by
// anyone else, the signal ends the run like the others.
extern "C" void OnFileSizeSignal(int sig, siginfo_t* info, void*) {
  if (info != nullptr &&
      (info->si_code == SI_KERNEL || (info->si_code == SI_USER && info->si_pid == getpid()))) {
    return;
  }
  RemoveTempAndDie(sig);
}

// A signal is taken over only while it would end the process: one that the
// caller ignores (nohup, a background job) stays ignored, and one that a
// runtime already handles is left to it.
bool EndsTheProcess(int sig) {
  struct sigaction old {};
  return sigaction(sig, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
         old.sa_handler == SIG_DFL;
}

void PrepareSignals() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!EndsTheProcess(SIGXFSZ)) return;
  struct sigaction sa {};
  sa.sa_sigaction = OnFileSizeSignal;
  sa.sa_flags = SA_SIGINFO | SA_RESTART;
  sigfillset(&sa.sa_mask);
  sigaction(SIGXFSZ, &sa, nullptr);
}

// Every signal that ends the process by default and can be caught, apart from
// the faults of the program itself (SIGSEGV and the like), which sanitizers
// and debuggers report.
void InstallTempCleanup() {
  static bool done = false;
  if (done) return;
  done = true;
  std::vector<int> ending = {SIGHUP,  SIGINT,    SIGQUIT,   SIGTERM, SIGALRM, SIGUSR1,
                             SIGUSR2, SIGPIPE,   SIGXCPU,   SIGVTALRM, SIGPROF, SIGIO,
                             SIGPWR,  SIGSTKFLT, SIGABRT};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ending.push_back(sig);
  struct sigaction sa {};
  sa.sa_handler = RemoveTempAndDie;
  sigfillset(&sa.sa_mask);
  for (int sig : ending) {
    if (EndsTheProcess(sig)) sigaction(sig, &sa, nullptr);
  }
}

// "dir/name" -> "dir/", "name" -> "" (so that the two join again).
std::string FolderPrefix(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::string prefix = FolderPrefix(path);
  return prefix.empty() ? "." : prefix;
}

std::string BaseOf(const std::string& path) {
  return path.substr(FolderPrefix(path).size());
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// An entry of /proc/<pid>/fd (where /dev/stdout and /dev/fd/N lead): the
// descriptor's number, and whether it is one of this process's descriptors.
bool DescriptorEntry(const std::string& path, int& fd, bool& own) {
  const std::string base = BaseOf(path);
  if (!AllDigits(base) || base.size() > 9) return false;
  char* real = realpath(FolderOf(path).c_str(), nullptr);
  if (real == nullptr) return false;
  const std::string folder = real;
  std::free(real);
  struct statfs fs {};
  if (statfs(folder.c_str(), &fs) != 0 || fs.f_type != PROC_SUPER_MAGIC) return false;
  // /proc/<pid>/fd or /proc/<pid>/task/<tid>/fd
  std::string_view rest(folder);
  if (!rest.starts_with("/proc/") || !rest.ends_with("/fd")) return false;
  rest.remove_prefix(6);
  rest.remove_suffix(3);
  const std::string_view pid = rest.substr(0, rest.find('/'));
  rest.remove_prefix(pid.size());
  if (!AllDigits(pid)) return false;
  if (!rest.empty() && !(rest.starts_with("/task/") && AllDigits(rest.substr(6)))) return false;
  fd = std::atoi(base.c_str());
  own = pid == std::to_string(getpid());
  return true;
}

// Where a name leads for writing, as open() would follow it.
struct Target {
  std::string path;    // the last name: no symbolic link (or a descriptor entry)
  bool exists = false;
  struct stat st {};   // when it exists
  int own_fd = -1;     // the name is one of this process's open descriptors
  bool descriptor_entry = false;
};

// Follows symbolic links one at a time, so that a link to a file that does
// not exist yet names that file.  0, or the errno value open() would give.
int Resolve(const std::string& path, Target& t) {
  if (path.empty()) return ENOENT;
  std::string cur = path;
  for (int hops = 0;; ++hops) {
    int fd = -1;
    bool own = false;
    if (DescriptorEntry(cur, fd, own)) {
      t.path = cur;
      if (own) {
        t.own_fd = fd;
        return 0;
      }
      if (stat(cur.c_str(), &t.st) != 0) return errno;
      t.exists = t.descriptor_entry = true;
      return 0;
    }
    if (lstat(cur.c_str(), &t.st) != 0) {
      if (errno != ENOENT) return errno;
      // A new file: its folder must be there.
      struct stat folder {};
      if (stat(FolderOf(cur).c_str(), &folder) != 0) return errno;
      if (!S_ISDIR(folder.st_mode)) return ENOTDIR;
      t.path = cur;
      return 0;
    }
    if (!S_ISLNK(t.st.st_mode)) {
      t.path = cur;
      t.exists = true;
      return 0;
    }
    if (hops == 40) return ELOOP;
    std::vector<char> link(static_cast<size_t>(std::max<off_t>(t.st.st_size, 255)) + 2);
    const ssize_t n = readlink(cur.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    if (static_cast<size_t>(n) >= link.size()) return ENAMETOOLONG;
    const std::string to(link.data(), static_cast<size_t>(n));
    if (to.empty()) return ENOENT;
    cur = to[0] == '/' ? to : FolderPrefix(cur) + to;
  }
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The replacement takes over the old file's owner and group where the
// process may set them, and its mode and access list.  A set-user or
// set-group id bit is kept only with the owner or group it belongs to.
void KeepOwnerAndMode(int fd, const std::string& old_path, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Neither could be set: the file stays the process's own.
  }
  mode_t mode = old.st_mode & 07777;
  struct stat now {};
  if (fstat(fd, &now) == 0) {
    if (now.st_uid != old.st_uid) mode &= ~S_ISUID;
    if (now.st_gid != old.st_gid) mode &= ~S_ISGID;
  }
  fchmod(fd, mode);
  static constexpr char kAcl[] = "system.posix_acl_access";
  std::array<char, 4096> acl{};
  const ssize_t n = getxattr(old_path.c_str(), kAcl, acl.data(), acl.size());
  if (n > 0) fsetxattr(fd, kAcl, acl.data(), static_cast<size_t>(n), 0);
}

// In a sticky folder (/tmp) only the owner of a file or of the folder may
// rename over it; anyone else who may write the file writes it in place.
bool StickyFolderForbidsRename(const std::string& folder, const struct stat& file) {
  struct stat st {};
  const uid_t me = geteuid();
  return me != 0 && stat(folder.c_str(), &st) == 0 && (st.st_mode & S_ISVTX) != 0 &&
         file.st_uid != me && st.st_uid != me;
}

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? std::string(tmp) + "/" : std::string("/tmp/");
}

bool WriteAll(int fd, const char* data, size_t size, int& error) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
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

Output::~Output() {
  Discard();
}

bool Output::OpenStdout(std::string& error) {
  name_ = "standard output";
  return UseDescriptor(STDOUT_FILENO, error);
}

// An open descriptor is written as it is: `-o /dev/stdout >> log` appends.
bool Output::UseDescriptor(int fd, std::string& error) {
  PrepareSignals();
  const int flags = fcntl(fd, F_GETFL);
  if (StandardDescriptorWasClosed(fd) || flags == -1 || (flags & O_ACCMODE) == O_RDONLY) {
    error = (name_ == "standard output" ? "writing " + name_ : name_) + ": " + Reason(EBADF);
    return false;
  }
  fd_ = fd;
  owned_ = false;
  return true;
}

// A device, FIFO or socket: written directly, as `>` writes it.
bool Output::OpenDirect(const std::string& path, const struct stat& st, std::string& error) {
  int e = 0;
  if (S_ISSOCK(st.st_mode)) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // A long name is reached through a descriptor of the socket file.
    const int path_fd = path.size() < sizeof a.sun_path ? -1 : open(path.c_str(), O_PATH | O_CLOEXEC);
    const std::string where = path_fd < 0 ? path : "/proc/self/fd/" + std::to_string(path_fd);
    if (fd_ < 0 || where.size() >= sizeof a.sun_path) {
      e = fd_ < 0 ? errno : ENAMETOOLONG;
    } else {
      std::memcpy(a.sun_path, where.data(), where.size());
      if (connect(fd_, reinterpret_cast<const sockaddr*>(&a),
                  static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + where.size() + 1)) != 0) {
        e = errno;
      }
    }
    if (path_fd >= 0) close(path_fd);
    if (e != 0 && fd_ >= 0) {
      close(fd_);
      fd_ = -1;
    }
  } else {
    fd_ = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) e = errno;
  }
  if (e != 0) {
    error = name_ + ": " + Reason(e);
    return false;
  }
  owned_ = true;
  return true;
}

// 0, or the errno value of the failure.
int Output::CreateTemp(const std::string& folder, const std::string& base) {
  // Room for the marks around the name within the longest name a folder holds.
  const std::string temp = folder + "." + base.substr(0, 200) + ".addrnorm-XXXXXX";
  if (temp.size() >= sizeof g_temp_path) return ENAMETOOLONG;
  std::copy(temp.begin(), temp.end(), g_temp_path);
  g_temp_path[temp.size()] = 0;
  InstallTempCleanup();
  fd_ = mkostemp(g_temp_path, O_CLOEXEC);
  if (fd_ < 0) {
    const int e = errno;
    g_temp_path[0] = 0;
    return e;
  }
  temp_ = g_temp_path;
  staged_ = true;
  return 0;
}

bool Output::OpenFile(const std::string& path, std::string& error, bool in_place) {
  name_ = path;
  PrepareSignals();
  const auto fail = [&](int e) {
    error = path + ": " + Reason(e);
    if (target_fd_ >= 0) close(target_fd_);
    target_fd_ = -1;
    return false;
  };
  Target t;
  if (const int e = Resolve(path, t)) return fail(e);
  if (t.own_fd >= 0) return UseDescriptor(t.own_fd, error);
  if (t.descriptor_entry) {
    // Another process's descriptor that is this one's standard output.
    struct stat out {};
    if (fstat(STDOUT_FILENO, &out) == 0 && SameFile(out, t.st)) {
      return UseDescriptor(STDOUT_FILENO, error);
    }
    return OpenDirect(t.path, t.st, error);
  }
  if (t.exists && S_ISDIR(t.st.st_mode)) return fail(EISDIR);
  if (t.exists && !S_ISREG(t.st.st_mode)) return OpenDirect(t.path, t.st, error);
  if (in_place) {
    fd_ = open(t.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) return fail(errno);
    owned_ = true;
    return true;
  }

  target_ = t.path;
  const std::string folder = FolderPrefix(target_);
  const std::string base = BaseOf(target_);
  if (base.empty()) return fail(EISDIR);
  bool write_in_place = false;
  if (t.exists) {
    // What `>` would refuse is refused, even where the folder would allow a
    // rename over the file.
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);
    // Every name of a file with several must see the results.
    write_in_place = t.st.st_nlink > 1 || StickyFolderForbidsRename(FolderOf(target_), t.st);
    if (write_in_place) {
      target_fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (target_fd_ < 0) return fail(errno);
    }
  }
  int e = CreateTemp(folder, base);
  if (e != 0 && t.exists && (e == EACCES || e == EPERM || e == EROFS)) {
    // The file may be written but no file made beside it: the results wait
    // in the temporary folder and are written into the file at the end.
    if (target_fd_ < 0) target_fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (target_fd_ < 0) return fail(errno);
    write_in_place = true;
    e = CreateTemp(TempFolder(), base);
  }
  if (e != 0) {
    fail(e);
    error = path + ": cannot create a file in " + FolderOf(target_) + ": " + Reason(e);
    return false;
  }
  owned_ = true;
  if (!write_in_place) {
    if (t.exists) {
      KeepOwnerAndMode(fd_, target_, t.st);
    } else {
      fchmod(fd_, NewFileMode());
    }
  }
  return true;
}

std::string Output::ErrorText() const {
  return "writing " + name_ + ": " + Reason(error_);
}

bool Output::Write(std::string_view data) {
  if (error_ != 0) return false;
  int e = 0;
  if (!WriteAll(fd_, data.data(), data.size(), e)) {
    error_ = e;
    return false;
  }
  return true;
}

// The results of a successful run go into the target file itself; from the
// truncation on, a failure leaves it partly written.
bool Output::CopyIntoTarget() {
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  int e = 0;
  if (lseek(fd_, 0, SEEK_SET) != 0) {
    e = errno;
  } else if (ftruncate(target_fd_, 0) != 0) {
    e = errno;
  } else {
    partial_ = true;
    std::vector<char> buffer(size_t{1} << 20);
    for (;;) {
      const ssize_t n = read(fd_, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) e = errno;
      if (n <= 0 || !WriteAll(target_fd_, buffer.data(), static_cast<size_t>(n), e)) break;
    }
  }
  if (close(target_fd_) != 0 && e == 0) e = errno;
  target_fd_ = -1;
  if (e == 0) partial_ = false;
  close(fd_);
  fd_ = -1;
  unlink(temp_.c_str());
  g_temp_path[0] = 0;
  temp_.clear();
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (e != 0) {
    error_ = e;
    return false;
  }
  return true;
}

bool Output::Commit() {
  if (error_ != 0) return false;
  if (!owned_) return true;
  if (target_fd_ >= 0) return CopyIntoTarget();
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
  if (target_fd_ >= 0) close(target_fd_);
  target_fd_ = -1;
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    g_temp_path[0] = 0;
    temp_.clear();
  }
}

}  // namespace addrnorm
