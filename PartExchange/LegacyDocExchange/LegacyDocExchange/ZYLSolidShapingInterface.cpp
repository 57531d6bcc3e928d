/*
 * Carries geometry between part documents and a neutral exchange model. For input, a document is
 * loaded or taken, and GetListOfElements gathers its geometric results while recording their
 * colours, show state and name in the exported properties. For output, a new document is made and
 * CreateDatumFeature turns geometry into datum features dressed like their exchange elements. One
 * of the initialisations must come first, since TakePart sets the part, its management and, for
 * output, the datum factory. Close finishes the part and may save it, and Clean, which the
 * destructor runs too, drops the engines, the list and the properties.
 */
#include "ZYLSolidShapingInterface.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ZYLApplication.h"
#include "ZYLBody.h"
#include "ZYLBrpScope.h"
#include "ZYLCell.h"
#include "ZYLCommandHeader.h"
#include "ZYLDocument.h"
#include "ZYLExchangeErr.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIExchangeModel.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPartExportedProperties.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

ZYLImplementClass(ZYLSolidShapingInterface, ZYLBaseUnknown, ZYLImplementation, "ZYLPart", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeInterface, ZYLSolidShapingInterface);

// The datum features' display: one attribute set answering every form,
// whose colours and show state are kept as a list value of the datum
// ("MfDatumGraphics": element colour, edge colour, show), so that they are
// written with the part and read back with it.
class ZYLDatumGraphicProperties : public ZYLExtIGraphicProperties {
  ZYLDeclareClass;

 public:
  // The left side of the comma runs first, so the kept values are in place before one is changed.
  // Without that, setting the show state on a fresh object would write its default colours over
  // the kept ones.
  HRESULT SetShowAttr(int iShow) { return Load(), Stored(ZYLExtIGraphicProperties::SetShowAttr(iShow)); }
  // Getters load as well, because the list of the datum and not this object holds the lasting
  // state.
  int GetShowAttr() { return Load(), ZYLExtIGraphicProperties::GetShowAttr(); }
  HRESULT SetColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue) {
    return Load(), Stored(ZYLExtIGraphicProperties::SetColor(iRed, iGreen, iBlue));
  }
  HRESULT GetColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) {
    return Load(), ZYLExtIGraphicProperties::GetColor(oRed, oGreen, oBlue);
  }
  HRESULT SetEdgeColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue) {
    return Load(), Stored(ZYLExtIGraphicProperties::SetEdgeColor(iRed, iGreen, iBlue));
  }
  HRESULT GetEdgeColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) {
    return Load(), ZYLExtIGraphicProperties::GetEdgeColor(oRed, oGreen, oBlue);
  }

 private:
  static constexpr const char* kGraphics = "MfDatumGraphics";
  // Three element colour components, three edge colour components and the show state. Load ignores
  // a list of another size.
  static constexpr int kValues = 7;

  ZYLSpecObject* Datum() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }
  // The datums' list key, declared on their type when missing (iDeclare).
  ZYLSpecAttribute* Key(bool iDeclare) const {
    // Answers null without a datum, and also when the key is missing and may not be declared. Load
    // asks with false, so reading the display does not change the part; Stored asks with true.
    ZYLSpecObject* datum = Datum();
    if (!datum) return nullptr;
    if (ZYLSpecAttribute* key = datum->GetAttrKeyPtr(ZYLUnicodeString(kGraphics))) return key;
    ZYLFeatContainer* container = iDeclare ? datum->GetFeatContainer() : nullptr;
    ZYLSpecObject* type = container ? container->LocateStartUp(ZYLUnicodeString("MfDatum")) : nullptr;
    if (!type) return nullptr;
    // The attribute goes on the "MfDatum" startup, not on this one datum, so the key has to be
    // looked up again through the datum afterwards.
    type->AddAttribute(ZYLUnicodeString(kGraphics), tk_list, tk_integer);
    return datum->GetAttrKeyPtr(ZYLUnicodeString(kGraphics));
  }
  // Takes the kept values (nothing kept: the set as it is).
  void Load() {
    ZYLSpecAttribute* key = Key(false);
    ZYLSpecObject* datum = Datum();
    // The list handed back belongs to this method, and the pointer frees it on the early return
    // too.
    std::unique_ptr<ZYLList<int>> kept(key && datum ? datum->GetListInteger(key) : nullptr);
    if (!kept || kept->Size() != kValues) return;
    // Starts from a copy of the present set, so that attributes which are not kept in the list
    // survive the load.
    ZYLGraphicAttributeSet set = GetAttributes();
    // Ranks start at 1. The value is clamped while it is still signed: a kept -5 becomes 0 and 300
    // becomes 255, whereas casting -5 first would make it a huge number.
    const auto component = [&](int iRank) { return static_cast<unsigned int>(std::clamp((*kept)[iRank], 0, 255)); };
    set._color = {component(1), component(2), component(3)};
    set._edgeColor = {component(4), component(5), component(6)};
    set._show = (*kept)[7];
    SetAttributes(set);
  }
  HRESULT Stored(HRESULT iResult) {
    // Nothing is written after a failed change. When no key can be had, the change lives in this
    // object alone and its result is still returned.
    ZYLSpecAttribute* key = SUCCEEDED(iResult) ? Key(true) : nullptr;
    if (!key) return iResult;
    const ZYLGraphicAttributeSet& set = GetAttributes();
    ZYLList<int> values;
    // The order must match the ranks Load reads: element colour in 1 to 3, edge colour in 4 to 6,
    // show state in 7.
    for (unsigned int c : {set._color._red, set._color._green, set._color._blue, set._edgeColor._red,
                           set._edgeColor._green, set._edgeColor._blue})
      values.Append(static_cast<int>(c));
    values.Append(set._show);
    // Datum cannot be null here, since Key answers a key only for an existing datum.
    Datum()->SetListInteger(key, values);
    return iResult;
  }
};
ZYLImplementClass(ZYLDatumGraphicProperties, ZYLExtIGraphicProperties, ZYLDataExtension, "MfDatum",
                  "LegacyDocExchange");
// The same class is bound to the five forms, so a colour set through one of them is the colour
// read through the others.
ZYLBindInterface(ZYLIGraphicProperties, ZYLDatumGraphicProperties);
ZYLBindInterface(ZYLIMeshGraphicProperties, ZYLDatumGraphicProperties);
ZYLBindInterface(ZYLIEdgeGraphicProperties, ZYLDatumGraphicProperties);
ZYLBindInterface(ZYLILineicGraphicProperties, ZYLDatumGraphicProperties);
ZYLBindInterface(ZYLIPointGraphicProperties, ZYLDatumGraphicProperties);

namespace {
constexpr const char* kImportCatalog = "ZYLImportIntoSolidShaping";
constexpr const char* kExportCatalog = "ZYLExportFromSolidShaping";
constexpr double kColorScale = 255.0;
// Lies outside 0 to 1 on purpose: ZYLSolidShapingColorByte turns it into -1, which SetColorThrough
// takes as "keep this component".
constexpr double kNoColor = 255.0;
constexpr int kShownReport = 1;
// The number of leading geometric results that GetListOfElements passes over as the part's own
// planes.
constexpr int kReferencePlanes = 3;
constexpr const char* kSpecObjectInterface = "ZYLISpecObject";
constexpr const char* kReframeHeader = "Reframe";

void Report(const char* iKey) {
  // Without a message list the message is dropped; callers still signal the failure by their
  // return value.
  if (ZYLExchangeErr* messages = GetExchangeErr()) messages->PutMsg(kImportCatalog, iKey);
}

// Reports a platform error of an operation and raises it again.
[[noreturn]] void Rethrow(ZYLErrorException& iError, const char* iOperation) {
  if (ZYLExchangeErr* messages = GetExchangeErr())
    messages->PutMsgPars(kExportCatalog, "ZYLPartExpElement.Msg.PbInMethod", iOperation, "ZYLPartInterface");
  iError.Take()->Throw(__FILE__, __LINE__);
  // The function is declared noreturn, so control must not run off its end even if Throw came
  // back.
  std::abort();
}

// The states 1 and 3 count as shown; others, such as 0 and 2, count as hidden.
bool Shown(int iShow) { return iShow == 1 || iShow == 3; }

ZYLUnicodeString AliasOf(const ZYLBaseUnknown_var& iObject) {
  ZYLIAlias_var alias(iObject.Get());
  return alias ? alias->GetAlias() : ZYLUnicodeString();
}

// Sets a colour through one form when the datum answers it, component by
// component kept where there is no colour.
template <class Form>
void SetColorThrough(const ZYLBaseUnknown_var& iDatum, const int iColor[3]) {
  Form form(iDatum.Get());
  if (!form) return;
  unsigned int color[3] = {0, 0, 0};
  // The present colour is read first because negative components keep theirs: -1 in the middle of
  // 127, -1, 0 over a present 10, 20, 30 gives 127, 20, 0.
  form->GetColor(color[0], color[1], color[2]);
  for (int i = 0; i < 3; ++i)
    if (iColor[i] >= 0) color[i] = static_cast<unsigned int>(iColor[i]);
  form->SetColor(color[0], color[1], color[2]);
}

void ToBytes(const double iColor[3], int oColor[3]) {
  for (int i = 0; i < 3; ++i) oColor[i] = ZYLSolidShapingColorByte(iColor[i]);
}
}  // namespace

int ZYLSolidShapingColorByte(double iFraction) {
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused with
  // -1 too.
  if (!(iFraction >= 0.0 && iFraction <= 1.0)) return -1;
  // The cast cuts the fraction off: 0.5 gives 127.5 and so 127, while 1.0 gives 255.
  return static_cast<int>(iFraction * kColorScale);
}

ZYLSolidShapingInterface::ZYLSolidShapingInterface() : _trace(ZYLPartNewTrace()) {
  // The trace is installed before the first print, so that the line below can already go to it.
  SetPartTrace(_trace.get());
  ZYLPartTracePrint(1, "***** CONSTRUCTOR ZYLSolidShapingInterface *****");
  AllocateExportedProperties();
}

ZYLSolidShapingInterface::~ZYLSolidShapingInterface() {
  // No exception may leave a destructor, so platform errors are flushed and others are swallowed;
  // the trace is still taken down after either.
  try {
    Clean();
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
  } catch (...) {
  }
  ZYLPartTracePrint(1, " ***** DESTRUCTOR ZYLSolidShapingInterface *****");
  // The installed trace is shared by the process. It is withdrawn only while it is still this
  // object's, since another interface may have installed its own in the meantime, and before the
  // object behind it is freed.
  if (GetPartTrace() == _trace.get()) SetPartTrace(nullptr);
  _trace.reset();
}

// Common end of the initialisations. Output demands the part, its management and a datum factory.
// Input accepts a container without a part and leaves _part null; LoadByName then checks for it,
// and GetListOfElements answers an empty list.
HRESULT ZYLSolidShapingInterface::TakePart(ZYLDocument* iDocument, bool iOutput) {
  ZYLPrtCont* container = iDocument ? ZYLPartDocGetPart(iDocument) : nullptr;
  if (!container) {
    Report("ZYLSolidShapingInterface.Msg.RootContainer");
    return E_FAIL;
  }
  ZYLSpecObject* part = container->GetPart();
  _part = part ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(part)) : ZYLISpecObject_var();
  _partManagement = _part ? ZYLIPrtManagement_var(_part.Get()) : ZYLIPrtManagement_var();
  SetGeometricContainer(container->GetGeometricContainer());
  if (iOutput) {
    _datumFactory = ZYLIDatumFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(container)));
    if (!_datumFactory || !_part || !_partManagement) {
      Report("ZYLSolidShapingInterface.Msg.InterfDatumFeature");
      return E_FAIL;
    }
  }
  return S_OK;
}

// Takes a document that the caller has already opened; nothing is loaded here.
HRESULT ZYLSolidShapingInterface::InitializeAsInput(ZYLDocument* iDocument) {
  if (!iDocument) return E_FAIL;
  SetDoc(iDocument);
  SetDocName(ZYLUnicodeString(iDocument->StorageName()));
  return TakePart(iDocument, false);
}

HRESULT ZYLSolidShapingInterface::InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond) {
  // The second text serves as the extension: "a" and "b" load "a.b".
  return LoadByName(iName.Std() + "." + iSecond.Std());
}

HRESULT ZYLSolidShapingInterface::InitializeAsInput(ZYLUnicodeString iName) {
  return LoadByName(iName.Std() + ZYLPartDocExtension);
}

HRESULT ZYLSolidShapingInterface::LoadByName(const std::string& iPath) {
  ZYLPartTracePrint(2, "ZYLSolidShapingInterface :: InitAsInput \n");
  ZYLPartTracePrint(2, "Name of the part document to load : %s \n", iPath.c_str());
  SetDocName(ZYLUnicodeString(iPath.c_str()));
  // The document types must be defined before a document can be created by the type name
  // "ZYLPart".
  ZYLPartDocDefineTypes();
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", iPath.c_str());
  // Handed to the interface before the load, so the document remains reachable through GetDoc even
  // when the load fails.
  SetDoc(document);
  ZYLIPersistent_var persistent(document);
  if (!persistent) {
    ZYLPartTracePrint(2, "Part Document pas persistent \n");
    return E_FAIL;
  }
  document->storageName(iPath.c_str());
  try {
    persistent->Load(iPath.c_str(), 0);
  } catch (ZYLErrorException& e) {
    // The load error ends here and becomes E_FAIL; callers see no exception from it.
    e.Take()->Flush();
    return E_FAIL;
  }
  ZYLPartTracePrint(2, "Part Document Loaded \n");
  if (FAILED(TakePart(document, false))) return E_FAIL;
  // TakePart lets an input without a part through, but a document loaded by name must have one.
  if (!_part || !_partManagement) {
    Report("ZYLSolidShapingInterface.Msg.RootContainer");
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLSolidShapingInterface::InitializeAsOutput(ZYLUnicodeString iName) {
  const std::string path = iName.Std() + ZYLPartDocExtension;
  SetDocName(ZYLUnicodeString(path.c_str()));
  ZYLDocument* document = nullptr;
  ZYLPrtCont* container = ZYLPartDocCreate(document);
  ZYLPartTracePrint(2, "Creation du document part ... \n");
  if (!container || !document) {
    Report("ZYLSolidShapingInterface.Msg.RootContainer");
    return E_FAIL;
  }
  // The new part's document comes initialised (its startups and part
  // features made).
  ZYLPartTracePrint(2, "Init Doc part effectue... \n");
  // This gives the document its name and writes no file; a save can happen later, in Close.
  document->storageName(path.c_str());
  SetDoc(document);
  if (FAILED(TakePart(document, true))) return E_FAIL;
  // Made once the part has been taken, so a failed initialisation leaves no engines. Clean deletes
  // them.
  CreateEngines();
  return S_OK;
}

// Makes a datum from the geometry and copies the name, colours and show state of the exchange
// element. It answers 1 only when there is a datum and the element has properties; an element
// without properties still gets its datum, unnamed, but the answer is 0.
int ZYLSolidShapingInterface::CreateDatumFeatureKZNGX(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) {
  if (!iCreated) {
    Report("ZYLSolidShapingInterface.Msg.DatumFeature");
    return 0;
  }
  if (!_datumFactory) return 0;
  ZYLListValZYLBaseUnknown_var created;
  created.Append(iCreated);
  ZYLISpecObject_var datum;
  ZYLIExchangeProperty_var properties(iElement.Get());
  char* text = properties ? properties->GetName() : nullptr;
  if (!text) {
    datum = _datumFactory->CreateDatum(&created);
  } else {
    std::string name(text);
    // GetName hands over an array that the caller frees, so its text is copied into a string
    // first.
    delete[] text;
    int number = 0;
    // With the environment variable ZYLDXDebugName set, the element's tag is added to the name:
    // "Face" with tag 12 becomes "Face12".
    if (std::getenv("ZYLDXDebugName") && SUCCEEDED(properties->GetTag(number))) name += std::to_string(number);
    datum = _datumFactory->CreateDatum(&created, ZYLUnicodeString(name.c_str()));
  }
  const int status = (properties && datum) ? 1 : 0;
  if (datum && properties) {
    const ZYLBaseUnknown_var target(datum.Get());
    double color[3] = {kNoColor, kNoColor, kNoColor};
    ZYLIExchangeFace_var face(iElement.Get());
    // An element that is not a face has a single colour, which is put through all the forms the
    // datum answers.
    if (!face) {
      properties->GetColor(color[0], color[1], color[2]);
      int bytes[3];
      ToBytes(color, bytes);
      SetColorThrough<ZYLIMeshGraphicProperties_var>(target, bytes);
      SetColorThrough<ZYLIEdgeGraphicProperties_var>(target, bytes);
      SetColorThrough<ZYLILineicGraphicProperties_var>(target, bytes);
      SetColorThrough<ZYLIPointGraphicProperties_var>(target, bytes);
      SetColorThrough<ZYLIGraphicProperties_var>(target, bytes);
    } else {
      // The answer 1 sends the search on to the surface under the face, whose colour is used when
      // it has properties.
      if (properties->GetColor(color[0], color[1], color[2]) == 1) {
        ZYLIExchangeProperty_var surface(face->GetSurface().Get());
        if (surface) surface->GetColor(color[0], color[1], color[2]);
      }
      // The edge colour starts as the face colour and is replaced by that of the first edge of the
      // first loop, if there is one. Other loops and edges are not looked at.
      double edge[3] = {color[0], color[1], color[2]};
      std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops(face->EnumLoops());
      if (loops && loops->Size() > 0 && (*loops)[1]) {
        std::unique_ptr<ZYLListValZYLIExchangeEdge_var> edges((*loops)[1]->EnumEdges());
        if (edges && edges->Size() > 0) {
          ZYLIExchangeProperty_var first((*edges)[1].Get());
          if (first) first->GetColor(edge[0], edge[1], edge[2]);
        }
      }
      int bytes[3], edgeBytes[3];
      ToBytes(color, bytes);
      ToBytes(edge, edgeBytes);
      // Mesh and edge forms get different values here. The calls read back and store in turn, so
      // each writes through its own form.
      SetColorThrough<ZYLIMeshGraphicProperties_var>(target, bytes);
      SetColorThrough<ZYLIEdgeGraphicProperties_var>(target, edgeBytes);
    }
    if (ZYLIGraphicProperties_var shown(target.Get()); shown) shown->SetShowAttr(properties->GetShow());
  }
  // Done for an unnamed datum too, so that the part's current feature is the newest one.
  if (datum && _partManagement) _partManagement->SetCurrentFeature(datum);
  return status;
}

void ZYLSolidShapingInterface::CreateDatumFeature(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) {
  const int status = CreateDatumFeatureKZNGX(iCreated, iElement);
  ZYLIExchangeProperty_var properties(iElement.Get());
  // An element without properties has nothing to report on, so its status is dropped.
  if (properties) StaticReport()->PutReport(properties, status, kShownReport);
}

ZYLListValZYLBaseUnknown_var* ZYLSolidShapingInterface::GetListOfElements() {
  ZYLPartTracePrint(2, "Elements de la Part a transferer.\n");
  // A new list replaces the one of an earlier call. The interface owns it: the pointer returned
  // here holds until the next call or Clean, and the caller must not delete it.
  ElementList() = std::make_shared<ZYLListValZYLBaseUnknown_var>();
  ZYLListValZYLBaseUnknown_var* list = ElementList().get();
  ZYLIDescendants_var descendants = _part ? ZYLIDescendants_var(_part.Get()) : ZYLIDescendants_var();
  if (!descendants) return list;
  try {
    ZYLListVal<ZYLISpecObject_var> children;
    descendants->ListChildren(kSpecObjectInterface, children);
    // Counts geometric results over the direct children together, not afresh for each child.
    int planes = 0;
    // The geometric results of a feature, each handed over (once the first
    // three of the part's are passed when the counter is given).
    const auto transfer = [&](const ZYLISpecObject_var& iFeature, int* ioPlanes, bool iNumbered) {
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> results(iFeature->GetImplementationValue("ZYLGeometry"));
      // The null test sits in the loop condition, so a feature without geometry simply transfers
      // nothing.
      for (int l = 1; results && l <= results->Size(); ++l) {
        ZYLBaseUnknown_var geometry = (*results)[l];
        // The count rises before it is compared: results 1, 2 and 3 are skipped and the fourth is
        // the first handed over. Members of an open body pass no counter and so lose none.
        if (ioPlanes && ++*ioPlanes <= kReferencePlanes) {
          ZYLPartTracePrint(4, "C'est un des 3 plans de la part.\n");
          continue;
        }
        if (iNumbered)
          ZYLPartTracePrint(4, "       --> Sous-element numero %d de type = %s\n", l, geometry ? geometry->IsA() : "");
        else
          ZYLPartTracePrint(4, "%s --> Transfert ...\n", geometry ? geometry->IsA() : "");
        list->Append(geometry);
        ZYLBaseUnknown_var element(iFeature.Get());
        // Records the properties under this geometry or under its cells, for the exporter to look
        // up by object later.
        SearchElementProperties(element, geometry);
      }
    };
    for (int k = 1; k <= children.Size(); ++k) {
      ZYLPartTracePrint(4, "\n--> Type de l'element numero %d = ", k);
      ZYLISpecObject_var child = children[k];
      if (!child) continue;
      // The three tests below are independent, so one child may be handled by more than one of
      // them; the flag serves the trace alone.
      bool recognised = false;
      if (ZYLIGeometricalElement_var(child.Get())) {
        recognised = true;
        transfer(child, &planes, false);
      }
      if (ZYLIMechanicalTool_var(child.Get())) {
        recognised = true;
        ZYLPartTracePrint(4, "C'est un PartBody ( vide venant d'IGES )");
        // A low-level shape feature is only traced here. For the other bodies the existing result
        // is passed on, if there is one.
        if (ZYLMfToolShapeFeature(child->GetSpecObject())) {
          ZYLPartTracePrint(4, "de type Solide de bas niveau ...\n");
        } else {
          ZYLPartTracePrint(4, "de type Solide de haut niveau --> Transfert ...\n");
          // Read only: an input part is never changed by its listing.
          if (ZYLSpecObject* result = ZYLMfToolResultIfAny(child->GetSpecObject())) {
            ZYLBaseUnknown_var body(child.Get()), solid(static_cast<ZYLBaseUnknown*>(result));
            SearchSolidProperties(body, solid);
          }
        }
      }
      if (ZYLIWFSTool_var(child.Get())) {
        recognised = true;
        ZYLPartTracePrint(4, "C'est l'OpenBody ( non vide venant d'IGES ) --> Transfert ...\n");
        ZYLListVal<ZYLISpecObject_var> members;
        if (ZYLIDescendants_var held{child.Get()}) held->ListChildren(kSpecObjectInterface, members);
        // This first pass only traces the names; the second one transfers the geometry.
        for (int i = 1; i <= members.Size(); ++i)
          if (members[i])
            ZYLPartTracePrint(4, "  - Nom du fils direct etudie : %s\n", members[i]->GetName().ConvertToChar());
        for (int i = 1; i <= members.Size(); ++i)
          if (members[i]) transfer(members[i], nullptr, true);
      }
      if (!recognised) ZYLPartTracePrint(4, "C'est un element inconnu\n");
    }
  } catch (ZYLErrorException& e) {
    Rethrow(e, "GetListOfElements");
  }
  return list;
}

void ZYLSolidShapingInterface::SearchElementProperties(ZYLBaseUnknown_var& iElement, ZYLBaseUnknown_var& iGeometry) {
  // Records are keyed by the object that carries the display: the point itself, the faces found in
  // the scope, the edges when there is no face, or the whole geometry when there is no scope.
  if (!iElement) return;
  try {
    const ZYLUnicodeString name = AliasOf(iElement);
    int show = 1;
    // White stands for a colour that could not be read.
    unsigned int color[3] = {255, 255, 255};
    unsigned int edge[3] = {255, 255, 255};
    // Used before each read, so that a getter which leaves its outputs alone gives white and not
    // the colour of the face before.
    const auto reset = [](unsigned int oColor[3]) { oColor[0] = oColor[1] = oColor[2] = 255; };
    const auto record = [&](const ZYLBaseUnknown_var& iKey) {
      SetExportedProperties(iKey, color[0], color[1], color[2], show, edge[0], edge[1], edge[2], name);
    };
    if (ZYLIGraphicProperties_var graphic{iElement.Get()}) {
      show = Shown(graphic->GetShowAttr()) ? 1 : 0;
      reset(color);
      graphic->GetColor(color[0], color[1], color[2]);
    }
    // The display adapter answers every form: the point form stands for a
    // lone point only when the result is one.
    ZYLIPointGraphicProperties_var point(dynamic_cast<ZYLPoint*>(iGeometry.Get()) ? iElement.Get() : nullptr);
    if (point) {
      reset(color);
      point->GetColor(color[0], color[1], color[2]);
      ZYLPartTracePrint(4, "---> Point independant Trouve = %d %d %d\n", color[0], color[1], color[2]);
      record(iGeometry);
      return;
    }
    ZYLIGeometricalElement_var geometrical(iElement.Get());
    if (!geometrical) return;
    std::unique_ptr<ZYLBrpScope> scope = ZYLBrpScope::Of(geometrical.Get());
    if (scope && scope->GetSize() >= 1) {
      bool found = false;
      for (int i = 1; i <= scope->GetSize(); ++i) {
        const ZYLBrpScopeNode* node = scope->GetNode(i);
        // A node without associated objects has no cell to record under; for the others the first
        // object decides.
        if (!node || node->GetAssociatedObjects().empty()) continue;
        auto* face = dynamic_cast<ZYLFace*>(node->GetAssociatedObjects().front());
        if (!face) continue;
        found = true;
        ZYLBaseUnknown* display = node->GetDisplay();
        // The general colour is read first and the mesh colour replaces it when that form is
        // answered. Both come from the node's own display, while the edge colour below comes from
        // the whole element.
        if (ZYLIGraphicProperties_var graphic{display}) {
          reset(color);
          graphic->GetColor(color[0], color[1], color[2]);
        }
        if (ZYLIMeshGraphicProperties_var mesh{display}) {
          reset(color);
          mesh->GetColor(color[0], color[1], color[2]);
          ZYLPartTracePrint(4, "---> Face independante Trouvee = %d %d %d\n", color[0], color[1], color[2]);
        }
        if (ZYLIEdgeGraphicProperties_var edges{iElement.Get()}) {
          reset(edge);
          edges->GetColor(edge[0], edge[1], edge[2]);
          ZYLPartTracePrint(4, "-->  lineic Edge dependante de face Trouvee = %d %d %d\n", edge[0], edge[1], edge[2]);
        }
        record(ZYLBaseUnknown_var(face));
      }
      // Runs only when no face was found, so the edges that bound a face get no records of their
      // own.
      for (int i = 1; !found && i <= scope->GetNbNodes(); ++i) {
        const ZYLBrpScopeNode* node = scope->GetNode(i);
        if (!node || node->GetAssociatedObjects().empty()) continue;
        auto* cell = dynamic_cast<ZYLEdge*>(node->GetAssociatedObjects().front());
        if (!cell) continue;
        if (ZYLILineicGraphicProperties_var lineic{iElement.Get()}) {
          reset(edge);
          lineic->GetColor(edge[0], edge[1], edge[2]);
          ZYLPartTracePrint(4, "-->  lineic Edge independante Trouvee = %d %d %d\n", edge[0], edge[1], edge[2]);
        }
        record(ZYLBaseUnknown_var(cell));
      }
      // The fallback below is therefore reached only by elements whose scope is missing or empty.
      return;
    }
    // Without cells the whole geometry is recorded, under its line colour.
    if (ZYLILineicGraphicProperties_var lineic{iElement.Get()}) {
      reset(color);
      lineic->GetColor(color[0], color[1], color[2]);
      record(iGeometry);
    } else {
      ZYLPartTracePrint(4, "--> Ce n'est pas un element adherant aux properties !\n");
    }
  } catch (ZYLErrorException& e) {
    Rethrow(e, "SearchElementProperties");
  }
}

void ZYLSolidShapingInterface::SearchSolidProperties(ZYLBaseUnknown_var& iBody, ZYLBaseUnknown_var& iSolid) {
  if (!iBody || !iSolid) return;
  try {
    ZYLISpecObject_var solid(iSolid.Get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(solid ? solid->GetImplementationValue("ZYLBody") : nullptr);
    const ZYLUnicodeString name = AliasOf(iBody);
    // An empty body list transfers nothing.
    if (!bodies || bodies->Size() == 0) return;
    // Only the first body goes into the list; the colours of its faces are recorded one by one
    // further down.
    ElementList()->Append((*bodies)[1]);
    int show = 1;
    unsigned int edge[3] = {255, 255, 255};
    if (ZYLIGraphicProperties_var graphic{iBody.Get()}) show = Shown(graphic->GetShowAttr()) ? 1 : 0;
    // The edge colour and the show state are read once from the body and repeated for its faces;
    // only the face colour varies.
    if (ZYLIEdgeGraphicProperties_var edges{iBody.Get()}) {
      edges->GetColor(edge[0], edge[1], edge[2]);
      ZYLPartTracePrint(4, "--> Edge dependante Trouvee = %d %d %d\n", edge[0], edge[1], edge[2]);
    }
    ZYLIGeometricalElement_var geometrical(iSolid.Get());
    std::unique_ptr<ZYLBrpScope> scope = geometrical ? ZYLBrpScope::Of(geometrical.Get()) : nullptr;
    for (int i = 1; scope && i <= scope->GetSize(); ++i) {
      const ZYLBrpScopeNode* node = scope->GetNode(i);
      if (!node) continue;
      // Declared inside the loop, so each node starts from white and not from its neighbour's
      // colour.
      unsigned int color[3] = {255, 255, 255};
      if (ZYLIMeshGraphicProperties_var mesh{node->GetDisplay()}) {
        // A failed read leaves the face white; other errors pass on.
        try {
          // The read goes to a separate array, so that an error thrown halfway leaves no mixed
          // colour behind.
          unsigned int read[3] = {255, 255, 255};
          mesh->GetColor(read[0], read[1], read[2]);
          for (int c = 0; c < 3; ++c) color[c] = read[c];
          ZYLPartTracePrint(4, "--> Face dependante Trouvee = %d %d %d\n", color[0], color[1], color[2]);
        } catch (ZYLErrorException& e) {
          e.Take()->Flush();
        }
      }
      // Tested after the colour is read, since the record needs a face as its key.
      if (node->GetAssociatedObjects().empty()) continue;
      if (auto* face = dynamic_cast<ZYLFace*>(node->GetAssociatedObjects().front()))
        SetExportedProperties(ZYLBaseUnknown_var(face), color[0], color[1], color[2], show, edge[0], edge[1], edge[2],
                              name);
    }
  } catch (ZYLErrorException& e) {
    Rethrow(e, "SearchSolidProperties");
  }
}

HRESULT ZYLSolidShapingInterface::Close() {
  ZYLISpecObject_var body;
  if (ZYLIDescendants_var descendants = _part ? ZYLIDescendants_var(_part.Get()) : ZYLIDescendants_var()) {
    ZYLListVal<ZYLISpecObject_var> children;
    descendants->ListChildren(kSpecObjectInterface, children);
    // The loop does not stop at a match, so the last mechanical tool among the children becomes
    // the current feature. If there is none, the body stays null.
    for (int i = 1; i <= children.Size(); ++i)
      if (children[i] && ZYLIMechanicalTool_var(children[i].Get())) body = children[i];
  }
  if (_partManagement) _partManagement->SetCurrentFeature(body);
  // The view is reframed only when an application is running and it has the command; in a batch
  // run this step is passed over.
  if (ZYLApplication::MainApplication())
    if (ZYLCommandHeader* reframe = ZYLCommandHeader::GetHeaderFromList(ZYLString(kReframeHeader)))
      reframe->StartCommand();
  // The part is written only when the environment variable SaveZYLPart is set, under the document
  // name given at initialisation.
  if (std::getenv("SaveZYLPart")) {
    const std::string path = GetDocName().Std();
    ZYLPartTracePrint(2, "Writing to ZYLPart File Named : %s \n", path.c_str());
    ZYLIPersistent_var persistent(GetDoc());
    if (persistent)
      persistent->SaveAs(path.c_str(), 0);
    else
      ZYLPartTracePrint(2, "The Part Document isn't persistent \n");
  }
  return S_OK;
}

// May run twice, once by the caller and again from the destructor: the second time the list is
// already gone and its block is skipped.
HRESULT ZYLSolidShapingInterface::Clean() {
  ZYLPartTracePrint(1, "***** CLEAN ZYLSolidShapingInterface *****");
  DeleteEngines();
  // Bound by reference, so the reset empties the interface's own pointer and not a copy. Lists
  // returned earlier by GetListOfElements are invalid from here on.
  if (std::shared_ptr<ZYLListValZYLBaseUnknown_var>& list = ElementList()) {
    ZYLPartTracePrint(4, "*** PURIFY : Nb elements a effacer = %d ***\n", list->Size());
    list->RemoveAll(1);
    list.reset();
  }
  DeleteExportedProperties();
  return S_OK;
}
