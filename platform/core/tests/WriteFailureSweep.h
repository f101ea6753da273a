// Runs a writer with its file's writes failing at every point, through the
// platform's write calls (platform/core/WriteCalls.h): once with nothing
// failing, to learn how many bytes and steps the writer takes; then once for
// each cut point (the device full after 0, 1, ... bytes, ENOSPC) and once
// for each step (a write, flush, close or rename failing with EIO). Past
// the first kilobyte, the cut points are those where the writer can tell a
// difference: the first byte of each of its write calls, the next one and
// the last one (a cut inside a call gives a short write, then ENOSPC,
// wherever it falls). Each failing run starts from the same files and must
// - report the failure to the user (the case counts what it saw: a message
//   box, an exception, a returned error text),
// - not report success, and
// - leave the folder as it was: every old file byte for byte, no file added.
// A run may succeed only when the failure fell on a step the writer can do
// without (then its files must be those of the run with nothing failing).
//
// SweepKills runs a writer in a child process killed at each of its steps
// (as the step begins, and halfway through each write) and checks that each
// file the writer changes is, after the kill, either as it was or as the
// writer writes it, whole; anything else the kill left behind has a hidden
// name (a temporary file beside the file, in a hidden folder). It checks
// too that the writer flushes a new file's data to the disk (after its last
// write) before each rename that puts it in place, so that a crash cannot leave the name on a
// file whose data never arrived.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/WriteCalls.h"

namespace testsupport {

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void PutFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The files under a folder (paths relative to it) with their bytes.
inline std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), folder).string()] = FileBytes(entry.path().string());
  }
  return files;
}

// What one run of a writer told its user.
struct WriteOutcome {
  bool success = false;  // the writer reported success
  int reports = 0;       // failure reports the user saw
};

// The figures of a sweep, for a test to show.
struct SweepFigures {
  size_t bytes = 0;
  int steps = 0;
  int runs = 0;
  int toleratedSteps = 0;  // failing steps the writer did without
};

// Sweeps `write` over every failure point. `reset` puts the folder back to
// its starting files (and the writer's inputs back) before each run; the
// files under `folder` are what is compared.
inline SweepFigures SweepWriteFailures(const std::string& name, const std::string& folder,
                                       const std::function<void()>& reset,
                                       const std::function<WriteOutcome()>& write) {
  SweepFigures figures;
  reset();
  const auto before = FolderFiles(folder);
  std::map<std::string, std::string> written;
  std::set<size_t> cuts;
  {
    auto measure = platform::ScopedWriteFailure::None();
    const WriteOutcome clean = write();
    EXPECT_TRUE(clean.success) << name << ": the writer fails with nothing failing";
    EXPECT_EQ(clean.reports, 0) << name;
    const platform::WriteCallCounts counts = measure.Counts();
    figures.bytes = counts.bytes;
    figures.steps = counts.steps;
    for (size_t cut = 0; cut < std::min<size_t>(counts.bytes, 1024); ++cut) cuts.insert(cut);
    for (size_t i = 0; i < counts.writeStarts.size(); ++i) {
      const size_t start = counts.writeStarts[i];
      const size_t end = i + 1 < counts.writeStarts.size() ? counts.writeStarts[i + 1] : counts.bytes;
      if (end <= start) continue;
      cuts.insert(start);
      cuts.insert(start + 1 < end ? start + 1 : start);
      cuts.insert(end - 1);
    }
  }
  written = FolderFiles(folder);
  EXPECT_NE(written, before) << name << ": the writer changed nothing";
  EXPECT_GT(figures.steps, 0) << name << ": the writer's writes do not go through the platform's write calls";

  auto check = [&](const std::string& point, auto&& plan) {
    reset();
    WriteOutcome outcome;
    bool failed = false;
    {
      auto failure = plan();
      outcome = write();
      failed = failure.Failed();
    }
    ++figures.runs;
    const auto after = FolderFiles(folder);
    if (!failed) {
      ADD_FAILURE() << name << " " << point << ": the planned failure never came";
      return;
    }
    if (outcome.success) {
      EXPECT_EQ(outcome.reports, 0) << name << " " << point;
      EXPECT_TRUE(after == written) << name << " " << point << ": success reported over a file not written whole";
      ++figures.toleratedSteps;
      return;
    }
    EXPECT_GT(outcome.reports, 0) << name << " " << point << ": the failure was not reported";
    if (after != before) {
      std::ostringstream diff;
      for (const auto& [file, bytes] : after)
        if (!before.count(file)) diff << " added " << file << ";";
        else if (before.at(file) != bytes) diff << " changed " << file << ";";
      for (const auto& [file, bytes] : before)
        if (!after.count(file)) diff << " removed " << file << ";";
      ADD_FAILURE() << name << " " << point << ":" << diff.str();
    }
  };
  for (size_t cut : cuts)
    check("cut at byte " + std::to_string(cut), [cut] { return platform::ScopedWriteFailure::AfterBytes(cut); });
  for (int step = 0; step < figures.steps; ++step)
    check("step " + std::to_string(step), [step] { return platform::ScopedWriteFailure::AtStep(step); });
  reset();
  std::printf("%-30s %6zu bytes %3d steps %5d failing runs, %d failing steps done without\n", name.c_str(),
              figures.bytes, figures.steps, figures.runs, figures.toleratedSteps);
  return figures;
}

// The figures of a kill sweep.
struct KillFigures {
  int steps = 0;
  int kills = 0;
  int leftBehind = 0;  // kills that left a hidden file behind
};

// Whether a path relative to the swept folder has a hidden component.
inline bool IsHiddenPath(const std::string& relative) {
  for (const auto& part : std::filesystem::path(relative))
    if (!part.empty() && part.string()[0] == '.' && part != "." && part != "..") return true;
  return false;
}

// Sweeps `write` over every kill point (see the top of this file): `reset`
// puts the folder back to its starting files before each run.
inline KillFigures SweepKills(const std::string& name, const std::string& folder, const std::function<void()>& reset,
                              const std::function<void()>& write) {
  KillFigures figures;
  reset();
  const auto before = FolderFiles(folder);
  std::set<int> writeSteps;
  {
    auto measure = platform::ScopedWriteFailure::None();
    write();
    const platform::WriteCallCounts counts = measure.Counts();
    figures.steps = counts.steps;
    // A rename after writes puts new data in place (a rename before any
    // write moves a file as it is).
    size_t from = 0;
    for (size_t rename = counts.calls.find('r'); rename != std::string::npos;
         from = rename + 1, rename = counts.calls.find('r', from)) {
      const std::string before = counts.calls.substr(from, rename - from);
      EXPECT_TRUE(before.find('w') == std::string::npos || before.find('s', before.rfind('w')) != std::string::npos)
          << name << ": step " << rename << " renames a file whose data was not flushed (calls " << counts.calls
          << ")";
    }
    for (size_t i = 0; i < counts.writeSteps.size(); ++i) {
      const size_t end = i + 1 < counts.writeStarts.size() ? counts.writeStarts[i + 1] : counts.bytes;
      if (end - counts.writeStarts[i] > 1) writeSteps.insert(counts.writeSteps[i]);
    }
  }
  const auto written = FolderFiles(folder);
  EXPECT_NE(written, before) << name << ": the writer changed nothing";
  EXPECT_GT(figures.steps, 0) << name << ": the writer's writes do not go through the platform's write calls";
  auto kill = [&](int step, bool midWrite) {
    const std::string point = "killed at step " + std::to_string(step) + (midWrite ? " halfway through its write" : "");
    reset();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << name << ": cannot fork";
    if (child == 0) {
      auto plan = platform::ScopedWriteFailure::KillAtStep(step, midWrite);
      write();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ++figures.kills;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << name << " " << point << ": the writer was not killed there (status " << status << ")";
    const auto after = FolderFiles(folder);
    std::set<std::string> names;
    for (const auto* files : {&before, &written, &after})
      for (const auto& entry : *files) names.insert(entry.first);
    bool leftBehind = false;
    for (const std::string& file : names) {
      auto old = before.find(file), made = written.find(file), now = after.find(file);
      const bool asBefore = old == before.end() ? now == after.end() : now != after.end() && now->second == old->second;
      const bool asWritten =
          made == written.end() ? now == after.end() : now != after.end() && now->second == made->second;
      if (asBefore || asWritten) continue;
      if (old == before.end() && made == written.end() && IsHiddenPath(file)) {
        leftBehind = true;
        continue;
      }
      ADD_FAILURE() << name << " " << point << ": " << file
                    << (now == after.end() ? " is gone" : " is neither as it was nor as written");
    }
    figures.leftBehind += leftBehind ? 1 : 0;
  };
  for (int step = 0; step < figures.steps; ++step) {
    kill(step, false);
    if (writeSteps.count(step)) kill(step, true);
  }
  reset();
  std::printf("%-30s %3d steps %4d kills, %d leaving a hidden file behind\n", name.c_str(), figures.steps,
              figures.kills, figures.leftBehind);
  return figures;
}

}  // namespace testsupport
