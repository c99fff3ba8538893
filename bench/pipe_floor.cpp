// The floor for piped equations: the plain C++ program that reads its input
// line by line with getline and writes as many bytes as zquad would, in
// 64 KiB fwrites, and does nothing else: what any program spends on the same
// input and output. stdio keeps its own buffer sizes, as in any such program.
// Usage: pipe_floor BYTES < input > output (the input a file, whose size
// spreads the output over its lines).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr long long kBlock = 64 * 1024;

// Writes the output from byte `written` up to byte `due`, in whole blocks
// while the input lasts and all of it at its end; gives the new count.
long long WriteUpTo(const std::vector<char>& filler, long long written, long long due, bool last) {
  while (due - written >= kBlock || (last && due > written)) {
    const long long bytes = due - written >= kBlock ? kBlock : due - written;
    std::fwrite(filler.data(), 1, static_cast<std::size_t>(bytes), stdout);
    written += bytes;
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  struct stat input {};
  if (argc != 2 || ::fstat(0, &input) != 0 || input.st_size <= 0) {
    std::fputs("usage: pipe_floor BYTES < file > output\n", stderr);
    return 2;
  }
  const double total = std::strtod(argv[1], nullptr);
  const double perInputByte = total / static_cast<double>(input.st_size);
  const std::vector<char> filler(kBlock, 'x');
  char* line = nullptr;
  std::size_t capacity = 0;
  double read = 0;
  long long written = 0;
  // Each line's share of the output falls due as it is read.
  for (long length; (length = ::getline(&line, &capacity, stdin)) > 0;) {
    read += static_cast<double>(length);
    written = WriteUpTo(filler, written, static_cast<long long>(read * perInputByte), false);
  }
  WriteUpTo(filler, written, static_cast<long long>(total), true);
  std::free(line);
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::ferror(stdin) == 0 ? 0 : 1;
}
