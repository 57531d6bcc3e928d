// The extensions of the behaviour features (late type "ElecBehaviour"):
// their parameters (ZYLElecPropertyImpl), the children they publish in the
// parameter tree (ZYLElecParmPublisherImpl, list "_ElecAttrForLiterals")
// and their relations (ZYLElectricalBaseImpl). None keeps data: everything
// lives in the behaviour's attributes. Failures: see ZYLIElecBehaviour.h.
#ifndef ZYLElecBehaviourExt_h
#define ZYLElecBehaviourExt_h

#include "ZYLIElecBehaviour.h"

class ZYLElecPropertyImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT CreateDimensionProperty(ZYLUnicodeString iName, ZYLUnicodeString iMagnitude);
  HRESULT CreateStringProperty(ZYLUnicodeString iName);
  HRESULT GetProperty(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter);
  HRESULT GetAllPropertyNames(ZYLListVal<ZYLUnicodeString>& oNames);

 private:
  HRESULT Publish(const ZYLUnicodeString& iName, ZYLCkeParm* iParm);
};

class ZYLElecParmPublisherImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The parameters of the platform's form: a behaviour publishes features.
  int Append(ZYLCkeParm*) { return 0; }
  int Remove(ZYLCkeParm*) { return 0; }
  const std::vector<ZYLCkeParm*>& GetParms() { return _none; }

  void AppendChild(const ZYLISpecObject_var& iChild);
  void RemoveChild(const ZYLISpecObject_var& iChild);
  void GetDirectChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oList);
  void GetAllChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oList);

 private:
  std::vector<ZYLCkeParm*> _none;
};

class ZYLElectricalBaseImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT CreateRelation(ZYLUnicodeString iName, const ZYLBaseUnknown_var& iTarget);
  HRESULT DeleteRelation(ZYLUnicodeString iName, const ZYLBaseUnknown_var& iTarget);
  HRESULT ScanRelation(ZYLUnicodeString iName, ZYLElecRelationSens iDirection,
                       const ZYLListValZYLBaseUnknown_var& iTargets);
  HRESULT ScanRelation(ZYLUnicodeString iName, ZYLElecRelationSens iDirection, ZYLBaseUnknown_var& oTarget);
  HRESULT TestRelation(ZYLUnicodeString iName, ZYLElecRelationSens iDirection, const ZYLBaseUnknown_var& iTarget,
                       int& oAnswer);
};

#endif
