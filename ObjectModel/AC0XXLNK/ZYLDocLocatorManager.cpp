/*
 * Holds two lists side by side, the locators and their flags, where the flag at a position belongs
 * to the locator at the same position, counted from 1. The constructor collects the locators of
 * the available environments with flag 0, then lets the setting move the named ones forward and
 * give them their flags. Retrieve walks the lists in order and stops at the first locator that
 * answers with a success code. ChangeLocators replaces both lists and writes the setting back in
 * the form the constructor reads, so a later manager starts with the same order.
 */
#include "ZYLDocLocatorManager.h"

#include "ZYLDocEnvManager.h"
#include "ZYLSettingRepository.h"

#include <cstdio>
#include <cstdlib>
#include <string>

ZYLImplementClassNoCreate(ZYLDocLocatorManager, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

namespace {
ZYLDocLocatorManager* gLocatorManager = nullptr;

constexpr const char* kDefaultOrder =
    "File_FeatCatalog:1;File_StorageName:1;File_CurrentDir:1;File_RelativeDir:1;File_SearchOrder:1";

// Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part. The
// constructor counts parts to find target positions, so dropping one would shift the entries after
// it.
std::vector<std::string> Cut(const std::string& iText, char iSeparator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= iText.size()) {
    size_t end = iText.find(iSeparator, start);
    if (end == std::string::npos) end = iText.size();
    parts.push_back(iText.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Answers an empty text instead of null, so the result can go straight into a string comparison, a
// std::string or a %s format.
const char* LateType(const ZYLBaseUnknown_var& iLocator) {
  const char* name = iLocator ? iLocator->IsA() : nullptr;
  return name ? name : "";
}
}  // namespace

ZYLDocLocatorManager::ZYLDocLocatorManager() {
  ZYLListValZYLBaseUnknown_var* environments = ZYLDocEnvManager::GetAvailableEnvironments();
  // Both lists then stay null, which the methods that use them test first.
  if (!environments) return;
  _locators = new ZYLListValZYLBaseUnknown_var;
  _activation = new ZYLRawCollint;
  for (const ZYLBaseUnknown_var& object : *environments) {
    ZYLIDocEnvironment_var environment(object.Get());
    ZYLListValZYLBaseUnknown_var locators;
    if (environment && environment->GetDocLocators(locators) == S_OK) {
      for (const ZYLBaseUnknown_var& locator : locators) {
        _locators->Append(locator);
        // One flag per locator keeps the lists the same length; 0 leaves a locator off unless an
        // entry of the setting names it.
        _activation->Append(0);
      }
    }
  }
  std::string setting;
  if (ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks")) {
    ZYLString text;
    if (settings->ReadSetting("DocLocators", &text) > 0 && text.CastToCharPtr()) setting = text.CastToCharPtr();
  }
  if (setting.empty()) setting = kDefaultOrder;
  int j = 0;
  for (const std::string& entry : Cut(setting, ';')) {
    ++j;
    const size_t colon = entry.find(':');
    const std::string name = entry.substr(0, colon);
    int flag = 0;
    if (colon != std::string::npos) {
      const std::string flagText = entry.substr(colon + 1);
      char* end = nullptr;
      long value = std::strtol(flagText.c_str(), &end, 10);
      // The number must fill the whole text: ":1" gives 1, while ":", ":1x" or no colon at all
      // give 0.
      flag = (end && end != flagText.c_str() && *end == '\0') ? static_cast<int>(value) : 0;
    }
    if (j > _locators->Size()) continue;
    // The search starts at j so that positions settled by earlier entries stay put. If entry 3
    // names the locator at position 5, it is inserted at 3, its old slot slides to 6, and i + 1
    // removes that slot from both lists.
    for (int i = j; i <= _locators->Size(); ++i) {
      if (name != LateType((*_locators)[i])) continue;
      if (i == j) {
        (*_activation)[j] = flag;
      } else {
        ZYLBaseUnknown_var moved = (*_locators)[i];
        _locators->InsertAt(j, moved);
        _activation->InsertAt(j, flag);
        _locators->RemovePosition(i + 1);
        _activation->RemovePosition(i + 1);
      }
      break;
    }
  }
}

ZYLDocLocatorManager::~ZYLDocLocatorManager() {
  delete _locators;
  delete _activation;
}

ZYLDocLocatorManager* ZYLDocLocatorManager::GetDocLocatorManager() {
  if (!gLocatorManager) gLocatorManager = new ZYLDocLocatorManager;
  return gLocatorManager;
}

void ZYLDocLocatorManager::DeleteDocLocatorManager() {
  ZYLDocLocatorManager* manager = gLocatorManager;
  // Cleared before Release, so that a call made during destruction cannot be handed the manager
  // that is going away.
  gLocatorManager = nullptr;
  if (manager) manager->Release();
}

HRESULT ZYLDocLocatorManager::Retrieve(ZYLIDocLink* iLink, ZYLIDocDescriptor** oDescriptor,
                                       ZYLListValZYLUnicodeString*) {
  if (oDescriptor) *oDescriptor = nullptr;
  if (!_locators || !_activation || !iLink || !oDescriptor || _activation->Size() != _locators->Size() ||
      _locators->Size() == 0)
    return E_FAIL;
  HRESULT rc = E_FAIL;
  for (int i = 1; i <= _locators->Size(); ++i) {
    if ((*_activation)[i] == 0) continue;
    std::printf("ZYLDocLocatorManager::Retrieve... DocLocator->IsA() : %s\n", LateType((*_locators)[i]));
    std::fflush(stdout);
    ZYLIDocLocator_var locator((*_locators)[i].Get());
    if (!locator) continue;
    rc = locator->RetrieveDocDescriptor(iLink, oDescriptor);
    // S_FALSE and other non-negative codes also end the search; after a failure the next active
    // locator is tried, and the last failure is what the caller gets.
    if (rc >= 0) break;
  }
  // Success without a descriptor is turned into a failure, so a success code guarantees a non-null
  // result.
  if (!*oDescriptor && rc >= 0) rc = E_FAIL;
  return rc;
}

HRESULT ZYLDocLocatorManager::GetResolutionLocators(ZYLListValZYLBaseUnknown_var& oLocators,
                                                    ZYLRawCollint& oFlags) const {
  if (!_locators || !_activation) return E_FAIL;
  for (int i = 1; i <= _locators->Size(); ++i) {
    oLocators.Append((*_locators)[i]);
    // A missing flag is given as 0, so both outputs grow by the same count.
    oFlags.Append(i <= _activation->Size() ? (*_activation)[i] : 0);
  }
  return S_OK;
}

HRESULT ZYLDocLocatorManager::ChangeLocators(const ZYLRawCollint& iOrder, const ZYLRawCollint& iFlags) {
  if (_locators) {
    // Every position once: anything else would lose or duplicate locators.
    const int count = _locators->Size();
    if (iOrder.Size() != count) return E_FAIL;
    // One slot more than the count, because positions start at 1. For three locators 3,1,2 passes,
    // while 1,1,2 stops at the second 1.
    std::vector<bool> seen(static_cast<size_t>(count) + 1, false);
    for (int position : iOrder) {
      if (position < 1 || position > count || seen[static_cast<size_t>(position)]) return E_FAIL;
      seen[static_cast<size_t>(position)] = true;
    }
  }
  if (!_activation) _activation = new ZYLRawCollint;
  *_activation = iFlags;
  std::string text;
  if (_locators) {
    auto* reordered = new ZYLListValZYLBaseUnknown_var;
    // Positions refer to the old list, so it must live until the new one is filled.
    for (int position : iOrder) reordered->Append((*_locators)[position]);
    delete _locators;
    _locators = reordered;
    for (int i = 1; i <= _locators->Size(); ++i) {
      if (i > 1) text += ";";
      // Flags follow the new order: A, B, C with order 3,1,2 and flags 1,0,1 is written as
      // "C:1;A:0;B:1". Any non-zero flag is written as 1.
      const int flag = i <= _activation->Size() ? (*_activation)[i] : 0;
      text += std::string(LateType((*_locators)[i])) + (flag ? ":1" : ":0");
    }
  }
  if (ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks")) {
    ZYLString value(text.c_str());
    settings->WriteSetting("DocLocators", &value);
    settings->SaveRepository();
    settings->Commit();
  }
  return S_OK;
}

int ZYLDocLocatorManager::IsConfigurable(int iPosition) const {
  if (!_locators || iPosition < 1 || iPosition > _locators->Size()) return 0;
  ZYLIConfigureDocLocator_var configure((*_locators)[iPosition].Get());
  return configure ? 1 : 0;
}

void ZYLDocLocatorManager::Configure(int iPosition) {
  if (!_locators || iPosition < 1 || iPosition > _locators->Size()) return;
  if (ZYLIConfigureDocLocator_var configure = ZYLIConfigureDocLocator_var((*_locators)[iPosition].Get()))
    configure->Configure();
}
