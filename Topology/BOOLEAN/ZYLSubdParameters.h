// Process-wide settings of the subdivision engine: the boolean operator
// fills the parameters before a run and resets them after; every
// subdivision class reads them through GetParameters(). The debug switches
// are named traces read through GetSubdDebug(). The engine's current
// geometric factory: IsFactorySet, GetFactory (ZYLSubdInternalError
// 0x2000d when none is set), SetFactory.
#ifndef ZYLSubdParameters_h
#define ZYLSubdParameters_h

#include <memory>

#include "ZYLSubdBoolean.h"

class ZYLCXBody;
class ZYLCXLoop;
class ZYLCXShell;
class ZYLGeoFactory;
class ZYLKRNJournalList;
class ZYLSubdArrayOccurenceP;
class ZYLTrace;

class ZYLSubdParameters {
 public:
  ZYLSubdParameters() = default;
  virtual ~ZYLSubdParameters() = default;

#define ZYLSUBD_PARAMETER(Type, Name, Default) \
 public:                                      \
  void Set##Name(Type value) { _##Name = value; } \
  Type Get##Name() const { return _##Name; }  \
                                              \
 private:                                     \
  Type _##Name = Default;
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, ConfusionManagement, ZYLSubdTrue)
  ZYLSUBD_PARAMETER(ZYLCXBody*, ActiveBody, nullptr)
  ZYLSUBD_PARAMETER(ZYLCXShell*, ActiveShell, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, SubdSession, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(ZYLKRNJournalList*, Journal, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, VertexJournalling, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, EdgeJournalling, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, FaceJournalling, ZYLSubdTrue)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, ConditionalEdgeIntersection, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, DisconnectOnlyModelisableOccs, ZYLSubdTrue)
  ZYLSUBD_PARAMETER(int, AttributeKeyForFacesToIntersect, 0)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, ReportOnAdjacent, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(int, AttributeKeyForFaceVsVolPosition, 0)
  ZYLSUBD_PARAMETER(int, TemporarySubdRemaining, 0)
  ZYLSUBD_PARAMETER(ZYLCXLoop*, LoopNotToIntersect, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, ManifoldReport, ZYLSubdTrue)
  ZYLSUBD_PARAMETER(ZYLSubdArrayOccurenceP*, InterTopoResult, nullptr)
  ZYLSUBD_PARAMETER(int, MultiThread, 0)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, NoSimplif, ZYLSubdFalse)
#undef ZYLSUBD_PARAMETER

 public:
  void SetInterTopoShells(ZYLCXShell* first, ZYLCXShell* second) { _interTopo[0] = first, _interTopo[1] = second; }
  void GetInterTopoShells(ZYLCXShell** first, ZYLCXShell** second) const {
    if (first) *first = _interTopo[0];
    if (second) *second = _interTopo[1];
  }
  // which 1 or 2: that operand's flag; any other value: both.
  void SetOptimizedUnion(int which, ZYLSubdBoolean value);
  // The flag of operand 1 or 2; Undetermined for any other value.
  ZYLSubdBoolean GetOptimizedUnion(int which) const;

 private:
  ZYLCXShell* _interTopo[2] = {nullptr, nullptr};
  ZYLSubdBoolean _optimizedUnion[2] = {ZYLSubdFalse, ZYLSubdFalse};
};

// The debug switches (traces "ZYLSubdDump", "ZYLSubdCheck", ...).
class ZYLSubdDebug {
 public:
  ZYLSubdDebug();
  virtual ~ZYLSubdDebug();
  ZYLSubdDebug(const ZYLSubdDebug&) = delete;
  ZYLSubdDebug& operator=(const ZYLSubdDebug&) = delete;
  short GetDump() const;
  short GetCheck() const;
  double GetMaxMergeTol() const { return 0.1; }

 private:
  std::unique_ptr<ZYLTrace> _dump;
  std::unique_ptr<ZYLTrace> _check;
};

ZYLSubdParameters* GetParameters();
// Replaces the process-wide parameters (the previous ones are not deleted).
void SetParameters(ZYLSubdParameters* parameters);
ZYLSubdDebug* GetSubdDebug();
ZYLSubdDebug* SetSubdDebug(ZYLSubdDebug* debug);

int IsFactorySet();
ZYLGeoFactory* GetFactory();
void SetFactory(ZYLGeoFactory* factory);

#endif
