// ZYLPartExportedProperty: the answers of ZYLIExchangeProperty that every
// exported element gives (edges, faces, shells, vertices, volumes, wires
// and the cartesian point), read from the exported properties table
// (ZYLPartExportedProperties.h). An exported class holds one, made with its
// kind's description, and forwards the seven operations with its modeler
// object.
//
// Reading the element's entry: by the property rank for the topology
// classes (0 until ReportProperties finds one), by the modeler object for
// the cartesian point; each read starts from colours 255.0 (the mark of
// "no colour" that readers test), show 1.0 and an empty name. Strings
// answered belong to the caller (delete[]).
#ifndef ZYLPartExportedProperty_h
#define ZYLPartExportedProperty_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

struct ZYLPartExportedKind {
  const char* _className;  // the answering class, for the warnings
  const char* _typeName;   // the modeler class GetTypeName answers
  int _secondColour;       // 1: edges and wires report the second colour
  int _nullEmptyLabel;     // 1: shells and volumes answer no label for an empty name
  int _byObject;           // 1: the cartesian point looks itself up
  int _colourTrace = 0;    // 1: the face writes a trace line after its colour read
};

class ZYLPartExportedProperty {
 public:
  explicit ZYLPartExportedProperty(const ZYLPartExportedKind& iKind) : _kind(iKind) {}

  char* GetName();
  HRESULT GetColor(const ZYLBaseUnknown_var& iObject, double& oRed, double& oGreen, double& oBlue);
  short GetShow(const ZYLBaseUnknown_var& iObject);
  HRESULT GetTypeName(ZYLUnicodeString& oName);
  HRESULT GetType(int& oType);
  char* GetLabel(const ZYLBaseUnknown_var& iObject);
  HRESULT GetTag(const ZYLBaseUnknown_var& iObject, int& oTag);

  // The rank of the entry of the support (the body, shell or volume that
  // enumerated the element), else of the element's own object; a rank
  // already set stays when neither has an entry.
  void ReportProperties(const ZYLBaseUnknown_var& iSupport, const ZYLBaseUnknown_var& iObject);
  int32_t GetRank() const { return _rank; }
  void SetRank(int32_t iRank) { _rank = iRank; }

 private:
  struct Entry {
    double values[7] = {255.0, 255.0, 255.0, 1.0, 255.0, 255.0, 255.0};
    ZYLUnicodeString name;
  };
  Entry Read(const ZYLBaseUnknown_var& iObject) const;

  ZYLPartExportedKind _kind;
  int32_t _rank = 0;
};

// The seven ZYLIExchangeProperty answers and ReportProperties of an
// exported topology class holding a ZYLPartExportedProperty _property:
// declared in the class, defined once in its source.
#define ZYLPartDeclarePropertyAnswers                                  \
  using ZYLExtensionAdapter::GetName;                                  \
  char* GetName();                                                     \
  HRESULT GetColor(double& oRed, double& oGreen, double& oBlue);       \
  short GetShow();                                                     \
  HRESULT GetTypeName(ZYLUnicodeString& oName);                        \
  HRESULT GetType(int& oType);                                         \
  char* GetLabel();                                                    \
  HRESULT GetTag(int& oTag);                                           \
  void ReportProperties(const ZYLBaseUnknown_var& iSupport);           \
  int32_t GetPropertyRank() const { return _property.GetRank(); }      \
  void SetPropertyRank(int32_t iRank) { _property.SetRank(iRank); }

#define ZYLPartDefinePropertyAnswers(Cls)                                                                       \
  char* Cls::GetName() { return _property.GetName(); }                                                          \
  HRESULT Cls::GetColor(double& oRed, double& oGreen, double& oBlue) {                                          \
    return _property.GetColor(ZYLBaseUnknown_var(GetImpl(0)), oRed, oGreen, oBlue);                             \
  }                                                                                                             \
  short Cls::GetShow() { return _property.GetShow(ZYLBaseUnknown_var(GetImpl(0))); }                            \
  HRESULT Cls::GetTypeName(ZYLUnicodeString& oName) { return _property.GetTypeName(oName); }                    \
  HRESULT Cls::GetType(int& oType) { return _property.GetType(oType); }                                         \
  char* Cls::GetLabel() { return _property.GetLabel(ZYLBaseUnknown_var(GetImpl(0))); }                          \
  HRESULT Cls::GetTag(int& oTag) { return _property.GetTag(ZYLBaseUnknown_var(GetImpl(0)), oTag); }             \
  void Cls::ReportProperties(const ZYLBaseUnknown_var& iSupport) {                                              \
    _property.ReportProperties(iSupport, ZYLBaseUnknown_var(GetImpl(0)));                                       \
  }

#endif
