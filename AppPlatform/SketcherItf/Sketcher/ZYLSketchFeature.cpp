/*
 * Makes a sketch a feature of a part: the factory extension instantiates it from a startup and
 * sets its axis, and ZYLSketchFeatureExt answers ZYLISketch with a ZYLSketch engine built at the
 * first call that needs it. The feature's attributes carry the state from one session to the next
 * (axis, support, geometry record, outside elements, body); Engine() reads them once, and Store()
 * and MoveToAxisData() write them back. Geometry edited through the 2D factory lives in the engine
 * alone until CloseEdition or Update stores it. A stored change of geometry made outside the
 * feature's own build, or a move, marks the feature out of date.
 */
#include "ZYLSketchFeature.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ZYLBody.h"
#include "ZYLFeatContainer.h"
#include "ZYLExtIModelEvents.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIMMNotifier.h"
#include "ZYLModelNotifications.h"
#include "ZYLGeoFactory.h"
#include "ZYLIMfBrepContainer.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLMetaClass.h"
#include "ZYLPlane.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLTopOpErrors.h"

// These strings are the attribute names declared on the startup and the keys looked up later, so
// changing one makes the value kept in existing parts unreachable. "Sketch" is also the type name
// the extensions below are declared on and the prefix of instance names.
const char* const ZYLSketchType = "Sketch";
const char* const ZYLSketchPartType = "PRTSketch";
const char* const ZYLSketchAxisAttribute = "SketchAxis";
const char* const ZYLSketchGeometryAttribute = "SketchGeometry";
const char* const ZYLSketchBodyAttribute = "SketchBody";
const char* const ZYLSketchSupportAttribute = "SketchSupport";
const char* const ZYLSketchReferencesAttribute = "SketchReferences";
const char* const ZYLSketchSupportFeatureAttribute = "SketchSupportFeature";

ZYLDefineInterface(ZYLISketch, {0x2c7be0d1, 0x6a44, 0x4e19, {0xb2, 0x5d, 0x11, 0x8f, 0x3a, 0x70, 0xc6, 0x01}});
ZYLDefineInterface(ZYLISketchFactory, {0x2c7be0d2, 0x6a44, 0x4e19, {0xb2, 0x5d, 0x11, 0x8f, 0x3a, 0x70, 0xc6, 0x02}});

namespace {

constexpr const char* ZYLSketchFeatureName = "ZYLSketchFeature";
// Origin, H and V, three reals each in that order. The list is read from index 1: the origin is
// a[1] to a[3], H a[4] to a[6], V a[7] to a[9].
constexpr int ZYLSketchFeatureAxisSize = 9;

// Calls that must also write attributes (CloseEdition, Update, SetSupportFeature, MoveToAxisData)
// go to the extension; the others reach the engine directly. Since these pass through Engine(),
// even a plain getter may build the engine, and raises when the sketch has no part or no axis.
template <class T>
class TIEZYLISketch : public ZYLTie<ZYLISketch, T> {
 public:
  using ZYLTie<ZYLISketch, T>::ZYLTie;
  ZYLPlane* GetSupport() override { return this->Target()->Engine().GetSupport(); }
  ZYLPlane* GetPlane() override { return this->Target()->Engine().GetPlane(); }
  void GetAbsoluteAxisData(ZYLMathPoint& oOrigin, ZYLMathVector& oH, ZYLMathVector& oV) override {
    this->Target()->Engine().GetAbsoluteAxisData(oOrigin, oH, oV);
  }
  void OpenEdition() override { this->Target()->Engine().OpenEdition(); }
  void CloseEdition() override { this->Target()->CloseEdition(); }
  int IsInEdition() override { return this->Target()->Engine().IsInEdition(); }
  ZYLI2DWFFactory* GetFactory() override { return this->Target()->Engine().GetFactory(); }
  const std::vector<ZYLSketchConstraint>& GetConstraints() override {
    return this->Target()->Engine().GetConstraints();
  }
  int GetPointCount() override { return this->Target()->Engine().GetPointCount(); }
  ZYLI2DCurve* GetAxis() override { return this->Target()->Engine().GetAxis(); }
  const std::vector<ZYLSketchConnection>& GetConnections() override {
    return this->Target()->Engine().GetConnections();
  }
  ZYLBody* Update() override { return this->Target()->UpdateSketch(); }
  ZYLBody* GetBody() override { return this->Target()->Engine().GetBody(); }
  void SetSupportFeature(const ZYLISpecObject_var& iSupport) override { this->Target()->SetSupportFeature(iSupport); }
  ZYLISpecObject_var GetSupportFeature() override { return this->Target()->GetSupportFeature(); }
  std::vector<ZYLI2DPoint*> GetPoints() override { return this->Target()->Engine().GetPoints(); }
  std::vector<ZYLI2DCurve*> GetCurves() override { return this->Target()->Engine().GetCurves(); }
  ZYLCell* GetEdgeOf(const ZYLI2DCurve* iCurve) override { return this->Target()->Engine().GetEdgeOf(iCurve); }
  // Changes the engine only: the stored record and the out-of-date mark wait for the next
  // CloseEdition or Update, so several points can be moved for one rebuild.
  void SetPointCoordinates(ZYLI2DPoint* iPoint, double iH, double iV) override {
    this->Target()->Engine().MovePoint(iPoint, iH, iV);
  }
  void RemoveCurve(ZYLI2DCurve* iCurve) override { this->Target()->Engine().RemoveCurve(iCurve); }
  void MoveToAxisData(const ZYLMathPoint& iOrigin, const ZYLMathVector& iH, const ZYLMathVector& iV) override {
    this->Target()->MoveToAxisData(iOrigin, iH, iV);
  }
};

template <class T>
class TIEZYLISketchFactory : public ZYLTie<ZYLISketchFactory, T> {
 public:
  using ZYLTie<ZYLISketchFactory, T>::ZYLTie;
  ZYLISpecObject_var CreateSketch(const ZYLMathPoint& iOrigin, const ZYLMathVector& iH,
                                  const ZYLMathVector& iV) override {
    return this->Target()->CreateSketch(iOrigin, iH, iV);
  }
  ZYLISpecObject_var CreateSketch(const ZYLISpecObject_var& iPlane, int iFlag) override {
    return this->Target()->CreateSketch(iPlane, iFlag);
  }
};

ZYLIPrtContainer_var ZYLSketchFeaturePart(ZYLFeatContainer* iContainer) {
  return iContainer ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(iContainer)) : ZYLIPrtContainer_var();
}

}  // namespace

// The sketch feature's implementation. Members in this order: the shared
// container outlives the engine, whose destructor removes its body there.
class ZYLSketchFeatureExt : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // Builds the engine once and keeps it. It is assembled in a local pointer and assigned to
  // _engine at the very end, so when a step raises, no half-loaded engine is kept and the next
  // call starts again.
  ZYLSketch& Engine() {
    if (_engine) return *_engine;
    ZYLSpecObject* feature = GetSpecObject();
    ZYLIPrtContainer_var part = ZYLSketchFeaturePart(feature ? feature->GetFeatContainer() : nullptr);
    if (!part) ZYLTopOpBadInput(ZYLSketchFeatureName, "the sketch is not in a part");
    ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchAxisAttribute));
    // The list belongs to the caller once read, hence the unique_ptr. A missing key, an unset
    // value and a wrong size all end in the same failure.
    std::unique_ptr<ZYLList<double>> axis(key ? feature->GetListDouble(key) : nullptr);
    if (!axis || axis->Size() != ZYLSketchFeatureAxisSize)
      ZYLTopOpBadInput(ZYLSketchFeatureName, "the sketch has no axis");
    const ZYLList<double>& a = *axis;
    // The engine gets only a raw pointer to its factory, so this shared pointer is what keeps the
    // factory alive as long as the engine.
    _container = part->ShareGeometricContainer();
    // The support plane kept with the feature (a reopened part's), else a new one.
    ZYLSpecAttribute* supportKey = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchSupportAttribute));
    // Tag 0 stands for no support kept, so no search is made for it.
    const auto supportTag = static_cast<uint32_t>(supportKey ? feature->GetInteger(supportKey) : 0);
    ZYLKRNObject* savedSupport = supportTag ? _container->FindObjectFromTag(supportTag) : nullptr;
    // A support that is deleted or is not a plane counts as none, and the engine then makes a new
    // plane.
    auto* support = savedSupport && !savedSupport->IsDeleted() ? dynamic_cast<ZYLPlane*>(savedSupport->GetInterface())
                                                               : nullptr;
    auto engine = std::make_unique<ZYLSketch>(_container.get(), ZYLMathPoint(a[1], a[2], a[3]),
                                              ZYLMathVector(a[4], a[5], a[6]), ZYLMathVector(a[7], a[8], a[9]), support);
    // The tag of a newly made plane is written at once, so the next opening of the part finds this
    // plane instead of making another.
    if (supportKey && !support) {
      const ZYLKRNObject* made = ZYLKRNObject::FromInterface(engine->GetSupport());
      feature->SetInteger(supportKey, static_cast<int>(made ? made->GetPersistentTag() : 0));
    }
    // The geometry and body kept with the feature (a reopened part's).
    ZYLSpecAttribute* geometryKey = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchGeometryAttribute));
    std::unique_ptr<ZYLList<double>> record(geometryKey ? feature->GetListDouble(geometryKey) : nullptr);
    // A sketch never stored has no record; outside elements and body are then skipped, as they
    // mean nothing without the geometry.
    if (record && record->Size() > 0) {
      std::vector<ZYLBaseUnknown_var> references;
      ZYLSpecAttribute* referencesKey = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchReferencesAttribute));
      // Positions matter here: the record names outside element n as P + n, so with 4 points the
      // second one is 6. Leaving out an entry would make the constraints name the wrong elements.
      for (int i = 1; referencesKey && i <= feature->GetListSize(referencesKey); ++i)
        references.push_back(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(feature->GetSpecObjectPtr(referencesKey, i))));
      engine->LoadRecord(std::vector<double>(record->begin(), record->end()), references);
      ZYLSpecAttribute* bodyKey = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchBodyAttribute));
      const auto tag = static_cast<uint32_t>(bodyKey ? feature->GetInteger(bodyKey) : 0);
      ZYLKRNObject* saved = tag ? _container->FindObjectFromTag(tag) : nullptr;
      // Adoption comes after LoadRecord because the body's edges and vertices are matched to the
      // loaded geometry. When the tag leads to no body, the sketch has none until its next update.
      if (auto* body = saved ? dynamic_cast<ZYLBody*>(saved->GetInterface()) : nullptr) engine->AdoptBody(body);
    }
    _engine = std::move(engine);
    return *_engine;
  }
  // Updates the engine and keeps its record and body with the feature.
  ZYLBody* UpdateSketch() {
    // The engine is updated before Store, because the update removes the former body and Store
    // must keep the tag of the new one.
    ZYLBody* body = Engine().Update();
    Store();
    return body;
  }
  void CloseEdition() {
    Engine().CloseEdition();
    Store();
  }
  // Moves the engine and keeps the new axis and support with the feature.
  void MoveToAxisData(const ZYLMathPoint& iOrigin, const ZYLMathVector& iH, const ZYLMathVector& iV) {
    // The engine answers 0 for an axis equal within the resolution; nothing is written then and
    // what is built from the sketch stays up to date.
    if (!Engine().MoveToAxisData(iOrigin, iH, iV)) return;
    ZYLSpecObject* feature = GetSpecObject();
    ZYLList<double> axis;
    for (double value : {iOrigin[0], iOrigin[1], iOrigin[2], iH[0], iH[1], iH[2], iV[0], iV[1], iV[2]})
      axis.Append(value);
    feature->SetListDouble(feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchAxisAttribute)), axis);
    // The move gave the engine another support plane, so the tag kept so far no longer names its
    // support. Left as it was, a reopened part would not find the right plane.
    if (ZYLSpecAttribute* supportKey = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchSupportAttribute))) {
      const ZYLKRNObject* made = ZYLKRNObject::FromInterface(_engine->GetSupport());
      feature->SetInteger(supportKey, static_cast<int>(made ? made->GetPersistentTag() : 0));
    }
    // What is built from the sketch is out of date.
    ZYLSpecFeatureSetUpToDate(feature, 0);
  }
  // The guard raises _building for the length of the build and lowers it even when UpdateSketch
  // raises. Store reads it: without it, a build that changes the record would mark the feature out
  // of date while it is being brought up to date.
  int Build() override {
    struct Building {
      bool& _flag;
      explicit Building(bool& iFlag) : _flag(iFlag) { _flag = true; }
      ~Building() { _flag = false; }
      Building(const Building&) = delete;
      Building& operator=(const Building&) = delete;
    } building(_building);
    UpdateSketch();
    return 0;
  }
  // The support goes into the attribute when the feature's type has one, else into the member.
  // With the attribute, a null support, or one with no feature behind it, clears the value. The
  // support is recorded first, so it is kept even when LieOn finds no parallel plane and leaves
  // the sketch in place.
  void SetSupportFeature(const ZYLISpecObject_var& iSupport) {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLSpecAttribute* key =
        feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchSupportFeatureAttribute)) : nullptr;
    if (!key)
      _supportFeature = iSupport;
    else if (ZYLSpecObject* support = iSupport ? iSupport->GetSpecObject() : nullptr)
      feature->SetSpecObject(key, support);
    else
      feature->UnsetAttributeValue(key);
    LieOn(iSupport);
  }
  // The attribute answers first; the member is used when the attribute is absent or empty.
  ZYLISpecObject_var GetSupportFeature() {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLSpecAttribute* key =
        feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchSupportFeatureAttribute)) : nullptr;
    ZYLSpecObject* support = key ? feature->GetSpecObjectPtr(key) : nullptr;
    return support ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(support)) : _supportFeature;
  }
  // Its implementation values: the sketch's body, when of that class.
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    ZYLBody* body = Engine().GetBody();
    if (!body) return nullptr;
    auto* values = new ZYLListValZYLBaseUnknown_var;
    if (ZYLMfIsBodyClass(iClassName)) values->Append(ZYLBaseUnknown_var(body));
    return values;
  }
  // Gives the support plane, not the wires. This lets another sketch be created on a sketch, since
  // CreateSketch on a feature takes the first geometry it answers.
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    oGeometry.push_back(Engine().GetSupport());
    return S_OK;
  }
  // ZYLIMfLabelledCells: the engine's naming report (none for a sketch
  // whose engine cannot be made: outside a part, without axis).
  ZYLMfBRepScope GetLabelledCells() {
    ZYLMfBRepScope scope;
    // The conditions on which Engine() raises for lack of a part or an axis are tested beforehand,
    // so such a sketch answers an empty list. The feature is known to be non-null once the axis
    // was read, which the last test relies on.
    if (!_engine) {
      ZYLSpecObject* feature = GetSpecObject();
      ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchAxisAttribute)) : nullptr;
      std::unique_ptr<ZYLList<double>> axis(key ? feature->GetListDouble(key) : nullptr);
      if (!axis || axis->Size() != ZYLSketchFeatureAxisSize || !ZYLSketchFeaturePart(feature->GetFeatContainer()))
        return scope;
    }
    for (auto& [label, cell] : Engine().GetNamingReport()) scope.push_back({std::move(label), cell});
    return scope;
  }

 private:
  // A sketch drawn on a support lies on it: when the support's geometry is
  // a plane parallel to the sketch's, the sketch's origin goes onto that
  // plane along the normal (its axes kept). Another support leaves it.
  void LieOn(const ZYLISpecObject_var& iSupport) {
    ZYLIMfGeom_var geometry(iSupport.Get());
    std::vector<ZYLGeometry*> held;
    if (!geometry || FAILED(geometry->GetGeometry(held))) return;
    ZYLPlane* plane = nullptr;
    // The first plane among the geometries is taken; the others are ignored.
    for (ZYLGeometry* each : held)
      if (!plane) plane = dynamic_cast<ZYLPlane*>(each);
    // The sketch already lies on its own support plane, so there is nothing to compute.
    if (!plane || plane == Engine().GetSupport()) return;
    ZYLMathPoint origin;
    ZYLMathVector h, v;
    Engine().GetAbsoluteAxisData(origin, h, v);
    const ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    const ZYLMathVector own = h ^ v;
    const double scale = normal.Norm() * own.Norm();
    // The test compares the sine of the angle between the normals with 1e-9, so opposite normals
    // count as parallel too. Writing it as !(scale > 0.0) also turns away a zero or NaN normal
    // before the division below.
    if (!(scale > 0.0) || (normal ^ own).Norm() > 1e-9 * scale) return;
    // The shift is counted in lengths of normal, which need not be a unit vector. For normal (0,
    // 0, 2), a plane at z = 10 and an origin at z = 4: 2 * 6 / 4 = 3, and 3 times the normal
    // raises the origin by 6, onto the plane.
    const double shift = (normal * (plane->GetOrigin() - origin)) / (normal * normal);
    // The distance is compared with a tolerance that grows with the origin's coordinates, as
    // rounding does: 1e-9 up to size 1, 5e-6 for an origin at 5000. Below it the sketch stays, and
    // nothing goes out of date.
    if (std::fabs(shift) * normal.Norm() <= 1e-9 * std::max(1.0, (origin - ZYLMathPoint()).Norm())) return;
    MoveToAxisData(origin + normal * shift, h, v);
  }
  // Reads _engine directly, so Engine() must have run before; both callers see to that.
  void Store() {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLSpecAttribute* geometryKey = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchGeometryAttribute));
    ZYLSpecAttribute* bodyKey = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchBodyAttribute));
    if (!geometryKey || !bodyKey) return;  // a sketch type of an earlier part
    const std::vector<double> saved = _engine->SaveRecord();
    std::unique_ptr<ZYLList<double>> kept(feature->GetListDouble(geometryKey));
    // Compared before the attribute is overwritten, and exactly: reals that were merely stored and
    // replayed come back equal, so any difference counts as an edit.
    const bool changed = !kept || !std::equal(saved.begin(), saved.end(), kept->begin(), kept->end());
    ZYLList<double> record;
    for (double value : saved) record.Append(value);
    feature->SetListDouble(geometryKey, record);
    // The outside elements, up to the first that is no feature (those after
    // it stay in session only).
    if (ZYLSpecAttribute* referencesKey = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchReferencesAttribute))) {
      // The list is emptied first because the loop adds to it; otherwise the elements of the
      // former save would stay in front.
      if (feature->GetListSize(referencesKey) > 0) feature->UnsetAttributeValue(referencesKey);
      for (const ZYLBaseUnknown_var& element : _engine->GetReferences()) {
        ZYLISpecObject_var reference = element ? ZYLISpecObject_var(element.Get()) : ZYLISpecObject_var();
        ZYLSpecObject* referenced = reference ? reference->GetSpecObject() : nullptr;
        // Stops rather than skips, to keep positions true to the record. With a feature, a
        // non-feature and a feature, only the first is saved; LoadRecord takes the two missing at
        // the end as empty.
        if (!referenced) break;
        feature->SetSpecObject(referencesKey, referenced);
      }
    }
    // A sketch without a body stores tag 0, which Engine() reads as no body to adopt.
    const ZYLKRNObject* body = _engine->GetBody() ? ZYLKRNObject::FromInterface(_engine->GetBody()) : nullptr;
    feature->SetInteger(bodyKey, static_cast<int>(body ? body->GetPersistentTag() : 0));
    // A sketch whose geometry changed outside its own build: what is built
    // from it is out of date (its next update gives it a new stamp).
    if (changed && !_building) ZYLSpecFeatureSetUpToDate(feature, 0);
  }

  std::shared_ptr<ZYLGeoFactory> _container;
  std::unique_ptr<ZYLSketch> _engine;
  // Used for a sketch type without the support attribute; it is not saved with the part.
  ZYLISpecObject_var _supportFeature;
  bool _building = false;  // while the feature's own build runs
};

// Declared on the "Sketch" type. The instances come from the "PRTSketch" startup, which is made
// with the "Sketch" startup as its base, and get these interfaces through it.
ZYLImplementClass(ZYLSketchFeatureExt, ZYLSpecObjectExt, ZYLDataExtension, "Sketch", "SketcherItf");
ZYLBindInterface(ZYLISketch, ZYLSketchFeatureExt);
ZYLBindInterface(ZYLIMfGeom, ZYLSketchFeatureExt);
ZYLBindInterface(ZYLIMfLabelledCells, ZYLSketchFeatureExt);

// The sketch's display: its graphic properties kept as data, its model
// events, and the notifier that tells its views.
class ZYLSketchGraphicProperties : public ZYLExtIGraphicProperties {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLSketchGraphicProperties, ZYLExtIGraphicProperties, ZYLDataExtension, "Sketch", "SketcherItf");
ZYLBindInterface(ZYLIGraphicProperties, ZYLSketchGraphicProperties);

class ZYLSketchModelEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLSketchModelEvents, ZYLExtIModelEvents, ZYLDataExtension, "Sketch", "SketcherItf");
ZYLBindInterface(ZYLIModelEvents, ZYLSketchModelEvents);

class ZYLSketchNotifier : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Sends a modification of the sketch through the sketch's own model events; without them the
  // call does nothing.
  void NotifyDisplay() {
    ZYLBaseUnknown* sketch = GetImpl(0);
    ZYLIModelEvents_var events(sketch);
    if (!events) return;
    ZYLModify modified(sketch);
    events->Dispatch(modified);
  }
};
ZYLImplementClass(ZYLSketchNotifier, ZYLBaseUnknown, ZYLDataExtension, "Sketch", "SketcherItf");
ZYLBindInterface(ZYLIMMNotifier, ZYLSketchNotifier);

// The part's side: the sketch factory.
class ZYLSketchFactoryExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Makes the startups when the container lacks them, then the instance, its axis and at last its
  // engine. The order matters: Engine() reads the axis attribute, so it must be set before the
  // first ZYLISketch call.
  ZYLISpecObject_var CreateSketch(const ZYLMathPoint& iOrigin, const ZYLMathVector& iH, const ZYLMathVector& iV) {
    ZYLBaseUnknown* object = GetImpl(0);
    auto* container = dynamic_cast<ZYLFeatContainer*>(object);
    // The extended object is either the feature container itself or a document container that
    // leads to one through its plug, as this method serves both extensions below.
    ZYLIFeatPlug_var plug(container ? nullptr : object);
    if (plug) container = plug->GetFeatContainer();
    if (!container || !ZYLSketchFeaturePart(container))
      ZYLTopOpBadInput(ZYLSketchFeatureName, "sketches are made in a part");
    const ZYLUnicodeString type(ZYLSketchType);
    ZYLSpecObject* base = container->LocateStartUp(type);
    // The attributes are added only when the startup is first made. A part that already holds a
    // "Sketch" startup keeps the attributes it was saved with, which is why the extension tests
    // several keys before using them.
    if (!base) {
      base = ZYLSpecObject::CreateStartUp(type, type, container);
      base->AddAttribute(ZYLUnicodeString(ZYLSketchAxisAttribute), tk_list, tk_real);
      base->AddAttribute(ZYLUnicodeString(ZYLSketchGeometryAttribute), tk_list, tk_real);
      base->AddAttribute(ZYLUnicodeString(ZYLSketchBodyAttribute), tk_integer);
      base->AddAttribute(ZYLUnicodeString(ZYLSketchSupportAttribute), tk_integer);
      base->AddAttribute(ZYLUnicodeString(ZYLSketchReferencesAttribute), tk_list, tk_specobject);
      base->AddAttribute(ZYLUnicodeString(ZYLSketchSupportFeatureAttribute), tk_specobject);
    }
    const ZYLUnicodeString partType(ZYLSketchPartType);
    ZYLSpecObject* startUp = container->LocateStartUp(partType);
    // Made with the "Sketch" startup as its base, so that its instances have the attributes
    // declared above.
    if (!startUp) startUp = ZYLSpecObject::CreateStartUp(partType, partType, container, base);
    // Named apart from its startup: "Sketch.<n>", n past every number in use.
    const std::string name = std::string(ZYLSketchType) + "." + std::to_string(NextNumber(container));
    ZYLSpecObject* sketch = startUp->Instanciate(ZYLUnicodeString(name.c_str()));
    ZYLList<double> axis;
    for (double value : {iOrigin[0], iOrigin[1], iOrigin[2], iH[0], iH[1], iH[2], iV[0], iV[1], iV[2]})
      axis.Append(value);
    sketch->SetListDouble(sketch->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchAxisAttribute)), axis);
    ZYLISpecObject_var answer(sketch);
    // The engine checks the axis now, so a bad one leaves no feature.
    try {
      // Asking for the support forces the engine to be built; its constructor raises when H and V
      // are not unit and orthogonal. It also stores the tag of the new support plane.
      ZYLISketch_var(answer)->GetSupport();
    } catch (...) {
      // The handle is emptied before the feature is removed, so that it does not hold on to a
      // removed object; the failure then goes on to the caller.
      answer = NULL_var;
      sketch->remove();
      throw;
    }
    return answer;
  }

  ZYLISpecObject_var CreateSketch(const ZYLISpecObject_var& iPlane, int) {
    ZYLIMfGeom_var geometry(iPlane);
    std::vector<ZYLGeometry*> found;
    // Only the first geometry counts, and it must be a plane: a feature whose plane comes second
    // is refused here, although LieOn would find it.
    if (!geometry || FAILED(geometry->GetGeometry(found)) || found.empty())
      ZYLTopOpBadInput(ZYLSketchFeatureName, "a sketch on a plane needs a plane feature");
    const auto* plane = dynamic_cast<const ZYLPlane*>(found.front());
    if (!plane) ZYLTopOpBadInput(ZYLSketchFeatureName, "the support feature is no plane");
    ZYLISpecObject_var sketch = CreateSketch(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection());
    // The sketch has just been given the plane's own origin and directions, so LieOn finds no
    // distance to cover and this only records the support.
    ZYLISketch_var(sketch)->SetSupportFeature(iPlane);
    return sketch;
  }

 private:
  // The number after the highest "Sketch.<n>" among the container's
  // instances. The instances are read once each (the container only appends
  // to its table), so n sketches cost n steps, not n squared; a number once
  // given is not given again in the session.
  int NextNumber(ZYLFeatContainer* iContainer) {
    // The scan position holds for one container; another one starts again from its first instance
    // and from number 1.
    if (iContainer != _scannedContainer) _scannedContainer = iContainer, _scanned = 0, _next = 1;
    const std::vector<ZYLSpecObject*>& instances = iContainer->GetInstanceList(0);
    const std::string prefix = std::string(ZYLSketchType) + ".";
    for (; _scanned < instances.size(); ++_scanned) {
      const ZYLSpecObject* instance = instances[_scanned];
      if (!instance) continue;
      const std::string name = instance->GetName().Std();
      // A bare "Sketch." is passed over too, so digits is never empty when it reaches stoi.
      if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string digits = name.substr(prefix.size());
      // Nine digits at most keep stoi and the + 1 within an int: 999999999 gives 1000000000.
      // "Sketch.12" makes the next number 13 and "Sketch.007" makes it 8, while "Sketch.2b" is
      // ignored.
      if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      // The maximum keeps the number from going back: after "Sketch.5", meeting "Sketch.2" leaves
      // it at 6.
      _next = std::max(_next, std::stoi(digits) + 1);
    }
    // The number is used up when it is given, so a sketch refused for a bad axis leaves a gap in
    // the numbering.
    return _next++;
  }

  ZYLFeatContainer* _scannedContainer = nullptr;
  size_t _scanned = 0;
  int _next = 1;
};

ZYLImplementClass(ZYLSketchFactoryExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatContainer", "SketcherItf");
ZYLBindInterface(ZYLISketchFactory, ZYLSketchFactoryExt);

// A feature container of a document answers through its container's late
// type.
class ZYLSketchFactoryPlugExt : public ZYLSketchFactoryExt {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLSketchFactoryPlugExt, ZYLSketchFactoryExt, ZYLDataExtension, "ZYLFeatCont", "SketcherItf");
ZYLBindInterface(ZYLISketchFactory, ZYLSketchFactoryPlugExt);
