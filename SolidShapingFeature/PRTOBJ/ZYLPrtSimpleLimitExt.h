// The limits of the sketch-based features: data extensions of the limit
// features, holding no persistent data of their own.
//   ZYLPrtSimpleLimitExt ("SimpleLimit"; ZYLIPrtSimpleLimit, ZYLISweepLimit):
//     the extent type, kept in the enumerated parameter "Type" (the 0-based
//     code is the value's index in its enumeration), the limiting element
//     "Init" (a face picked for the limit is one of its descendants), the
//     geometry a build needs (ExtractData .. ClearData) and the display name.
//   ZYLPrtLimitExt ("Limit"; ZYLIPrtLimit, ZYLIPrismLimit): the length
//     parameter "Length" (its mode follows the kind) and, when the
//     environment variable OFFSET_FROM_SURFACE is defined at load, an offset
//     from the limiting surface made on demand.
//   ZYLPrtHoleLimitExt ("HoleLimit"; ZYLIHoleLimit): the bottom angle; the
//     depth is an input only for a blind hole.
// Every change is announced to the limit's subscribers (type, init, offset,
// offset-from notifications).
// Failures: ZYLPrtLimitInputError (catalog "ZYLPrtErrorMsg"): 0x20004 for a
// code outside the limit's enumeration or a face of the solid given to an
// up-to-plane limit (nothing is changed then); from ExtractData 0x20001 (no
// plane), 0x20002 (no surface), 0x20003 (no input feature), 0x20004 (a face
// of the solid as plane), 0x20005 (no limiting geometry), after which the
// extracted data is cleared.
// Lifetime: made on the first query, dying with its feature; the extracted
// data lives from ExtractData to ClearData (or the next ExtractData). The
// faces it holds keep the part's geometric container alive until let go,
// so the limit may go after its part's geometry.
#ifndef ZYLPrtSimpleLimitExt_h
#define ZYLPrtSimpleLimitExt_h

#include <cstdint>
#include <memory>

#include "ZYLIPrtLimit.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLSpecObjectExt.h"

class ZYLCkeParm;
class ZYLGeoFactory;

// What a plane feature stands for as the plane of a limit: when its
// result's first face is finite (not the infinite face of a plain plane),
// the first of its surface references (ZYLIMfGeometryAccess) that answers
// ZYLIRSur and lies on a plane, featurized on the part's body; empty when
// that face is infinite, the feature has no result, or no reference fits.
ZYLISpecObject_var ZYLPrtPlaneFeatureFace(ZYLBaseUnknown* iPlaneFeature);

class ZYLPrtSimpleLimitExt : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLPrtSimpleLimitExt();
  ~ZYLPrtSimpleLimitExt() override;

  virtual void SetExtentType(int iCode);
  virtual void SetExtentTypeName(const ZYLUnicodeString& iName);
  virtual void SetInit(ZYLISpecObject_var iElement);
  virtual int GetExtentType();
  virtual ZYLUnicodeString GetExtentTypeName();
  virtual ZYLISpecObject_var GetInit();
  virtual void ExtractData();
  virtual void ClearData();
  virtual void GetLimitType(int& oType);
  virtual void GetPropagType(int& oType);
  virtual void GetInitGeom(ZYLGeometry_var& oGeometry);
  virtual void GetInitGeomList(ZYLListPtrZYLCell& oCells);
  virtual void GetPropagGeom(ZYLGeometry_var& oGeometry);
  virtual void GetNamingSpec(ZYLBaseUnknown_var& oSpec);
  ZYLUnicodeString GetDisplayName() override;
  // ZYLIDescendants: the faces picked for the limit, kept as the shape
  // features keep their children.
  void AddChild(const ZYLISpecObject_var& iChild);
  void InsertChild(const ZYLISpecObject_var& iChild, int iPosition);
  void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren);
  int RemoveChild(const ZYLISpecObject_var& iChild);

  // Extent type codes.
  static constexpr int Dimension = 0;
  static constexpr int UpToNext = 1;
  static constexpr int UpToLast = 2;
  static constexpr int UpToPlane = 3;
  static constexpr int UpToSurface = 4;
  static constexpr int ThruNext = 5;

 protected:
  // The limit's attributes through the cached keys.
  ZYLISpecAttrAccess_var Access() const;
  // The "Type" parameter (null when unset).
  ZYLCkeParm* TypeParm();
  // Raises 0x20004 for a code outside 0 to 5, before anything changes.
  void CheckExtentType(int iCode);
  // A part error of the limits raised from here.
  [[noreturn]] static void Raise(uint32_t iId, const char* iKey);

 private:
  // The extraction's steps; each raises as ExtractData says.
  void ExtractFromInput();
  void ExtractPlane(std::unique_ptr<ZYLListValZYLBaseUnknown_var>& ioList);
  void ExtractSurface(std::unique_ptr<ZYLListValZYLBaseUnknown_var>& ioList);
  // Keeps the extracted faces, and the part's geometric container with them.
  void KeepFaces(std::unique_ptr<ZYLListValZYLBaseUnknown_var>& ioList);

  ZYLUnicodeString _baseDisplayName;
  ZYLUnicodeString _displayName;
  int32_t _limitType = 0;
  int32_t _propagType = 0;
  // Geometry lives with its container: not counted here.
  ZYLGeometry* _initGeom = nullptr;
  // The part's geometric container, kept while the faces of _initGeomList
  // are held (declared first: it goes after them, the part's order of
  // teardown whatever).
  std::shared_ptr<ZYLGeoFactory> _geometry;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> _initGeomList;
  ZYLGeometry* _propagGeom = nullptr;
  ZYLBaseUnknown_var _namingSpec;
};

class ZYLPrtLimitExt : public ZYLPrtSimpleLimitExt {
  ZYLDeclareClass;

 public:
  void SetExtentType(int iCode) override;
  void SetExtentTypeName(const ZYLUnicodeString& iName) override;
  virtual void SetOffset(double iLength);
  virtual void SetOffsetFromSurface(double iLength);
  virtual double GetOffset();
  virtual ZYLICkeParm_var GetOffsetParm();
  virtual double GetOffsetFromSurface();
  virtual ZYLICkeParm_var GetOffsetFromSurfaceParm();
  virtual void InitOffsetFromSurface();

  // Modes of the length parameter: the dimension kind, the others.
  static constexpr int LengthModeDimension = 3;
  static constexpr int LengthModeOther = 1;

 private:
  void SetLengthMode(bool iFirstKind);
};

class ZYLPrtHoleLimitExt : public ZYLPrtLimitExt {
  ZYLDeclareClass;

 public:
  void SetExtentType(int iCode) override;
  void SetExtentTypeName(const ZYLUnicodeString& iName) override;
  ZYLICkeParm_var GetOffsetParm() override;
  virtual void GetBottomAngle(double& oAngle);
  virtual void GetBottomAngleParm(ZYLICkeParm_var& oParm);
  virtual void SetBottomAngle(double iAngle);
};

// True when OFFSET_FROM_SURFACE was defined when the library was loaded.
bool ZYLPrtOffsetFromSurfaceOn();

#endif
