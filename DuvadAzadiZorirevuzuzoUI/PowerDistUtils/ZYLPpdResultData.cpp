/*
 * Builds one node or branch result from a kind and a raw value, then answers queries about it. The
 * constructors store the names, reset the other state and pass the value to TakeValue, which files
 * it by kind: a text joins the list, a colour value is split into layer and colour.
 */
#include "ZYLPpdResultData.h"

#include "ZYLPpdUtilsTrace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {
// "%d" with a range check: leading blanks, a sign and digits are read, the
// rest ignored; -1 when nothing reads or the value does not fit 32 bits.
int32_t ZYLPpdResultDataReadInt(const std::string& iText) {
  const char* begin = iText.c_str();
  char* end = nullptr;
  // strtoll leaves errno alone on success, so an old ERANGE would otherwise reject a good number.
  errno = 0;
  const long long value = std::strtoll(begin, &end, 10);
  // 3000000000 fits a long long but not 32 bits, so it gives -1; "12abc" gives 12.
  if (end == begin || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return -1;
  return static_cast<int32_t>(value);
}
}  // namespace

ZYLPpdResultData::ZYLPpdResultData() { InitData(); }

ZYLPpdResultData::ZYLPpdResultData(const int& iKind, const ZYLUnicodeString& iNode, const ZYLUnicodeString& iValue)
    : _node(iNode) {
  // InitData must come before the kind is set, since it resets it, and TakeValue last, since it
  // branches on it.
  InitData();
  _type = iKind;
  _subType = SubTypeNode;
  TakeValue(iValue);
}

ZYLPpdResultData::ZYLPpdResultData(const int& iKind, const ZYLUnicodeString& iFrom, const ZYLUnicodeString& iTo,
                                   const ZYLUnicodeString& iValue)
    : _from(iFrom), _to(iTo) {
  InitData();
  _type = iKind;
  _subType = SubTypeBranch;
  TakeValue(iValue);
}

ZYLPpdResultData::~ZYLPpdResultData() = default;

void ZYLPpdResultData::InitData() {
  _type = TypeUnset;
  _subType = SubTypeUnset;
  _color = EDSA_RGB();
}

void ZYLPpdResultData::TakeValue(const ZYLUnicodeString& iValue) {
  if (_type == TypeText) {
    AddResult(iValue);
  } else if (_type == TypeColor) {
    EDSA_RGB color;
    _layer = ParseColorAnnotationString(iValue, &color);
    SetColorAnnotationResultColor(color);
  }
}

void ZYLPpdResultData::AddResult(const ZYLUnicodeString& iText) {
  if (!iText.IsEmpty()) _texts.Append(iText);
}

ZYLUnicodeString ZYLPpdResultData::GetTextAnnotationResult() const {
  // This text comes only from SetTextAnnotationString; a text given to a constructor goes to the
  // list instead.
  return _type == TypeText ? _textAnnotation : ZYLUnicodeString();
}

void ZYLPpdResultData::GetNode(ZYLUnicodeString& oNode) const { oNode = _node; }

void ZYLPpdResultData::GetBranch(ZYLUnicodeString& oFrom, ZYLUnicodeString& oTo) const {
  oFrom = _from;
  oTo = _to;
}

void ZYLPpdResultData::GetBranch(ZYLUnicodeString* ioNames) const {
  // A null array is ignored; any other must hold two elements.
  if (!ioNames) return;
  GetBranch(ioNames[0], ioNames[1]);
}

ZYLUnicodeString ZYLPpdResultData::GetIdentifier() const {
  if (_subType == SubTypeNode) return _node;
  if (_subType == SubTypeBranch) return _from + "->" + _to;
  return ZYLUnicodeString();
}

ZYLUnicodeString ZYLPpdResultData::ParseColorAnnotationString(const ZYLUnicodeString& iValue, EDSA_RGB* oColor) {
  EDSA_RGB color;
  std::string layer;
  const std::string& value = iValue.Std();
  const size_t first = value.find(',');
  const size_t second = first == std::string::npos ? std::string::npos : value.find(',', first + 1);
  // With fewer than two commas the layer stays empty and the colour -1, -1, -1. "x,L1,255,0,10"
  // gives layer "L1" and leaves "255,0,10" to split.
  if (second != std::string::npos) {
    layer = value.substr(first + 1, second - first - 1);
    std::string rest = value.substr(second + 1);
    // Red and green each need a comma after them; whatever is left is blue.
    int32_t* leading[] = {&color.red, &color.green};
    for (int32_t* component : leading) {
      if (rest.empty()) break;
      const size_t comma = rest.find(',');
      // Without a comma the rest is kept for blue: "x,L1,7" gives -1, -1, 7.
      if (comma == std::string::npos) continue;
      const std::string text = rest.substr(0, comma);
      // An empty field keeps its -1 but still uses up its place.
      if (!text.empty()) *component = ZYLPpdResultDataReadInt(text);
      rest.erase(0, comma + 1);
    }
    if (!rest.empty()) color.blue = ZYLPpdResultDataReadInt(rest);
  }
  if (oColor) *oColor = color;
  return ZYLUnicodeString(layer.c_str(), static_cast<int>(layer.size()));
}
