// Checks text-to-integer conversion against an oracle written separately from the
// rules: a regular expression decides the form, and the value is read by the
// standard library from the digits alone.

#include "IntConvert.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

namespace {

std::optional<std::int32_t> Oracle(const std::string& text)
{
    // Leading blanks, a sign, then a prefixed hexadecimal or a decimal number, and
    // nothing else (a NUL included).
    static const std::regex form(R"(^ *([+-]?)(?:(?:\$|x|X|0x|0X)([0-9A-Fa-f]+)|([0-9]+))$)");
    std::smatch match;
    if (text.find('\0') != std::string::npos || !std::regex_match(text, match, form))
        return std::nullopt;
    const bool negative = match[1] == "-";
    const bool hexadecimal = match[2].matched;
    std::string digits = hexadecimal ? match[2].str() : match[3].str();
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));

    if (hexadecimal) {
        if (digits.size() > 8)
            return std::nullopt;
        const std::uint32_t pattern = static_cast<std::uint32_t>(std::strtoull(digits.c_str(), nullptr, 16));
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    if (digits.size() > 10)
        return std::nullopt;
    const long long magnitude = std::strtoll(digits.c_str(), nullptr, 10);
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Oracle(text);
    try {
        const std::int32_t value = core::StrToInt(text);
        if (!expected || *expected != value)
            std::abort();
    } catch (const core::EConvertError& error) {
        if (expected || error.Message() != "''" + text + "'' is not a valid integer value")
            std::abort();
    }
    return 0;
}
