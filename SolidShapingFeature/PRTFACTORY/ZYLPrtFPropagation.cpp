/*
 * Defines the two edge propagation startups and makes initialised propagation features from them.
 * Both types share the same two helpers, one for startups and one for features, so the public
 * methods supply little more than a type name. CreateMfPropagation picks the method by type name.
 * When a feature's startup is missing, it is requested through the container's startups factory
 * interface and not by a direct call to the startup class here.
 */
#include "ZYLPrtFPropagation.h"

#include <string>

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtStartUpsFactory.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

// The type's startup under MfPropagation, made when missing; made ready.
ZYLISpecObject_var PropagationStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                      const char* iOperation) {
  // The operation name serves twice, as the entry trace here and in the error trace below.
  ZYLPrtTrace().TraPutLN(iOperation);
  try {
    // The base is looked up before the type itself, so MfPropagation is requested when missing
    // even if the type's startup already exists.
    ZYLSpecObject* base = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfPropagation));
    if (!base) {
      ZYLIMechanicalStartUpsFactory_var mechanical(static_cast<ZYLBaseUnknown*>(iContainer));
      base = mechanical ? ZYLPrtFFeature(mechanical->CreatePropagationStartUp()) : nullptr;
    }
    ZYLSpecObject* startup = ZYLPrtFFindStartUp(iContainer, iType);
    if (!startup) {
      ZYLPrtTrace().TraPutLN((std::string("creation du startup de ") + iType.Std()).c_str());
      ZYLPrtTrace().TraPutLN((std::string("Feature ") + iType.Std()).c_str());
      startup = ZYLPrtFNewStartUp(iContainer, iType, base);
    }
    ZYLISpecObject_var handler = ZYLPrtFHandler(startup);
    // Runs for a startup just made and for one that was found, so callers get a ready definition
    // either way.
    handler->MakeDefinitionReady();
    return handler;
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN((std::string("ERROR in ") + iOperation).c_str());
    // A bare throw passes on the same exception object, so the caller still sees its original type
    // and content. Other exception types pass through without this trace.
    throw;
  }
}

// A new initialised propagation feature of the type, its startup made by
// the container's startups factory (iStartUp) when missing.
template <class StartUp>
ZYLIMfPropagation_var NewPropagation(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType, StartUp iStartUp) {
  // The lookup comes first, so iStartUp is called only when the type is missing and the container
  // offers the startups factory interface.
  ZYLSpecObject* startup = ZYLPrtFFindStartUp(iContainer, iType);
  if (!startup) {
    ZYLIPrtStartUpsFactory_var startups(static_cast<ZYLBaseUnknown*>(iContainer));
    if (startups) startup = ZYLPrtFFeature(iStartUp(startups));
  }
  ZYLSpecObject* feature = ZYLPrtFInstanciate(startup, iContainer);
  ZYLIMfPropagation_var propagation(static_cast<ZYLBaseUnknown*>(feature));
  // Init needs the propagation interface; a feature that lacks it gives the caller an empty
  // handler, so the result has to be tested.
  if (propagation) propagation->Init();
  return propagation;
}

}  // namespace

ZYLISpecObject_var ZYLPrtFPropagation::CreateEdgeTangencyPropagationStartUp(ZYLFeatContainer* iContainer) {
  return PropagationStartUp(iContainer, strEdgeTangencyPropagation,
                            "ZYLPrtFPropagation::CreateEdgeTangencyPropagationStartUp");
}

ZYLISpecObject_var ZYLPrtFPropagation::CreateEdgeMinimalPropagationStartUp(ZYLFeatContainer* iContainer) {
  return PropagationStartUp(iContainer, strEdgeMinimalPropagation,
                            "ZYLPrtFPropagation::CreateEdgeMinimalPropagationStartUp");
}

ZYLIMfPropagation_var ZYLPrtFPropagationFactory::CreateMfPropagation(ZYLFeatContainer* iContainer,
                                                                     const ZYLUnicodeString& iType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFPropagationFactory::CreateMfPropagation");
  // These comparisons accept the same two names that ListPropagationTypes returns. A new type has
  // to be added in both places, or it would be listed and then refused, or accepted without being
  // listed.
  if (iType == strEdgeTangencyPropagation) {
    ZYLPrtTrace().TraPutLN("propagation en tangence");
    return CreateEdgeTangencyPropagation(iContainer);
  }
  if (iType == strEdgeMinimalPropagation) {
    ZYLPrtTrace().TraPutLN("propagation minimal");
    return CreateEdgeMinimalPropagation(iContainer);
  }
  // An unknown type creates nothing and raises nothing.
  return ZYLIMfPropagation_var();
}

int ZYLPrtFPropagationFactory::ListPropagationTypes(ZYLListVal<ZYLUnicodeString>& ioTypes) {
  // Whatever the caller had in the list is dropped, so the result is 2 even if the list came in
  // with entries.
  ioTypes.RemoveAll();
  ioTypes.Append(strEdgeTangencyPropagation);
  ioTypes.Append(strEdgeMinimalPropagation);
  return ioTypes.Size();
}

ZYLUnicodeString ZYLPrtFPropagationFactory::GetFactoryName() { return strPrtPropagationFactory; }

ZYLIMfPropagation_var ZYLPrtFPropagationFactory::CreateEdgeTangencyPropagation(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFPropagationFactory::CreateEdgeTangencyPropagation");
  // The lambda holds the one call that differs between the two types. It runs inside
  // NewPropagation, before this method returns, so the captured container pointer is used only
  // during the call.
  return NewPropagation(iContainer, strEdgeTangencyPropagation,
                        [iContainer](const ZYLIPrtStartUpsFactory_var& iStartUps) {
                          return iStartUps->CreateEdgeTangencyPropagation(iContainer);
                        });
}

ZYLIMfPropagation_var ZYLPrtFPropagationFactory::CreateEdgeMinimalPropagation(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFPropagationFactory::CreateEdgeMinimalPropagation");
  // Differs from the tangency version only in the type name and the factory method; the two must
  // match, since the name drives the lookup and the method makes what was not found.
  return NewPropagation(iContainer, strEdgeMinimalPropagation,
                        [iContainer](const ZYLIPrtStartUpsFactory_var& iStartUps) {
                          return iStartUps->CreateEdgeMinimalPropagation(iContainer);
                        });
}
