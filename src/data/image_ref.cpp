#include "data/image_ref.h"

#include "util/numeric.h"

namespace tovrin {

namespace {
constexpr std::u16string_view kImageMarker = u"^@BM";
}

bool IsImageRef(std::u16string_view st) {
  return st.starts_with(kImageMarker) && st.find(u',') != std::u16string_view::npos;
}

TImageSize ParseImageRef(std::u16string_view st) {
  if (!IsImageRef(st)) return {};
  // The path runs to the first comma, so it can never hold one itself.
  std::u16string_view rest = st.substr(st.find(u',') + 1);
  const size_t c1 = rest.find(u',');
  TImageSize size;
  size.w = StrToFloatZ(rest.substr(0, c1));
  if (c1 == std::u16string_view::npos) {
    size.h = size.w;
    return size;
  }
  rest = rest.substr(c1 + 1);
  size.h = StrToFloatZ(rest.substr(0, rest.find(u',')));
  return size;
}

}  // namespace tovrin
