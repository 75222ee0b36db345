#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// Raised when text does not hold a whole number. what() is the UTF-8 message.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal text: a minus sign for negative values, then the digits ("-7", "0", "10").
std::string IntToStr(std::int32_t value);

// Reads a signed 32-bit integer from UTF-8 text: optional leading blanks, an
// optional sign, then decimal digits, or hexadecimal digits after "$", "x", "X",
// "0x" or "0X" (at most eight significant ones, taken as a 32-bit pattern).
// Nothing may follow the digits. Anything else raises EConvertError with the
// text quoted in the message.
std::int32_t StrToInt(std::string_view text);

} // namespace core
