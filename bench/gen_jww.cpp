// Writes one generated drawing twice: as a selection (JWC_TEMP.TXT) and as the .jww Jw_cad would
// have saved, for comparing the two readers on the same drawing:
//   gen_jww <entities> <selection file> <drawing file> [seed]
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "data/tjg_data.h"
#include "drawing_generator.h"
#include "jww_generator.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: gen_jww <entities> <selection file> <drawing file> [seed]\n");
    return 2;
  }
  tovrin::DrawingMix mix;
  mix.entities = std::atoll(argv[1]);
  if (argc > 4) mix.seed = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
  {
    std::ofstream out(argv[2], std::ios::binary);
    tovrin::WriteDrawing(out, mix);
    if (!out.flush()) {
      std::perror(argv[2]);
      return 1;
    }
  }
  tovrin::TJGdata jg;
  if (!jg.OpenTempFile(argv[2]).ok) return 1;
  long long written = 0;
  const std::string bytes = tovrin::JwwOfDrawing(jg, written);
  std::ofstream out(argv[3], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::perror(argv[3]);
    return 1;
  }
  std::printf("%lld entities in %s, %lld in %s (%zu bytes)\n", static_cast<long long>(jg.EntNo.Count()), argv[2],
              written, argv[3], bytes.size());
  return 0;
}
