#pragma once

// The rotation's arithmetic is defined in extended precision: a 64-bit binary
// mantissa, every step rounded to the nearest value, ties to even. On x86
// with GCC or Clang that is `long double` (the x87 format). Elsewhere `long
// double` is plain double (32-bit ARM, MSVC) or has a 113-bit mantissa (64-bit
// ARM, WebAssembly), and the same steps run on a software type with exactly
// that mantissa, so that every processor computes the same pixels.
//
// TRANSFORM2D_PORTABLE_EXTENDED selects the software type on x86 as well, so
// that the two can be compared there.

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && !defined(TRANSFORM2D_PORTABLE_EXTENDED)

#include <cmath>

namespace core::extended {

using Extended = long double;
// The processor's own extended type, and the C library's cosine and sine.
inline constexpr bool IsSoftware = false;

inline Extended TwentyPi() { return 62.83185307179586477L; }
inline Extended Cos(Extended angle) { return std::cos(angle); }
inline Extended Sin(Extended angle) { return std::sin(angle); }

} // namespace core::extended

#else

// A conversion that cannot be rounded into its type is reported through
// errno rather than an exception whose message a string stream would write:
// every conversion here is checked to be in range first, and the streams and
// their locales would be a third of the web page's module.
#ifndef BOOST_MATH_ROUNDING_ERROR_POLICY
#define BOOST_MATH_ROUNDING_ERROR_POLICY errno_on_error
#endif
#include <boost/multiprecision/cpp_bin_float.hpp>

namespace core::extended {

using Extended = boost::multiprecision::cpp_bin_float_double_extended;
inline constexpr bool IsSoftware = true;

// Cosine and sine are worked out with 256 binary digits and then rounded once
// to the 64-bit mantissa, the value the x87 library's functions aim at. So
// many digits because a large angle can lie within 2^-66 of a multiple of a
// right angle, and its sine or cosine must still come out to its last digit.
// The wide angle is the same number as the narrow one.
using Wide = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<256, boost::multiprecision::digit_base_2>,
    boost::multiprecision::et_off>;

// 62.83185307179586477 rounded to the 64-bit mantissa, given by its bits:
// read from decimal text, the value would bring the C++ library's streams and
// locales into the program, a third of the web page's module.
inline Extended TwentyPi()
{
    using std::ldexp;
    return ldexp(Extended(0xFB53D14AA9C2F2C2u), 6 - 64);
}
inline Extended Cos(const Extended& angle) { return Extended(cos(Wide(angle))); }
inline Extended Sin(const Extended& angle) { return Extended(sin(Wide(angle))); }

} // namespace core::extended

#endif
