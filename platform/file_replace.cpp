#include "platform/file_replace.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class TDescriptorSink : public TFileSink {
 public:
  explicit TDescriptorSink(int fd) : FFd(fd) {}
  bool Write(const void* bytes, std::size_t size) override {
    auto* at = static_cast<const char*>(bytes);
    while (size > 0 && !FError) {
      const ssize_t written = ::write(FFd, at, size);
      if (written < 0) {
        if (errno != EINTR) FError = errno;
        continue;
      }
      at += written;
      size -= std::size_t(written);
    }
    return !FError;
  }
  int Error() const { return FError; }

 private:
  int FFd;
  int FError = 0;
};

// Runs produce into fd: 0, or the error.
TFileError Produce(int fd, const std::function<bool(TFileSink&)>& produce) {
  TDescriptorSink sink(fd);
  const bool made = produce(sink);
  if (sink.Error()) return sink.Error();
  return made ? 0 : ECANCELED;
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
    std::string target(std::size_t(st.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return "";
    target.resize(std::size_t(length));
    path = target.front() == '/' ? target : Folder(path) + "/" + target;
  }
  errno = ELOOP;
  return "";
}

// Writes over the file itself: what a rename cannot do without losing the
// user's file (its other hard links, its owner, or a folder we may not write).
TFileError WriteInPlace(const std::string& path, const std::function<bool(TFileSink&)>& produce) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  TFileError error = Produce(fd, produce);
  struct stat st {};
  if (!error && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end >= 0 && ::ftruncate(fd, end) != 0) error = errno;
  }
  if (::close(fd) != 0 && !error) error = errno;
  return error;
}

// The temporary file of a replacement with removeOnSignals, removed when a
// signal ends the process before the rename. Changed only while those
// signals are blocked; one such replacement at a time.
std::mutex SignalledMutex;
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
    ::pthread_sigmask(SIG_BLOCK, &blocked, &FPrevious);
  }
  ~TBlockedEndSignals() { ::pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr); }

 private:
  sigset_t FPrevious;
};

// A temporary file beside its target under a short name (so that a long file
// name still fits), removed again unless it was renamed over the target.
class TTemporary {
 public:
  TTemporary(const std::string& target, const TReplaceOptions& options)
      : FName(Folder(target) + "/." + options.temporaryPrefix + "-XXXXXX"), FSignals(options.removeOnSignals) {
    if (FSignals) {
      FSignalLock = std::unique_lock(SignalledMutex);
      for (int s : EndSignals) {
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndEnd;
        ::sigaction(s, &action, nullptr);
      }
    }
    const TBlockedEndSignals blocked;
    FFd = ::mkostemp(FName.data(), O_CLOEXEC);
    if (FFd >= 0 && FSignals) {
      PendingTemporary = FName;
      TemporaryPending = 1;
    }
  }
  ~TTemporary() {
    if (FFd >= 0) ::close(FFd);
    if (!FRenamed && FFd != -1) {
      const TBlockedEndSignals blocked;
      ::unlink(FName.c_str());
    }
    if (FSignals) TemporaryPending = 0;
  }
  int Fd() const { return FFd; }
  // Closes the file and renames it over target: 0, or the error.
  TFileError Finish(const std::string& target) {
    const int fd = FFd;
    FFd = -2;  // closed, but still to be removed unless renamed
    if (::close(fd) != 0) return errno;
    const TBlockedEndSignals blocked;
    if (std::rename(FName.c_str(), target.c_str()) != 0) return errno;
    FRenamed = true;
    if (FSignals) TemporaryPending = 0;
    return 0;
  }

 private:
  std::string FName;
  bool FSignals;
  std::unique_lock<std::mutex> FSignalLock;
  int FFd = -1;
  bool FRenamed = false;
};

}  // namespace

TFileError ReplaceFile(const std::string& path, const std::function<bool(TFileSink&)>& produce,
                       const TReplaceOptions& options) {
  if (path.empty()) return ENOENT;
  if (path == "-") return Produce(STDOUT_FILENO, produce);
  // A link is followed: its target is what the user means to replace.
  const std::string target = FollowLinks(path);
  if (target.empty()) return errno;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // A device or pipe is written as it is; so is a file with other names.
  if (exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1)) return WriteInPlace(target, produce);

  TTemporary temporary(target, options);
  if (temporary.Fd() < 0) return exists ? WriteInPlace(target, produce) : errno;
  if (exists) {
    // The replacement keeps the owner, group and mode; where the owner cannot
    // be kept, the file is written in place instead.
    if (::fchown(temporary.Fd(), old.st_uid, old.st_gid) != 0) return WriteInPlace(target, produce);
    if (::fchmod(temporary.Fd(), old.st_mode & 07777) != 0) return errno;
  } else {
    const mode_t mask = ::umask(0);  // a new file gets the usual permissions, not mkstemp's 0600
    ::umask(mask);
    if (::fchmod(temporary.Fd(), 0666 & ~mask) != 0) return errno;
  }
  if (const TFileError error = Produce(temporary.Fd(), produce)) return error;
  return temporary.Finish(target);
}

bool IsStandardOutput(const std::string& path) {
  if (path == "-") return true;
  struct stat named {}, out {};
  if (::stat(path.c_str(), &named) != 0 || ::fstat(STDOUT_FILENO, &out) != 0) return false;
  return named.st_dev == out.st_dev && named.st_ino == out.st_ino;
}

}  // namespace platform
