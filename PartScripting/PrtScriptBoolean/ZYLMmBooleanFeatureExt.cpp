/*
 * Gives the scripting objects of the boolean operations. The base class reaches the operation
 * through the feature it extends and answers the operation's tool as a ZYLMOBody. One macro writes
 * the traced constructor and destructor of the four kinds and binds each to its late type and
 * interface.
 */
#include "ZYLMmBooleanFeatureExt.h"

#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLPartAutomation.h"

ZYLImplementClass(ZYLMmBooleanFeatureExt, ZYLBaseObject, ZYLDataExtension, "BooleanOperation", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOBooleanShape, ZYLMmBooleanFeatureExt);

ZYLMmBooleanFeatureExt::ZYLMmBooleanFeatureExt() { ZYLPartAutomationWrite("ZYLMmBooleanFeatureExt::Constructor"); }
ZYLMmBooleanFeatureExt::~ZYLMmBooleanFeatureExt() { ZYLPartAutomationWrite("ZYLMmBooleanFeatureExt::Destructor"); }

HRESULT ZYLMmBooleanFeatureExt::get_Body(ZYLMOBody** oBody) {
  ZYLPartAutomationWrite("ZYLMmBooleanFeatureExt::get_Body");
  if (!oBody) return E_INVALIDARG;
  ZYLIPrtBooleanOperation_var operation(GetImpl(0));
  if (!operation) return E_FAIL;
  ZYLISpecObject_var tool = operation->GetTool();
  if (!tool) return E_FAIL;
  // The query goes into a local because ZYLScriptQueryNotNull sets its output to null at once; the
  // caller's pointer is written only on success.
  ZYLMOBody* body = nullptr;
  if (!SUCCEEDED(ZYLScriptQueryNotNull(tool.Get(), &body))) return E_FAIL;
  *oBody = body;
  return S_OK;
}

// The last binding carries no semicolon, so each use below supplies it.
#define ZYLMmBooleanKindImplement(Cls, Itf, LateType)                                              \
  Cls::Cls() { ZYLPartAutomationWrite(#Cls "::Constructor"); }                                    \
  Cls::~Cls() { ZYLPartAutomationWrite(#Cls "::Destructor"); }                                    \
  ZYLImplementClass(Cls, ZYLMmBooleanFeatureExt, ZYLDataExtension, LateType, "SolidShapingFeature"); \
  ZYLBindScriptInterface(Itf, Cls);                                                               \
  ZYLBindScriptBaseAs(Itf, Cls)
ZYLMmBooleanKindImplement(ZYLMmAddExt, ZYLMOAdd, "Add");
ZYLMmBooleanKindImplement(ZYLMmAssembleExt, ZYLMOAssemble, "Assemble");
ZYLMmBooleanKindImplement(ZYLMmIntersectExt, ZYLMOIntersect, "Intersect");
ZYLMmBooleanKindImplement(ZYLMmRemoveExt, ZYLMORemove, "Remove");
