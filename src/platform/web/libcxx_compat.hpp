#pragma once
// The C++ library of the Emscripten release we build with predates
// std::bit_cast and floating-point to_chars and from_chars. This fills them
// in (for double, with the standard's behaviour: shortest round trip, the
// plain "general" syntax), and is included ahead of every source of the web
// build only.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
#endif

inline to_chars_result to_chars(char* first, char* last, double value) {
  char digits[40];
  std::string best;
  if (std::isnan(value)) best = std::signbit(value) ? "-nan" : "nan";
  else if (std::isinf(value)) best = value < 0 ? "-inf" : "inf";
  else {
    // The fewest significant digits that read back to the same value...
    int precision = 1;
    for (; precision < 17; ++precision) {
      std::snprintf(digits, sizeof digits, "%.*e", precision - 1, value);
      if (std::strtod(digits, nullptr) == value) break;
    }
    std::snprintf(digits, sizeof digits, "%.*e", precision - 1, value);
    std::string scientific = digits;
    // ...written in fixed or scientific notation, whichever is shorter (fixed on a tie).
    const auto e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string sci = mantissa + (exponent < 0 ? "e-" : "e+") + (std::abs(exponent) < 10 ? "0" : "") +
                      std::to_string(std::abs(exponent));
    int decimals = std::max(0, precision - 1 - exponent);
    std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
    std::string fixed = std::abs(exponent) < 30 ? std::string(digits) : std::string();
    best = (!fixed.empty() && fixed.size() <= sci.size()) ? fixed : sci;
  }
  if (static_cast<std::size_t>(last - first) < best.size()) return {last, errc::value_too_large};
  std::memcpy(first, best.data(), best.size());
  return {first + best.size(), errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  // No leading spaces, plus signs or hexadecimal, as the standard's general syntax.
  if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n') return {first, errc::invalid_argument};
  std::string text(first, last);
  const char* body = text.c_str() + (text[0] == '-' ? 1 : 0);
  if (body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    value = 0;
    return {first + (body - text.c_str()) + 1, errc()};
  }
  if (*body == ' ' || *body == '+' || *body == '-') return {first, errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && std::isinf(v)) return {stop, errc::result_out_of_range};
  value = v;
  return {stop, errc()};
}

}  // namespace std
#endif
