// The floor for piped equations: the minimal C++ program that reads its input
// line by line and writes as many bytes as zquad would, in buffers of the
// same size, and does nothing else: what any program spends on the same
// input and output.
// Usage: pipe_floor BYTES < input > output (the input a file, whose size
// spreads the output over its lines).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  struct stat input {};
  if (argc != 2 || ::fstat(0, &input) != 0 || input.st_size <= 0) {
    std::fputs("usage: pipe_floor BYTES < file > output\n", stderr);
    return 2;
  }
  std::vector<char> buffer(256 * 1024);
  std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size());
  const double total = std::strtod(argv[1], nullptr);
  const double perInputByte = total / static_cast<double>(input.st_size);
  const std::vector<char> filler(64 * 1024, 'x');
  char* line = nullptr;
  std::size_t capacity = 0;
  double read = 0;
  long long written = 0;
  const auto write = [&](long long bytes) {
    for (; bytes > 0; bytes -= static_cast<long long>(filler.size())) {
      std::fwrite(filler.data(), 1, static_cast<std::size_t>(std::min(bytes, static_cast<long long>(filler.size()))),
                  stdout);
    }
  };
  // Each line's share of the output goes out with it.
  for (long length; (length = ::getline(&line, &capacity, stdin)) > 0;) {
    read += static_cast<double>(length);
    const auto due = static_cast<long long>(read * perInputByte);
    write(due - written);
    written = due;
  }
  write(static_cast<long long>(total) - written);
  std::free(line);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
