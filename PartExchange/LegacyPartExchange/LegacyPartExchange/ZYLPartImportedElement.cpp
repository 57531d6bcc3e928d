#include "ZYLPartImportedElement.h"

#include "ZYLBody.h"
#include "ZYLCurve.h"
#include "ZYLDXDumpFace.h"
#include "ZYLDXKZEngine.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLMetaClass.h"
#include "ZYLPartContainerMark.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartCurveTools.h"
#include "ZYLPartInterface.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTrace.h"
#include "ZYLWireOperator.h"

#include <memory>
#include <string>
#include <vector>

ZYLImplementClassNoCreate(ZYLPartImportedElement, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeElement, ZYLPartImportedElement);

namespace {
constexpr int kDirectRoadLastLevel = 3;
constexpr int kReportCount = 1;

bool IsUnusedEntity(const ZYLErrorException& iException) {
  return iException.Peek() && iException.Peek()->IsAKindOf("ZYLPartError_UnusedEntity");
}

// Removes a body from its factory (errors of the removal dropped).
void RemoveBody(ZYLPartInterface* iPart, ZYLBody*& ioBody) {
  ZYLBody* body = ioBody;
  ioBody = nullptr;
  ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
  if (!body || !factory) return;
  try {
    factory->Remove(static_cast<ZYLBaseUnknown*>(body));
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
  }
}

// The wire body of the created curves when they chain, else null.
ZYLBody* MakeWire(ZYLGeoFactory* iFactory, ZYLListValZYLBaseUnknown_var* iList) {
  const int size = iList->Size();
  std::vector<ZYLCurve*> curves(static_cast<size_t>(size), nullptr);
  int kept = 0;
  const int chained = CheckCurvesForWire(&iList, size, iFactory->GetResolution(), curves.data(), &kept);
  if (kept <= 0 || !chained) return nullptr;
  // An error of the operator goes on to the creation's own handling.
  ZYLBody* body = nullptr;
  {
    ZYLWireOperator wire(iFactory, kept, curves.data(), nullptr, ZYLBodyFreezeOn, nullptr);
    wire.Run();
    body = wire.GetResult();
  }
  if (body && body->Check() != 0) {
    try {
      iFactory->Remove(static_cast<ZYLBaseUnknown*>(body));
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
    body = nullptr;
  }
  return body;
}
}  // namespace

ZYLPartImportedElement::ZYLPartImportedElement() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedElement");
}

ZYLPartImportedElement::~ZYLPartImportedElement() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedElement");
  _transfo = nullptr;
  _migrationObject = nullptr;
}

ZYLPartInterface* ZYLPartImportedElement::PartOf(const ZYLIExchangeInterface_var& iExchange) {
  return iExchange ? dynamic_cast<ZYLPartInterface*>(iExchange->GetImpl(0)) : nullptr;
}

ZYLBody* ZYLPartImportedElement::MakeWireBody(ZYLGeoFactory* iFactory, ZYLListValZYLBaseUnknown_var* iList) {
  return iFactory && iList ? MakeWire(iFactory, iList) : nullptr;
}

ZYLListValZYLBaseUnknown_var* ZYLPartImportedElement::CreateInSolidShaping(ZYLBaseUnknown_var&, ZYLPartInterface*) {
  return nullptr;
}

ZYLMMMObject* ZYLPartImportedElement::CreateKZNGX(ZYLBaseUnknown_var&, ZYLPartInterface*) { return nullptr; }

void ZYLPartImportedElement::ErrorHandling(int iStatus, ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var&,
                                           ZYLDXKZEngine*) {
  ZYLIExchangeProperty_var property(iElement.Get());
  if (property) StaticReport()->PutReport(property, iStatus, kReportCount);
}

int ZYLPartImportedElement::IsFeaturable() { return 1; }

void ZYLPartImportedElement::SetOpposedToGeometry() {
  _opposedToGeometry = 1;
  ZYLPartTracePrint(4, "ZYLPartImportedElement _IsOpposedToGeometry = %d\n", _opposedToGeometry);
}

ZYLBaseUnknown_var ZYLPartImportedElement::Create(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange) {
  if (ZYLExchangeGetProductLevel() <= kDirectRoadLastLevel) {
    CreateOld(iElement, iExchange);
    return {};
  }
  ZYLPartInterface* part = PartOf(iExchange);
  ZYLBody* body = nullptr;
  try {
    ZYLPartTracePrint(4, "ZYLPartImportedElement::Create\n");
    try {
      const char* road = nullptr;
      if (ZYLIExchangePoint_var(iElement.Get())) road = "InputElem is a point ... ";
      else if (ZYLIExchangeCurve_var(iElement.Get())) road = "InputElem is a curve ... ";
      else if (ZYLIExchangeTrimmedSurface_var(iElement.Get())) road = "InputElem is a TrimmedSurface ... ";
      else if (ZYLIExchangeGroup_var(iElement.Get())) road = "InputElem is a Group ... ";
      else if (ZYLIExchangeDitto_var(iElement.Get())) road = "InputElem is a Ditto ... ";
      else if (ZYLIExchangeLoop_var(iElement.Get())) road = "InputElem is a Wire ... ";
      if (road) {
        ZYLPartTracePrint(4, "%s", road);
        CreateOld(iElement, iExchange);
        return {};
      }
      CreateByMigration(iElement, iExchange, part, body);
    } catch (ZYLErrorException& e) {
      if (!IsUnusedEntity(e)) throw;
      e.Take()->Flush();
      RemoveBody(part, body);
      if (part) part->NewDXKZEngine();
      _migrationObject = nullptr;
    }
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedElement::Create\n");
    ErrorHandling(StaticMapping().GetSpecialStatus(iElement), iElement, iExchange,
                  part ? part->GetDXKZEngine() : nullptr);
    RemoveBody(part, body);
    if (part) part->NewDXKZEngine();
    _migrationObject = nullptr;
    error->Throw(__FILE__, __LINE__);
  }
  return {};
}

void ZYLPartImportedElement::CreateByMigration(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange,
                                               ZYLPartInterface* iPart, ZYLBody*& ioBody) {
  // Every way out reports the element and gives the interface a new engine
  // (the migration object dies with the old one).
  // What the migration made (support surfaces, the edges' curves, a
  // refused body) goes when no body is handed out. For an element that
  // takes it back (a face), once it is reported and the migration objects
  // are gone with their engine; a shell or volume drops it while reported,
  // before its faces are imported again (DropFailedTransfer): what those
  // make stays. When a shell or volume hands out a body, what that body
  // does not reach of what the migration made goes once the element is
  // reported (the supports of the faces the engine left out, which are
  // imported again alone). A raise leaves the callers' own clean-up as it
  // was.
  ZYLPartContainerMark mark(iPart ? iPart->GetGeometricContainer() : nullptr, iElement);
  const bool takesBack = TakesBackFailedMigration();
  const auto finish = [&](int iStatus) {
    if (!takesBack && mark.Armed()) _failedTransfer = &mark;
    try {
      ErrorHandling(iStatus, iElement, iExchange, iPart ? iPart->GetDXKZEngine() : nullptr);
    } catch (...) {
      _failedTransfer = nullptr;
      throw;
    }
    _failedTransfer = nullptr;
    if (!takesBack) mark.Release();
    if (iPart) iPart->NewDXKZEngine();
    _migrationObject = nullptr;
  };
  const auto special = [&] { return StaticMapping().GetSpecialStatus(iElement); };
  const auto migrate = [&] {
    CreateKZNGX(iElement, iPart);
    if (!_migrationObject) {
      ZYLPartTracePrint(4, "<E> ZYLPartImportedElement::Create:  CreateKZNGX a echoue \n");
      DXDumpAddFaceCause(ZYLDXCauseMigrationCreate);
      finish(special());
      return;
    }
    ZYLDXKZEngine* engine = iPart ? iPart->GetDXKZEngine() : nullptr;
    try {
      ioBody = engine ? engine->Transfer(_migrationObject) : nullptr;
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      ioBody = nullptr;
      ZYLPartTracePrint(4, "<E> ZYLPartImportedElement::Create:  body invalide au check \n");
      DXDumpAddFaceCause(ZYLDXCauseCheck);
      finish(special());
      return;
    }
    if (!ioBody) {
      {
        std::vector<ZYLMMMObject*> objects, geometries;
        std::vector<std::string> reasons;
        engine->GetUnsuccessfullObjects(objects, reasons, geometries);
        for (const std::string& reason : reasons) ZYLPartTracePrint(4, "<E> %s\n", reason.c_str());
      }
      ZYLPartTracePrint(4, "<E> ZYLPartImportedElement::Create:  KZEngine->Transfer a echoue \n");
      DXDumpAddFaceCause(ZYLDXCauseMigrationTransfer);
      ZYLPartTracePrint(4, "<E> ZYLPartImportedElement::Create:  KZEngine->Transfer a echouee \n");
      finish(special());
      return;
    }
    // The check of the body does not look at which side of its surface's
    // seam each use of a seam lies: both on one side leave the face open.
    if (ioBody->Check() != 0 || ZYLPartSeamUsesOnOneSide(ioBody) != 0) {
      ZYLPartTracePrint(4, "<E> ZYLPartImportedElement::Create:  body invalide au check \n");
      DXDumpAddFaceCause(ZYLDXCauseCheck);
      RemoveBody(iPart, ioBody);
      finish(special());
      return;
    }
    ZYLBaseUnknown_var created(static_cast<ZYLBaseUnknown*>(ioBody));
    // What the handed-out body does not reach of what the migration made
    // (the supports of faces the engine left out) goes once the engine and
    // the migration inputs are gone.
    const auto leftSomethingOut = [&] {
      std::vector<ZYLMMMObject*> objects, geometries;
      std::vector<std::string> reasons;
      return engine->GetUnsuccessfullObjects(objects, reasons, geometries) != 0;
    };
    const std::vector<uint32_t> leftOver = takesBack || !leftSomethingOut()
                                               ? std::vector<uint32_t>()
                                               : mark.LeftOver(ZYLKRNObject::FromInterface(created.Get()));
    const int status = iPart->CreateDatumFeatureKZNGX(created, iElement);
    ioBody = nullptr;  // the datum feature's now
    mark.Release();
    finish(status);
    if (!leftOver.empty()) {
      ReleaseMigrationInputs();
      ZYLPartContainerMark::RemoveTags(iPart->GetGeometricContainer(), leftOver);
    }
  };
  try {
    migrate();
  } catch (...) {
    mark.Release();
    throw;
  }
  if (mark.Armed()) ReleaseMigrationInputs();
}

void ZYLPartImportedElement::ReleaseMigrationInputs() {}

void ZYLPartImportedElement::DropFailedTransfer(ZYLPartInterface* iPart) {
  ZYLPartContainerMark* mark = _failedTransfer;
  _failedTransfer = nullptr;
  if (!mark || !mark->Armed()) return;
  if (iPart) iPart->NewDXKZEngine();
  _migrationObject = nullptr;
  ReleaseMigrationInputs();
  mark->RemoveNow();
}

bool ZYLPartImportedElement::TakesBackFailedMigration() const { return false; }

void ZYLPartImportedElement::DeclareList(ZYLPartInterface* iPart, ZYLBaseUnknown_var& iElement,
                                         ZYLListValZYLBaseUnknown_var* iList, int iLevel, int& oGiven) {
  oGiven = 0;
  if (!iList) return;
  ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
  ZYLIExchangeCurve_var curve(iElement.Get());
  if (!curve) {
    if (ZYLIExchangeEdge_var edge = ZYLIExchangeEdge_var(iElement.Get())) {
      ZYLPartTracePrint(4, "InputElem is an edge ... ");
      curve = edge->GetCurve();
    }
  }
  IID type{};
  if (curve && factory && iPart && !(SUCCEEDED(curve->GetCurveType(type)) && type == IID_ZYLIExchangePoint)) {
    if (ZYLBody* wire = MakeWire(factory, iList)) {
      ZYLPartTracePrint(iLevel, "On a associe un Wire a l'ensemble des courbes ... ");
      ZYLBaseUnknown_var created(static_cast<ZYLBaseUnknown*>(wire));
      oGiven = iList->Size();
      iPart->CreateDatumFeature(created, iElement);
      return;
    }
  }
  if (!iPart) return;
  ZYLPartTracePrint(iLevel, "L'element de depart n'est pas une courbe ou le wire n'a pu etre cree");
  for (int i = 1; i <= iList->Size(); ++i) {
    ZYLBaseUnknown_var created = (*iList)[i];
    iPart->CreateDatumFeature(created, iElement);
    oGiven = i;
  }
}

void ZYLPartImportedElement::CreateOld(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange) {
  ZYLIExchangeProperty_var property(iElement.Get());
  ZYLPartInterface* part = PartOf(iExchange);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list;
  int given = 0;  // list entries handed to a datum feature
  try {
    ZYLPartTracePrint(4, "PartInter in CreateElement \n");
    try {
      list.reset(CreateInSolidShaping(iElement, part));
    } catch (ZYLErrorException& e) {
      if (!IsUnusedEntity(e)) throw;
      e.Take()->Flush();
      return;
    }
    if (!IsFeaturable()) return;
    if (!list) {
      if (property) StaticReport()->PutReport(property, StaticMapping().GetSpecialStatus(iElement), kReportCount);
      return;
    }
    DeclareList(part, iElement, list.get(), 1, given);
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    if (property) StaticReport()->PutReport(property, StaticMapping().GetSpecialStatus(iElement), kReportCount);
    ZYLPartCreationFrame::RemoveFrom(factory, list.get(), given + 1);
    error->Throw(__FILE__, __LINE__);
  }
}
