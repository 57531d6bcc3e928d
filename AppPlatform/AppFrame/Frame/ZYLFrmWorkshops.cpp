/*
 * Finds workshops and workbenches by name through the frame's factory extensions and keeps what
 * was entered. CreateByName makes the object; EnterWorkshop and EnterWorkbench check its interface
 * and release their own reference once a handler holds it. Workbenches and a workshop's
 * configuration both pass through Enter, which adds to the same workbench and substitution lists.
 * Leave empties all of this state, and runs before a new workshop is installed and at destruction.
 */
#include "ZYLFrmWorkshops.h"

#include "ZYLDictionaryExtensions.h"
#include "ZYLIGenericFactory.h"
#include "ZYLMetaClass.h"

#include <cstring>

namespace {
// The late type whose extensions are the frame's factories.
constexpr const char* kFrmWorkshopsFrameType = "ZYLApplicationFrame";
// What follows a configuration interface's name in its factory's.
constexpr const char* kFrmWorkshopsFactorySuffix = "Factory";
constexpr const char* kFrmWorkshopsWorkshopInterface = "ZYLIWorkshop";

// The object's factory interface of that name, or an empty handler.
ZYLIGenericFactory_var FrmWorkshopsFactory(ZYLBaseUnknown* iFrame, const char* iInterface) {
  void* out = nullptr;
  if (!iFrame || FAILED(iFrame->QueryInterface(iInterface, &out)) || !out) return ZYLIGenericFactory_var();
  auto* object = static_cast<ZYLBaseUnknown*>(out);
  // Factory interfaces derive from the generic one and add no operation.
  auto* factory = dynamic_cast<ZYLIGenericFactory*>(object);
  // The handler is made before the queried reference is released, so the factory stays held
  // throughout. An interface that is not a generic factory gives an empty handler.
  ZYLIGenericFactory_var result(factory);
  object->Release();
  return result;
}
}  // namespace

ZYLFrmWorkshops::~ZYLFrmWorkshops() { Leave(); }

ZYLBaseUnknown* ZYLFrmWorkshops::CreateByName(const ZYLUnicodeString& iName, const char* iInterface) const {
  if (!iInterface) return nullptr;
  ZYLListValZYLString extensions = ZYLListExtensionsOf(kFrmWorkshopsFrameType);
  for (int e = 1; e <= extensions.Size(); ++e) {
    // The chain is the dictionary's until its next listing: copied first.
    std::vector<std::string> interfaces;
    for (SupportedInterface* itf = GetSupportedInterfaces(extensions[e].CastToCharPtr()); itf; itf = itf->_Next)
      interfaces.emplace_back(itf->_Name);
    for (const std::string& name : interfaces) {
      ZYLIGenericFactory_var factory = FrmWorkshopsFactory(_frame, name.c_str());
      if (!factory || !factory->Support(iName)) continue;
      // The first factory supporting the name decides: if its Create answers null, no later one is
      // asked.
      return factory->Create(ZYLUnicodeString(iInterface));
    }
  }
  return nullptr;
}

int ZYLFrmWorkshops::EnterWorkshop(const ZYLUnicodeString& iName) {
  ZYLBaseUnknown* made = CreateByName(iName, kFrmWorkshopsWorkshopInterface);
  ZYLIWorkshop_var workshop(dynamic_cast<ZYLIWorkshop*>(made));
  if (made) made->Release();
  if (!workshop) return 0;
  // Leaving waits until the new workshop is in hand, so an unknown name keeps the current one.
  Leave();
  _workshop = workshop;
  _workshopName = iName.ConvertToChar();
  _workshop->BuildCommandHeaders();
  _workshopTree.reset(_workshop->BuildAccessTree());
  const char* configuration = _workshop->GetConfigurationInterfaceName();
  if (!configuration) return 1;
  // A configuration interface named "ZYLIDemo" would be made by the factory interface
  // "ZYLIDemoFactory". If the frame has none, the workshop still counts as entered.
  const std::string factoryName = std::string(configuration) + kFrmWorkshopsFactorySuffix;
  if (ZYLIGenericFactory_var factory = FrmWorkshopsFactory(_frame, factoryName.c_str())) {
    ZYLBaseUnknown* object = factory->Create(ZYLUnicodeString(configuration));
    if (auto* workbench = dynamic_cast<ZYLIWorkbench*>(object)) Enter(workbench);
    if (object) object->Release();
  }
  return 1;
}

int ZYLFrmWorkshops::EnterWorkbench(const ZYLUnicodeString& iName, const char* iInterface) {
  // With no interface given and no current workshop this stays null, CreateByName answers null and
  // the result is 0.
  if (!iInterface) iInterface = _workshop ? _workshop->GetConfigurationInterfaceName() : nullptr;
  ZYLBaseUnknown* made = CreateByName(iName, iInterface);
  auto* workbench = dynamic_cast<ZYLIWorkbench*>(made);
  const int entered = workbench ? Enter(workbench) : 0;
  if (made) made->Release();
  if (entered) ZYLInitializeWorkbench(iName.ConvertToChar());
  return entered;
}

int ZYLFrmWorkshops::Enter(ZYLIWorkbench* iWorkbench) {
  Workbench entry{ZYLIWorkbench_var(iWorkbench), nullptr};
  iWorkbench->BuildCommandHeaders();
  entry._tree.reset(iWorkbench->BuildAccessTree());
  ZYLRawCollPV interfaces;
  ZYLRawCollPV substitutes;
  iWorkbench->ListInterfaceSubstitutions(&interfaces, &substitutes);
  // Both lists are 1-based and walked to the shorter length: three interfaces with two substitutes
  // give two pairs. The identifiers are copied, so the pairs do not depend on the lists
  // afterwards.
  for (int i = 1; i <= interfaces.Size() && i <= substitutes.Size(); ++i) {
    const auto* from = static_cast<const IID*>(interfaces[i]);
    const auto* to = static_cast<const IID*>(substitutes[i]);
    if (from && to) _substitutions.emplace_back(*from, *to);
  }
  _workbenches.push_back(std::move(entry));
  return 1;
}

void ZYLFrmWorkshops::Leave() {
  _substitutions.clear();
  _workbenches.clear();
  // The tree is dropped before the workshop that built it. Workbench entries keep the same order,
  // since members are destroyed in reverse order of declaration.
  _workshopTree.reset();
  _workshop = NULL_var;
  _workshopName.clear();
}

ZYLCmdWorkbench* ZYLFrmWorkshops::GetWorkbenchTree(int iIndex) const {
  if (iIndex < 1 || iIndex > GetWorkbenchCount()) return nullptr;
  return _workbenches[static_cast<size_t>(iIndex - 1)]._tree.get();
}

const IID& ZYLFrmWorkshops::GetSubstitute(const IID& iIID) const {
  // The first match wins, so an earlier entered workbench prevails, and results are not followed
  // further: with A to B and B to C, asking for A answers B. The reference points into the list or
  // at the argument itself, so it must not be kept across a later Enter or Leave.
  for (const auto& [from, to] : _substitutions)
    if (from == iIID) return to;
  return iIID;
}
