// The program's version, as the project names it ("0.1.0").
#pragma once

namespace tovrin {

const char* TovrinVersion();

}  // namespace tovrin
