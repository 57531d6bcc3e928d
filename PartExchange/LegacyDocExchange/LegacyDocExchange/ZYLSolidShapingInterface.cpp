#include "ZYLSolidShapingInterface.h"

#include <cstdlib>
#include <string>

#include "ZYLBody.h"
#include "ZYLBrpScope.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLExchangeErr.h"
#include "ZYLGeoFactory.h"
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
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

ZYLImplementClass(ZYLSolidShapingInterface, ZYLBaseUnknown, ZYLImplementation, "ZYLPart", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeInterface, ZYLSolidShapingInterface);

// The datum features' display: one attribute set answering every form.
class ZYLDatumGraphicProperties : public ZYLExtIGraphicProperties {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLDatumGraphicProperties, ZYLExtIGraphicProperties, ZYLDataExtension, "MfDatum",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIGraphicProperties, ZYLDatumGraphicProperties);
ZYLBindInterface(ZYLIMeshGraphicProperties, ZYLDatumGraphicProperties);
ZYLBindInterface(ZYLIEdgeGraphicProperties, ZYLDatumGraphicProperties);
ZYLBindInterface(ZYLILineicGraphicProperties, ZYLDatumGraphicProperties);
ZYLBindInterface(ZYLIPointGraphicProperties, ZYLDatumGraphicProperties);

namespace {
constexpr const char* kImportCatalog = "ZYLImportIntoSolidShaping";
constexpr const char* kExportCatalog = "ZYLExportFromSolidShaping";
constexpr double kColorScale = 255.0;
constexpr double kNoColor = 255.0;
constexpr int kShownReport = 1;

void Report(const char* iKey) {
  if (ZYLExchangeErr* messages = GetExchangeErr()) messages->PutMsg(kImportCatalog, iKey);
}

// Reports a platform error of an operation and raises it again.
[[noreturn]] void Rethrow(ZYLErrorException& iError, const char* iOperation) {
  if (ZYLExchangeErr* messages = GetExchangeErr())
    messages->PutMsgPars(kExportCatalog, "ZYLPartExpElement.Msg.PbInMethod", iOperation, "ZYLPartInterface");
  iError.Take()->Throw(__FILE__, __LINE__);
  std::abort();
}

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
  if (!(iFraction >= 0.0 && iFraction <= 1.0)) return -1;
  return static_cast<int>(iFraction * kColorScale);
}

ZYLSolidShapingInterface::ZYLSolidShapingInterface() : _trace(ZYLPartNewTrace()) {
  SetPartTrace(_trace.get());
  ZYLPartTracePrint(1, "***** CONSTRUCTOR ZYLSolidShapingInterface *****");
  AllocateExportedProperties();
}

ZYLSolidShapingInterface::~ZYLSolidShapingInterface() {
  try {
    Clean();
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
  } catch (...) {
  }
  ZYLPartTracePrint(1, " ***** DESTRUCTOR ZYLSolidShapingInterface *****");
  if (GetPartTrace() == _trace.get()) SetPartTrace(nullptr);
  _trace.reset();
}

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

HRESULT ZYLSolidShapingInterface::InitializeAsInput(ZYLDocument* iDocument) {
  if (!iDocument) return E_FAIL;
  SetDoc(iDocument);
  SetDocName(ZYLUnicodeString(iDocument->StorageName()));
  return TakePart(iDocument, false);
}

HRESULT ZYLSolidShapingInterface::InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond) {
  return LoadByName(iName.Std() + "." + iSecond.Std());
}

HRESULT ZYLSolidShapingInterface::InitializeAsInput(ZYLUnicodeString iName) {
  return LoadByName(iName.Std() + ZYLPartDocExtension);
}

HRESULT ZYLSolidShapingInterface::LoadByName(const std::string& iPath) {
  ZYLPartTracePrint(2, "ZYLSolidShapingInterface :: InitAsInput \n");
  ZYLPartTracePrint(2, "Name of the part document to load : %s \n", iPath.c_str());
  SetDocName(ZYLUnicodeString(iPath.c_str()));
  ZYLPartDocDefineTypes();
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", iPath.c_str());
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
    e.Take()->Flush();
    return E_FAIL;
  }
  ZYLPartTracePrint(2, "Part Document Loaded \n");
  if (FAILED(TakePart(document, false))) return E_FAIL;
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
  document->storageName(path.c_str());
  SetDoc(document);
  if (FAILED(TakePart(document, true))) return E_FAIL;
  CreateEngines();
  return S_OK;
}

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
    delete[] text;
    int number = 0;
    if (std::getenv("ZYLDXDebugName") && SUCCEEDED(properties->GetTag(number))) name += std::to_string(number);
    datum = _datumFactory->CreateDatum(&created, ZYLUnicodeString(name.c_str()));
  }
  const int status = (properties && datum) ? 1 : 0;
  if (datum && properties) {
    const ZYLBaseUnknown_var target(datum.Get());
    double color[3] = {kNoColor, kNoColor, kNoColor};
    ZYLIExchangeFace_var face(iElement.Get());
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
      if (properties->GetColor(color[0], color[1], color[2]) == 1) {
        ZYLIExchangeProperty_var surface(face->GetSurface().Get());
        if (surface) surface->GetColor(color[0], color[1], color[2]);
      }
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
      SetColorThrough<ZYLIMeshGraphicProperties_var>(target, bytes);
      SetColorThrough<ZYLIEdgeGraphicProperties_var>(target, edgeBytes);
    }
    if (ZYLIGraphicProperties_var shown(target.Get()); shown) shown->SetShowAttr(properties->GetShow());
  }
  if (datum && _partManagement) _partManagement->SetCurrentFeature(datum);
  return status;
}

void ZYLSolidShapingInterface::CreateDatumFeature(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) {
  const int status = CreateDatumFeatureKZNGX(iCreated, iElement);
  ZYLIExchangeProperty_var properties(iElement.Get());
  if (properties) StaticReport()->PutReport(properties, status, kShownReport);
}

ZYLListValZYLBaseUnknown_var* ZYLSolidShapingInterface::GetListOfElements() {
  ZYLPartTracePrint(2, "Elements de la Part a transferer.\n");
  ElementList() = std::make_shared<ZYLListValZYLBaseUnknown_var>();
  ZYLListValZYLBaseUnknown_var* list = ElementList().get();
  if (!_part) return list;
  try {
    ZYLListVal<ZYLISpecObject_var> children;
    ZYLMfListDescendants(_part->GetSpecObject(), nullptr, children);
    int planes = 0;
    for (int k = 1; k <= children.Size(); ++k) {
      ZYLPartTracePrint(4, "\n--> Type de l'element numero %d = ", k);
      ZYLISpecObject_var child = children[k];
      bool recognised = false;
      if (ZYLIGeometricalElement_var(child.Get())) {
        recognised = true;
        std::unique_ptr<ZYLListValZYLBaseUnknown_var> results(child->GetImplementationValue("ZYLGeometry"));
            for (int l = 1; results && l <= results->Size(); ++l) {
          if (++planes <= 3) {
            ZYLPartTracePrint(4, "C'est un des 3 plans de la part.\n");
            continue;
          }
          ZYLBaseUnknown_var geometry = (*results)[l];
          ZYLPartTracePrint(4, "%s --> Transfert ...\n", geometry ? geometry->IsA() : "");
          list->Append(geometry);
          ZYLBaseUnknown_var element(child.Get());
          SearchElementProperties(element, geometry);
        }
      }
      if (ZYLIMechanicalTool_var tool{child.Get()}) {
        recognised = true;
        ZYLPartTracePrint(4, "C'est un PartBody ( vide venant d'IGES )");
        ZYLSpecObject* result = ZYLMfToolResultOUT(child->GetSpecObject());
        if (result) {
          ZYLPartTracePrint(4, "de type Solide de haut niveau --> Transfert ...\n");
          ZYLBaseUnknown_var body(child.Get()), solid(static_cast<ZYLBaseUnknown*>(result));
          SearchSolidProperties(body, solid);
        }
      }
      if (ZYLIWFSTool_var openBody{child.Get()}) {
        recognised = true;
        ZYLPartTracePrint(4, "C'est l'OpenBody ( non vide venant d'IGES ) --> Transfert ...\n");
        for (ZYLSpecObject* member : openBody->GetWFSFeatures()) {
          if (!member) continue;
          ZYLPartTracePrint(4, "  - Nom du fils direct etudie : %s\n", member->GetName().ConvertToChar());
          ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(member));
          std::unique_ptr<ZYLListValZYLBaseUnknown_var> results(feature->GetImplementationValue("ZYLGeometry"));
          for (int l = 1; results && l <= results->Size(); ++l) {
            ZYLBaseUnknown_var geometry = (*results)[l];
            ZYLPartTracePrint(4, "       --> Sous-element numero %d de type = %s\n", l, geometry ? geometry->IsA() : "");
            list->Append(geometry);
            ZYLBaseUnknown_var element(feature.Get());
            SearchElementProperties(element, geometry);
          }
        }
      }
      if (!recognised) ZYLPartTracePrint(4, "C'est un element inconnu\n");
    }
  } catch (ZYLErrorException& e) {
    Rethrow(e, "GetListOfElements");
  }
  return list;
}

void ZYLSolidShapingInterface::SearchElementProperties(ZYLBaseUnknown_var& iElement, ZYLBaseUnknown_var& iGeometry) {
  if (!iElement) return;
  try {
    const ZYLUnicodeString name = AliasOf(iElement);
    int show = 1;
    unsigned int color[3] = {255, 255, 255};
    unsigned int edge[3] = {255, 255, 255};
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
        if (!node || node->GetAssociatedObjects().empty()) continue;
        auto* face = dynamic_cast<ZYLFace*>(node->GetAssociatedObjects().front());
        if (!face) continue;
        found = true;
        if (ZYLIEdgeGraphicProperties_var edges{iElement.Get()}) {
          reset(edge);
          edges->GetColor(edge[0], edge[1], edge[2]);
          ZYLPartTracePrint(4, "-->  lineic Edge dependante de face Trouvee = %d %d %d\n", edge[0], edge[1], edge[2]);
        }
        record(ZYLBaseUnknown_var(face));
      }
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
      return;
    }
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
    ElementList()->Append((*bodies)[1]);
    int show = 1;
    unsigned int edge[3] = {255, 255, 255};
    if (ZYLIGraphicProperties_var graphic{iBody.Get()}) show = Shown(graphic->GetShowAttr()) ? 1 : 0;
    if (ZYLIEdgeGraphicProperties_var edges{iBody.Get()}) {
      edges->GetColor(edge[0], edge[1], edge[2]);
      ZYLPartTracePrint(4, "--> Edge dependante Trouvee = %d %d %d\n", edge[0], edge[1], edge[2]);
    }
    ZYLIGeometricalElement_var geometrical(iSolid.Get());
    std::unique_ptr<ZYLBrpScope> scope = geometrical ? ZYLBrpScope::Of(geometrical.Get()) : nullptr;
    for (int i = 1; scope && i <= scope->GetSize(); ++i) {
      const ZYLBrpScopeNode* node = scope->GetNode(i);
      if (!node || node->GetAssociatedObjects().empty()) continue;
      auto* face = dynamic_cast<ZYLFace*>(node->GetAssociatedObjects().front());
      if (face)
        SetExportedProperties(ZYLBaseUnknown_var(face), 255, 255, 255, show, edge[0], edge[1], edge[2], name);
    }
  } catch (ZYLErrorException& e) {
    Rethrow(e, "SearchSolidProperties");
  }
}

HRESULT ZYLSolidShapingInterface::Close() {
  ZYLISpecObject_var body;
  if (_part) {
    ZYLListVal<ZYLISpecObject_var> children;
    ZYLMfListDescendants(_part->GetSpecObject(), nullptr, children);
    for (int i = 1; i <= children.Size(); ++i)
      if (ZYLIMechanicalTool_var(children[i].Get())) body = children[i];
  }
  if (_partManagement) _partManagement->SetCurrentFeature(body);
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

HRESULT ZYLSolidShapingInterface::Clean() {
  ZYLPartTracePrint(1, "***** CLEAN ZYLSolidShapingInterface *****");
  DeleteEngines();
  if (std::shared_ptr<ZYLListValZYLBaseUnknown_var>& list = ElementList()) {
    ZYLPartTracePrint(4, "*** PURIFY : Nb elements a effacer = %d ***\n", list->Size());
    list->RemoveAll(1);
    list.reset();
  }
  DeleteExportedProperties();
  return S_OK;
}
