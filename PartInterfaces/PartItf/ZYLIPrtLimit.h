// The limits of the sketch-based features, as their commands, builds and
// factories see them.
//   ZYLIPrtSimpleLimit (and ZYLISweepLimit, the same operations): the kind
//     of limit (extent type: 0 dimension or blind or none, 1 up to next, 2
//     up to last, 3 up to plane, 4 up to surface, 5 thru next for holes),
//     the limiting element (init), and the geometry a build needs, computed
//     by ExtractData and emptied by ClearData.
//   ZYLIPrtLimit (and ZYLIPrismLimit): adds the length (offset) and the
//     optional offset from the limiting surface.
//   ZYLIHoleLimit: adds the bottom angle.
// Failures: setters and ExtractData raise ZYLPrtLimitInputError on unusable
// input; getters never fail (-1, empty texts, 0.0, empty handlers).
// Lists handed out: GetInitGeomList appends counted cells the caller releases.
#ifndef ZYLIPrtLimit_h
#define ZYLIPrtLimit_h

#include "ZYLCell.h"
#include "ZYLDictionary.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"

using ZYLGeometry_var = ZYLHandler<ZYLGeometry>;

class ZYLIPrtSimpleLimit : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtSimpleLimit);

 public:
  virtual void SetExtentType(int iCode) = 0;
  virtual void SetExtentTypeName(const ZYLUnicodeString& iName) = 0;
  virtual void SetInit(ZYLISpecObject_var iElement) = 0;
  virtual int GetExtentType() = 0;
  virtual ZYLUnicodeString GetExtentTypeName() = 0;
  virtual ZYLISpecObject_var GetInit() = 0;
  virtual void ExtractData() = 0;
  virtual void ClearData() = 0;
  virtual void GetLimitType(int& oType) = 0;
  virtual void GetPropagType(int& oType) = 0;
  virtual void GetInitGeom(ZYLGeometry_var& oGeometry) = 0;
  virtual void GetInitGeomList(ZYLListPtrZYLCell& oCells) = 0;
  virtual void GetPropagGeom(ZYLGeometry_var& oGeometry) = 0;
  virtual void GetNamingSpec(ZYLBaseUnknown_var& oSpec) = 0;
};
ZYLDeclareHandler(ZYLIPrtSimpleLimit);

class ZYLISweepLimit : public ZYLIPrtSimpleLimit {
  ZYLDeclareInterface(ZYLISweepLimit);
};
ZYLDeclareHandler(ZYLISweepLimit);

class ZYLIPrtLimit : public ZYLIPrtSimpleLimit {
  ZYLDeclareInterface(ZYLIPrtLimit);

 public:
  virtual void SetOffset(double iLength) = 0;
  virtual void SetOffsetFromSurface(double iLength) = 0;
  virtual double GetOffset() = 0;
  virtual ZYLICkeParm_var GetOffsetParm() = 0;
  virtual double GetOffsetFromSurface() = 0;
  virtual ZYLICkeParm_var GetOffsetFromSurfaceParm() = 0;
};
ZYLDeclareHandler(ZYLIPrtLimit);

class ZYLIPrismLimit : public ZYLIPrtLimit {
  ZYLDeclareInterface(ZYLIPrismLimit);
};
ZYLDeclareHandler(ZYLIPrismLimit);

class ZYLIHoleLimit : public ZYLIPrtLimit {
  ZYLDeclareInterface(ZYLIHoleLimit);

 public:
  virtual void GetBottomAngle(double& oAngle) = 0;
  virtual void GetBottomAngleParm(ZYLICkeParm_var& oParm) = 0;
  virtual void SetBottomAngle(double iAngle) = 0;
};
ZYLDeclareHandler(ZYLIHoleLimit);

// Forwarders: one template per level, for each interface of that level.
template <class Itf, class T>
class ZYLPrtSimpleLimitTie : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  void SetExtentType(int iCode) override { this->Target()->SetExtentType(iCode); }
  void SetExtentTypeName(const ZYLUnicodeString& iName) override { this->Target()->SetExtentTypeName(iName); }
  void SetInit(ZYLISpecObject_var iElement) override { this->Target()->SetInit(iElement); }
  int GetExtentType() override { return this->Target()->GetExtentType(); }
  ZYLUnicodeString GetExtentTypeName() override { return this->Target()->GetExtentTypeName(); }
  ZYLISpecObject_var GetInit() override { return this->Target()->GetInit(); }
  void ExtractData() override { this->Target()->ExtractData(); }
  void ClearData() override { this->Target()->ClearData(); }
  void GetLimitType(int& oType) override { this->Target()->GetLimitType(oType); }
  void GetPropagType(int& oType) override { this->Target()->GetPropagType(oType); }
  void GetInitGeom(ZYLGeometry_var& oGeometry) override { this->Target()->GetInitGeom(oGeometry); }
  void GetInitGeomList(ZYLListPtrZYLCell& oCells) override { this->Target()->GetInitGeomList(oCells); }
  void GetPropagGeom(ZYLGeometry_var& oGeometry) override { this->Target()->GetPropagGeom(oGeometry); }
  void GetNamingSpec(ZYLBaseUnknown_var& oSpec) override { this->Target()->GetNamingSpec(oSpec); }
};

template <class Itf, class T>
class ZYLPrtLimitTie : public ZYLPrtSimpleLimitTie<Itf, T> {
 public:
  using ZYLPrtSimpleLimitTie<Itf, T>::ZYLPrtSimpleLimitTie;
  void SetOffset(double iLength) override { this->Target()->SetOffset(iLength); }
  void SetOffsetFromSurface(double iLength) override { this->Target()->SetOffsetFromSurface(iLength); }
  double GetOffset() override { return this->Target()->GetOffset(); }
  ZYLICkeParm_var GetOffsetParm() override { return this->Target()->GetOffsetParm(); }
  double GetOffsetFromSurface() override { return this->Target()->GetOffsetFromSurface(); }
  ZYLICkeParm_var GetOffsetFromSurfaceParm() override { return this->Target()->GetOffsetFromSurfaceParm(); }
};

template <class T>
using TIEZYLIPrtSimpleLimit = ZYLPrtSimpleLimitTie<ZYLIPrtSimpleLimit, T>;
template <class T>
using TIEZYLISweepLimit = ZYLPrtSimpleLimitTie<ZYLISweepLimit, T>;
template <class T>
using TIEZYLIPrtLimit = ZYLPrtLimitTie<ZYLIPrtLimit, T>;
template <class T>
using TIEZYLIPrismLimit = ZYLPrtLimitTie<ZYLIPrismLimit, T>;

template <class T>
class TIEZYLIHoleLimit : public ZYLPrtLimitTie<ZYLIHoleLimit, T> {
 public:
  using ZYLPrtLimitTie<ZYLIHoleLimit, T>::ZYLPrtLimitTie;
  void GetBottomAngle(double& oAngle) override { this->Target()->GetBottomAngle(oAngle); }
  void GetBottomAngleParm(ZYLICkeParm_var& oParm) override { this->Target()->GetBottomAngleParm(oParm); }
  void SetBottomAngle(double iAngle) override { this->Target()->SetBottomAngle(iAngle); }
};

#endif
