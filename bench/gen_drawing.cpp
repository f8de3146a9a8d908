// Writes a large realistic selection for benchmarks and manual tries:
//   gen_drawing <entities> <output file> [seed]
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "drawing_generator.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gen_drawing <entities> <output file> [seed]\n");
    return 2;
  }
  tovrin::DrawingMix mix;
  mix.entities = std::atoll(argv[1]);
  if (argc > 3) mix.seed = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
  std::ofstream out(argv[2], std::ios::binary);
  const long long stored = tovrin::WriteDrawing(out, mix);
  out.close();
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  std::printf("%lld entities written to %s\n", stored, argv[2]);
  return 0;
}
