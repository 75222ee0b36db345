#include "IntConvert.h"

#include <charconv>
#include <optional>

namespace core {
namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The magnitude of a run of hexadecimal digits that fills the whole text, if it
// fits in 32 bits.
std::optional<std::uint32_t> ParseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (value != 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The magnitude of a run of decimal digits that fills the whole text, if it does
// not exceed `limit`. Each digit is checked before it is taken in, so the value
// never leaves the range however many digits follow.
std::optional<std::uint32_t> ParseDecimal(std::string_view digits, std::uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint32_t>(c - '0');
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::string IntToStr(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

std::string InvalidIntegerMessage(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message.append("''").append(text).append("'' is not a valid integer value");
    return message;
}

std::string WithFullStop(std::string message)
{
    if (!message.ends_with('.'))
        message += '.';
    return message;
}

std::int32_t StrToInt(std::string_view text)
{
    const std::optional<std::int32_t> value = TryStrToInt(text);
    if (!value)
        throw EConvertError(InvalidIntegerMessage(text));
    return *value;
}

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);

    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    std::optional<std::uint32_t> magnitude;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        magnitude = ParseHex(rest.substr(1));
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        magnitude = ParseHex(rest.substr(2));
    else
        magnitude = ParseDecimal(rest, negative ? 2147483648u : 2147483647u);

    if (!magnitude)
        return std::nullopt;

    // Unsigned arithmetic gives the 32-bit pattern for both signs, including the
    // most negative value and hexadecimal patterns with the top bit set.
    const std::uint32_t pattern = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(pattern);
}

} // namespace core
