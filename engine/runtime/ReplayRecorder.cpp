/*
 * Collects the events a run applies and writes them to the file after each frame, behind that
 * frame's time if it changed. Begin hooks callbacks into the world that fill pending_ while a
 * frame runs; the runtime then calls FrameDone, which empties it into the file. The first failure
 * is kept in error_, stops further writing and comes out of Finish.
 */
#include "engine/runtime/ReplayRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

bool IsRegular(const struct stat& st) {
  return S_ISREG(st.st_mode);
}

}  // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::Create(const std::filesystem::path& path,
                                                       std::string& error) {
  // A device, a pipe or a folder in the file's place stays as it is.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !IsRegular(st)) {
    error = "not a regular file";
    return nullptr;
  }
  // Without O_NONBLOCK, a pipe with no reader would hang the open.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  // Whatever took the path's place meanwhile is checked once more.
  if (::fstat(fd, &st) != 0 || !IsRegular(st)) {
    ::close(fd);
    error = "not a regular file";
    return nullptr;
  }
  return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(fd));
}

ReplayRecorder::~ReplayRecorder() {
  Detach();
  if (fd_ >= 0) ::close(fd_);
}

void ReplayRecorder::Begin(const ReplayHeader& header, Runtime& runtime) {
  std::optional<std::string> text = ReplayFile::FormatHeader(header);
  // With the header refused, runtime_ stays null: nothing is hooked up, and Finish returns false.
  if (!text) {
    if (error_.empty()) error_ = "the progress record does not fit on one line";
    return;
  }
  Write(*text);
  pending_.reserve(4096);
  lines_.reserve(4096);
  runtime_ = &runtime;
  runtime.SetRecorder(this);
  World& world = runtime.world();
  world.input().SetTap([this, &world](const InputEvent& e) {
    ReplayFile::AppendEvent(pending_, world.time().frameCount, e);
  });
  world.SetAppEventTap([this, &world](World::AppEvent e) {
    ReplayFile::AppendEvent(pending_, world.time().frameCount, e);
  });
}

// With a dt of 0.02 on frames 1 to 3 and 0.03 on frame 4, only frames 1 and 4 get a time; a frame
// with no new time and no events writes nothing.
void ReplayRecorder::FrameDone(std::uint64_t frame, float dt) {
  lines_.clear();
  // The frame's time leads its lines.
  if (dt != lastDt_ || lastDt_ < 0.f) ReplayFile::AppendFrameTime(lines_, frame, dt);
  lastDt_ = dt;
  lines_ += pending_;
  pending_.clear();
  if (!lines_.empty()) Write(lines_);
}

bool ReplayRecorder::Finish(std::string& error) {
  // Must come before Detach, which clears the runtime_ the frame count is read through.
  if (runtime_) {
    std::string end;
    ReplayFile::AppendEnd(end, runtime_->world().time().frameCount);
    Write(end);
  }
  Detach();
  if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) error_ = std::strerror(errno);
  fd_ = -1;
  error = error_;
  return error_.empty();
}

void ReplayRecorder::Write(const std::string& bytes) {
  if (!error_.empty() || fd_ < 0) return;  // the first failure stands; nothing more is written
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  // A write may take only part of the bytes: after 100 of 250, the loop goes on with the other
  // 150.
  while (left > 0) {
    const ssize_t n = ::write(fd_, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? std::strerror(errno) : "nothing could be written";
      return;
    }
    at += n;
    left -= static_cast<std::size_t>(n);
  }
}

// The callbacks hold this recorder's address, so they must be gone before it is; a second call
// does nothing.
void ReplayRecorder::Detach() {
  if (!runtime_) return;
  runtime_->SetRecorder(nullptr);
  World& world = runtime_->world();
  world.input().SetTap(nullptr);
  world.SetAppEventTap(nullptr);
  runtime_ = nullptr;
}

}  // namespace engine
