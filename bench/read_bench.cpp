// Reads a 1,000,000-entity drawing with the reader and with a floor (one read of the file, lines
// split with memchr, numbers with std::from_chars into plain structs), each in a fresh child
// process, and prints their times, the ratio, and the reader's peak memory per stored entity.
//   read_bench [entities | file]
//   read_bench --floor FILE     the floor alone, once, in this process: a whole-process yardstick
//                               for `tovrin tally FILE` timed from outside
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "cpu_time.h"
#include "data/tjg_data.h"
#include "drawing_generator.h"

namespace {

long ReadStatusKb(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long kb = -1;
  const size_t len = std::strlen(field);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, field, len) == 0) kb = std::strtol(line + len + 1, nullptr, 10);
  }
  std::fclose(f);
  return kb;
}

struct RunResult {
  double seconds = 0;
  long peakGrowthKb = 0;  // VmHWM after minus VmHWM before
  long long entities = 0;
  long minorFaults = 0;
};

// Runs `work` in a child so that every run starts from the same memory state.
template <class Work>
RunResult InChild(Work work) {
  int fds[2];
  if (::pipe(fds) != 0) std::exit(1);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    RunResult r;
    const long before = ReadStatusKb("VmHWM:");
    rusage u0 {};
    ::getrusage(RUSAGE_SELF, &u0);
    // Processor time, as the report takes for whole processes: the machine is shared.
    const double t0 = tovrin::bench::CpuSeconds();
    r.entities = work();
    r.seconds = tovrin::bench::CpuSeconds() - t0;
    r.peakGrowthKb = ReadStatusKb("VmHWM:") - before;
    rusage u1 {};
    ::getrusage(RUSAGE_SELF, &u1);
    r.minorFaults = u1.ru_minflt - u0.ru_minflt;
    if (::write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(1);
    ::_exit(0);
  }
  ::close(fds[1]);
  RunResult r;
  if (::read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) std::exit(1);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return r;
}

// ---- the floor: what any reader of this file has to do at the least ----

struct PlainEntity {
  int32_t kind = 0;
  int32_t attr = 0;
  double v[8] = {};
  uint32_t textOffset = 0, textLength = 0;  // in the text pool
};

int ParseNumbers(std::string_view rest, double* v, int max) {
  int n = 0;
  const char* p = rest.data();
  const char* end = p + rest.size();
  while (p < end && n < max) {
    while (p < end && *p == ' ') ++p;
    if (p == end || *p == '"') break;
    const auto [q, ec] = std::from_chars(p, end, v[n]);
    if (ec != std::errc()) break;
    ++n;
    p = q;
  }
  return n;
}

struct FloorParser {
  std::vector<PlainEntity> ents;
  std::string textPool;
  int32_t attr = 0;

  void Line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return;
    const size_t sp = std::min(line.find(' '), line.size());
    const std::string_view key = line.substr(0, sp);
    PlainEntity e;
    const char c = key[0];
    if ((c >= '0' && c <= '9') || c == '-') {
      e.kind = 1;
      ParseNumbers(line, e.v, 4);
    } else if (key == "ci" || key == "sl" || key == "sc" || key == "pt") {
      e.kind = key[0] == 'c' ? 2 : key[0] == 's' ? 9 : 5;
      ParseNumbers(line.substr(sp), e.v, 8);
    } else if (key == "ch" || key == "cs") {
      e.kind = 4;
      ParseNumbers(line.substr(sp), e.v, 4);
      const size_t q = line.find('"');
      if (q != std::string_view::npos) {
        e.textOffset = static_cast<uint32_t>(textPool.size());
        e.textLength = static_cast<uint32_t>(line.size() - q - 1);
        textPool.append(line.substr(q + 1));
      }
    } else {
      if (key.size() > 2 && key[0] == 'l') std::from_chars(key.data() + 2, key.data() + key.size(), attr);
      return;
    }
    e.attr = attr;
    ents.push_back(e);
  }

  // Every complete line of `bytes`; returns the bytes used.
  size_t Lines(std::string_view bytes, bool atEnd) {
    size_t pos = 0;
    while (pos < bytes.size()) {
      const void* nl = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
      if (nl == nullptr) {
        if (!atEnd) return pos;
        Line(bytes.substr(pos));
        return bytes.size();
      }
      const size_t e = static_cast<size_t>(static_cast<const char*>(nl) - bytes.data());
      Line(bytes.substr(pos, e - pos));
      pos = e + 1;
    }
    return pos;
  }
};

// The floor as one read of the whole file into memory.
long long FloorWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  struct stat st {};
  ::fstat(fd, &st);
  std::string buf(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < buf.size()) {
    const ssize_t r = ::read(fd, buf.data() + got, buf.size() - got);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  FloorParser parser;
  parser.Lines(std::string_view(buf.data(), got), true);
  return static_cast<long long>(parser.ents.size());
}

// The same floor reading 1 MiB chunks, as the reader does: no page of memory per byte of file.
long long FloorChunked(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::string buf(size_t{1} << 20, '\0');
  size_t have = 0;
  FloorParser parser;
  for (;;) {
    if (have == buf.size()) buf.resize(buf.size() * 2);
    const ssize_t r = ::read(fd, buf.data() + have, buf.size() - have);
    if (r < 0) break;
    have += static_cast<size_t>(r);
    const size_t used = parser.Lines(std::string_view(buf.data(), have), r == 0);
    std::memmove(buf.data(), buf.data() + used, have - used);
    have -= used;
    if (r == 0) break;
  }
  ::close(fd);
  return static_cast<long long>(parser.ents.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--floor") {
    std::printf("%lld records\n", FloorWholeFile(argv[2]));
    return 0;
  }
  std::string path;
  long long wanted = 1000000;
  bool generated = false;
  if (argc > 1 && std::filesystem::is_regular_file(argv[1])) {
    path = argv[1];
  } else {
    if (argc > 1) wanted = std::atoll(argv[1]);
    path = (std::filesystem::temp_directory_path() / ("tovrin_bench_" + std::to_string(::getpid()) + ".txt")).string();
    std::ofstream out(path, std::ios::binary);
    tovrin::WriteDrawing(out, tovrin::DrawingMix{wanted, 1});
    generated = true;
  }
  const auto fileBytes = std::filesystem::file_size(path);
  (void)FloorWholeFile(path);  // bring the file into the page cache

  RunResult reader{1e30, 0, 0, 0}, whole{1e30, 0, 0, 0}, chunked{1e30, 0, 0, 0};
  auto best = [](RunResult& b, const RunResult& r) {
    if (r.seconds < b.seconds) b = r;
  };
  for (int rep = 0; rep < 3; ++rep) {
    best(whole, InChild([&] { return FloorWholeFile(path); }));
    best(chunked, InChild([&] { return FloorChunked(path); }));
    best(reader, InChild([&] {
      tovrin::TJGdata jg;
      if (!jg.OpenTempFile(path).ok) std::exit(2);
      return static_cast<long long>(jg.EntNo.Count());
    }));
  }
  auto perRecord = [](const RunResult& r) {
    return r.peakGrowthKb * 1024.0 / static_cast<double>(std::max(1LL, r.entities));
  };
  std::printf("file:           %.1f MB, %lld entities stored by the reader\n", fileBytes / 1e6, reader.entities);
  std::printf("reader:         %.3f s  %6.1f B/entity at peak  %ld minor faults\n", reader.seconds, perRecord(reader), reader.minorFaults);
  std::printf("floor (whole):  %.3f s  %6.1f B/record at peak  %ld minor faults  (one read of the file)\n", whole.seconds, perRecord(whole), whole.minorFaults);
  std::printf("floor (chunks): %.3f s  %6.1f B/record at peak  %ld minor faults  (1 MiB reads)\n", chunked.seconds, perRecord(chunked), chunked.minorFaults);
  std::printf("ratio:          reader / floor = %.2f (whole file), %.2f (chunked); best of 3 runs each\n",
              reader.seconds / whole.seconds, reader.seconds / chunked.seconds);
  std::printf("goal:           within 2x of the floor and under 150 B per stored entity\n");
  if (generated) std::filesystem::remove(path);
  return 0;
}
