/*
 * Walks a text from a kept position, each call returning the next run of non-separators; the
 * separators may differ from call to call.
 */
#include "ZYLToken.h"

#include <cstring>

ZYLString ZYLToken::GetNextToken(const char* iSeparators) {
  const std::string& text = _text.Std();
  const char* seps = iSeparators ? iSeparators : "";
  size_t pos = static_cast<size_t>(_position);
  // strchr also finds the terminating zero, so a zero byte in the text is excluded here and stays
  // part of its token.
  auto isSep = [seps](char c) { return c != '\0' && std::strchr(seps, c) != nullptr; };
  while (pos < text.size() && isSep(text[pos])) ++pos;
  size_t begin = pos;
  while (pos < text.size() && !isSep(text[pos])) ++pos;
  _position = static_cast<int>(pos);
  return ZYLString(text.substr(begin, pos - begin));
}
