#include <cstdio>

int main() {
  std::fputs("Second degree complex equations in one variable\n"
             "===============================================\n", stdout);
  return 0;
}
