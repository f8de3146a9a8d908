// Image references: a text that stands for a picture ("^@BM", the image path, a comma, width and
// height). The picture itself is never opened; only its rectangle is drawn and fitted.
#pragma once

#include <string_view>

namespace tovrin {

struct TImageSize {
  double w = 0;
  double h = 0;
};

// True when the text begins with "^@BM" and holds a comma.
bool IsImageRef(std::u16string_view st);

// Width and height of an image reference (view units). The fields after the path's comma are
// read as numbers (malformed or empty: 0); with one field the height equals the width. Fields past
// the second are skipped unread. Text that is not an image reference gives 0 x 0.
TImageSize ParseImageRef(std::u16string_view st);

}  // namespace tovrin
