// Prints the view, in view units, that `tovrin render --view-units --window` takes to show a
// drawing zoomed M times about the centre of its fit view, as the wheel zooms on the middle of the
// picture:
//   zoomed_window FILE [M [WxH]]   ->   X1,Y1,X2,Y2
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/extents.h"
#include "data/tjg_data.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zoomed_window FILE [M [WxH]]\n");
    return 2;
  }
  const double m = argc > 2 ? std::atof(argv[2]) : 10;
  int w = 1024, h = 768;
  if (argc > 3 && std::sscanf(argv[3], "%dx%d", &w, &h) != 2) return 2;
  tovrin::TJGdata jg;
  if (!jg.OpenTempFile(std::filesystem::path(argv[1])).ok) return 3;
  tovrin::TDrawExtents ext;
  tovrin::GetMinMaxZahyo(jg, ext);
  tovrin::TViewWindow view = tovrin::ZoomAll(ext, w, h);
  tovrin::ZoomAtPixel(view, w / 2.0, h / 2.0, m);
  std::printf("%.17g,%.17g,%.17g,%.17g\n", view.X1, view.Y1, view.X2, view.Y2);
  return 0;
}
