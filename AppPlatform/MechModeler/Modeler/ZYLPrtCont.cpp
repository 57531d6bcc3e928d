#include "ZYLPrtCont.h"

#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLICkeParm.h"
#include "ZYLIFeatContRead.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLPartDocument.h"
#include "ZYLReportErrors.h"
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecTransaction.h"

namespace {

ZYLSpecObject* ZYLPrtContStartUp(ZYLFeatContainer* container, const char* type, const char* super) {
  const ZYLUnicodeString name(type);
  if (ZYLSpecObject* found = container->LocateStartUp(name)) return found;
  ZYLSpecObject* base = super ? container->LocateStartUp(ZYLUnicodeString(super)) : nullptr;
  return ZYLSpecObject::CreateStartUp(name, name, container, base);
}

constexpr const char* ZYLPrtContPartType = "MechanicalPart";
constexpr const char* ZYLPrtContPartName = "Part1";
constexpr const char* ZYLPrtContDefaultsType = "PartDefaults";
constexpr const char* ZYLPrtContDefaultsName = "PartDefaults";
constexpr const char* ZYLPrtContBodyType = "PartBody";
constexpr const char* ZYLPrtContBodyName = "PartBody";

constexpr const char* ZYLPrtContToolFeatures = "MfToolFeatures";

// The first feature made from the startup of iType (the startup itself and
// removed features left out), or null: the main body and the default-value
// holder are the instances of their types' startups, each made once with
// the part, whose names they share.
ZYLSpecObject* ZYLPrtContInstanceOf(const ZYLFeatContainer* iContainer, const char* iType) {
  ZYLSpecObject* startUp = iContainer->LocateStartUp(ZYLUnicodeString(iType));
  if (!startUp) return nullptr;
  for (ZYLSpecObject* feature : iContainer->GetInstanceList(1))
    if (feature && feature != startUp && feature->GetStartUpPtr() == startUp && !feature->IsNull()) return feature;
  return nullptr;
}

}  // namespace

// The tool features' implementation (late type MfTool): their features
// are a list value of the tool feature (written with the container), read
// again on every question so that an undo or a reload is followed.
class ZYLPrtContTool : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLSpecObject* GetFeature() const { return GetSpecObject(); }
  ZYLSpecObject* GetMechanicalFather() { return ZYLMfMechanicalFather(GetSpecObject()); }
  void AppendFeature(ZYLSpecObject* iFeature) {
    if (!iFeature) return;
    if (ZYLSpecAttribute* key = Key(1)) GetSpecObject()->SetSpecObject(key, iFeature);
  }
  void InsertFeatureAfter(ZYLSpecObject* iFeature, ZYLSpecObject* iAfter) {
    ZYLSpecAttribute* key = iFeature ? Key(1) : nullptr;
    if (!key) return;
    ZYLSpecObject* tool = GetSpecObject();
    if (!iAfter || tool->GetPosition(key, iAfter) <= 0) return tool->SetSpecObject(key, iFeature);
    tool->SetCurrentPosition(key, iAfter);
    tool->InsertAfterCurrent(key, iFeature);
  }
  void RemoveFeature(ZYLSpecObject* iFeature) {
    ZYLSpecAttribute* key = iFeature ? Key(0) : nullptr;
    if (!key) return;
    const std::vector<ZYLSpecObject*>& features = GetFeatures();
    for (size_t i = 0; i < features.size(); ++i)
      if (features[i] == iFeature) return GetSpecObject()->RemovePosition(key, static_cast<int>(i) + 1);
  }
  const std::vector<ZYLSpecObject*>& GetFeatures() const {
    _features.clear();
    if (ZYLSpecAttribute* key = Key(0)) {
      ZYLListPtrZYLSpecObject held;
      GetSpecObject()->ListSpecObjectsPtr(held, key);
      for (int i = 1; i <= held.Size(); ++i)
        if (held[i]) _features.push_back(held[i]);
    }
    return _features;
  }
  // Its first solid feature: a sketch it lists before heads nothing.
  ZYLSpecObject* GetFirstFeature() const {
    for (ZYLSpecObject* feature : GetFeatures())
      if (feature->IsAKindOf(MfShapeFeature)) return feature;
    return nullptr;
  }
  // Read from the list's end: a feature appended after many asks no copy.
  ZYLSpecObject* GetLastFeature() const {
    ZYLSpecAttribute* key = Key(0);
    if (!key) return nullptr;
    for (int i = GetSpecObject()->GetListSize(key); i >= 1; --i)
      if (ZYLSpecObject* feature = GetSpecObject()->GetSpecObjectPtr(key, i)) return feature;
    return nullptr;
  }
  // Its bodies: those of its last shape feature (the body's current result).
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    ZYLSpecObject* shape = ZYLMfToolShapeFeature(GetSpecObject());
    return shape ? ZYLISpecObject_var(shape)->GetImplementationValue(iClassName) : nullptr;
  }
  // ZYLIShapeFeatureProperties: a body's polarity ("Add" unless set).
  int IsAContextualFeature() { return 0; }
  int IsAFreeFormFeature() { return 0; }
  ZYLUnicodeString GetPolarity() {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfPolarityAttribute)) : nullptr;
    if (!key || !feature->TestAttributeValue(key)) return ZYLUnicodeString(ZYLMfPolarityAdd);
    return feature->GetString(key);
  }
  void SetPolarity(const ZYLUnicodeString& iPolarity) {
    ZYLSpecObject* feature = GetSpecObject();
    if (!feature) return;
    ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfPolarityAttribute));
    if (!key) key = feature->AddAttribute(ZYLUnicodeString(ZYLMfPolarityAttribute), tk_string);
    feature->SetString(key, iPolarity);
  }
  void GiveMeYourFavoriteSketches(ZYLListVal<ZYLISpecObject_var>&) {}
  void GiveMeYourBRepSpecifications(ZYLListVal<ZYLISpecObject_var>&) {}
  int HasAnAxis(const ZYLISpecObject_var&) { return 0; }
  int HasAnAxis() { return 0; }
  ZYLISpecObject_var GetBoundingPlane() { return ZYLISpecObject_var(); }
  int CanBePatterned() { return 0; }

 private:
  // The list's key, declared on the tool feature when missing (iDeclare).
  ZYLSpecAttribute* Key(int iDeclare) const {
    ZYLSpecObject* feature = GetSpecObject();
    if (!feature) return nullptr;
    ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLPrtContToolFeatures));
    if (!key && iDeclare) key = feature->AddAttribute(ZYLUnicodeString(ZYLPrtContToolFeatures), tk_list, tk_specobject);
    return key;
  }

  mutable std::vector<ZYLSpecObject*> _features;
};
ZYLImplementClass(ZYLPrtContTool, ZYLSpecObjectExt, ZYLDataExtension, MfTool, "MechModeler");
ZYLBindInterface(ZYLIMechanicalTool, ZYLPrtContTool);
ZYLBindInterface(ZYLIMechanicalFeature, ZYLPrtContTool);
ZYLBindInterface(ZYLIShapeFeatureProperties, ZYLPrtContTool);

// The part feature's implementation (late type "MechanicalPart"): the
// part's defaults, current feature and main tool (ZYLIPrtPart) and the
// parameters published for its editors (ZYLIParmPublisher).
// The current feature is held (one reference), so that it never dangles,
// and a change of it is an undo record of the part's container: an undo
// or an abort puts back the feature that was current before (a cancelled
// creation leaves the feature current before it). A held feature that was
// removed since is no current feature.
class ZYLPrtContPart : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ~ZYLPrtContPart() override { Hold(nullptr); }
  ZYLSpecObject* GetDefaultValueHolder() {
    ZYLPrtCont* container = Container();
    return container ? container->GetDefaultValueHolder() : nullptr;
  }
  ZYLSpecObject* GetCurrentFeature() const { return _current && !_current->IsNull() ? _current : nullptr; }
  ZYLSpecObject* GetMechanicalFather() { return nullptr; }
  void SetCurrentFeature(ZYLSpecObject* iFeature);
  // ZYLIPrtManagement.
  void SetCurrentFeature(const ZYLISpecObject_var& iFeature) {
    SetCurrentFeature(iFeature ? iFeature->GetSpecObject() : nullptr);
  }
  ZYLISpecObject_var GetCurrentFeatureVar() {
    ZYLSpecObject* current = GetCurrentFeature();
    return current ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(current)) : ZYLISpecObject_var();
  }
  // ZYLIDescendants: the bodies, then the rest of the descendants list, each
  // once (a body the descendants list holds too is listed with the bodies).
  void AddChild(const ZYLISpecObject_var& iChild) { ZYLMfInsertDescendant(GetSpecObject(), iChild, 0); }
  void InsertChild(const ZYLISpecObject_var& iChild, int iPosition) {
    ZYLMfInsertDescendant(GetSpecObject(), iChild, iPosition);
  }
  void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) {
    ZYLSpecObject* part = GetSpecObject();
    ZYLPrtCont* container = Container();
    if (!part || !container) return;
    std::unordered_set<const ZYLSpecObject*> bodies;
    for (ZYLSpecObject* feature : container->GetInstanceList(1)) {
      // A body type's startup is no body of the part.
      if (!feature || feature->IsAStartUp() || !ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(feature)))
        continue;
      if (ZYLMfMechanicalFather(feature) != part) continue;
      ZYLISpecObject_var child(static_cast<ZYLBaseUnknown*>(feature));
      if (iInterfaceName) {
        void* answer = nullptr;
        if (child->QueryInterface(iInterfaceName, &answer) != S_OK || !answer) continue;
        static_cast<ZYLBaseUnknown*>(answer)->Release();
      }
      if (bodies.insert(feature).second) oChildren.Append(child);
    }
    ZYLListVal<ZYLISpecObject_var> descendants;
    ZYLMfListDescendants(part, iInterfaceName, descendants);
    for (int i = 1; i <= descendants.Size(); ++i)
      if (!descendants[i] || !bodies.count(descendants[i]->GetSpecObject())) oChildren.Append(descendants[i]);
  }
  int RemoveChild(const ZYLISpecObject_var& iChild) { return ZYLMfRemoveDescendant(GetSpecObject(), iChild); }

  ZYLIMechanicalTool_var GetMainTool() {
    ZYLPrtCont* container = Container();
    ZYLSpecObject* tool = container ? container->GetMainToolFeature() : nullptr;
    return tool ? ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(tool)) : ZYLIMechanicalTool_var();
  }

  int Append(ZYLCkeParm* iParm) { return _published.Append(iParm); }
  using ZYLSpecObjectExt::Remove;  // the feature's removal stays callable
  int Remove(ZYLCkeParm* iParm) { return _published.Remove(iParm); }
  const std::vector<ZYLCkeParm*>& GetParms() { return _published.GetParms(); }

  // Makes iFeature current without an undo record (the record's own road).
  void Hold(ZYLSpecObject* iFeature) {
    // The part holds no reference on itself.
    if (iFeature && iFeature != GetSpecObject()) iFeature->AddRef();
    if (_current && _current != GetSpecObject()) _current->Release();
    _current = iFeature;
  }

 private:
  ZYLPrtCont* Container() const {
    ZYLSpecObject* part = GetSpecObject();
    return part ? dynamic_cast<ZYLPrtCont*>(part->GetFeatContainer()) : nullptr;
  }

  ZYLSpecObject* _current = nullptr;  // counted, but the part itself
  ZYLCkeParmPublisher _published;
};

// The undo record of a change of the part's current feature: the features
// before and after are held.
class ZYLPrtContCurrentChange final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  ZYLPrtContCurrentChange(ZYLPrtContPart* iPart, ZYLSpecObject* iOld, ZYLSpecObject* iNew)
      : _part(iPart), _old(iOld), _new(iNew) {
    if (_old) _old->AddRef();
    if (_new) _new->AddRef();
  }
  ~ZYLPrtContCurrentChange() override {
    if (_old) _old->Release();
    if (_new) _new->Release();
  }
  void Refuse(ZYLListPtrZYLSpecObject*) override {
    if (IsRefused()) return;
    _part->Hold(_old);
    SetRefused(1);
  }
  void Redo(int, ZYLListPtrZYLSpecObject*) override {
    if (!IsRefused()) return;
    _part->Hold(_new);
    SetRefused(0);
  }
  ZYLUnicodeString Dump() const override { return ZYLUnicodeString("CurrentFeature"); }

 private:
  ZYLPrtContPart* _part;  // not counted: the container keeps its part alive
  ZYLSpecObject* _old;    // counted
  ZYLSpecObject* _new;    // counted
};
ZYLImplementClassNoCreate(ZYLPrtContCurrentChange, ZYLSpecModification, ZYLImplementation, "ZYLNull",
                          "MechModeler");


void ZYLPrtContPart::SetCurrentFeature(ZYLSpecObject* iFeature) {
  if (iFeature == _current) return;
  ZYLSpecObject* part = GetSpecObject();
  if (ZYLSpecTransaction* t = part ? part->GetCurrentTransaction() : nullptr)
    t->Register(new ZYLPrtContCurrentChange(this, _current, iFeature));
  Hold(iFeature);
}
ZYLImplementClass(ZYLPrtContPart, ZYLSpecObjectExt, ZYLDataExtension, "MechanicalPart", "MechModeler");
ZYLBindInterface(ZYLIPrtPart, ZYLPrtContPart);
ZYLBindInterface(ZYLIMechanicalFeature, ZYLPrtContPart);
ZYLBindInterface(ZYLIParmPublisher, ZYLPrtContPart);
ZYLBindInterface(ZYLIPrtManagement, ZYLPrtContPart);
ZYLBindInterface(ZYLIDescendants, ZYLPrtContPart);

const char* const ZYLMfWFSToolType = "MfWFSTool";

// The open bodies' implementation (late type "MfWFSTool"): their features
// are their descendants list.
class ZYLPrtContWFSTool : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  std::vector<ZYLSpecObject*> GetWFSFeatures() {
    ZYLListVal<ZYLISpecObject_var> children;
    ZYLMfListDescendants(GetSpecObject(), nullptr, children);
    std::vector<ZYLSpecObject*> features;
    for (int i = 1; i <= children.Size(); ++i)
      if (ZYLSpecObject* feature = children[i] ? children[i]->GetSpecObject() : nullptr) features.push_back(feature);
    return features;
  }
  ZYLSpecObject* GetMechanicalFather() { return ZYLMfMechanicalFather(GetSpecObject()); }
  void AddChild(const ZYLISpecObject_var& iChild) { ZYLMfInsertDescendant(GetSpecObject(), iChild, 0); }
  void InsertChild(const ZYLISpecObject_var& iChild, int iPosition) {
    ZYLMfInsertDescendant(GetSpecObject(), iChild, iPosition);
  }
  void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) {
    ZYLMfListDescendants(GetSpecObject(), iInterfaceName, oChildren);
  }
  int RemoveChild(const ZYLISpecObject_var& iChild) { return ZYLMfRemoveDescendant(GetSpecObject(), iChild); }
};
ZYLImplementClass(ZYLPrtContWFSTool, ZYLSpecObjectExt, ZYLDataExtension, "MfWFSTool", "MechModeler");
ZYLBindInterface(ZYLIWFSTool, ZYLPrtContWFSTool);
ZYLBindInterface(ZYLIDescendants, ZYLPrtContWFSTool);
ZYLBindInterface(ZYLIMechanicalFeature, ZYLPrtContWFSTool);

const char* const ZYLPrtContType = "ZYLPrtCont";

ZYLImplementClass(ZYLPrtCont, ZYLFeatContainer, ZYLDataExtension, "ZYLPrtCont", "MechModeler");
ZYLBindInterface(ZYLIFeatPlug, ZYLPrtCont);
ZYLBindInterface(ZYLIUndoTransaction, ZYLPrtCont);
ZYLBindInterface(ZYLIBeforeUndoRedo, ZYLPrtCont);
ZYLBindInterface(ZYLIMfBRepFactory, ZYLPrtCont);
ZYLBindInterface(ZYLIPrtContainer, ZYLPrtCont);
ZYLBindInterface(ZYLIMfBrepContainer, ZYLPrtCont);
ZYLBindInterface(ZYLIDatumFactory, ZYLPrtCont);
ZYLBindInterface(ZYLIFeatContRead, ZYLPrtCont);

ZYLPrtGeometry::ZYLPrtGeometry()
    : factory(std::make_shared<ZYLGeoFactoryKRN>()), brep(std::make_unique<ZYLMfReportHistory>()),
      scope(std::make_unique<ZYLMfReportHistory>()) {
  // A body a scope report stores stays; scope reports let nothing go.
  brep->SetPeer(scope.get());
  scope->SetRemovesBodies(false);
}
ZYLPrtGeometry::~ZYLPrtGeometry() = default;

// A feature's reports out of the histories: the feature by its address and
// number (a later feature at the same address has another number), each
// report with its place.
struct ZYLPrtGeometry::Taken {
  ZYLSpecObject* feature = nullptr;
  int32_t number = 0;
  std::unique_ptr<ZYLMfProcReport> brep, scope;
  int brepAt = -1, scopeAt = -1;
};

void ZYLPrtGeometry::DropTaken() { taken.clear(); }

void ZYLPrtCont::InstanceLeft(ZYLSpecObject* iFeature) {
  if (!iFeature || iFeature->IsAStartUp()) return;
  ZYLPrtGeometry& geometry = Geometry();
  // Reports go by the feature's numbered name ("EdgeFillet.1").
  const std::string text = ZYLMfShapeFeatureName(iFeature);
  if (text.empty() || (!geometry.brep->Find(text) && !geometry.scope->Find(text))) return;
  // A feature named outside any numbering may share its name with one
  // still in the part, which keeps the reports; a number is the feature's
  // own while it is in.
  if (!iFeature->GetOwnerTable() && FindInstanceByName(iFeature->GetName())) return;
  auto taken = std::make_unique<ZYLPrtGeometry::Taken>();
  taken->feature = iFeature;
  taken->number = iFeature->GetInstanceNumber();
  taken->brep = geometry.brep->Take(text, taken->brepAt);
  taken->scope = geometry.scope->Take(text, taken->scopeAt);
  geometry.taken.push_back(std::move(taken));
}

void ZYLPrtCont::InstanceBack(ZYLSpecObject* iFeature) {
  if (!iFeature) return;
  ZYLPrtGeometry& geometry = Geometry();
  for (auto it = geometry.taken.rbegin(); it != geometry.taken.rend(); ++it) {
    ZYLPrtGeometry::Taken& taken = **it;
    if (taken.feature != iFeature || taken.number != iFeature->GetInstanceNumber()) continue;
    geometry.brep->Restore(std::move(taken.brep), taken.brepAt);
    geometry.scope->Restore(std::move(taken.scope), taken.scopeAt);
    geometry.taken.erase(std::next(it).base());
    return;
  }
}

namespace {

// The shape features' base with its attributes, and the type of their results.
void ZYLMfMakeShapeStartUp(ZYLFeatContainer* iContainer) {
  ZYLSpecObject* shape = ZYLPrtContStartUp(iContainer, MfShapeFeature, nullptr);
  // The shape features' own values (ZYLMfShapeFeature.h).
  if (!shape->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfResultINAttribute))) {
    shape->AddAttribute(ZYLUnicodeString(ZYLMfResultINAttribute), tk_specobject, tk_list, ZYLUnicodeString(), sp_IN);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfPolarityAttribute), tk_string);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfDescendantsAttribute), tk_list, tk_specobject);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfBRepSpecsAttribute), tk_list, tk_specobject);
  }
  ZYLPrtContStartUp(iContainer, MaResultOUT, nullptr);
  if (!shape->GetAttrKeyPtr(ZYLUnicodeString(MaResultOUT)))
    shape->AddAttribute(ZYLUnicodeString(MaResultOUT), tk_component);
}

}  // namespace

ZYLSpecObject* ZYLMfMakeStartUp(ZYLFeatContainer* iContainer, const char* iType) {
  const std::string type(iType ? iType : "");
  if (type == MfFormFeature || type == MfContextualFeature) {
    ZYLMfMakeShapeStartUp(iContainer);
    return ZYLPrtContStartUp(iContainer, iType, MfShapeFeature);
  }
  if (type == MfInternalFeature || type == MfPropagation || type == MfTool)
    return ZYLPrtContStartUp(iContainer, iType, nullptr);
  return nullptr;
}

void ZYLMfMakeStartUps(ZYLFeatContainer* iContainer) {
  ZYLMfMakeShapeStartUp(iContainer);
  ZYLPrtContStartUp(iContainer, MfFormFeature, MfShapeFeature);
  ZYLPrtContStartUp(iContainer, MfContextualFeature, MfShapeFeature);
  ZYLPrtContStartUp(iContainer, MfInternalFeature, nullptr);
  ZYLPrtContStartUp(iContainer, MfPropagation, nullptr);
  ZYLSpecObject* brep = ZYLPrtContStartUp(iContainer, MfBrep, nullptr);
  // The B-rep features' own values (ZYLMfBRep.h).
  if (!brep->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfBRepNameAttribute))) {
    brep->AddAttribute(ZYLUnicodeString(ZYLMfBRepNameAttribute), tk_string);
    brep->AddAttribute(ZYLUnicodeString(ZYLMfBRepVersionAttribute), tk_integer);
    brep->AddAttribute(ZYLUnicodeString(ZYLMfBodyModeAttribute), tk_integer);
  }
  ZYLPrtContStartUp(iContainer, MfTool, nullptr);
}

ZYLPrtCont::ZYLPrtCont() : _geometry(std::make_shared<ZYLPrtGeometry>()) {}

ZYLPrtCont* ZYLPrtCont::Create() {
  ZYLPrtCont* container = new ZYLPrtCont;
  container->_geometryLinked = 1;  // standalone: its own geometry
  container->InitNew();
  return container;
}

void ZYLPrtCont::InitNew() {
  ZYLMfMakeStartUps(this);
  if (!LocateStartUp(ZYLUnicodeString(ZYLPrtContPartType)))
    ZYLPrtContStartUp(this, ZYLPrtContPartType, nullptr)->Instanciate(ZYLUnicodeString(ZYLPrtContPartName));
  if (!LocateStartUp(ZYLUnicodeString(ZYLPrtContDefaultsType)))
    ZYLPrtContStartUp(this, ZYLPrtContDefaultsType, nullptr)->Instanciate(ZYLUnicodeString(ZYLPrtContDefaultsName));
  if (!LocateStartUp(ZYLUnicodeString(ZYLPrtContBodyType)))
    ZYLPrtContStartUp(this, ZYLPrtContBodyType, MfTool)->Instanciate(ZYLUnicodeString(ZYLPrtContBodyName));
}

ZYLPrtCont::~ZYLPrtCont() = default;

ZYLSpecObject* ZYLPrtCont::GetPart() {
  // A part the user renamed is still the container's part.
  ZYLSpecObject* part = FindInstanceByName(ZYLUnicodeString(ZYLPrtContPartName));
  return part ? part : ZYLPrtContInstanceOf(this, ZYLPrtContPartType);
}

ZYLIPrtPart_var ZYLPrtCont::GetPrtPart() {
  ZYLSpecObject* part = GetPart();
  return part ? ZYLIPrtPart_var(static_cast<ZYLBaseUnknown*>(part)) : ZYLIPrtPart_var();
}

ZYLSpecObject* ZYLPrtCont::GetDefaultValueHolder() const {
  return ZYLPrtContInstanceOf(this, ZYLPrtContDefaultsType);
}

ZYLSpecObject* ZYLPrtCont::GetMainToolFeature() const { return ZYLPrtContInstanceOf(this, ZYLPrtContBodyType); }

namespace {

// Gives iTo the value that iFrom holds itself for iKey, with the links of
// its entries (inverse links, fathers of components); iFrom keeps none. A
// value iTo held itself before gives way, but the features of a list of
// features it held and the moved one lacks are appended after them.
void ZYLPrtContMoveValue(ZYLSpecObject* iFrom, ZYLSpecObject* iTo, ZYLSpecAttribute* iKey) {
  ZYLSpecAttribute* target = iTo->GetAttrKeyPtr(iKey->GetNameKey());
  if (!target) return;
  ZYLSpecValRoot* moving = nullptr;
  iFrom->ExchangeValue(iKey, moving);
  if (!moving) return;
  ZYLSpecValRoot* const value = moving;
  iTo->ExchangeValue(target, moving);
  // No slot for it there: it stays where it was.
  if (moving == value) return iFrom->ExchangeValue(iKey, moving);
  std::unique_ptr<ZYLSpecValRoot> before(moving);
  if (!before || before->IsComponent() || target->GetType() != tk_list || !before->RefersToFeatures()) return;
  for (int i = 1; i <= before->GetListSize(); ++i) {
    ZYLSpecObject* feature = before->GetSpecObject(i);
    if (feature && iTo->GetPosition(target, feature) <= 0) iTo->SetSpecObject(target, feature);
  }
}

// Makes the entries of iOwner's value of the attribute named as iKey that
// hold iFrom hold iTo.
void ZYLPrtContRepoint(ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey, ZYLSpecObject* iFrom, ZYLSpecObject* iTo) {
  ZYLSpecAttribute* key = iOwner->GetAttrKeyPtr(iKey->GetNameKey());
  if (!key) return;
  if (key->GetType() != tk_list) {
    if (iOwner->GetSpecObjectPtr(key) == iFrom) iOwner->SetSpecObject(key, iTo);
    return;
  }
  for (int i = 1; i <= iOwner->GetListSize(key); ++i)
    if (iOwner->GetSpecObjectPtr(key, i) == iFrom) iOwner->SetSpecObject(key, iTo, i);
}

// Parts written before their main body and default-value holder were told
// from their types' startups kept on the startup what is the instance's:
// its own values (the body's features, result and polarity; the defaults),
// the features numbered in the body, the components and features it is
// father of, and the entries of other features' values that hold it (the
// part's descendants list). Such a startup is recognised by any of these;
// it all goes to the instance (made when missing), and the startup is a
// pure startup again. A startup that holds none of it is left alone.
void ZYLPrtContAdoptStartUpData(ZYLFeatContainer* iContainer, const char* iType, const char* iName) {
  ZYLSpecObject* startUp = iContainer->LocateStartUp(ZYLUnicodeString(iType));
  if (!startUp) return;
  ZYLListPtrZYLSpecAttribute keys;
  startUp->ListAttrKeysModified(keys);
  std::vector<ZYLSpecAttribute*> held;
  for (ZYLSpecAttribute* key : keys)
    if (key && startUp->GetOwnValRoot(key)) held.push_back(key);
  std::vector<ZYLSpecObject*> numbered, fathered;
  for (ZYLSpecObject* feature : iContainer->GetInstanceList(1)) {
    if (!feature || feature == startUp) continue;
    if (feature->GetOwnerTable() == startUp) numbered.push_back(feature);
    if (feature->GetFatherObject() == startUp) fathered.push_back(feature);
  }
  // One pair of a feature and an attribute for every entry that holds the
  // startup: each value once.
  std::set<std::pair<ZYLSpecObject*, ZYLSpecAttribute*>> pointing;
  for (const ZYLSpecNamed::InverseLink& link : startUp->GetInverseLinks())
    if (link._feature && link._feature != startUp && link._attribute && link._feature->GetFeatContainer() == iContainer)
      pointing.emplace(link._feature, link._attribute);
  if (held.empty() && numbered.empty() && fathered.empty() && pointing.empty()) return;
  ZYLSpecObject* instance = ZYLPrtContInstanceOf(iContainer, iType);
  if (!instance) instance = startUp->InstanciateWithoutData(ZYLUnicodeString(iName), iContainer);
  if (!instance) return;
  for (ZYLSpecAttribute* key : held) ZYLPrtContMoveValue(startUp, instance, key);
  // The names stay: a feature keeps its index, which the body's table keeps.
  for (ZYLSpecObject* feature : numbered) feature->SetOwnerTableAfterLoad(instance);
  for (ZYLSpecObject* feature : fathered)
    if (feature->GetFatherObject() == startUp) feature->SetFather(instance, 1);
  for (const auto& [owner, key] : pointing) ZYLPrtContRepoint(owner, key, startUp, instance);
}

}  // namespace

void ZYLPrtCont::ContentRead() {
  try {
    ZYLPrtContAdoptStartUpData(this, ZYLPrtContBodyType, ZYLPrtContBodyName);
    ZYLPrtContAdoptStartUpData(this, ZYLPrtContDefaultsType, ZYLPrtContDefaultsName);
  } catch (ZYLErrorException& e) {
    // What was read stays readable: the part answers from what it holds.
    if (ZYLError* caught = e.Peek()) caught->Display();
  }
}

ZYLPrtGeometry& ZYLPrtCont::Geometry() {
  if (!_geometryLinked) {
    // In a document, the geometry of its geometric container (read then).
    if (std::shared_ptr<ZYLPrtGeometry> shared = ZYLPrtGeoCont::ShareOf(GetDocument())) _geometry = shared;
    _geometryLinked = GetDocument() ? 1 : 0;
  }
  return *_geometry;
}

ZYLGeoFactory* ZYLPrtCont::GetGeometricContainer() { return Geometry().factory.get(); }

std::shared_ptr<ZYLGeoFactory> ZYLPrtCont::ShareGeometricContainer() {
  ZYLPrtGeometry& geometry = Geometry();
  return std::shared_ptr<ZYLGeoFactory>(_geometry, geometry.factory.get());
}

ZYLISpecObject_var ZYLPrtCont::CreateBRepFeature(ZYLCell* iCell, int iBodyMode) {
  if (iBodyMode != MfPermanentBody && iBodyMode != MfTemporaryBody) return ZYLISpecObject_var();
  return ZYLMfCreateBRepFeature(this, ZYLMfFeaturize(iCell, *GetBRepContainer()), iBodyMode);
}

ZYLISpecObject_var ZYLPrtCont::CreateBRepFeature(ZYLCell* iCell, const ZYLISpecObject_var& iRelativeTo,
                                                 int iBodyMode) {
  if (!iRelativeTo) return CreateBRepFeature(iCell, iBodyMode);
  if (iBodyMode != MfPermanentBody && iBodyMode != MfTemporaryBody) return ZYLISpecObject_var();
  // The history's kept session: names made one after another index it once.
  const std::shared_ptr<ZYLMfDecodeSession> session = ZYLMfDecodeSession::Of(*GetBRepContainer());
  return ZYLMfCreateBRepFeature(this, session->Featurize(iCell, iRelativeTo->GetName().ConvertToChar()), iBodyMode);
}

ZYLISpecObject_var ZYLPrtCont::CreateBRepFeature(const ZYLUnicodeString& iPrintable, int iBodyMode) {
  ZYLMfBRepName name;
  if (!ZYLMfParseBRepName(iPrintable.ConvertToChar(), name))
    ZYLRaise(ZYLReportConnexityError::Create(ZYLReportConnexityError::Generic), __FILE__, __LINE__);
  return ZYLMfCreateBRepFeature(this, name, iBodyMode);
}

ZYLSpecObject* ZYLMfCreateTool(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iName) {
  ZYLSpecObject* startUp = iContainer ? iContainer->LocateStartUp(ZYLUnicodeString(MfTool)) : nullptr;
  return startUp ? startUp->Instanciate(iName) : nullptr;
}

ZYLSpecObject* ZYLMfToolResultIfAny(ZYLSpecObject* iTool) {
  if (!iTool || !ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(iTool))) return nullptr;
  ZYLSpecAttribute* key = iTool->GetAttrKeyPtr(ZYLUnicodeString(MaResultOUT));
  return key ? iTool->GetSpecObject(key) : nullptr;
}

ZYLSpecObject* ZYLMfToolShapeFeature(ZYLSpecObject* iTool) {
  ZYLIMechanicalTool_var tool =
      iTool ? ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(iTool)) : ZYLIMechanicalTool_var();
  if (!tool) return nullptr;
  const std::vector<ZYLSpecObject*>& features = tool->GetFeatures();
  for (auto it = features.rbegin(); it != features.rend(); ++it)
    if ((*it)->IsAKindOf(MfShapeFeature)) return *it;
  return nullptr;
}

ZYLSpecObject* ZYLMfCreateWFSTool(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iName) {
  ZYLIPrtContainer_var prt =
      iContainer ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(iContainer)) : ZYLIPrtContainer_var();
  ZYLSpecObject* part = prt ? prt->GetPart() : nullptr;
  if (!part) return nullptr;
  ZYLSpecObject* startUp = ZYLPrtContStartUp(iContainer, ZYLMfWFSToolType, nullptr);
  ZYLSpecObject* tool = startUp ? startUp->Instanciate(iName) : nullptr;
  if (tool) ZYLMfAppendNewDescendant(part, tool);
  return tool;
}

ZYLSpecObject* ZYLMfToolResultOUT(ZYLSpecObject* iTool) {
  if (!iTool || !ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(iTool))) return nullptr;
  const ZYLUnicodeString name(MaResultOUT);
  ZYLSpecAttribute* key = iTool->GetAttrKeyPtr(name);
  if (!key) key = iTool->AddAttribute(name, tk_component);
  if (ZYLSpecObject* result = iTool->GetSpecObject(key)) return result;
  ZYLFeatContainer* container = iTool->GetFeatContainer();
  ZYLSpecObject* startUp = container ? container->LocateStartUp(name) : nullptr;
  ZYLSpecObject* result = startUp ? startUp->Instanciate() : nullptr;
  if (result) iTool->SetSpecObject(key, result);
  return result;
}
