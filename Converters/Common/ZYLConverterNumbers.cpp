/*
 * Converts between doubles and text with std::to_chars and std::from_chars, which do not depend on
 * the locale. Both formatters share one helper, and the parsers differ in whether text may follow
 * the number.
 */
#include "ZYLConverterNumbers.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace {

constexpr int kSixDigits = 6;

std::string Format(double iValue, std::chars_format iForm) {
  // The longest fixed text has a sign, 309 digits, a point and 6 decimals, 317 characters in all,
  // so the buffer holds any double.
  char buffer[512];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, iValue, iForm, kSixDigits);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// from_chars takes no leading '+': step over one before a number.
const char* SkipPlus(const char* iFirst, const char* iLast) {
  // "+-5" and "++5" keep their plus so that from_chars refuses them; skipping it would turn "+-5"
  // into -5.
  if (iFirst != iLast && *iFirst == '+' && iFirst + 1 != iLast && *(iFirst + 1) != '-' && *(iFirst + 1) != '+')
    return iFirst + 1;
  return iFirst;
}

}  // namespace

std::string ZYLConvFormatFixed(double iValue) { return Format(iValue, std::chars_format::fixed); }

std::string ZYLConvFormatGeneral(double iValue) { return Format(iValue, std::chars_format::general); }

bool ZYLConvParseWholeDouble(const std::string& iText, double& oValue) {
  if (iText.empty()) return false;
  const char* last = iText.data() + iText.size();
  const char* first = SkipPlus(iText.data(), last);
  double value = 0.0;
  auto [end, ec] = std::from_chars(first, last, value);
  // "1.5x" stops at the "x" and fails, and a number beyond the range of double fails through ec.
  // oValue is written only on success.
  if (end != last || ec != std::errc()) return false;
  oValue = value;
  return true;
}

double ZYLConvParseLeadingDouble(const std::string& iText) {
  const char* first = iText.data();
  const char* last = first + iText.size();
  while (first != last && std::isspace(static_cast<unsigned char>(*first))) ++first;
  first = SkipPlus(first, last);
  double value = 0.0;
  auto [end, ec] = std::from_chars(first, last, value);
  return end == first ? 0.0 : value;
}
