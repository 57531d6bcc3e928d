/*
 * Lets callers read the behaviour attached to a product, pocket or hole, and lets a product create
 * boards, components and zones. Reading goes from the object through ZYLIElecInternalServ to its
 * behaviour feature, then through ZYLIElecProperty to the parameters. Creation goes the other way:
 * a product is taken from the caller or from a new part document, and its reference product is
 * given a behaviour of the asked type. No lookup is kept between calls, so a behaviour added or
 * deleted meanwhile is seen by the next one.
 */
#include "ZYLPcbObjectImpl.h"

#include "ZYLCkeParm.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMOProducts.h"
#include "ZYLMetaClass.h"
#include "ZYLPcbTrace.h"
#include "ZYLProduct.h"

#include <memory>
#include <string>

ZYLImplementClass(ZYLPcbObjectImpl, ZYLBaseUnknown, ZYLDataExtension, "ASMPRODUCT", "BoardExchangeBase");
ZYLBindInterface(ZYLIPcbObject, ZYLPcbObjectImpl);
ZYLImplementClass(ZYLPcbFactoryImpl, ZYLBaseUnknown, ZYLDataExtension, "ASMPRODUCT", "BoardExchangeBase");
ZYLBindInterface(ZYLIPcbFactory, ZYLPcbFactoryImpl);

namespace {

// The class macro names just "ASMPRODUCT", so pockets and holes are added here as further types
// that ZYLPcbObjectImpl extends.
bool ExtendTheBoardObjects() {
  ZYLPcbObjectImpl::MetaObject()->SetExtensionOf("Pocket");
  ZYLPcbObjectImpl::MetaObject()->SetExtensionOf("Hole");
  return true;
}
// Nothing reads this constant; it exists so that its initialiser makes the two registrations
// during static initialisation.
[[maybe_unused]] const bool zylBoardObjectsExtended = ExtendTheBoardObjects();

// The faces a board's parameters name, the first being the default.
const std::vector<std::string> ZYLPcbBoardFaces = {"TOP", "BOTTOM"};
constexpr const char* ZYLPcbPartType = "ZYLPart";
constexpr const char* ZYLPcbPartSuffix = ".ZYLPart";

// Gives an empty text for an object that is no feature, so the traces can append the result
// without a test.
std::string NameOf(const ZYLBaseUnknown_var& iObject) {
  ZYLISpecObject_var feature(iObject);
  return feature ? feature->GetName().Std() : std::string();
}

// The scripting object iObject answers under Itf, held, or empty.
template <class Itf>
ZYLHandler<Itf> ScriptOf(ZYLBaseUnknown* iObject) {
  void* out = nullptr;
  if (!iObject || FAILED(iObject->QueryInterface(Itf::ClassId(), &out)) || !out) return ZYLHandler<Itf>();
  // QueryInterface hands over a counted reference; adopting it lets the handler release it without
  // adding another.
  return ZYLHandler<Itf>(static_cast<Itf*>(out), ZYLAdopt);
}

}  // namespace

// An empty product comes back empty, and a product without a reference stands for itself, so the
// result is empty only when the input is.
ZYLIProduct_var ZYLPcbReferenceOf(const ZYLIProduct_var& iProduct) {
  if (!iProduct) return iProduct;
  ZYLIProduct_var reference(iProduct->GetReferenceProduct(), ZYLAdopt);
  return reference ? reference : iProduct;
}

ZYLPcbObjectImpl::ZYLPcbObjectImpl() { ZYLPcbTraceLine(0, "<-> ZYLPcbObjectImpl::ZYLPcbObjectImpl"); }
ZYLPcbObjectImpl::~ZYLPcbObjectImpl() { ZYLPcbTraceLine(0, "<-> ZYLPcbObjectImpl::~ZYLPcbObjectImpl"); }

// S_OK with an empty oBehaviour means that the object has none; callers must test the handler as
// well as the status.
HRESULT ZYLPcbObjectImpl::Behaviour(const char* iOperation, ZYLISpecObject_var& oBehaviour) {
  oBehaviour = ZYLISpecObject_var();
  ZYLIElecInternalServ_var services(GetImpl(0));
  if (!services) return E_FAIL;
  const HRESULT status = services->GetComportment(oBehaviour);
  if (SUCCEEDED(status) && !oBehaviour)
    ZYLPcbTraceLine(2, std::string("-> ZYLPcbObjectImpl::") + iOperation + " Extension NOT FOUND");
  return status;
}

HRESULT ZYLPcbObjectImpl::Described(const char* iOperation, ZYLISpecObject_var& oFeature) {
  const HRESULT status = Behaviour(iOperation, oFeature);
  if (FAILED(status)) return status;
  // Only a successful lookup that found nothing falls back to the object itself; a failed one is
  // reported, so that an error does not pass for a plain object.
  if (!oFeature) oFeature = ZYLISpecObject_var(GetImpl(0));
  return oFeature ? S_OK : E_FAIL;
}

HRESULT ZYLPcbObjectImpl::GetClassType(ZYLUnicodeString& oType) {
  return ZYLPcbRun("ZYLPcbObjectImpl::GetClassType", [&] {
    ZYLISpecObject_var feature;
    const HRESULT status = Described("GetClassType", feature);
    if (SUCCEEDED(status)) oType = feature->GetType();
    return status;
  });
}

HRESULT ZYLPcbObjectImpl::GetClassNameW(ZYLUnicodeString& oName) {
  return ZYLPcbRun("ZYLPcbObjectImpl::GetClassNameW", [&] {
    ZYLISpecObject_var feature;
    const HRESULT status = Described("GetClassNameW", feature);
    if (SUCCEEDED(status)) oName = feature->GetDisplayName();
    return status;
  });
}

HRESULT ZYLPcbObjectImpl::GetAttribute(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter) {
  return ZYLPcbRun("ZYLPcbObjectImpl::GetAttribute", [&] {
    ZYLISpecObject_var behaviour;
    const HRESULT status = Behaviour("GetAttribute", behaviour);
    if (FAILED(status)) return status;
    ZYLIElecProperty_var properties(behaviour);
    // An object without behaviour is no error: the call succeeds and oParameter stays as the
    // caller passed it.
    if (!properties) return S_OK;
    return properties->GetProperty(iName, oParameter);
  });
}

HRESULT ZYLPcbObjectImpl::ListAttributes(ZYLListVal<ZYLUnicodeString>*& oNames) {
  return ZYLPcbRun("ZYLPcbObjectImpl::ListAttributes", [&] {
    ZYLISpecObject_var behaviour;
    const HRESULT status = Behaviour("ListAttributes", behaviour);
    if (FAILED(status)) return status;
    ZYLIElecProperty_var properties(behaviour);
    if (!properties) return S_OK;
    auto names = std::make_unique<ZYLListVal<ZYLUnicodeString>>();
    const HRESULT listed = properties->GetAllPropertyNames(*names);
    // An empty list is handed over as null and deleted here by the unique_ptr; otherwise release()
    // makes the caller its owner, as AddBoard shows.
    oNames = listed == E_FAIL || names->Size() == 0 ? nullptr : names.release();
    return S_OK;
  });
}

HRESULT ZYLPcbObjectImpl::DeleteExtension() {
  return ZYLPcbRun("ZYLPcbObjectImpl::DeleteExtension", [&] {
    ZYLIElecInternalServ_var services(GetImpl(0));
    return services ? services->DeleteComportment() : E_FAIL;
  });
}

ZYLPcbFactoryImpl::ZYLPcbFactoryImpl() { ZYLPcbTraceLine(0, "<-> ZYLPcbFactoryImpl::ZYLPcbFactoryImpl"); }
ZYLPcbFactoryImpl::~ZYLPcbFactoryImpl() { ZYLPcbTraceLine(0, "<-> ZYLPcbFactoryImpl::~ZYLPcbFactoryImpl"); }

// Expects oProduct empty, since the search for a root stops as soon as it is set. For iName "Main"
// the document is named "Main.ZYLPart".
HRESULT ZYLPcbFactoryImpl::AddPartDocument(const ZYLUnicodeString& iName, ZYLIProduct_var& oProduct) {
  const std::string documentName = iName.Std() + ZYLPcbPartSuffix;
  ZYLDocument* document = ZYLDocument::Create(ZYLPcbPartType, documentName.c_str());
  if (!document) {
    ZYLPcbTraceLine(2, "ZYLPcbFactoryImpl::AddPcbObject  ***ERROR***, ZYLDocument::Create failed");
    return E_FAIL;
  }
  if (ZYLInit_var init(document); init) init->Init(0);
  if (ZYLIDocRoots_var roots(document); roots) {
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots->GiveDocRoots());
    // Positions start at 1; the first root that answers ZYLIProduct is kept.
    for (int i = 1; list && i <= list->Size() && !oProduct; ++i) oProduct = ZYLIProduct_var((*list)[i]);
    if (oProduct) ZYLPcbTraceLine(2, "RootAssembly found = " + NameOf(ZYLBaseUnknown_var(oProduct.Get())));
  }
  // The new document's product becomes a component of the factory's own.
  HRESULT status = S_OK;
  ZYLHandler<ZYLMOProducts> products = ScriptOf<ZYLMOProducts>(GetImpl(0));
  ZYLHandler<ZYLMODocument> scripted = ScriptOf<ZYLMODocument>(document);
  // When either scripting object is absent the join is skipped and the status stays S_OK.
  if (products && scripted) {
    ZYLMOProduct* added = nullptr;
    status = products->AddExternalComponent(scripted.Get(), &added);
    // The returned instance is only released: oProduct goes on naming the new document's own root
    // product, which is the one that gets the behaviour.
    if (added) added->Release();
  }
  return status;
}

HRESULT ZYLPcbFactoryImpl::AddPcbObject(const char* iType, const ZYLUnicodeString& iName,
                                        ZYLIProduct_var& ioProduct) {
  ZYLIProduct_var reference;
  if (!ioProduct) {
    const HRESULT added = AddPartDocument(iName, ioProduct);
    // A component that could not join the factory's product is no success.
    if (FAILED(added)) {
      ZYLPcbTraceLine(2, "ZYLPcbFactoryImpl::AddPcbObject  ***ERROR***, AddExternalComponent failed");
      // AddPartDocument may have set the product before the join failed, so it is emptied to keep
      // the caller from using a product that was not added.
      ioProduct = NULL_var;
      return added;
    }
    reference = ioProduct;
  } else {
    ZYLPcbTraceLine(2, "Product : " + NameOf(ZYLBaseUnknown_var(ioProduct.Get())));
    reference = ZYLPcbReferenceOf(ioProduct);
    // The comparison serves the trace alone; the behaviour goes to the reference in both cases.
    if (ZYLProduct::Of(reference.Get()) != ZYLProduct::Of(ioProduct.Get()))
      ZYLPcbTraceLine(2, "Reference trouvee : " + NameOf(ZYLBaseUnknown_var(reference.Get())));
  }
  ZYLIElecInternalServ_var services(reference);
  // Also the way out when the new document gave no product root, as reference is then empty.
  if (!services) return E_FAIL;
  ZYLISpecObject_var behaviour;
  return services->CreateComportment(ZYLUnicodeString(iType), behaviour);
}

HRESULT ZYLPcbFactoryImpl::AddBoard(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) {
  return ZYLPcbRun("ZYLPcbFactoryImpl::AddBoard", [&] {
    // The creation status is kept and returned at each exit; the parameter set-up below never
    // changes it.
    const HRESULT status = AddPcbObject("ElecBoard", iName, ioProduct);
    // The behaviour was put on the reference product, so the parameters are read there too. After
    // a failed document creation ioProduct is empty, which leads to the early return below.
    ZYLIPcbObject_var board(ZYLPcbReferenceOf(ioProduct));
    if (!board) {
      ZYLPcbTraceLine(2, "ZYLPcbFactoryImpl::AddBoard  ***ERROR***, iElec == NULL_var");
      return status;
    }
    // Must start null: ListAttributes can return without writing it, and the unique_ptr below
    // deletes whatever it holds.
    ZYLListVal<ZYLUnicodeString>* listed = nullptr;
    board->ListAttributes(listed);
    const std::unique_ptr<ZYLListVal<ZYLUnicodeString>> names(listed);
    if (!names) {
      ZYLPcbTraceLine(2, "  No Attributes on this object");
      return status;
    }
    for (int i = 1; i <= names->Size(); ++i) {
      ZYLICkeParm_var parameter;
      board->GetAttribute((*names)[i], parameter);
      ZYLCkeParm* parm = parameter ? parameter->GetParm() : nullptr;
      if (!parm) continue;
      // Each parameter gets a manipulator of its own, filled with the allowed faces before it is
      // attached.
      auto manipulator = std::make_shared<ZYLCkeParmManipulator>();
      manipulator->SetAuthorizedValues(ZYLPcbBoardFaces);
      parm->SetManipulator(manipulator);
      // Only a parameter that shows no text is set to "TOP"; one already showing "BOTTOM" is not
      // overwritten here.
      if (parm->Show().empty()) parm->Valuate(ZYLPcbBoardFaces.front());
    }
    return status;
  });
}

HRESULT ZYLPcbFactoryImpl::AddComponent(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) {
  return ZYLPcbRun("ZYLPcbFactoryImpl::AddComponent",
                   [&] { return AddPcbObject("ElecComponent", iName, ioProduct); });
}

// As for a component, the parameters are left as the behaviour's creation made them; only AddBoard
// restricts and fills them.
HRESULT ZYLPcbFactoryImpl::AddZone(ZYLUnicodeString iName, ZYLIProduct_var& ioProduct) {
  return ZYLPcbRun("ZYLPcbFactoryImpl::AddZone", [&] { return AddPcbObject("ElecZone", iName, ioProduct); });
}
