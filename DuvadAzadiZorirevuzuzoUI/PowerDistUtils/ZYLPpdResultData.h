// One analysis result of a network node or branch: its names, the texts of a
// text result or the layer name and colour of a colour result.
//
// A result's identifier is the node name, or for a branch the from name,
// "->" and the to name joined without blanks. Result type: 0 unset, 1 text,
// 2 colour; subtype: 0 unset, 1 node, 2 branch.
//
// Colour value (a "network.clr" value field): comma-separated fields; the
// first is not used, then the layer name, then red, green and blue as
// decimal integers. Missing or unreadable components stay -1; a number
// outside the 32-bit range reads as -1.
#ifndef ZYLPpdResultData_h
#define ZYLPpdResultData_h

#include "ZYLUnicodeString.h"

#include <cstdint>

struct EDSA_RGB {
  int32_t red = -1;
  int32_t green = -1;
  int32_t blue = -1;
};

class ZYLPpdResultData {
 public:
  enum : int32_t { TypeUnset = 0, TypeText = 1, TypeColor = 2 };
  enum : int32_t { SubTypeUnset = 0, SubTypeNode = 1, SubTypeBranch = 2 };

  ZYLPpdResultData();
  // A node result of the kind (1 text, 2 colour) read from a line's value.
  ZYLPpdResultData(const int& iKind, const ZYLUnicodeString& iNode, const ZYLUnicodeString& iValue);
  // A branch result.
  ZYLPpdResultData(const int& iKind, const ZYLUnicodeString& iFrom, const ZYLUnicodeString& iTo,
                   const ZYLUnicodeString& iValue);
  virtual ~ZYLPpdResultData();

  // Appends a text when it is not empty.
  void AddResult(const ZYLUnicodeString& iText);
  ZYLListValZYLUnicodeString GetListOfTextResults() const { return _texts; }
  const ZYLListValZYLUnicodeString& Texts() const { return _texts; }
  ZYLUnicodeString GetTextAnnotationResult() const;
  void SetTextAnnotationString(const ZYLUnicodeString& iText) { _textAnnotation = iText; }
  int32_t GetResultType() const { return _type; }
  int32_t GetResultSubType() const { return _subType; }
  void GetNode(ZYLUnicodeString& oNode) const;
  void GetBranch(ZYLUnicodeString& oFrom, ZYLUnicodeString& oTo) const;
  // Fills ioNames[0] and ioNames[1] with the from and to names.
  void GetBranch(ZYLUnicodeString* ioNames) const;
  ZYLUnicodeString GetColorAnnotationResultLayerName() const { return _layer; }
  void SetColorAnnotationLayerName(const ZYLUnicodeString& iLayer) { _layer = iLayer; }
  EDSA_RGB GetColorAnnotationResultColor() const { return _color; }
  // The node name, or from "->" to for a branch; empty when unset.
  ZYLUnicodeString GetIdentifier() const;

  // Reads a colour value: fills the colour and answers the layer name.
  static ZYLUnicodeString ParseColorAnnotationString(const ZYLUnicodeString& iValue, EDSA_RGB* oColor);

 private:
  void InitData();
  void SetColorAnnotationResultColor(const EDSA_RGB& iColor) { _color = iColor; }
  void TakeValue(const ZYLUnicodeString& iValue);

  ZYLUnicodeString _node;
  ZYLUnicodeString _from;
  ZYLUnicodeString _to;
  ZYLUnicodeString _textAnnotation;
  ZYLUnicodeString _layer;
  int32_t _type = TypeUnset;
  int32_t _subType = SubTypeUnset;
  EDSA_RGB _color;
  ZYLListValZYLUnicodeString _texts;
};

ZYLDeclareListPtr(ZYLPpdResultData);

#endif
