/*
 * Creates the startups of operations and user features in a container. Both services go through
 * the same gates in turn: a container must be given, the type must be unknown to its factory, and
 * a supertype asked for by name must be found. Only then is the startup created, with a
 * ZYLErrorException turned into a null result, and queried for the interface handed back. A user
 * feature goes further: it receives its operation, has its parameters initialised and is launched,
 * and is taken down again when neither of the last two steps works.
 */
#include "ZYLSpecOperationServices.h"

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLITypeFactory.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecOperation.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecTraces.h"

ZYLDefineInterface(ZYLISpecUF, {0x0a15f0e1, 0x0015, 0x4c15, {0x8f, 0x15, 0x00, 0x00, 0x00, 0x00, 0x15, 0x03}});

namespace {
const char* const kOperationAttribute = "Operation";  // strUFOperationName

// True means refuse, and the trace is written here so callers just return null. A container that
// gives no type factory counts as not knowing the type.
bool TypeIsKnown(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType) {
  ZYLITypeFactory_var factory(iContainer);
  if (!factory || !ZYLITypeDefinition_var(factory->FindType(iType), ZYLAdopt)) return false;
  ZYLSpecTrace(ZYLSpecChannel::Error)
      .TraPut(1, "ZYLSpecServices WARNING: specified type is already used by an abstract Type..\n");
  return true;
}

// The startup of the supertype: the handler's, else found by name (with a
// trace and null when the name has none); null without either.
ZYLSpecObject* SuperType(ZYLBaseUnknown* iSuperType, const ZYLUnicodeString& iName, const char* iInterface,
                         ZYLFeatContainer* iContainer, bool& oMissing) {
  // Separates the two meanings of a null result: false lets the creation go on without a
  // supertype, true stops it because a name was given and led to no startup.
  oMissing = false;
  // A handler wins over the name, which is then not looked up at all.
  if (iSuperType) return dynamic_cast<ZYLSpecObject*>(iSuperType->GetImpl(0));
  if (iName.IsEmpty()) return nullptr;
  ZYLBaseUnknown* found = FindStartUp(iInterface, ZYLUnicodeString(), iName, iContainer);
  ZYLSpecObject* startup = found ? dynamic_cast<ZYLSpecObject*>(found->GetImpl(0)) : nullptr;
  // Gives back the reference from FindStartUp; the startup returned is a plain pointer that the
  // caller must not release.
  if (found) found->Release();
  if (!startup) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPut(1, "ZYLSpecServices WARNING : specified supertype has no startup associated!!\n");
    oMissing = true;
  }
  return startup;
}
}  // namespace

ZYLISpecOperation* CreateOperation(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                   ZYLFeatContainer* iContainer, const ZYLUnicodeString& iSuperTypeName,
                                   const ZYLISpecOperation_var& iSuperType) {
  ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
  if (!iContainer) {
    error.TraPut(1, "ZYLSpecServices ERROR : First Spec creation failed...\n");
    return nullptr;
  }
  if (TypeIsKnown(iContainer, iType)) return nullptr;
  bool missing = false;
  ZYLSpecObject* super = SuperType(iSuperType.Get(), iSuperTypeName, "ZYLISpecOperation", iContainer, missing);
  if (missing) return nullptr;
  ZYLSpecOperation* startup = nullptr;
  try {
    // With no supertype, super is null, the cast keeps it null and the operation is created
    // without one.
    startup = ZYLSpecOperation::CreateStartUp(iName, iType, iContainer, dynamic_cast<ZYLSpecOperation*>(super));
  } catch (ZYLErrorException&) {
    startup = nullptr;
  }
  if (!startup) {
    error.TraPut(1, "ZYLSpecServices ERROR : First Spec creation failed...\n");
    return nullptr;
  }
  // Starts as null so that a query that leaves it untouched is recognised below.
  void* out = nullptr;
  startup->QueryInterface(IID_ZYLISpecOperation, &out);
  if (!out)
    error.TraPut(1, "ZYLSpecServices WARNING : specified interface is not bound to created ZYLSpecStartUp...\n"
                    " NULL result after query !\n");
  return static_cast<ZYLISpecOperation*>(out);
}

ZYLISpecUF* CreateUserFeature(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                              ZYLFeatContainer* iContainer, const ZYLISpecOperation_var& iOperation,
                              ZYLListValZYLISpecArgument_var* iArguments, const ZYLUnicodeString& iSuperTypeName,
                              const ZYLISpecObject_var& iSuperType) {
  // Building an operation handler from the supertype is the test: it is non-null only if the
  // supertype answers ZYLISpecOperation. This refusal is not traced.
  if (iSuperType && ZYLISpecOperation_var(iSuperType.Get())) return nullptr;
  ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
  // The container is tested first because TypeIsKnown builds its factory handler from it.
  if (!iContainer || TypeIsKnown(iContainer, iType)) return nullptr;
  bool missing = false;
  ZYLSpecObject* super = SuperType(iSuperType.Get(), iSuperTypeName, "ZYLISpecObject", iContainer, missing);
  if (missing) return nullptr;
  ZYLSpecObject* startup = nullptr;
  try {
    startup = ZYLSpecObject::CreateStartUp(iName, iType, iContainer, super);
  } catch (ZYLErrorException&) {
    startup = nullptr;
  }
  if (!startup) {
    error.TraPut(1, "ZYLSpecServices ERROR : First Spec creation failed...\n");
    return nullptr;
  }
  void* out = nullptr;
  startup->QueryInterface(IID_ZYLISpecUF, &out);
  auto* userFeature = static_cast<ZYLISpecUF*>(out);
  if (!userFeature) {
    startup->remove();
    return nullptr;
  }
  // Both begin as failures, so a step that is never reached because of an exception counts as
  // failed.
  HRESULT parameters = E_FAIL;
  HRESULT launch = E_FAIL;
  try {
    // An "Operation" attribute already reachable from the startup is reused; it is added only when
    // absent.
    ZYLSpecAttribute* key = startup->GetAttrKeyPtr(ZYLUnicodeString(kOperationAttribute));
    if (!key)
      key = startup->AddAttribute(ZYLUnicodeString(kOperationAttribute), tk_component, tk_list, ZYLUnicodeString(),
                                  sp_NEUTRAL);
    auto* operation = iOperation ? dynamic_cast<ZYLSpecObject*>(iOperation->GetImpl(0)) : nullptr;
    if (operation) startup->SetSpecObject(key, operation);
    // Without this extension the parameter step counts as failed, yet the launch is still tried.
    auto* extension = dynamic_cast<ZYLSpecUFParameters*>(userFeature->GetImpl(1));
    parameters = extension ? extension->InitParameters(iArguments) : E_FAIL;
    launch = userFeature->LaunchOperation(iArguments);
  } catch (ZYLErrorException&) {
    // An exception from the launch leaves launch at E_FAIL but may come after parameters were set
    // to S_OK; resetting them makes every exception lead to the removal below.
    parameters = E_FAIL;
  }
  // One success is enough to keep the feature: parameters E_FAIL with launch S_OK still returns
  // it.
  if (parameters == E_FAIL && launch == E_FAIL) {
    // The startup goes: its interface must not be handed out.
    userFeature->Release();
    // Runs after the queried reference is given back, while the startup still exists to receive
    // that release.
    startup->remove();
    startup->PhysicalRemove();
    return nullptr;
  }
  return userFeature;
}
