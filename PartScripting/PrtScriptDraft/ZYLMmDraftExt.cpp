/*
 * Answers script calls on a draft feature by passing them to its ZYLIDraft interface, looked up
 * again in the calls that need it, so this class holds no copy of the draft's values. Codes pass
 * through ReadCode and WriteCode; elements leave through ReferenceOf and come in through
 * GetSpecFromReference or a featurization. The one feature also answers as the collection of
 * domains and as the domain inside it, hence the plain interface queries on GetImpl(0). GiveTrace
 * works the other way round: from an object already handed out it builds the record of the call
 * that yields it.
 */
#include "ZYLMmDraftExt.h"

#include "ZYLCkeParm.h"
#include "ZYLIDraft.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMmDressUpFeaturize.h"
#include "ZYLPartAutomation.h"
#include "ZYLPartScriptAttributes.h"
#include "ZYLPrtNames.h"

#include <any>
#include <memory>
#include <string>

ZYLImplementClass(ZYLMmDraftExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Draft", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMODraft, ZYLMmDraftExt);
ZYLBindScriptInterface(ZYLMODraftDomain, ZYLMmDraftExt);
ZYLBindScriptBaseAs(ZYLMODraft, ZYLMmDraftExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmDraftExt);
// A second extension of the same type: its queries on GetImpl(0) reach the interfaces bound to
// ZYLMmDraftExt above, ZYLMODraft for the parent and ZYLMODraftDomain for the item.
ZYLImplementClass(ZYLMmDomainsForDraftExt, ZYLBaseCollection, ZYLDataExtension, "Draft", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMODraftDomains, ZYLMmDomainsForDraftExt);

namespace {
constexpr const char* kDraft = "ZYLMmDraftExt";

// Shared by the three code getters; iRead is the ZYLIDraft getter to call and iMax the highest
// code the script may see. *oCode is written on success alone, so a caller's variable keeps its
// value after a failure.
HRESULT ReadCode(ZYLBaseUnknown* iFeature, int32_t* oCode, int iMax, int (ZYLIDraft::*iRead)()) {
  if (!oCode) return E_INVALIDARG;
  ZYLIDraft_var draft(iFeature);
  if (!draft) return E_FAIL;
  const int code = (draft.Get()->*iRead)();
  // The feature's answer is checked too: with iMax 1, a stored 2 gives E_FAIL and does not reach
  // the script as an unknown code.
  if (code < 0 || code > iMax) return E_FAIL;
  *oCode = code;
  return S_OK;
}

// The counterpart of ReadCode. The feature's modifier returns nothing, so S_OK means that the code
// was in range and handed over, not that the feature was updated with it.
HRESULT WriteCode(ZYLBaseUnknown* iFeature, int32_t iCode, int iMax, void (ZYLIDraft::*iWrite)(int)) {
  ZYLIDraft_var draft(iFeature);
  if (!draft || iCode < 0 || iCode > iMax) return E_FAIL;
  (draft.Get()->*iWrite)(iCode);
  return S_OK;
}

// An input the draft does not have is E_FAIL, with *oElement left as the caller set it.
HRESULT ReferenceOf(const ZYLISpecObject_var& iElement, ZYLMOReference** oElement) {
  if (!oElement) return E_INVALIDARG;
  if (!iElement) return E_FAIL;
  return GetReferenceFromSpec(iElement, oElement);
}

}  // namespace

ZYLMmDraftExt::ZYLMmDraftExt() { ZYLPartAutomationWrite("ZYLMmDraftExt::Constructor"); }
ZYLMmDraftExt::~ZYLMmDraftExt() { ZYLPartAutomationWrite("ZYLMmDraftExt::Destructor"); }

HRESULT ZYLMmDraftExt::get_Mode(int32_t* oMode) {
  ZYLPartAutomationWrite(kDraft, "get_Mode");
  // The limit 2 must stay equal to the one in put_Mode and in the factory's AddNewDraft, or a mode
  // could be written that cannot be read back.
  return ReadCode(GetImpl(0), oMode, 2, &ZYLIDraft::GetMode);
}
HRESULT ZYLMmDraftExt::put_Mode(int32_t iMode) {
  ZYLPartAutomationWrite(kDraft, "put_Mode");
  return WriteCode(GetImpl(0), iMode, 2, &ZYLIDraft::ModifyMode);
}
HRESULT ZYLMmDraftExt::get_NeutralPropagationMode(int32_t* oMode) {
  ZYLPartAutomationWrite(kDraft, "get_NeutralPropagationMode");
  return ReadCode(GetImpl(0), oMode, 1, &ZYLIDraft::GetNeutralPropagation);
}
HRESULT ZYLMmDraftExt::put_NeutralPropagationMode(int32_t iMode) {
  ZYLPartAutomationWrite(kDraft, "put_NeutralPropagationMode");
  return WriteCode(GetImpl(0), iMode, 1, &ZYLIDraft::ModifyNeutralPropagation);
}
HRESULT ZYLMmDraftExt::get_MultiselectionMode(int32_t* oMode) {
  ZYLPartAutomationWrite(kDraft, "get_MultiselectionMode");
  return ReadCode(GetImpl(0), oMode, 1, &ZYLIDraft::GetMultiselMode);
}
HRESULT ZYLMmDraftExt::put_MultiselectionMode(int32_t iMode) {
  ZYLPartAutomationWrite(kDraft, "put_MultiselectionMode");
  return WriteCode(GetImpl(0), iMode, 1, &ZYLIDraft::ModifyMultiselMode);
}

HRESULT ZYLMmDraftExt::get_PartingElement(ZYLMOReference** oElement) {
  ZYLPartAutomationWrite(kDraft, "get_PartingElement");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  return ReferenceOf(draft->GetParting(), oElement);
}
HRESULT ZYLMmDraftExt::get_NeutralElement(ZYLMOReference** oElement) {
  ZYLPartAutomationWrite(kDraft, "get_NeutralElement");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  return ReferenceOf(draft->GetNeutral(), oElement);
}
HRESULT ZYLMmDraftExt::get_PullingDirectionElement(ZYLMOReference** oElement) {
  ZYLPartAutomationWrite(kDraft, "get_PullingDirectionElement");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  return ReferenceOf(draft->GetPullingDirectionObject(), oElement);
}

HRESULT ZYLMmDraftExt::put_PartingElement(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite(kDraft, "put_PartingElement");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  ZYLISpecObject_var element;
  const HRESULT status = GetSpecFromReference(iElement, element);
  // The element decides, not the status: a conversion that reports S_OK but yields nothing must
  // still fail, or an empty parting element would be set. Unlike the neutral element, the parting
  // element is used as converted, with no featurization and no B-rep test.
  if (!element) return status == S_OK ? E_FAIL : status;
  draft->Parting(element);
  return S_OK;
}

// Gives in oElement what the draft is to use and in oMade the feature created on the way, if there
// is one. After a failure oMade may be set while oElement is not, so the caller has to drop oMade
// whenever the status is not S_OK.
HRESULT ZYLMmDraftExt::DraftElement(ZYLMOReference* iElement, ZYLISpecObject_var& oElement,
                                    ZYLISpecObject_var& oMade) {
  ZYLISpecObject_var converted;
  HRESULT status = GetSpecFromReference(iElement, converted);
  if (!converted) return status == S_OK ? E_FAIL : status;
  // Whether the element can be featurized chooses the path. On the direct path oMade stays empty,
  // since nothing was created.
  if (!ZYLIFeaturize_var(converted.Get())) {
    // A plane or another element given directly.
    oElement = converted;
    return S_OK;
  }
  status = ZYLScriptFeaturize(GetImpl(0), iElement, converted, oMade);
  if (status != S_OK) return status;
  // oMade is left filled on this refusal so that the caller can remove the feature just made.
  if (!ZYLIMfBRep_var(oMade.Get())) return E_INVALIDARG;
  oElement = oMade;
  return S_OK;
}

HRESULT ZYLMmDraftExt::put_NeutralElement(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite(kDraft, "put_NeutralElement");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  ZYLISpecObject_var element, made;
  const HRESULT status = DraftElement(iElement, element, made);
  if (status != S_OK) {
    // The first argument is empty because DraftElement keeps the converted element to itself; made
    // is empty as well if the failure came before the featurization. On success nothing is
    // dropped, as the draft now refers to the feature made.
    ZYLScriptDropFeaturized(ZYLISpecObject_var(), made);
    return status;
  }
  draft->Neutral(element);
  return S_OK;
}

HRESULT ZYLMmDraftExt::put_PullingDirectionElement(ZYLMOReference* iElement) {
  ZYLPartAutomationWrite(kDraft, "put_PullingDirectionElement");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  ZYLISpecObject_var element, made;
  const HRESULT status = DraftElement(iElement, element, made);
  if (status != S_OK) {
    ZYLScriptDropFeaturized(ZYLISpecObject_var(), made);
    return status;
  }
  // This overload takes an element; SetPullingDirection uses the one that takes three numbers.
  draft->ModifyPullingDirection(element);
  return S_OK;
}

HRESULT ZYLMmDraftExt::get_DraftDomains(ZYLMODraftDomains** oDomains) {
  ZYLPartAutomationWrite(kDraft, "get_DraftDomains");
  // No collection is built here: the feature itself answers ZYLMODraftDomains through its other
  // extension.
  return ZYLScriptQuery(GetImpl(0), oDomains);
}

HRESULT ZYLMmDraftExt::get_DraftAngle(ZYLMOAngle** oAngle) {
  ZYLPartAutomationWrite(kDraft, "get_DraftAngle");
  if (!oAngle) return E_INVALIDARG;
  *oAngle = nullptr;
  // The angle handed out is the parameter held by the draft's own attribute, so the script works
  // on that parameter and not on a copied number. Without the attribute the call is E_FAIL and
  // *oAngle is null.
  ZYLISpecObject_var angle = ZYLScriptAttributeFeature(GetImpl(0), strDraftAngle);
  return angle ? ZYLScriptQueryNotNull(angle.Get(), oAngle) : E_FAIL;
}

HRESULT ZYLMmDraftExt::get_FacesToDraft(ZYLMOReferences** oFaces) {
  ZYLPartAutomationWrite(kDraft, "get_FacesToDraft");
  return ZYLScriptQueryNotNull(GetImpl(0), oFaces);
}

// Fills indices 0, 1 and 2 of the caller's array with X, Y and Z. The loop stops at the first
// failure, so the components before it may already have been written.
HRESULT ZYLMmDraftExt::GetPullingDirection(SAFEARRAY* ioDirection) {
  ZYLPartAutomationWrite(kDraft, "GetPullingDirection");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  const ZYLMathDirection direction = draft->GetPullingDirection();
  const double xyz[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  HRESULT status = S_OK;
  for (int32_t i = 0; i < 3 && status == S_OK; ++i) {
    VARIANT value;
    // The variant must be initialised before the conversion, because VariantClear below runs even
    // when the conversion fails.
    VariantInit(&value);
    status = ConvertAnyToVariant(std::any(xyz[i]), value);
    if (status == S_OK) status = InsertInVariantArray(ioDirection, i, value);
    VariantClear(&value);
  }
  return status;
}

HRESULT ZYLMmDraftExt::SetPullingDirection(double iX, double iY, double iZ) {
  ZYLPartAutomationWrite(kDraft, "SetPullingDirection");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  draft->ModifyPullingDirection(iX, iY, iZ);
  return S_OK;
}

HRESULT ZYLMmDraftExt::AddFaceToDraft(ZYLMOReference* iFace) {
  ZYLPartAutomationWrite(kDraft, "AddFaceToDraft");
  ZYLIDraft_var draft(GetImpl(0));
  if (!draft) return E_FAIL;
  ZYLISpecObject_var converted, face;
  HRESULT status = ZYLScriptFeaturize(GetImpl(0), iFace, converted, face);
  // A featurization can succeed and still not give a B-rep feature; that becomes an error here so
  // that both failures share the one cleanup below.
  if (status == S_OK && !ZYLIMfBRep_var(face.Get())) status = E_INVALIDARG;
  if (status != S_OK) {
    ZYLScriptDropFeaturized(converted, face);
    return status;
  }
  // The draft takes supports as a list, hence the list of one. The new feature is not dropped on
  // this path, since it has become a support.
  draft->AddSupportToDraft(ZYLScriptListOf(face));
  return S_OK;
}

HRESULT ZYLMmDraftExt::RemoveFaceToDraft(ZYLMOReference* iFace) {
  ZYLPartAutomationWrite(kDraft, "RemoveFaceToDraft");
  // Declared outside the guarded body so that the cleanup after it can reach them on every return
  // from that body.
  ZYLISpecObject_var converted, face;
  const HRESULT hr = ZYLScriptGuard(kDraft, "RemoveFaceToDraft", [&]() -> HRESULT {
    ZYLIDraft_var draft(GetImpl(0));
    if (!draft) return E_FAIL;
    const HRESULT status = ZYLScriptFeaturize(GetImpl(0), iFace, converted, face);
    if (status != S_OK) return status;
    if (!ZYLIMfBRep_var(face.Get())) return E_INVALIDARG;
    // The list returned by GetSupportToDraft belongs to the caller; the unique_ptr frees it on
    // each way out.
    std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
    for (int i = 1; supports && i <= supports->Size(); ++i) {
      if (!ZYLScriptSameFace((*supports)[i], face)) continue;
      // The draft's own entry is passed, not the probe, which is a different feature naming the
      // same face. The loop then ends, so one support at most is removed per call and the list is
      // not read after the change. A face that matches no support still gives S_OK.
      draft->DeleteSupportToDraft(ZYLScriptListOf((*supports)[i]));
      break;
    }
    return S_OK;
  });
  // The probe only named the face: it leaves the part, matched or not.
  ZYLScriptDropFeaturized(converted, face);
  return hr;
}

ZYLICallTrac2* ZYLMmDraftExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite("ZYLMmDraftExt::GiveTrace");
  // Adopts the record returned by GenTrac, so the early returns below release it.
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (iObject) ZYLPartAutomationWrite(iObject->IsA());
  ZYLIDraft_var draft(GetImpl(0));
  if (!record || !draft || !iObject) return nullptr;
  bool matched = false;
  // The specific interfaces are tried first and the general ZYLMOBase last, where a name
  // comparison is still needed to tell the angle from other objects.
  if (dynamic_cast<ZYLMODraftDomain*>(iObject)) {
    ZYLPartAutomationWrite("DraftDomain");
    ZYLMODraftDomains_var domains(GetImpl(0));
    record->SetInterfaceName("ZYLMODraftDomains");
    record->SetMethod("Item", 2);
    record->SetCalledObject(domains.Get());
    // A domain is recorded as Item with index 1, the position that agrees with get_Count; Item
    // itself ignores its index.
    record->SetIntegerArgument(1, 1);
    record->SetOutputObject(iObject, 0, 2);
    matched = true;
  } else if (dynamic_cast<ZYLMODraftDomains*>(iObject)) {
    ZYLPartAutomationWrite("DraftDomains");
    ZYLScriptFillTrace(*record, "ZYLMODraft", "get_DraftDomains", 1, this, iObject);
    matched = true;
  } else if (dynamic_cast<ZYLMOReferences*>(iObject)) {
    ZYLPartAutomationWrite("References / Face to Draft");
    ZYLScriptFillTrace(*record, "ZYLMODraftDomain", "get_FacesToDraft", 1, this, iObject);
    matched = true;
  } else if (dynamic_cast<ZYLMOBase*>(iObject)) {
    ZYLUnicodeString name, angleName;
    ZYLMOAngle_var angle;
    // The angle is recognised by name and not by pointer: the object's name must equal that of the
    // draft's current angle. If either name cannot be read, there is no match and the result is
    // null.
    if (ZYLScriptNameOf(iObject, name) && SUCCEEDED(get_DraftAngle(angle.Out())) &&
        ZYLScriptNameOf(angle.Get(), angleName) && angleName == name) {
      ZYLPartAutomationWrite("Angle");
      ZYLScriptFillTrace(*record, "ZYLMODraftDomain", "get_DraftAngle", 1, this, iObject);
      matched = true;
    }
  }
  if (!matched) return nullptr;
  ZYLICallTrac2* out = record.Get();
  // The local holder releases its reference on return, so this extra one is what the caller
  // receives and must release.
  out->AddRef();
  return out;
}

// The domains.
ZYLMmDomainsForDraftExt::ZYLMmDomainsForDraftExt() { ZYLPartAutomationWrite("DFLT-CTOR  ZYLMmDomainsForDraftExt"); }
ZYLMmDomainsForDraftExt::~ZYLMmDomainsForDraftExt() { ZYLPartAutomationWrite("DTOR  ZYLMmDomainsForDraftExt"); }

HRESULT ZYLMmDomainsForDraftExt::get_Parent(ZYLBaseDispatch** oParent) {
  ZYLPartAutomationWrite("ZYLMmDomainsForDraftExt::get_Parent");
  ZYLMODraft* draft = nullptr;
  const HRESULT hr = ZYLScriptQueryNotNull(GetImpl(0), &draft);
  if (!oParent) {
    // The query ran before the output was tested, so the reference it obtained has to be given
    // back here.
    if (draft) draft->Release();
    return E_INVALIDARG;
  }
  *oParent = draft;
  return draft ? hr : E_FAIL;
}

HRESULT ZYLMmDomainsForDraftExt::get_Name(BSTR* oName) {
  ZYLPartAutomationWrite("ZYLMmDomainsForDraftExt::get_Name");
  if (!oName) return E_INVALIDARG;
  const char* alias = ZYLGetScriptAlias(ZYLMODraftDomains::ClassName());
  return ConvertToBSTR(ZYLUnicodeString(alias ? alias : ""), oName);
}

HRESULT ZYLMmDomainsForDraftExt::get_Count(int32_t* oCount) {
  ZYLPartAutomationWrite("ZYLMmDomainsForDraftExt::get_Count");
  // Fixed at 1 to agree with Item and with the enumerator, which holds a single domain.
  if (!oCount) return E_INVALIDARG;
  *oCount = 1;
  return S_OK;
}

HRESULT ZYLMmDomainsForDraftExt::Item(const VARIANT&, ZYLMODraftDomain** oDomain) {
  ZYLPartAutomationWrite("ZYLMmDomainsForDraftExt::Item");
  return ZYLScriptQuery(GetImpl(0), oDomain);
}

HRESULT ZYLMmDomainsForDraftExt::get__NewEnum(ZYLBaseUnknown** oEnum) {
  ZYLPartAutomationWrite("ZYLMmDomainsForDraftExt::get__NewEnum");
  if (!oEnum) return E_INVALIDARG;
  ZYLMODraftDomain* domain = nullptr;
  const HRESULT hr = ZYLScriptQuery(GetImpl(0), &domain);
  // A query that succeeds without a domain is turned into E_FAIL, so that the enumerator is never
  // built around a null entry.
  if (!SUCCEEDED(hr) || !domain) return SUCCEEDED(hr) ? E_FAIL : hr;
  ZYLBaseUnknown_var enumerator(new ZYLEnumDisp({domain}), ZYLAdopt);
  void* out = nullptr;
  // The query takes its own reference for the caller, while the holder gives up the creation
  // reference at the end. If the query fails, the enumerator goes away and *oEnum stays untouched.
  const HRESULT status = enumerator->QueryInterface(IEnumVARIANT::ClassId(), &out);
  if (SUCCEEDED(status)) *oEnum = static_cast<ZYLBaseUnknown*>(out);
  return status;
}
