// The delegate of every solid feature implementation (ZYLPrtShape): the
// part-wide default values, kept as attributes of the part's default-value
// holder (one attribute per name: integer, real or feature, neutral; a
// name read once exists afterwards, without value until set), and the tool
// queries: whether a selected face or edge (a path holding the part, the
// feature's tool and a reference face or edge) lies on the current result
// of the feature's body (the naming scope of its input feature's result,
// or of its previous shape's result; the first feature of a body accepts
// any), whether the feature is the first of its body (the first of its
// father's tool; without father, the first of the part's main tool, or the
// tool is empty), the part's model resolution, and whether an element
// picked on another feature is valid for this one (both features solids,
// or both surfaces, by their 3D behaviour).
// Lifetime: holds the feature, not counted. Failures: none raised; a
// feature outside a part stores nothing and reads nothing (outputs kept).
#ifndef ZYLPrtShape_h
#define ZYLPrtShape_h

#include "ZYLISpecObject.h"
#include "ZYLMfBRepAccess.h"

class ZYLPathElement;
class ZYLSpecAttribute;
class ZYLSpecObject;

class ZYLPrtShape {
 public:
  ZYLPrtShape() = default;
  explicit ZYLPrtShape(ZYLBaseUnknown* iFeature) : _feature(iFeature) {}

  void SetDefaultValue(const ZYLUnicodeString& iName, int iValue);
  void SetDefaultValue(const ZYLUnicodeString& iName, double iValue);
  void SetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& iValue);
  void GetDefaultValue(const ZYLUnicodeString& iName, int& ioValue);
  void GetDefaultValue(const ZYLUnicodeString& iName, double& ioValue);
  void GetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& ioValue);
  int IsOnCurrentTool(ZYLPathElement* iPath);
  int IsFirstInTool();
  double GetModelResolution();
  int IsOnValidTool(ZYLIBRepAccess_var& iAccess);

 private:
  ZYLSpecObject* Feature() const;
  // The part's default-value holder (null outside a part).
  ZYLSpecObject* Holder() const;
  // The holder's attribute of that name, declared with the kind when missing.
  ZYLSpecAttribute* Attribute(const ZYLUnicodeString& iName, int iKind) const;

  ZYLBaseUnknown* _feature = nullptr;
};

#endif
