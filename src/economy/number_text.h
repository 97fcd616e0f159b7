#pragma once
// Numbers as the economy's labels show them.
#include <string>

namespace economy {

// The plain text of a float: "70", "1.25", "0.1" (shortest form that reads back the same);
// whole numbers never switch to an exponent below a billion.
std::string FloatText(float value);

// A whole number after a one-character sign or mark: "+2000", "-500", "x5".
std::string MarkedNumber(char mark, long long value);

}  // namespace economy
