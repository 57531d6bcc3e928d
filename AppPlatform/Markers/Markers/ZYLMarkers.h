// The 3D markers of a document, thin and recording.
//
// ZYLIPersistent3DMarker: a document's 3D-marker container (a data
// extension of every "ZYLDocument", made on the first query). It makes the
// 3D text markers of the document and keeps them in creation order.
//
// ZYL3DTextMarker: a 3D text marker. It records what it is given, in order
// (GetCalls: "Text", "Value", "Point", "Size", "LinkedObject"), and keeps
// the values; it answers ZYLIProperty (its property list) and ZYLIModelEvents.
//
// ZYLMarker3DTextRep: the floating 3D text a command shows in a viewer: a
// text at a point with a value word and a graphic attribute whose bit
// kHiddenBit set means hidden.
//
// Events: ZYLMarkerCreateModelEvent dispatches the creation of a marker
// (ZYLCreate, under the father given or none) through the marker's model
// events; ZYLMarkerModifSpecEvent tells that the feature container of the
// marker changed. Both are recorded, in order, in ZYLMarkerEventLog (test
// fixtures clear it).
//
// Lifetime: counted objects; the container holds a reference on each marker
// it made, a marker on its linked object. Failures: null arguments do
// nothing; nothing throws.
#ifndef ZYLMarkers_h
#define ZYLMarkers_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLReps.h"
#include "ZYLUnicodeString.h"

#include <string>
#include <vector>

class ZYL3DTextMarker : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYL3DTextMarker();
  ~ZYL3DTextMarker() override;
  void SetText(const ZYLUnicodeString& iText);
  void SetValue(int iValue);
  // The point as a list of three reals (x, y, z); another size is ignored.
  void SetPoint(const ZYLRawColldouble& iPoint);
  void SetSize(double iSize);
  // The object the marker is attached to (a reference is held), or null.
  void SetLinkedObject(ZYLBaseUnknown* iObject);

  const ZYLUnicodeString& GetText() const { return _text; }
  int GetValue() const { return _value; }
  const double* GetPoint() const { return _point; }
  double GetSize() const { return _size; }
  ZYLBaseUnknown* GetLinkedObject() const { return _linked.Get(); }
  const std::vector<std::string>& GetCalls() const { return _calls; }

 private:
  ZYLUnicodeString _text;
  int _value = -1;
  double _point[3] = {0.0, 0.0, 0.0};
  double _size = 0.0;
  ZYLBaseUnknown_var _linked;
  std::vector<std::string> _calls;
};

class ZYLIPersistent3DMarker : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPersistent3DMarker);

 public:
  // A new 3D text marker of the document (a new reference for the caller).
  virtual ZYL3DTextMarker* Create3DTextMarker() = 0;
  // The markers made, in creation order (not counted).
  virtual const std::vector<ZYLHandler<ZYL3DTextMarker>>& GetMarkers() = 0;
};
ZYLDeclareHandler(ZYLIPersistent3DMarker);

template <class T>
class TIEZYLIPersistent3DMarker : public ZYLTie<ZYLIPersistent3DMarker, T> {
 public:
  using ZYLTie<ZYLIPersistent3DMarker, T>::ZYLTie;
  ZYL3DTextMarker* Create3DTextMarker() override { return this->Target()->Create3DTextMarker(); }
  const std::vector<ZYLHandler<ZYL3DTextMarker>>& GetMarkers() override { return this->Target()->GetMarkers(); }
};

// The document's marker container (data extension of "ZYLDocument").
class ZYLPersistent3DMarkerExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPersistent3DMarkerExt();
  ~ZYLPersistent3DMarkerExt() override;
  ZYL3DTextMarker* Create3DTextMarker();
  const std::vector<ZYLHandler<ZYL3DTextMarker>>& GetMarkers() { return _markers; }

 private:
  std::vector<ZYLHandler<ZYL3DTextMarker>> _markers;
};

class ZYLMarker3DTextRep : public ZYL3DRep {
  ZYLDeclareClass;

 public:
  // The attribute bit that hides the text.
  static constexpr int kHiddenBit = 1 << 8;
  ZYLMarker3DTextRep(const ZYLUnicodeString& iText = ZYLUnicodeString(),
                     const ZYLMathPointf& iPoint = ZYLMathPointf(), int iValue = 0);
  ~ZYLMarker3DTextRep() override;
  void SetText(const ZYLUnicodeString& iText) { _text = iText; }
  const ZYLUnicodeString& GetText() const { return _text; }
  void SetPoint(const ZYLMathPointf& iPoint) { _point = iPoint; }
  const ZYLMathPointf& GetPoint() const { return _point; }
  int GetValue() const { return _value; }
  void SetGraphicAttribute(int iAttribute) { _attribute = iAttribute; }
  int GetGraphicAttribute() const { return _attribute; }
  int IsHidden() const { return (_attribute & kHiddenBit) != 0 ? 1 : 0; }

 private:
  ZYLUnicodeString _text;
  ZYLMathPointf _point;
  int _value;
  int _attribute = 0;
};

// The default lineic graphic attribute of a marker (colour, line type and
// thickness packed in one word).
struct ZYLLineicGraphicAttribut {
  static constexpr uint32_t kDefault = 0xFFFFFF01u;
  uint32_t _value = kDefault;
  uint32_t GetValue() const { return _value; }
};

struct ZYLMarkerEvent {
  std::string _kind;  // "Create" or "ModifSpec"
  ZYLBaseUnknown_var _marker;
  ZYLBaseUnknown_var _father;
};
void ZYLMarkerCreateModelEvent(ZYLBaseUnknown* iMarker, ZYLBaseUnknown* iFather);
void ZYLMarkerModifSpecEvent(ZYLBaseUnknown* iMarker);
std::vector<ZYLMarkerEvent>& ZYLMarkerEventLog();

#endif
