#include "platform/core/WriteCalls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
ScopedWriteFailure::Plan* g_plan = nullptr;

[[noreturn]] void Kill() {
  ::kill(::getpid(), SIGKILL);
  ::_exit(128 + SIGKILL);
}

// Takes one step of the plan in force: false, with errno set, when it is to
// fail. `size` is the bytes a write asks for, cut to what the device still
// holds. `killAfter` is set when the process is to be killed once the write
// has written (half) its bytes; a kill before the call happens here.
bool Step(char call, size_t* size = nullptr, bool* killAfter = nullptr) {
  std::lock_guard<std::mutex> lock(g_mutex);
  ScopedWriteFailure::Plan* plan = g_plan;
  if (!plan) return true;
  const int step = plan->counts.steps++;
  plan->counts.calls += call;
  if (size) {
    plan->counts.writeStarts.push_back(plan->counts.bytes);
    plan->counts.writeSteps.push_back(step);
  }
  if (step == plan->killStep) {
    if (!(plan->killMidWrite && size && *size > 1 && killAfter)) Kill();
    *size /= 2;
    *killAfter = true;
    return true;
  }
  if (step == plan->failStep) {
    plan->failed = true;
    errno = plan->error;
    return false;
  }
  if (size && *size > 0) {
    const size_t left = plan->budget - std::min(plan->budget, plan->counts.bytes);
    if (left == 0) {
      plan->failed = true;
      errno = plan->error;
      return false;
    }
    *size = std::min(*size, left);
  }
  return true;
}

void Count(ssize_t written) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_plan && written > 0) g_plan->counts.bytes += static_cast<size_t>(written);
}

}  // namespace

namespace {

ssize_t WriteHere(int fd, const void* data, size_t size) {
  bool killAfter = false;
  if (!Step('w', &size, &killAfter)) return -1;
  const ssize_t n = ::write(fd, data, size);
  Count(n);
  if (killAfter) Kill();
  return n;
}

int SyncHere(int fd) { return Step('s') ? ::fsync(fd) : -1; }

int CloseHere(int fd) {
  if (!Step('c')) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd);
}

int RenameHere(const char* from, const char* to, bool replace) {
  if (!Step('r')) return -1;
  if (replace) return std::rename(from, to);
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return -1;
  // A file system that cannot rename without replacing: a new link fails
  // when the name is taken.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

// The calls a write goes through. Code compiled into a module that any
// program may load (the data source's extension, whose symbols are its own)
// takes the calls of the process it is loaded into when that process has
// them (a program of this library), so that a plan of the process reaches
// the module's writes too; in any other program, its own.
struct Calls {
  ssize_t (*write)(int, const void*, size_t) = WriteHere;
  int (*sync)(int) = SyncHere;
  int (*close)(int) = CloseHere;
  int (*rename)(const char*, const char*, bool) = RenameHere;
};

#ifdef SCRIVEL_WRITE_CALLS_OF_PROCESS
template <typename F>
void TakeProcessCall(F& call, const char* symbol) {
  if (void* found = ::dlsym(RTLD_DEFAULT, symbol)) call = reinterpret_cast<F>(found);
}

const Calls& TheCalls() {
  // The platform library's exported names of WriteCall, SyncCall, CloseCall
  // and RenameCall; this module's own are hidden, so they are never found.
  static const Calls calls = [] {
    Calls c;
    TakeProcessCall(c.write, "_ZN8platform9WriteCallEiPKvm");
    TakeProcessCall(c.sync, "_ZN8platform8SyncCallEi");
    TakeProcessCall(c.close, "_ZN8platform9CloseCallEi");
    TakeProcessCall(c.rename, "_ZN8platform10RenameCallEPKcS1_b");
    return c;
  }();
  return calls;
}
#else
const Calls& TheCalls() {
  static const Calls calls;
  return calls;
}
#endif

}  // namespace

ssize_t WriteCall(int fd, const void* data, size_t size) { return TheCalls().write(fd, data, size); }
int SyncCall(int fd) { return TheCalls().sync(fd); }
int CloseCall(int fd) { return TheCalls().close(fd); }
int RenameCall(const char* from, const char* to, bool replace) { return TheCalls().rename(from, to, replace); }

ScopedWriteFailure::ScopedWriteFailure(size_t budget, int failStep, int error, int killStep, bool killMidWrite)
    : plan_{budget, failStep, error, killStep, killMidWrite, {}, false, nullptr} {
  std::lock_guard<std::mutex> lock(g_mutex);
  plan_.previous = g_plan;
  g_plan = &plan_;
}

ScopedWriteFailure::~ScopedWriteFailure() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_plan == &plan_) g_plan = plan_.previous;
}

WriteCallCounts ScopedWriteFailure::Counts() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return plan_.counts;
}

bool ScopedWriteFailure::Failed() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return plan_.failed;
}

}  // namespace platform
