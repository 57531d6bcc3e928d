// The placement section's actions: the components of a board file.
//
// CreateComponentsList (the first placement record) and
// AppendComponentsList (every further one) each handle one component:
// - the part document of its part number is looked for (the catalog when
//   it is in use and old, else the components made in this import, first
//   in list order, through an index per list);
// - found: that document's root product is inserted again under the root
//   product (named after the reference designator); otherwise the board
//   factory makes a new component, given its part number, package and
//   status, its shape from the library (SavePartRepresentation), and put
//   in the component list (and the catalog list when its part was saved);
// - its instance is placed: TOP turned by the angle about +z and lifted
//   by the board's thickness; BOTTOM turned over about y, then turned by
//   the angle about +z (the writer's inverse: the angle written back is
//   the one read); any other side word is left in place; an in-context
//   import then moves it by the context's board frame;
// - with a library file, a component neither UNPLACED nor of package
//   "NOTES" is attached to the board (CreateCstBetweenProducts): FIXED
//   ones share one fix-together group with the board (made with the first,
//   kept in the context), PLACED ones get a coincidence between the
//   board's face of their side and their own bottom face.
// A null list given to AppendComponentsList (a first record whose action
// failed) starts a new list. An error of the platform ends the record's
// action: it is traced, the context's component trouble is set, and the
// list is answered as it stands.
#include "ZYLPcbParseActions.h"

#include "ZYLPcbActionSupport.h"
#include "ZYLPcbCatalog.h"
#include "ZYLPcbComponentShape.h"
#include "ZYLPcbImportTrace.h"

#include "ZYLAsmConstraints.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLIBloc.h"
#include "ZYLILinkableObject.h"
#include "ZYLIMovable.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrdDiscipline.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISpecObject.h"
#include "ZYLMOProducts.h"
#include "ZYLMPMGetCont.h"
#include "ZYLMathConstants.h"
#include "ZYLMathLine.h"
#include "ZYLProduct.h"
#include "ZYLProductServices.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

#include <memory>
#include <string>

// The steps apart from the other actions (which share a translation unit
// with these in a unity build).
namespace ZYLPcbComponentSteps {

constexpr double kFlatSquare = 0.0001;
constexpr const char* kNotesPackage = "NOTES";

std::string Text(const char* iText) { return iText ? iText : ""; }

// The scripting object iObject answers under Itf, with a reference, or null.
template <class Itf>
ZYLHandler<Itf> ScriptOf(ZYLBaseUnknown* iObject) {
  void* out = nullptr;
  if (!iObject || FAILED(iObject->QueryInterface(Itf::ClassId(), &out)) || !out) return ZYLHandler<Itf>();
  return ZYLHandler<Itf>(static_cast<Itf*>(out), ZYLAdopt);
}

ZYLSpecObject* ProductFeatureOf(ZYLIProduct* iProduct) {
  ZYLProduct* product = ZYLProduct::Of(iProduct);
  return product ? product->GetSpecObject() : nullptr;
}

int ChildCount(ZYLSpecObject* iProduct) {
  return iProduct ? iProduct->GetListSize(ZYLProduct::ChildrenAttribute) : 0;
}

// The product feature's child at a position of its "Children" (1-based),
// as a product, read without listing the others; empty out of range or
// for a child that is no product.
ZYLIProduct_var ChildAt(ZYLSpecObject* iProduct, int iPosition) {
  if (!iProduct || iPosition < 1 || iPosition > ChildCount(iProduct)) return ZYLIProduct_var();
  return ZYLIProduct_var(iProduct->GetSpecObject(ZYLProduct::ChildrenAttribute, iPosition));
}

// The last child of the root product that is a product (the instance just
// inserted).
ZYLIProduct_var LastChild(const ZYLIProduct_var& iRoot) {
  ZYLSpecObject* root = ProductFeatureOf(iRoot.Get());
  ZYLIProduct_var last;
  for (int i = ChildCount(root); i >= 1 && !last; --i) last = ChildAt(root, i);
  return last;
}

ZYLIProduct_var ReferenceOf(const ZYLIProduct_var& iProduct) {
  return iProduct ? ZYLIProduct_var(iProduct->GetReferenceProduct(), ZYLAdopt) : ZYLIProduct_var();
}

bool IsBoard(const ZYLIProduct_var& iProduct) {
  ZYLIPcbObject_var object(iProduct);
  ZYLUnicodeString type;
  return object && SUCCEEDED(object->GetClassType(type)) && type.Std() == "ElecBoard";
}

// The instance of the new component: the last child of the root when its
// reference is the component (taken directly), else the first such child.
ZYLIProduct_var NewInstanceOf(const ZYLIProduct_var& iRoot, ZYLIProduct* iComponent) {
  ZYLIProduct_var last = LastChild(iRoot);
  if (last && ReferenceOf(last).Get() == iComponent) return last;
  return ZYLPcbInstanceOf(iRoot, iComponent, false);
}

// The document of the first product of the list whose part number is
// iPartNumber (null when none), through the context's index of the list.
ZYLDocument* DocumentInList(ZYLPcbParseContext& ioContext, ZYLListPtrZYLIProduct* iList,
                            const std::string& iPartNumber) {
  if (!iList) return nullptr;
  ZYLPcbParseContext::PartNumberIndex& index = ioContext.GetPartNumberIndex(iList);
  auto numberAt = [&](int iPosition) {
    ZYLIProduct* product = (*iList)[iPosition];
    return product ? product->GetPartNumber().Std() : std::string();
  };
  if (index.indexed > iList->Size()) index = {};
  for (; index.indexed < iList->Size(); ++index.indexed)
    index.first.try_emplace(numberAt(index.indexed + 1), index.indexed + 1);
  auto found = index.first.find(iPartNumber);
  if (found == index.first.end()) return nullptr;
  if (numberAt(found->second) != iPartNumber) {
    // The list changed under the index: read it again.
    index = {};
    return DocumentInList(ioContext, iList, iPartNumber);
  }
  ZYLIProduct_var reference = ReferenceOf(ZYLIProduct_var((*iList)[found->second]));
  ZYLILinkableObject_var linkable(reference);
  return linkable ? linkable->GetDocument() : nullptr;
}

// Inserts the root product of an existing part document under the root;
// answers the component and its instance.
ZYLIProduct_var InsertFromDocument(const ZYLIProduct_var& iRoot, ZYLDocument* iDocument, const char* iDesignator,
                                   bool iFirstChild, ZYLIProduct_var& oInstance) {
  ZYLIProduct_var component(PrdGiveDocRootProduct(iDocument), ZYLAdopt);
  if (!component) return component;
  if (ZYLISpecObject_var named(component); named) named->SetName(iDesignator);
  ZYLHandler<ZYLMOProducts> products = ScriptOf<ZYLMOProducts>(iRoot.Get());
  ZYLHandler<ZYLMODocument> document = ScriptOf<ZYLMODocument>(iDocument);
  ZYLMOProduct* added = nullptr;
  if (!products || !document || FAILED(products->AddExternalComponent(document.Get(), &added)))
    ZYLPcbImportTrace(2, "Erreur AddExternalComponent");
  if (added) added->Release();
  if (iFirstChild) {
    oInstance = ZYLPcbInstanceOf(iRoot, component.Get(), false);
  } else {
    ZYLIProduct_var last = LastChild(iRoot);
    oInstance = last && ReferenceOf(last).Get() == component.Get() ? last : ZYLIProduct_var();
  }
  ZYLPcbNameInstance(oInstance, iDesignator);
  return component;
}

// Makes a new component through the board factory; answers it and its
// instance, after putting it in the list.
ZYLIProduct_var MakeComponent(ZYLPcbParseContext& ioContext, const ZYLIProduct_var& iRoot,
                              ZYLListPtrZYLIProduct& ioList, const char* iPackage, const char* iPartNumber,
                              const char* iDesignator, double x, double y, double iAngle, const char* iStatus,
                              double iThickness, bool iFirst, ZYLIProduct_var& oInstance) {
  ZYLIPcbFactory_var factory(iRoot);
  ZYLIProduct_var component;
  if (!factory || FAILED(factory->AddComponent(iDesignator, component)) || !component) {
    ZYLPcbImportTrace(2, "AddComponent failed: " + Text(iDesignator));
    return ZYLIProduct_var();
  }
  if (ZYLHandler<ZYLMOProduct> scripted = ScriptOf<ZYLMOProduct>(ReferenceOf(component).Get()); scripted) {
    BSTR number = nullptr;
    ConvertToBSTR(ZYLUnicodeString(Text(iPartNumber).c_str()), &number);
    scripted->put_PartNumber(number);
    SysFreeString(number);
  }
  ZYLPcbSetText(component.Get(), "ElecPackageNumber", iPackage);
  ZYLPcbSetText(component.Get(), "ElecStatus", iStatus);
  component->AddRef();
  ioList.Append(component.Get());
  const unsigned char saved = SavePartRepresentation(component, iPackage, ZYLUnicodeString(iDesignator), iPartNumber,
                                                     x, y, iAngle, iThickness, ioContext.SayIfUsingCatalog());
  if (iFirst)
    if (ZYLIProductInSession_var session(component); session) session->LoadRepresentation(0, 1, 0);
  oInstance = NewInstanceOf(iRoot, component.Get());
  ZYLPcbNameInstance(oInstance, iDesignator);
  if (saved == 1) ioContext.SetListOfZYLIProduct(component.Get());
  return component;
}

// The context board's frame (its pad's sketch axes), computed once per
// import; nothing kept when there is none.
void KeepBoardFrame(ZYLPcbParseContext& ioContext) {
  ZYLIProduct_var board = ReferenceOf(ioContext.GetContextBoard());
  ZYLIPcbRepresentation_var shape(board);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  if (!shape || FAILED(shape->GetPad(part, pad)) || !pad) return;
  ZYLIPad_var prism(static_cast<ZYLBaseUnknown*>(pad.Get()));
  double o[3], u[3], w[3];
  if (!prism || !ZYLPcbSketchAxes(ZYLIPrtSketch_var(prism->GetSketch().Get()), o, u, w)) return;
  ioContext.SetCoordinateTransfo(o, u, w);
  ioContext.SetCoordinateTransfoKept(true);
}

// Places the instance on its side of the board.
void PlaceInstance(ZYLPcbParseContext& ioContext, const ZYLIProduct_var& iInstance, double x, double y,
                   double iAngle, const std::string& iSide, double iThickness) {
  ZYLIMovable_var movable(iInstance);
  if (!movable) return;
  const double factor = ioContext.GetUnit();
  const ZYLMathPoint origin(0, 0, 0);
  const double angle = iAngle * ZYLDegreeToRadian;
  ZYLMathTransformation move;
  if (iSide == "TOP") {
    move = ZYLMathTransformation(ZYLMathVector(factor * x, factor * y, iThickness)) *
           ZYLMathTransformation(ZYLMathLine(origin, ZYLMathVector(0, 0, 1)), angle);
  } else if (iSide == "BOTTOM") {
    move = ZYLMathTransformation(ZYLMathVector(factor * x, factor * y, 0)) *
           ZYLMathTransformation(ZYLMathLine(origin, ZYLMathVector(0, 0, 1)), angle) *
           ZYLMathTransformation(ZYLMathLine(origin, ZYLMathVector(0, 1, 0)), ZYLPI);
  }
  if (ioContext.GetPathElement() && ioContext.IsCoordinateTransfoKept())
    move = ioContext.GetMathTransformation() * move;
  movable->SetPosition(move * movable->GetPosition(ZYLIMovable_var()), ZYLIMovable_var());
}

// One placement record, whichever action reads it.
void AddComponentRecord(ZYLPcbParseContext& ioContext, ZYLListPtrZYLIProduct& ioList, bool iFirst,
                        const char* iPackage, const char* iPartNumber, const char* iDesignator, double x, double y,
                        double iAngle, const char* iSide, const char* iStatus) {
  double thickness = ioContext.GetBoardThickness();
  if (thickness * thickness < kFlatSquare) thickness = 1.0;
  const ZYLIProduct_var root = ioContext.GetRootProduct();
  const std::string partNumber = Text(iPartNumber);

  ZYLDocument* existing = nullptr;
  const bool catalog = ioContext.SayIfUsingCatalog() == 1, old = ioContext.SayIfCatalogIsOld() == 1;
  if (iFirst) {
    if (catalog && old) existing = InCatalog(ioContext.GetCatalogPath(), ZYLUnicodeString(partNumber.c_str()));
  } else if (!catalog) {
    existing = DocumentInList(ioContext, &ioList, partNumber);
  } else {
    if (old) existing = InCatalog(ioContext.GetCatalogPath(), ZYLUnicodeString(partNumber.c_str()));
    if (!existing) existing = DocumentInList(ioContext, ioContext.GetListOfZYLIProduct(), partNumber);
  }

  ZYLIProduct_var component, instance;
  if (existing)
    component = InsertFromDocument(root, existing, Text(iDesignator).c_str(), iFirst, instance);
  else
    component = MakeComponent(ioContext, root, ioList, iPackage, iPartNumber, Text(iDesignator).c_str(), x, y,
                              iAngle, iStatus, thickness, iFirst, instance);

  if (!component || !instance) {
    // Nothing was inserted: attaching the root's last child would attach
    // another component.
    ZYLPcbImportTrace(2, "component not inserted: " + Text(iDesignator));
    ioContext.Set_Trouble_Component(1);
    return;
  }
  if (iFirst && ioContext.GetPathElement()) KeepBoardFrame(ioContext);
  PlaceInstance(ioContext, instance, x, y, iAngle, Text(iSide), thickness);

  if (ioContext.GetLib() && Text(iStatus) != "UNPLACED" && Text(iPackage) != kNotesPackage)
    CreateCstBetweenProducts(root, component, iSide, iStatus, iDesignator);
}

// Runs one record's action inside the platform's try block.
ZYLListPtrZYLIProduct* RunComponentAction(const char* iName, ZYLListPtrZYLIProduct* ioList, bool iFirst,
                                          const char* iPackage, const char* iPartNumber, const char* iDesignator,
                                          double x, double y, double iAngle, const char* iSide,
                                          const char* iStatus) {
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  if (!context) return ioList;
  ZYLPcbImportTrace(2, std::string("-> ZYLPcbParseAction::") + iName + " " + Text(iDesignator));
  // A list made here is the caller's once the action ends, also after an
  // error of the platform; any other error takes it back with its entries.
  std::unique_ptr<ZYLListPtrZYLIProduct, void (*)(ZYLListPtrZYLIProduct*)> made(
      ioList ? nullptr : new ZYLListPtrZYLIProduct, [](ZYLListPtrZYLIProduct* iList) {
        for (int i = 1; i <= iList->Size(); ++i)
          if ((*iList)[i]) (*iList)[i]->Release();
        delete iList;
      });
  ZYLListPtrZYLIProduct* list = ioList ? ioList : made.get();
  ZYLTry {
    AddComponentRecord(*context, *list, iFirst, iPackage, iPartNumber, iDesignator, x, y, iAngle, iSide, iStatus);
  }
  ZYLCatch(ZYLError, e) {
    ZYLPcbImportTrace(2, std::string("***ERROR Detected***<- ZYLPcbParseAction::") + iName);
    context->Set_Trouble_Component(1);
    e->Flush();
  }
  ZYLEndTry;
  context->VerifLocale();
  ZYLPcbImportTrace(2, std::string("<- ZYLPcbParseAction::") + iName);
  made.release();
  return list;
}

// The board's and the component's faces of a PLACED component.
ZYLISpecObject_var FaceOf(const ZYLIProduct_var& iProduct, const char* iSide, bool iAskType) {
  ZYLIPcbRepresentation_var shape(iProduct);
  if (!shape && iAskType) {
    // Asking its type gives the object its behaviour's interfaces.
    ZYLUnicodeString type;
    if (ZYLIPcbObject_var object(iProduct); object) object->GetClassType(type);
    shape = ZYLIPcbRepresentation_var(iProduct);
  }
  ZYLISpecObject_var face;
  if (!shape || FAILED(shape->GetFsur(iSide, face))) return ZYLISpecObject_var();
  return face;
}

void JoinGroup(const ZYLIProduct_var& iRoot, const ZYLIProduct_var& iBoardInstance,
               const ZYLIProduct_var& iComponentInstance) {
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  auto occurrence = [&](const ZYLIProduct_var& iInstance) {
    return ZYLIProduct_var(iInstance->FindInstance(iRoot), ZYLAdopt);
  };
  if (ZYLIBloc_var group = context ? context->GetPcbBloc() : ZYLIBloc_var(); group) {
    group->AddProduct(occurrence(iComponentInstance));
    return;
  }
  ZYLIPrdDiscipline_var discipline(ZYLBaseUnknown_var(ZYLPrdGetDiscipline(iRoot, ASMGEOMETRY, 1), ZYLAdopt));
  if (!discipline) {
    ZYLPcbImportTrace(2, "Problem AsmGeom !!!");
    return;
  }
  ZYLIBlocFactory_var factory(ZYLBaseUnknown_var(ZYLMPMGetCont(iRoot, "ZYLIBlocFactory", 1), ZYLAdopt));
  if (!factory) {
    ZYLPcbImportTrace(2, "Problem hBF_Container!!!");
    return;
  }
  ZYLIBloc_var group(factory->CreateBloc(), ZYLAdopt);
  if (!group) {
    ZYLPcbImportTrace(2, "Problem NewBloc!!!");
    return;
  }
  ZYLISpecObject_var named(group);
  ZYLBaseUnknown_var connection(discipline->Connect(group, iRoot, named ? named->GetName() : ZYLUnicodeString()),
                                ZYLAdopt);
  if (!connection) ZYLPcbImportTrace(2, "Problem: connection == NULL_var");
  group->AddProduct(occurrence(iBoardInstance));
  group->AddProduct(occurrence(iComponentInstance));
  if (context) context->SetPcbBloc(group);
}

void ConstrainOnFace(const ZYLIProduct_var& iRoot, const ZYLIProduct_var& iBoard, const ZYLIProduct_var& iComponent,
                     const ZYLIProduct_var& iBoardInstance, const ZYLIProduct_var& iComponentInstance,
                     const std::string& iSide) {
  const char* boardSide = iSide == "BOTTOM" ? "Bottom" : "Top";
  const ZYLISpecObject_var boardFace = FaceOf(iBoard, boardSide, false);
  const ZYLISpecObject_var componentFace = FaceOf(iComponent, "Bottom", true);
  if (!boardFace || !componentFace) {
    ZYLPcbImportTrace(2, "no face to constrain on");
    return;
  }
  const ZYLBaseUnknown_var boardConnector(
      GetKTBConnector(ZYLILinkableObject_var(boardFace).Get(), iBoardInstance.Get(), iRoot.Get(), 0), ZYLAdopt);
  const ZYLBaseUnknown_var componentConnector(
      GetKTBConnector(ZYLILinkableObject_var(componentFace).Get(), iComponentInstance.Get(), iRoot.Get(), 0),
      ZYLAdopt);
  if (!boardConnector || !componentConnector) {
    ZYLPcbImportTrace(2, "no connector");
    return;
  }
  if (ZYLIPrdObjectPublisher_var publisher(iComponentInstance); publisher)
    publisher->Publish("Bottom", componentConnector);
  else
    ZYLPcbImportTrace(2, "no publisher");
  const ZYLBaseUnknown_var container(GetAsmStartupFactory(iRoot.Get()), ZYLAdopt);
  ZYLICstFactory_var factory(container);
  if (!factory) {
    ZYLPcbImportTrace(2, "no constraint factory");
    return;
  }
  const std::vector<ZYLCstPossibility> possible =
      TestConstraintsType(container, boardConnector, componentConnector, ZYLBaseUnknown_var(),
                          {AsmCoincidence, AsmOCoincid});
  if (possible.empty()) return;
  const ZYLBaseUnknown_var constraint(factory->CreateConstraint(possible.front(), ZYLCstVal_Mode_Constrained),
                                      ZYLAdopt);
  if (!constraint) ZYLPcbImportTrace(2, "no constraint made");
}

void AttachToBoard(const ZYLIProduct_var& iRoot, const ZYLIProduct_var& iComponent, const char* iSide,
                   const char* iStatus, const char* iDesignator) {
  ZYLPcbImportTrace(2, "-> ZYLPcbParseAction::CreateCstBetweenProducts " + Text(iDesignator));
  try {
    if (!iRoot) return;
    if (ZYLIProductContext_var context(iRoot); context) context->GetContextStatus(2, 1);
    ZYLSpecObject* root = ProductFeatureOf(iRoot.Get());
    ZYLIProduct_var boardInstance, board;
    // The first child whose reference is a board, read without listing them all.
    const int count = ChildCount(root);
    for (int i = 1; i <= count && !boardInstance; ++i) {
      ZYLIProduct_var child = ChildAt(root, i);
      ZYLIProduct_var reference = ReferenceOf(child);
      if (child && IsBoard(reference)) {
        boardInstance = child;
        board = reference;
      }
    }
    const ZYLIProduct_var componentInstance = LastChild(iRoot);
    if (!boardInstance || !componentInstance) return;
    const std::string status = Text(iStatus);
    if (status == "FIXED")
      JoinGroup(iRoot, boardInstance, componentInstance);
    else if (status == "PLACED")
      ConstrainOnFace(iRoot, board, iComponent ? iComponent : ReferenceOf(componentInstance), boardInstance,
                      componentInstance, Text(iSide));
  } catch (ZYLErrorException&) {
    ZYLPcbImportTrace(2, "***ERROR Detected***<- ZYLPcbParseAction::CreateCstBetweenProducts");
    throw;
  }
  ZYLPcbImportTrace(2, "<- ZYLPcbParseAction::CreateCstBetweenProducts");
}

}  // namespace ZYLPcbComponentSteps

bool ZYLPcbSketchAxes(const ZYLIPrtSketch_var& iSketch, double oOrigin[3], double oFirst[3], double oSecond[3]) {
  ZYLISketch_var axes(iSketch);
  if (!axes) return false;
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  axes->GetAbsoluteAxisData(origin, h, v);
  origin.GetCoord(oOrigin[0], oOrigin[1], oOrigin[2]);
  h.GetCoord(oFirst[0], oFirst[1], oFirst[2]);
  v.GetCoord(oSecond[0], oSecond[1], oSecond[2]);
  return true;
}

void CreateCstBetweenProducts(const ZYLIProduct_var& iRoot, const ZYLIProduct_var& iComponent, const char* iSide,
                              const char* iStatus, const char* iDesignator) {
  ZYLPcbComponentSteps::AttachToBoard(iRoot, iComponent, iSide, iStatus, iDesignator);
}

ZYLListPtrZYLIProduct* CreateComponentsList(const char* iPackage, const char* iPartNumber, const char* iDesignator,
                                            double x, double y, double iAngle, const char* iSide,
                                            const char* iStatus) {
  return ZYLPcbComponentSteps::RunComponentAction("CreateComponentsList", nullptr, true, iPackage, iPartNumber, iDesignator, x, y, iAngle,
                            iSide, iStatus);
}

ZYLListPtrZYLIProduct* AppendComponentsList(ZYLListPtrZYLIProduct* ioList, const char* iPackage,
                                            const char* iPartNumber, const char* iDesignator, double x, double y,
                                            double iAngle, const char* iSide, const char* iStatus) {
  return ZYLPcbComponentSteps::RunComponentAction("AppendComponentsList", ioList, ioList == nullptr, iPackage, iPartNumber, iDesignator, x,
                            y, iAngle, iSide, iStatus);
}
