// The floor for piped equations: a program that reads its input line by line
// and writes as many bytes as zquad would, in blocks of the same size, and
// does nothing else. Its time is what any program must spend on the same
// input and output.
// Usage: pipe_floor BYTES < input > output (the input a file, whose size
// spreads the output over its lines).
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool WriteAll(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t total = 0;
  struct stat input {};
  if (argc != 2 || std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), total).ec != std::errc() ||
      ::fstat(STDIN_FILENO, &input) != 0 || input.st_size <= 0) {
    std::fputs("usage: pipe_floor BYTES < file > output\n", stderr);
    return 2;
  }
  const auto inputSize = static_cast<std::uint64_t>(input.st_size);
  std::vector<char> in(64 * 1024), out(256 * 1024, 'x');
  std::uint64_t read = 0, written = 0, pending = 0;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, in.data(), in.size());
    if (n < 0) return 1;
    if (n == 0) break;
    const char* p = in.data();
    const char* const end = p + n;
    // Each line's share of the output goes out with it.
    while (const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) {
      read += static_cast<std::uint64_t>(eol + 1 - p);
      p = eol + 1;
      const auto due = static_cast<std::uint64_t>(static_cast<double>(total) * static_cast<double>(read) /
                                                  static_cast<double>(inputSize));
      pending += due - written;
      written = due;
      if (pending >= out.size()) {
        if (!WriteAll(out.data(), out.size())) return 1;
        pending -= out.size();
      }
    }
    read += static_cast<std::uint64_t>(end - p);
  }
  pending += total - written;
  while (pending > 0) {
    const std::size_t chunk = pending < out.size() ? pending : out.size();
    if (!WriteAll(out.data(), chunk)) return 1;
    pending -= chunk;
  }
  return 0;
}
