// The line under the tables about block references: what was found inside them and in which saved
// state of which drawing, or why their insides could not be looked at.
#pragma once

#include <string>

#include "data/blocks_look.h"
#include "data/tjg_data.h"
#include "util/date_time.h"

namespace tovrin {

// "ブロック 12 個: 中に SXFユーザー線種 5（平面図.jww 2026/12/01 10:23 保存の定義）", then what
// was not as it should be ("ブロック「X」は保存された図面にありません", ...); or why nothing
// inside was looked at ("図面が保存されていません", "平面図.jww を読めません: …"). Empty when the
// drawing has no block references.
std::u16string BlocksLineText(const TBlocksLook& look, const TJGdata& top);

// "非表示レイヤの要素 N を含む": the tables count elements the picture does not show. Empty for 0.
std::u16string HiddenLayersText(int64_t n);

// "2026/12/01 10:23".
std::u16string SavedAtText(const LocalDateTime& t);

}  // namespace tovrin
