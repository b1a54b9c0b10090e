#include "tools/tonegen_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0 when every byte was written, else the error.
int WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += written;
    size -= size_t(written);
  }
  return 0;
}

int CannotWrite(const std::string& what, int error) {
  std::fprintf(stderr, "tonegen: cannot write %s: %s\n", what.c_str(), std::strerror(error));
  return 1;
}

std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once its symbolic links are followed (it need not
// exist yet), or "" with errno set.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(size_t(st.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return "";
    target.resize(size_t(length));
    path = target.front() == '/' ? target : Folder(path) + "/" + target;
  }
  errno = ELOOP;
  return "";
}

// Writes over the file itself: what a rename cannot do without losing the
// user's file (its other hard links, its owner, or a folder we may not write).
int WriteInPlace(const std::string& path, const uint8_t* bytes, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) return CannotWrite(path, errno);
  int error = WriteAll(fd, bytes, size);
  struct stat st {};
  if (!error && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, off_t(size)) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  return error ? CannotWrite(path, error) : 0;
}

// The temporary file of a replacement, removed when a signal ends the tool
// before the rename. Changed only while those signals are blocked.
std::string PendingTemporary;
volatile sig_atomic_t TemporaryPending = 0;
constexpr int EndSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveTemporaryAndEnd(int signal) {
  if (TemporaryPending) ::unlink(PendingTemporary.c_str());
  std::signal(signal, SIG_DFL);
  ::raise(signal);
}

class TBlockedEndSignals {
 public:
  TBlockedEndSignals() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int s : EndSignals) sigaddset(&blocked, s);
    ::sigprocmask(SIG_BLOCK, &blocked, &FPrevious);
  }
  ~TBlockedEndSignals() { ::sigprocmask(SIG_SETMASK, &FPrevious, nullptr); }

 private:
  sigset_t FPrevious;
};

// Creates the temporary file beside target under a short name (so that a
// long file name still fits), or returns -1 with errno set.
int CreateTemporary(const std::string& target) {
  for (int s : EndSignals) {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    ::sigaction(s, &action, nullptr);
  }
  const TBlockedEndSignals blocked;
  std::string name = Folder(target) + "/.tonegen-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd >= 0) {
    PendingTemporary = name;
    TemporaryPending = 1;
  }
  return fd;
}

void DiscardTemporary() {
  const TBlockedEndSignals blocked;
  ::unlink(PendingTemporary.c_str());
  TemporaryPending = 0;
}

// Renames the temporary file over target when the write went well (error 0),
// else removes it: 0, or the error.
int FinishTemporary(const std::string& target, int error) {
  if (!error) {
    const TBlockedEndSignals blocked;
    if (std::rename(PendingTemporary.c_str(), target.c_str()) == 0) {
      TemporaryPending = 0;
      return 0;
    }
    error = errno;
  }
  DiscardTemporary();
  return error;
}

}  // namespace

int WriteOutput(const std::string& path, const uint8_t* bytes, size_t size) {
  if (path == "-") {
    const int error = WriteAll(STDOUT_FILENO, bytes, size);
    return error ? CannotWrite("to standard output", error) : 0;
  }
  // A link is followed: its target is what the user means to replace.
  const std::string target = FollowLinks(path);
  if (target.empty()) return CannotWrite(path, errno);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // A device or pipe is written as it is; so is a file with other names.
  if (exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1)) return WriteInPlace(target, bytes, size);

  // Otherwise the file is replaced whole, through a temporary file beside it,
  // so that a failure leaves the old file (or none) behind.
  const int fd = CreateTemporary(target);
  if (fd < 0) return exists ? WriteInPlace(target, bytes, size) : CannotWrite(path, errno);
  int error = 0;
  if (exists) {
    // The replacement keeps the owner, group and mode; where the owner cannot
    // be kept, the file is written in place instead.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      ::close(fd);
      DiscardTemporary();
      return WriteInPlace(target, bytes, size);
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  } else {
    const mode_t mask = ::umask(0);  // a new file gets the usual permissions, not mkstemp's 0600
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) error = errno;
  }
  if (!error) error = WriteAll(fd, bytes, size);
  if (::close(fd) != 0 && !error) error = errno;
  error = FinishTemporary(target, error);
  return error ? CannotWrite(path, error) : 0;
}
