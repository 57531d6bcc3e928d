/*
 * Builds a part's feature container: InitNew makes the startups, then one instance each for the
 * part, its defaults and its main body, and Bind finds those instances again by name when they are
 * first asked for. Each step looks for the name before making anything, so a second pass adds
 * nothing. The factory and the two report histories sit in one shared block, either the
 * container's own or the one its document shares, and Geometry() settles which before the factory
 * is handed out.
 */
#include "ZYLPrtCont.h"

#include "ZYLGeoFactory.h"
#include "ZYLICkeParm.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLPartDocument.h"
#include "ZYLReportErrors.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"

namespace {

// Finds the startup by name or makes it. The super type is looked up by name too, so it must have
// been made earlier in the same container; otherwise the new startup gets a null base.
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

// A tool's features are a list value of its feature (written with the
// container); the tool keeps them in order beside it for its answers.
class ZYLPrtContTool : public ZYLIMechanicalTool {
 public:
  // Reads the list with Key(0), so that merely building a tool never declares the attribute on a
  // feature that has none. Null entries are skipped, so the vector can be shorter than the stored
  // list.
  explicit ZYLPrtContTool(ZYLSpecObject* feature) : _feature(feature) {
    if (ZYLSpecAttribute* key = Key(0)) {
      ZYLListPtrZYLSpecObject held;
      _feature->ListSpecObjectsPtr(held, key);
      // These lists are indexed from 1 to Size() inclusive.
      for (int i = 1; i <= held.Size(); ++i)
        if (held[i]) _features.push_back(held[i]);
    }
  }
  ZYLSpecObject* GetFeature() const override { return _feature; }
  void AppendFeature(ZYLSpecObject* iFeature) override {
    if (!iFeature) return;
    // The feature's list and the vector must change together: the vector gives this tool's
    // answers, while a tool built later on the same feature starts from the list. Nothing looks
    // for duplicates, so a feature appended twice appears twice.
    if (ZYLSpecAttribute* key = Key(1)) _feature->SetSpecObject(key, iFeature);
    _features.push_back(iFeature);
  }
  // A reference to the live vector: an AppendFeature during a loop over it can invalidate the
  // iterators.
  const std::vector<ZYLSpecObject*>& GetFeatures() const override { return _features; }
  ZYLSpecObject* GetFirstFeature() const override { return _features.empty() ? nullptr : _features.front(); }
  ZYLSpecObject* GetLastFeature() const override { return _features.empty() ? nullptr : _features.back(); }

 private:
  // The list's key, declared on the tool feature when missing (iDeclare).
  ZYLSpecAttribute* Key(int iDeclare) const {
    ZYLSpecAttribute* key = _feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLPrtContToolFeatures));
    if (!key && iDeclare) key = _feature->AddAttribute(ZYLUnicodeString(ZYLPrtContToolFeatures), tk_list, tk_specobject);
    return key;
  }

  ZYLSpecObject* _feature;
  std::vector<ZYLSpecObject*> _features;
};

}  // namespace

// The feature pointers are plain pointers that are not released here; only the main tool is owned.
// All start null. Bind fills part, defaults and main, while current changes only through
// SetCurrentFeature.
struct ZYLPrtCont::Part : ZYLIPrtPart {
  ZYLSpecObject* part = nullptr;
  ZYLSpecObject* defaults = nullptr;
  ZYLSpecObject* current = nullptr;
  std::unique_ptr<ZYLPrtContTool> main;
  ZYLSpecObject* GetDefaultValueHolder() override { return defaults; }
  ZYLSpecObject* GetCurrentFeature() const override { return current; }
  void SetCurrentFeature(ZYLSpecObject* iFeature) override { current = iFeature; }
  ZYLIMechanicalTool* GetMainTool() override { return main.get(); }
};

const char* const ZYLPrtContType = "ZYLPrtCont";

ZYLImplementClass(ZYLPrtCont, ZYLFeatContainer, ZYLDataExtension, "ZYLPrtCont", "MechModeler");
ZYLBindInterface(ZYLIFeatPlug, ZYLPrtCont);
ZYLBindInterface(ZYLIUndoTransaction, ZYLPrtCont);
ZYLBindInterface(ZYLIBeforeUndoRedo, ZYLPrtCont);
ZYLBindInterface(ZYLIMfBRepFactory, ZYLPrtCont);

ZYLPrtGeometry::ZYLPrtGeometry()
    : factory(std::make_shared<ZYLGeoFactoryKRN>()), brep(std::make_unique<ZYLMfReportHistory>()),
      scope(std::make_unique<ZYLMfReportHistory>()) {}
ZYLPrtGeometry::~ZYLPrtGeometry() = default;

void ZYLMfMakeStartUps(ZYLFeatContainer* iContainer) {
  // Must come first, since MfFormFeature and MfContextualFeature below look it up by name as their
  // base.
  ZYLSpecObject* shape = ZYLPrtContStartUp(iContainer, MfShapeFeature, nullptr);
  // The shape features' own values (ZYLMfShapeFeature.h).
  if (!shape->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfResultINAttribute))) {
    // The result attribute tested above stands for all four: when it is present, none of the
    // others is checked or added.
    shape->AddAttribute(ZYLUnicodeString(ZYLMfResultINAttribute), tk_specobject);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfPolarityAttribute), tk_string);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfDescendantsAttribute), tk_list, tk_specobject);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfBRepSpecsAttribute), tk_list, tk_specobject);
  }
  ZYLPrtContStartUp(iContainer, MaResultOUT, nullptr);
  // The same name serves as a startup of its own and as an attribute of the shape startup, and
  // each has its own test.
  if (!shape->GetAttrKeyPtr(ZYLUnicodeString(MaResultOUT)))
    shape->AddAttribute(ZYLUnicodeString(MaResultOUT), tk_component);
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

// The container has a geometry of its own from the start, so _geometry is not null even before a
// document is known.
ZYLPrtCont::ZYLPrtCont() : _geometry(std::make_shared<ZYLPrtGeometry>()), _prtPart(std::make_unique<Part>()) {}

ZYLPrtCont* ZYLPrtCont::Create() {
  ZYLPrtCont* container = new ZYLPrtCont;
  // Set before anything asks for the geometry, so that Geometry() does not look for a document's.
  container->_geometryLinked = 1;  // standalone: its own geometry
  container->InitNew();
  return container;
}

// The startup is what is tested, not the instance: if the "PartBody" startup exists, no "Part"
// body is instantiated again, even if the instance is gone. The mechanical startups come first
// because the body's startup needs MfTool as its base.
void ZYLPrtCont::InitNew() {
  ZYLMfMakeStartUps(this);
  if (!LocateStartUp(ZYLUnicodeString(ZYLPrtContPartType)))
    ZYLPrtContStartUp(this, ZYLPrtContPartType, nullptr)->Instanciate(ZYLUnicodeString(ZYLPrtContPartName));
  if (!LocateStartUp(ZYLUnicodeString(ZYLPrtContDefaultsType)))
    ZYLPrtContStartUp(this, ZYLPrtContDefaultsType, nullptr)->Instanciate(ZYLUnicodeString(ZYLPrtContDefaultsName));
  if (!LocateStartUp(ZYLUnicodeString(ZYLPrtContBodyType)))
    ZYLPrtContStartUp(this, ZYLPrtContBodyType, MfTool)->Instanciate(ZYLUnicodeString(ZYLPrtContBodyName));
}

// Looks up only what is still null, so a name not found now is tried again at the next call, and
// one found is kept. The main tool copies its feature's list when it is built, so binding before
// that list is filled would leave the tool without those features.
ZYLPrtCont::Part& ZYLPrtCont::Bind() {
  Part& part = *_prtPart;
  if (!part.part) part.part = FindInstanceByName(ZYLUnicodeString(ZYLPrtContPartName));
  if (!part.defaults) part.defaults = FindInstanceByName(ZYLUnicodeString(ZYLPrtContDefaultsName));
  if (!part.main)
    if (ZYLSpecObject* body = FindInstanceByName(ZYLUnicodeString(ZYLPrtContBodyName)))
      part.main = std::make_unique<ZYLPrtContTool>(body);
  return part;
}

// Defined here, where Part is a complete type, as the unique_ptr that holds it requires.
ZYLPrtCont::~ZYLPrtCont() = default;

ZYLSpecObject* ZYLPrtCont::GetPart() { return Bind().part; }

ZYLIPrtPart* ZYLPrtCont::GetPrtPart() { return &Bind(); }

ZYLPrtGeometry& ZYLPrtCont::Geometry() {
  if (!_geometryLinked) {
    // In a document, the geometry of its geometric container (read then).
    if (std::shared_ptr<ZYLPrtGeometry> shared = ZYLPrtGeoCont::ShareOf(GetDocument())) _geometry = shared;
    // Without a document the flag stays 0 and the question is put again at the next call. With one
    // it becomes 1 even when nothing was shared, and the container then keeps its own geometry for
    // good.
    _geometryLinked = GetDocument() ? 1 : 0;
  }
  return *_geometry;
}

ZYLGeoFactory* ZYLPrtCont::GetGeometricContainer() { return Geometry().factory.get(); }

std::shared_ptr<ZYLGeoFactory> ZYLPrtCont::ShareGeometricContainer() {
  // Geometry() must run before _geometry is copied below, because it may replace it. The answer
  // points at the factory but counts the whole block, so the report histories live as long as any
  // holder of the factory.
  ZYLPrtGeometry& geometry = Geometry();
  return std::shared_ptr<ZYLGeoFactory>(_geometry, geometry.factory.get());
}

ZYLISpecObject_var ZYLPrtCont::CreateBRepFeature(ZYLCell* iCell, int iBodyMode) {
  // Any mode but these two gives a null handle, before the cell is looked at.
  if (iBodyMode != MfPermanentBody && iBodyMode != MfTemporaryBody) return ZYLISpecObject_var();
  return ZYLMfCreateBRepFeature(this, ZYLMfFeaturize(iCell, *GetBRepContainer()), iBodyMode);
}

ZYLISpecObject_var ZYLPrtCont::CreateBRepFeature(const ZYLUnicodeString& iPrintable, int iBodyMode) {
  ZYLMfBRepName name;
  // Text that does not parse as a B-rep name raises the generic connexity error instead of giving
  // a null handle.
  if (!ZYLMfParseBRepName(iPrintable.ConvertToChar(), name))
    ZYLRaise(ZYLReportConnexityError::Create(ZYLReportConnexityError::Generic), __FILE__, __LINE__);
  return ZYLMfCreateBRepFeature(this, name, iBodyMode);
}

// The part feature publishes the parameters its editors show.
class ZYLPrtPartPublisher : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int Append(ZYLCkeParm* iParm) { return _published.Append(iParm); }
  int Remove(ZYLCkeParm* iParm) { return _published.Remove(iParm); }
  const std::vector<ZYLCkeParm*>& GetParms() { return _published.GetParms(); }

 private:
  ZYLCkeParmPublisher _published;
};
// Attached to the type "MechanicalPart", the one InitNew instantiates as the part feature, which
// is how that feature comes to answer ZYLIParmPublisher.
ZYLImplementClass(ZYLPrtPartPublisher, ZYLBaseUnknown, ZYLDataExtension, "MechanicalPart", "MechModeler");
ZYLBindInterface(ZYLIParmPublisher, ZYLPrtPartPublisher);
