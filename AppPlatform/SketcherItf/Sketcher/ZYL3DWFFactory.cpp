/*
 * Makes reference planes as features of a part and answers their geometry. CreatePlane finds the
 * part's feature container, makes the startup once, instantiates it and passes the plane to
 * ZYL3DWFSetPlane, which stores it as nine reals in one attribute. That attribute links the two
 * sides: the plane feature's extension reads it back in GetGeometry, builds a ZYLPlane on the
 * first successful call and moves the same object when the reals change later. The factory is
 * bound to two late types, the feature container itself and one that reaches it through
 * ZYLIFeatPlug.
 */
#include "ZYL3DWFFactory.h"

#include <memory>
#include <string>
#include <vector>

#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPlane.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLTopOpErrors.h"

const char* const ZYL3DWFPlaneType = "RefPlane";
const char* const ZYL3DWFPlaneAxisAttribute = "PlaneAxis";

ZYLDefineInterface(ZYLI3DWFFactory, {0x2c7be0d3, 0x6a44, 0x4e19, {0xb2, 0x5d, 0x11, 0x8f, 0x3a, 0x70, 0xc6, 0x03}});

namespace {

constexpr const char* ZYL3DWFName = "ZYL3DWFFactory";
constexpr int ZYL3DWFAxisSize = 9;

template <class T>
class TIEZYLI3DWFFactory : public ZYLTie<ZYLI3DWFFactory, T> {
 public:
  using ZYLTie<ZYLI3DWFFactory, T>::ZYLTie;
  ZYLISpecObject_var CreatePlane(const ZYLMathPlane& iPlane, const ZYLUnicodeString& iName) override {
    return this->Target()->CreatePlane(iPlane, iName);
  }
};

}  // namespace

void ZYL3DWFSetPlane(ZYLSpecObject* iPlane, const ZYLMathPlane& iValue) {
  ZYLSpecAttribute* key = iPlane ? iPlane->GetAttrKeyPtr(ZYLUnicodeString(ZYL3DWFPlaneAxisAttribute)) : nullptr;
  if (!key) return;
  const ZYLMathPoint& o = iValue.GetOrigin();
  const ZYLMathDirection& u = iValue.GetFirstDirection();
  const ZYLMathDirection& v = iValue.GetSecondDirection();
  ZYLList<double> axis;
  // GetGeometry reads the list by position, counted from 1, so this order is part of the stored
  // format: the plane through (0, 0, 5) along X and Y is stored as 0, 0, 5, 1, 0, 0, 0, 1, 0, and
  // a[3] is the 5.
  for (double value : {o.GetX(), o.GetY(), o.GetZ(), u.GetX(), u.GetY(), u.GetZ(), v.GetX(), v.GetY(), v.GetZ()})
    axis.Append(value);
  iPlane->SetListDouble(key, axis);
}

// The plane feature's implementation: its plane of the part's geometric
// container, made from the axis value on the first question.
class ZYL3DWFPlaneExt : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    if (!_plane) {
      ZYLSpecObject* feature = GetSpecObject();
      ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
      ZYLIPrtContainer_var part =
          container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container)) : ZYLIPrtContainer_var();
      ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYL3DWFPlaneAxisAttribute)) : nullptr;
      std::unique_ptr<ZYLList<double>> axis(key ? feature->GetListDouble(key) : nullptr);
      ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
      // Nothing is cached on failure, so a later call tries again once the part or the value is
      // there.
      if (!factory || !axis || axis->Size() != ZYL3DWFAxisSize) return E_FAIL;
      const ZYLList<double>& a = *axis;
      _plane = factory->CreatePlane(ZYLMathPoint(a[1], a[2], a[3]), ZYLMathVector(a[4], a[5], a[6]),
                                    ZYLMathVector(a[7], a[8], a[9]));
    } else if (std::unique_ptr<ZYLList<double>> axis = Axis(); axis && axis->Size() == ZYL3DWFAxisSize) {
      // The plane follows an axis value changed since (ZYL3DWFSetPlane).
      const ZYLList<double>& a = *axis;
      const ZYLMathPoint origin(a[1], a[2], a[3]);
      const ZYLMathVector u(a[4], a[5], a[6]), v(a[7], a[8], a[9]);
      // The comparison is exact: equal reals give a difference of zero and leave the plane
      // untouched, while a change calls Set on the same ZYLPlane, so pointers handed out earlier
      // follow the move.
      if ((_plane->GetOrigin() - origin).SquareNorm() > 0.0 || (_plane->GetFirstDirection() - u).SquareNorm() > 0.0 ||
          (_plane->GetSecondDirection() - v).SquareNorm() > 0.0)
        _plane->Set(origin, u, v);
    }
    oGeometry.push_back(_plane);
    return S_OK;
  }
  // Its plane, as the limits and datums read a feature's geometry (a new
  // list; empty for a class the plane is not of).
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    auto* values = new ZYLListValZYLBaseUnknown_var;
    std::vector<ZYLGeometry*> geometry;
    const std::string name = iClassName ? iClassName : "";
    // GetGeometry runs before the name is compared, so the plane is made even when another class
    // is asked for; front() is valid because S_OK comes only after the push.
    if (GetGeometry(geometry) == S_OK && (name == "ZYLGeometry" || name == "ZYLSurface" || name == "ZYLPlane"))
      values->Append(ZYLBaseUnknown_var(geometry.front()));
    return values;
  }

 private:
  std::unique_ptr<ZYLList<double>> Axis() {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYL3DWFPlaneAxisAttribute)) : nullptr;
    return std::unique_ptr<ZYLList<double>>(key ? feature->GetListDouble(key) : nullptr);
  }
  ZYLPlane* _plane = nullptr;
};

ZYLImplementClass(ZYL3DWFPlaneExt, ZYLSpecObjectExt, ZYLDataExtension, "RefPlane", "SketcherItf");
ZYLBindInterface(ZYLIMfGeom, ZYL3DWFPlaneExt);

// The part's side: the wireframe factory.
class ZYL3DWFFactoryExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLISpecObject_var CreatePlane(const ZYLMathPlane& iPlane, const ZYLUnicodeString& iName) {
    // The extended object is either the feature container itself or one that gives it through
    // ZYLIFeatPlug; the plug is asked for only when the cast fails.
    ZYLBaseUnknown* object = GetImpl(0);
    auto* container = dynamic_cast<ZYLFeatContainer*>(object);
    ZYLIFeatPlug_var plug(container ? nullptr : object);
    if (plug) container = plug->GetFeatContainer();
    if (!container || !ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container)))
      ZYLTopOpBadInput(ZYL3DWFName, "planes are made in a part");
    const ZYLUnicodeString type(ZYL3DWFPlaneType);
    // The startup is made once for each container and found again by type afterwards. Its
    // attribute must be there before Instanciate, because ZYL3DWFSetPlane looks for the key on the
    // instance and writes nothing without it.
    ZYLSpecObject* startUp = container->LocateStartUp(type);
    if (!startUp) {
      startUp = ZYLSpecObject::CreateStartUp(type, type, container);
      startUp->AddAttribute(ZYLUnicodeString(ZYL3DWFPlaneAxisAttribute), tk_list, tk_real);
    }
    ZYLSpecObject* plane = startUp->Instanciate(iName, container);
    ZYL3DWFSetPlane(plane, iPlane);
    return ZYLISpecObject_var(plane);
  }
};

ZYLImplementClass(ZYL3DWFFactoryExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatContainer", "SketcherItf");
ZYLBindInterface(ZYLI3DWFFactory, ZYL3DWFFactoryExt);

// A feature container of a document answers through its container's late
// type.
class ZYL3DWFFactoryPlugExt : public ZYL3DWFFactoryExt {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYL3DWFFactoryPlugExt, ZYL3DWFFactoryExt, ZYLDataExtension, "ZYLFeatCont", "SketcherItf");
ZYLBindInterface(ZYLI3DWFFactory, ZYL3DWFFactoryPlugExt);
