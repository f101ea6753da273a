#include "platform/odbc/DbaseFileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/core/WriteCalls.h"

namespace platform::odbc {

namespace {

struct HookedFile {
  int fd = -1;
  bool write = false;  // opened for writing
  int* sink = nullptr;
  int error = 0;
  void Fail(int e) {
    if (error == 0) error = e ? e : EIO;
    if (sink && *sink == 0) *sink = error;
  }
};

HookedFile* Of(SAFile file) { return reinterpret_cast<HookedFile*>(file); }

// The descriptor of the table file being opened, handed to shapelib by
// OpenDbaseHandle while it holds `handing`; -1 when none is. Not a
// thread-local variable: the extension, which programs load with dlopen,
// keeps no thread-local storage, whose blocks the leak check of a
// sanitized test program can misread (it crashed at exit).
std::mutex handing;
int handedOver = -1;

bool EndsInDbf(const char* name) {
  const size_t n = std::strlen(name);
  return n >= 4 && name[n - 4] == '.' && (name[n - 3] | 0x20) == 'd' && (name[n - 2] | 0x20) == 'b' &&
         (name[n - 1] | 0x20) == 'f';
}

// shapelib asks for the table file by names of its own making (the path
// with ".dbf", then ".DBF", in place of its extension) and for a code-page
// file beside it: the table file is the one handed over, whatever the name
// asked for, and no other file is opened.
SAFile Open(const char* name, const char* access) {
  if (handedOver < 0 || !name || !EndsInDbf(name)) {
    errno = ENOENT;
    return nullptr;
  }
  const int fd = ::fcntl(handedOver, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  handedOver = -1;
  auto* file = new HookedFile;
  file->fd = fd;
  file->write = access && std::strchr(access, '+');
  return reinterpret_cast<SAFile>(file);
}

SAOffset Read(void* p, SAOffset size, SAOffset count, SAFile file) {
  if (size == 0) return 0;
  const size_t want = size * count;
  size_t done = 0;
  while (done < want) {
    const ssize_t n = ::read(Of(file)->fd, static_cast<char*>(p) + done, want - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done / size;
}

SAOffset Write(void* p, SAOffset size, SAOffset count, SAFile file) {
  if (size == 0) return 0;
  HookedFile* f = Of(file);
  const size_t want = size * count;
  size_t done = 0;
  while (done < want) {
    const ssize_t n = WriteCall(f->fd, static_cast<const char*>(p) + done, want - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      f->Fail(errno);
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done / size;
}

SAOffset Seek(SAFile file, SAOffset offset, int whence) {
  return ::lseek(Of(file)->fd, static_cast<off_t>(offset), whence) < 0 ? static_cast<SAOffset>(-1) : 0;
}

SAOffset Tell(SAFile file) { return static_cast<SAOffset>(::lseek(Of(file)->fd, 0, SEEK_CUR)); }

// Nothing is held back from the system, so there is nothing to push out;
// the answer tells whether a write has failed.
int Flush(SAFile file) { return Of(file)->error ? -1 : 0; }

int Close(SAFile file) {
  HookedFile* f = Of(file);
  // Closing a file only read ends a reading, which is never failed; a file
  // opened for writing closes through the platform's write calls.
  if ((f->write ? CloseCall(f->fd) : ::close(f->fd)) != 0 && errno != EINTR) f->Fail(errno);
  const int result = f->error ? -1 : 0;
  delete f;
  return result;
}

int Remove(const char*) {
  errno = EPERM;
  return -1;
}

void Error(const char*) {}

SAHooks* Hooks() {
  static SAHooks hooks = [] {
    SAHooks h;
    SASetupDefaultHooks(&h);
    h.FOpen = Open;
    h.FRead = Read;
    h.FWrite = Write;
    h.FSeek = Seek;
    h.FTell = Tell;
    h.FFlush = Flush;
    h.FClose = Close;
    h.Remove = Remove;
    h.Error = Error;
    return h;
  }();
  return &hooks;
}

}  // namespace

DBFHandle OpenDbaseHandle(int fd, const std::string& path, bool write) {
  std::lock_guard<std::mutex> lock(handing);
  handedOver = fd;
  DBFHandle handle = DBFOpenLL(path.c_str(), write ? "rb+" : "rb", Hooks());
  handedOver = -1;
  return handle;
}

void WatchDbaseFileErrors(DBFHandle handle, int* sink) {
  HookedFile* f = Of(handle->fp);
  f->sink = sink;
  if (f->error && *sink == 0) *sink = f->error;
}

int DbaseFileDescriptor(DBFHandle handle) { return Of(handle->fp)->fd; }

}  // namespace platform::odbc
