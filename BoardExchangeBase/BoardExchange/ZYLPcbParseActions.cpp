/*
 * Turns the records of a board file into products, names and shapes. The free functions that build
 * products fetch the current context, run inside RunAction, which traces entry, exit and failure,
 * and leave the geometry to the function pointers in gShapeSteps. The building members of
 * ZYLPcbParseActions only cast between the reader's opaque handles and real products or lists
 * around a call to the free function of the same name. CreatePcbBoard must run before the others,
 * because they scale with the unit factor and thickness it puts into the context.
 */
#include "ZYLPcbParseActions.h"

#include "ZYLPcbActionSupport.h"
#include "ZYLPcbBoardShapes.h"
#include "ZYLPcbImportTrace.h"

#include "ZYLError.h"
#include "ZYLICkeParm.h"
#include "ZYLIPcbObject.h"
#include "ZYLISpecObject.h"
#include "ZYLIStorageInterfaces.h"

#include <memory>
#include <string>

namespace {

// Compared with a squared thickness in millimetres, so anything up to about 0.01 mm counts as no
// thickness.
constexpr double kFlatSquare = 0.0001;
// Compared with a squared height difference, so two heights closer than about 0.003 mm count as
// equal.
constexpr double kFlatAreaSquare = 0.00001;

// One set for the whole process: replacing it changes every action that runs afterwards, whichever
// context is current.
ZYLPcbBoardShapeSteps gShapeSteps = ZYLPcbRepresentationSteps();

ZYLPcbParseContext* Context() { return ZYLPcbParseContext::Ctx; }

// Raised by an action whose shape step is not installed.
[[noreturn]] void ShapesNotYet(const char* iAction) {
  ZYLPcbImportTrace(2, std::string("board shapes are not built yet: ") + iAction);
  ZYLError* error = new ZYLError("BoardShapesNotYet", "BoardExchangeBase");
  const char* params[] = {iAction};
  error->SetNLSParameters(1, params);
  // The function is declared noreturn, so this call must leave by an exception; returning from
  // here would be undefined behaviour.
  ZYLThrow(error);
}

// Runs an action's body; an error of the platform is traced (the board's
// creation and outline in their own words, with the outline's error
// message) and raised again.
template <class Body>
auto RunAction(const char* iName, Body&& iBody) {
  ZYLPcbImportTrace(2, std::string("-> ZYLPcbParseActions::") + iName);
  try {
    // Held in a local so that the exit line is traced after the body has finished; a body
    // returning void would not compile here.
    auto result = iBody();
    ZYLPcbImportTrace(2, std::string("<- ZYLPcbParseActions::") + iName);
    return result;
  } catch (ZYLErrorException& error) {
    const std::string name = iName;
    if (name == "CreatePcbBoard")
      ZYLPcbImportTrace(2, "CreatePcbBoard ***ERROR***");
    else if (name == "AddBoardRepresentation")
      ZYLPcbImportTrace(2, std::string("***ERROR Detected***") + error.what());
    else
      ZYLPcbImportTrace(2, "***ERROR Detected***<- " + name);
    // Raises the same exception object again. Exceptions of other types pass through without any
    // error trace.
    throw;
  }
}

}  // namespace

// Searches only the direct children of iRoot and compares reference products by pointer. With
// several instances of one reference, iLast picks the last in child order, otherwise the first;
// the result is empty when none matches.
ZYLIProduct_var ZYLPcbInstanceOf(const ZYLIProduct_var& iRoot, ZYLIProduct* iReference, bool iLast) {
  ZYLIProduct_var found;
  if (!iRoot || !iReference) return found;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(iRoot->GetChildren("ZYLIProduct"));
  for (int i = 1; children && i <= children->Size(); ++i) {
    ZYLIProduct_var child((*children)[i]);
    if (!child) continue;
    ZYLIProduct_var reference(child->GetReferenceProduct(), ZYLAdopt);
    if (reference.Get() != iReference) continue;
    found = child;
    if (!iLast) break;
  }
  return found;
}

// Alias and feature name are set independently, each only if the instance supports that interface.
// The answer is 1 even when neither does; 0 means only that the instance was empty.
int ZYLPcbNameInstance(const ZYLIProduct_var& iInstance, const ZYLUnicodeString& iName, bool iUpdate) {
  if (!iInstance) return 0;
  if (ZYLIAlias_var alias(iInstance); alias) alias->SetAlias(iName);
  if (ZYLISpecObject_var feature(iInstance); feature) {
    feature->SetName(iName);
    if (iUpdate) feature->Update(nullptr);
  }
  return 1;
}

// The tests run left to right, so the parameter is looked up only on a valid object and used only
// after a successful lookup. A null value is written as empty text.
int ZYLPcbSetText(ZYLBaseUnknown* iObject, const char* iParameter, const char* iValue, int iTraceChannel) {
  ZYLIPcbObject_var object(iObject);
  ZYLICkeParm_var parameter;
  if (!object || FAILED(object->GetAttribute(iParameter, parameter)) || !parameter || !parameter->GetParm()) {
    ZYLPcbImportTrace(iTraceChannel, std::string("no parameter ") + (iParameter ? iParameter : ""));
    return 0;
  }
  parameter->GetParm()->Valuate(std::string(iValue ? iValue : ""));
  return 1;
}

void ZYLPcbSetBoardShapeSteps(const ZYLPcbBoardShapeSteps& iSteps) { gShapeSteps = iSteps; }

ZYLIProduct* CreatePcbBoard(const char* iName, const char* iUnits, double iThickness) {
  ZYLPcbParseContext* context = Context();
  if (!context) return nullptr;
  // The return type is written out because the body returns both nullptr and a product pointer,
  // which cannot be deduced together.
  return RunAction("CreatePcbBoard", [&]() -> ZYLIProduct* {
    context->SetUnit(iUnits ? iUnits : "");
    // Needs the factor that SetUnit has just chosen: 62 in a THOU file becomes 62 * 0.0254 =
    // 1.5748 mm.
    context->SetBoardThickness(context->GetUnit() * iThickness);
    ZYLIProduct_var root = context->GetRootProduct();
    ZYLIPcbFactory_var factory(root);
    if (!factory) return nullptr;
    ZYLIProduct_var board = context->GetContextBoard();
    if (FAILED(factory->AddBoard(iName ? iName : "", board)) || !board) return nullptr;
    ZYLPcbNameInstance(ZYLPcbInstanceOf(root, board.Get(), true), "BOARD");
    // The smart pointer drops its reference when the body ends, so the raw pointer handed out
    // needs one of its own; ReleaseBoard gives it back.
    board->AddRef();
    // The work above may have put the session's locale back; this returns to the import's before
    // the next record is read. The other actions end the same way.
    context->VerifLocale();
    return board.Get();
  });
}

// The caller owns the new list and hands it back through ReleaseList.
ZYLRawColldouble* CreateList(double x, double y, double iAngle) {
  return AppendList(new ZYLRawColldouble, x, y, iAngle);
}

// Each point takes three consecutive entries. In a THOU file the point 1000, 500 with angle 90 is
// stored as 25.4, 12.7, 90; without a context the coordinates are stored unscaled.
ZYLRawColldouble* AppendList(ZYLRawColldouble* ioList, double x, double y, double iAngle) {
  if (!ioList) return nullptr;
  const double factor = Context() ? Context()->GetUnit() : 1.0;
  ioList->Append(x * factor);
  ioList->Append(y * factor);
  ioList->Append(iAngle);
  return ioList;
}

ZYLIProduct* AddBoardRepresentation(ZYLIProduct* iBoard, ZYLRawColldouble* iOutline) {
  ZYLPcbParseContext* context = Context();
  if (!context) return iBoard;
  return RunAction("AddBoardRepresentation", [&] {
    double thickness = context->GetBoardThickness();
    // A missing or negligible thickness would give a pad without volume, so it becomes 1 mm: 0.005
    // squared is 0.000025, below the limit.
    if (thickness * thickness <= kFlatSquare) thickness = 1.0;
    if (!gShapeSteps.boardOutline) ShapesNotYet("AddBoardRepresentation");
    gShapeSteps.boardOutline(iBoard, iOutline, thickness);
    context->VerifLocale();
    // The same pointer goes back without a new reference, so the board still needs just one
    // release.
    return iBoard;
  });
}

ZYLIProduct* AddPocket(ZYLIProduct* iProduct, ZYLRawColldouble* iLoop) {
  ZYLPcbParseContext* context = Context();
  if (!context) return iProduct;
  return RunAction("AddPocket", [&] {
    // Without a product the cut-out goes into the area that AddArea last made current; with
    // neither, no step is called and no error is raised.
    ZYLIProduct* target = iProduct ? iProduct : context->GetCurrentArea().Get();
    if (target) {
      if (!gShapeSteps.pocket) ShapesNotYet("AddPocket");
      gShapeSteps.pocket(target, iLoop);
    }
    context->VerifLocale();
    return iProduct;
  });
}

ZYLIProduct* AddHole(ZYLIProduct* iBoard, double iDiameter, double x, double y, const char* iPlating,
                     const char* iPart) {
  ZYLPcbParseContext* context = Context();
  if (!context) return nullptr;
  return RunAction("AddHole", [&]() -> ZYLIProduct* {
    if (!iBoard) {
      context->VerifLocale();
      return nullptr;
    }
    const double factor = context->GetUnit();
    if (!gShapeSteps.hole) ShapesNotYet("AddHole");
    // Position and diameter are all in file units and need the same factor: a diameter of 40 THOU
    // is passed as 1.016 mm.
    gShapeSteps.hole(iBoard, factor * x, factor * y, factor * iDiameter, iPlating, iPart);
    context->VerifLocale();
    return iBoard;
  });
}

// Gives back iProduct and not the new area, which is reached through the context's current area.
// Without a factory, or when AddZone fails, no area is made and parsing goes on. The last argument
// is ignored.
ZYLIProduct* AddArea(ZYLIProduct* iProduct, ZYLRawColldouble* iLoop, const char* iType, const char* iSide,
                     const char* iGroup, double iHeight1, double iHeight2, double) {
  ZYLPcbParseContext* context = Context();
  if (!context) return iProduct;
  return RunAction("AddArea", [&] {
    const std::string type = iType ? iType : "";
    ZYLIProduct_var root = context->GetRootProduct();
    ZYLIPcbFactory_var factory(root);
    if (factory) {
      ZYLIProduct_var area;
      if (SUCCEEDED(factory->AddZone(context->GetAreaName(type.c_str()), area)) && area) {
        context->SetCurrentArea(area);
        if (iGroup && *iGroup) ZYLPcbNameInstance(ZYLPcbInstanceOf(root, area.Get(), false), iGroup);
        ZYLPcbSetText(area.Get(), "ElecSubType", type.c_str());
        const double factor = context->GetUnit();
        double h1 = iHeight1, h2 = iHeight2;
        int flat = 0;
        // Both differences are scaled before squaring, so the limit applies in millimetres
        // whatever the file's unit.
        if ((h1 - h2) * factor * (h1 - h2) * factor <= kFlatAreaSquare) {
          // Adds 1 mm expressed in file units, since the factor is applied again below: for THOU,
          // 1 / 0.0254 is about 39.37.
          h1 += 1 / factor;
          flat = 1;
        }
        // Only a placement keepout uses the heights of the file. Every other type becomes a layer
        // from 0 to 1 mm, while flat still tells whether the given heights were equal.
        if (type != "PLACE_KEEPOUT") {
          h2 = 0;
          h1 = 1 / factor;
        }
        if (!gShapeSteps.zone) ShapesNotYet("AddArea");
        // The start offset is passed negated: a THOU keepout with heights 100 and 20 gives offset
        // -0.508 and height 2.54.
        gShapeSteps.zone(area.Get(), type.c_str(), iSide, iLoop, -(h2 * factor), h1 * factor, flat);
      }
    }
    context->VerifLocale();
    return iProduct;
  });
}

namespace {

// Handles are the real pointers under another type, never objects of their own. Each cast must be
// undone by its exact counterpart before the pointer is used; HandleOf is chosen by the pointer's
// type.
ZYLIProduct* ProductOf(ZYLIdfBoardHandle* iHandle) { return reinterpret_cast<ZYLIProduct*>(iHandle); }
ZYLIdfBoardHandle* HandleOf(ZYLIProduct* iProduct) { return reinterpret_cast<ZYLIdfBoardHandle*>(iProduct); }
ZYLRawColldouble* ListOf(ZYLIdfPointList* iHandle) { return reinterpret_cast<ZYLRawColldouble*>(iHandle); }
ZYLIdfPointList* HandleOf(ZYLRawColldouble* iList) { return reinterpret_cast<ZYLIdfPointList*>(iList); }
ZYLListPtrZYLIProduct* ComponentsOf(ZYLIdfComponentList* iHandle) {
  return reinterpret_cast<ZYLListPtrZYLIProduct*>(iHandle);
}
ZYLIdfComponentList* HandleOf(ZYLListPtrZYLIProduct* iList) { return reinterpret_cast<ZYLIdfComponentList*>(iList); }

}  // namespace

// The leading :: selects the free function; without it the name would mean this member.
ZYLIdfBoardHandle* ZYLPcbParseActions::CreatePcbBoard(const char* iName, const char* iUnits, double iThickness) {
  return HandleOf(::CreatePcbBoard(iName, iUnits, iThickness));
}
ZYLIdfPointList* ZYLPcbParseActions::CreateList(double x, double y, double iAngle) {
  return HandleOf(::CreateList(x, y, iAngle));
}
ZYLIdfPointList* ZYLPcbParseActions::AppendList(ZYLIdfPointList* ioList, double x, double y, double iAngle) {
  return HandleOf(::AppendList(ListOf(ioList), x, y, iAngle));
}
ZYLIdfBoardHandle* ZYLPcbParseActions::AddBoardRepresentation(ZYLIdfBoardHandle* iBoard, ZYLIdfPointList* iOutline) {
  return HandleOf(::AddBoardRepresentation(ProductOf(iBoard), ListOf(iOutline)));
}
ZYLIdfBoardHandle* ZYLPcbParseActions::AddPocket(ZYLIdfBoardHandle* iProduct, ZYLIdfPointList* iLoop) {
  return HandleOf(::AddPocket(ProductOf(iProduct), ListOf(iLoop)));
}
ZYLIdfBoardHandle* ZYLPcbParseActions::AddHole(ZYLIdfBoardHandle* iBoard, double iDiameter, double x, double y,
                                               const char* iPlating, const char* iPart) {
  return HandleOf(::AddHole(ProductOf(iBoard), iDiameter, x, y, iPlating, iPart));
}
ZYLIdfBoardHandle* ZYLPcbParseActions::AddArea(ZYLIdfBoardHandle* iBoard, ZYLIdfPointList* iLoop, const char* iType,
                                               const char* iSide, const char* iGroup, double iHeight1,
                                               double iHeight2, double iUnused) {
  return HandleOf(::AddArea(ProductOf(iBoard), ListOf(iLoop), iType, iSide, iGroup, iHeight1, iHeight2, iUnused));
}
ZYLIdfComponentList* ZYLPcbParseActions::CreateComponentsList(const char* iPackage, const char* iPartNumber,
                                                              const char* iDesignator, double x, double y,
                                                              double iAngle, const char* iSide, const char* iStatus) {
  return HandleOf(::CreateComponentsList(iPackage, iPartNumber, iDesignator, x, y, iAngle, iSide, iStatus));
}
ZYLIdfComponentList* ZYLPcbParseActions::AppendComponentsList(ZYLIdfComponentList* ioList, const char* iPackage,
                                                              const char* iPartNumber, const char* iDesignator,
                                                              double x, double y, double iAngle, const char* iSide,
                                                              const char* iStatus) {
  return HandleOf(
      ::AppendComponentsList(ComponentsOf(ioList), iPackage, iPartNumber, iDesignator, x, y, iAngle, iSide, iStatus));
}
void ZYLPcbParseActions::ReleaseList(ZYLIdfPointList* iList) { delete ListOf(iList); }
// Gives back the reference that CreatePcbBoard added. The later actions return the same pointer
// without adding one, so a board is released once, not once per action.
void ZYLPcbParseActions::ReleaseBoard(ZYLIdfBoardHandle* iBoard) {
  if (iBoard) ProductOf(iBoard)->Release();
}
void ZYLPcbParseActions::ReleaseComponentsList(ZYLIdfComponentList* iList) {
  ZYLListPtrZYLIProduct* list = ComponentsOf(iList);
  if (!list) return;
  // The references go first, because deleting a list of plain pointers does not release what they
  // point to. Indexes start at 1.
  for (int i = 1; i <= list->Size(); ++i)
    if ((*list)[i]) (*list)[i]->Release();
  delete list;
}

// Built at the first call, so the initializer below can use it whatever the order of static
// initialization.
ZYLPcbParseActions& ZYLPcbParseActions::Instance() {
  static ZYLPcbParseActions actions;
  return actions;
}

namespace {
// Every new import context reads with these actions unless told otherwise.
const bool gDefaultActions = [] {
  // Runs during static initialization; the constant exists only to have this call made then.
  ZYLPcbParseContext::SetDefaultActions(&ZYLPcbParseActions::Instance());
  return true;
}();
}  // namespace

