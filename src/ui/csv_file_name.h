// The name the CSV dialog proposes, and the name a file is written under.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin {

// The drawing's file name with ".csv" for its extension ("C:\jww\平面図.jww" -> "平面図.csv");
// for a selection that names no drawing, the name of the file read ("JWC_TEMP.csv"); "表.csv"
// when neither gives a name.
std::u16string ProposedCsvName(std::u16string_view drawingFile, const std::filesystem::path& readFile);

// The name as given when it ends in ".csv" (any case), else with ".csv" added: a name typed
// without it ("集計", "集計.2027") still makes a file that opens as CSV.
std::filesystem::path WithCsvExtension(const std::filesystem::path& file);

}  // namespace tovrin
