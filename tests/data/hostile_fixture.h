// The hostile selections kept in tests/data/hostile, read by the real reader.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/tjg_data.h"

namespace tovrin::testing {

inline const std::filesystem::path kHostileData = std::filesystem::path(TOVRIN_TEST_DATA) / "hostile";

// A fixture read from tests/data/hostile; the test fails when the file cannot be read to its
// end (one that is no selection at all is read to its end too).
inline std::unique_ptr<TJGdata> ReadHostile(const char* name) {
  auto jg = std::make_unique<TJGdata>();
  const ReadStatus st = jg->OpenTempFile(kHostileData / name);
  EXPECT_TRUE(st.ok || st.failure == ReadFailure::kNotASelection) << name << ": " << st.error;
  return jg;
}

}  // namespace tovrin::testing
