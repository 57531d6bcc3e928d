/*
 * Reads an IDF file byte by byte into records and converts their fields to numbers. Next gathers
 * one line, bounds its length and hands it to Split, which replaces the fields and the keyword
 * flag; lines without fields are passed over. Real and Count work on the record that Next read
 * last, so a caller converts its fields before moving on. A fault leaves as a ZYLIdfRefusal that
 * carries the line counter.
 */
#include "ZYLIdfRecordReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsKeywordStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Whether a well-formed real that does not fit a double is too small for
// one (its decimal magnitude below 0) rather than too large.
bool TooSmall(const char* iFirst, const char* iLast) {
  const char* e = std::find_if(iFirst, iLast, [](char c) { return c == 'e' || c == 'E'; });
  int64_t exponent = 0;
  if (e != iLast) {
    const char* digits = e + 1;
    if (digits != iLast && *digits == '+') ++digits;
    // An exponent beyond int64_t leaves the variable unchanged, so its sign picks an extreme that
    // the digit counts of one line cannot outweigh.
    if (std::from_chars(digits, iLast, exponent).ec == std::errc::result_out_of_range)
      exponent = digits != iLast && *digits == '-' ? std::numeric_limits<int32_t>::min()
                                                   : std::numeric_limits<int32_t>::max();
  }
  const char* p = iFirst;
  if (p != e && (*p == '-' || *p == '+')) ++p;
  int64_t integerDigits = 0, leadingZeros = 0;
  bool seen = false;
  for (; p != e && *p != '.'; ++p)
    if (seen || *p != '0') {
      seen = true;
      ++integerDigits;
    }
  if (!seen && p != e)
    for (++p; p != e && *p == '0'; ++p) ++leadingZeros;
  // from_chars reports overflow and underflow alike, so the place of the first significant digit
  // decides. 0.0000000001E-320 has 9 zeros after the point, giving -320 - 10 = -330, too small;
  // 400 nines with e-10 give -10 + 399 = 389, too large.
  const int64_t magnitude = exponent + (integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1));
  return magnitude < 0;
}

}  // namespace

bool ZYLIdfRecordReader::Next() {
  for (;;) {
    std::string text;
    int c = _source.Get();
    if (c == ZYLIdfSource::EndOfFile) {
      if (!_sawByte) throw ZYLIdfRefusal{1, "empty file"};
      return false;
    }
    _sawByte = true;
    ++_line;
    for (; c != ZYLIdfSource::EndOfFile && c != '\n'; c = _source.Get()) {
      if (c == 0) Refuse("NUL byte");
      // Lets one character beyond the limit in, since a line of 1023 characters may still end in
      // '\r'; any other 1024th character is refused after the loop.
      if (text.size() > static_cast<size_t>(ZYLIdfParser::MaxLineLength)) Refuse("line longer than 1023 characters");
      text += static_cast<char>(c);
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.size() > static_cast<size_t>(ZYLIdfParser::MaxLineLength)) Refuse("line longer than 1023 characters");
    Split(text);
    if (!_fields.empty()) return true;
  }
}

void ZYLIdfRecordReader::Split(const std::string& iLine) {
  _fields.clear();
  _keyword = false;
  size_t i = 0;
  while (i < iLine.size() && IsBlank(iLine[i])) ++i;
  // A letter or '_' must follow the '.', so that a real such as .25 stays a field.
  if (i + 1 < iLine.size() && iLine[i] == '.' && IsKeywordStart(iLine[i + 1])) {
    _keyword = true;
    ++i;
  }
  while (i < iLine.size()) {
    if (iLine[i] == '"') {
      const size_t close = iLine.find('"', i + 1);
      if (close == std::string::npos) Refuse("quoted text not closed");
      if (close + 1 < iLine.size() && !IsBlank(iLine[close + 1])) Refuse("text after a quoted text");
      // An empty pair of quotes gives an empty field, so such a line still counts as a record.
      _fields.push_back(iLine.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const size_t start = i;
      while (i < iLine.size() && !IsBlank(iLine[i])) ++i;
      _fields.push_back(iLine.substr(start, i - start));
    }
    while (i < iLine.size() && IsBlank(iLine[i])) ++i;
  }
}

double ZYLIdfRecordReader::Real(size_t i, const char* iWhat) const {
  const std::string& text = _fields.at(i);
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes no leading '+'.
  if (first != last && *first == '+') ++first;
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range && end == last) {
    // Below the smallest double: read as zero.
    if (TooSmall(first, last)) return first != text.data() || *first != '-' ? 0.0 : -0.0;
    Refuse(std::string(iWhat) + " \"" + text + "\" is not finite");
  }
  if (error != std::errc() || end != last || first == last) Refuse(std::string(iWhat) + " \"" + text + "\" is not a number");
  if (!std::isfinite(value)) Refuse(std::string(iWhat) + " \"" + text + "\" is not finite");
  return value;
}

int32_t ZYLIdfRecordReader::Count(size_t i, const char* iWhat) const {
  const std::string& text = _fields.at(i);
  // Checked first so that 0.0 is refused as no integer, while -1 and 1099511627776 (2^40) pass
  // here and are refused as out of range.
  if (!LooksInteger(text)) Refuse(std::string(iWhat) + " \"" + text + "\" is not an integer");
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || value < 0 || value > std::numeric_limits<int32_t>::max())
    Refuse(std::string(iWhat) + " \"" + text + "\" is out of range");
  return static_cast<int32_t>(value);
}

void ZYLIdfRecordReader::ExpectFields(size_t iMin, size_t iMax, const char* iRecord) const {
  const size_t n = _fields.size();
  if (n < iMin || n > iMax)
    Refuse(std::string(iRecord) + " with " + std::to_string(n) + " fields (" + std::to_string(iMin) +
           (iMax == iMin ? "" : " to " + std::to_string(iMax)) + " expected)");
}

bool ZYLIdfRecordReader::LooksInteger(const std::string& iText) {
  size_t i = !iText.empty() && (iText[0] == '+' || iText[0] == '-') ? 1 : 0;
  if (i == iText.size()) return false;
  for (; i < iText.size(); ++i)
    if (iText[i] < '0' || iText[i] > '9') return false;
  return true;
}
