#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core {

// The base of the program's own errors. Its message is UTF-8 and may hold any
// byte, a NUL included; what() stops at the first NUL, Message() does not.
class Exception : public std::exception {
public:
    explicit Exception(std::string text) : message(std::move(text)) {}
    const char* what() const noexcept override { return message.c_str(); }
    const std::string& Message() const noexcept { return message; }

private:
    std::string message;
};

// Raised when text does not hold a whole number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Decimal text: a minus sign for negative values, then the digits ("-7", "0", "10").
std::string IntToStr(std::int32_t value);

// Reads a signed 32-bit integer from UTF-8 text: optional leading blanks, an
// optional sign, then decimal digits, or hexadecimal digits after "$", "x", "X",
// "0x" or "0X" (at most eight significant ones, taken as a 32-bit pattern).
// Nothing may follow the digits. Anything else raises EConvertError with the
// text quoted in the message.
std::int32_t StrToInt(std::string_view text);

// The same conversion, without raising: no value where StrToInt raises.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// The message StrToInt raises for text that holds no whole number.
std::string InvalidIntegerMessage(std::string_view text);

// An error's message as an error box shows it: with a full stop at the end,
// unless it ends with one already.
std::string WithFullStop(std::string message);

} // namespace core
