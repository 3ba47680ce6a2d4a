// The client runner: drives the engine at 30 frames per second.
#include <cstdio>

int main() {
  std::puts("zembrin: client runner not yet assembled");
  return 0;
}
