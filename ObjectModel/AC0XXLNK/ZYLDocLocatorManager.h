// The process-wide list of document locators, ordered and switched on or
// off by the setting "DocLocators" of the repository "SymbolicLinks"
// ("late type:flag" entries joined by ";"; by default the five file
// locators, all on). Retrieve tries the active locators in order until one
// finds the pointed document's file.
#ifndef ZYLDocLocatorManager_h
#define ZYLDocLocatorManager_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLDocLocatorManager : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The manager, made (and the setting read) on the first call.
  static ZYLDocLocatorManager* GetDocLocatorManager();
  static void DeleteDocLocatorManager();

  // The descriptor of the first active locator that finds the link's
  // pointed document; E_FAIL when nothing can be tried. The texts are not
  // read.
  HRESULT Retrieve(ZYLIDocLink* iLink, ZYLIDocDescriptor** oDescriptor, ZYLListValZYLUnicodeString* iTexts);
  // Appends every locator and its flag, in order.
  HRESULT GetResolutionLocators(ZYLListValZYLBaseUnknown_var& oLocators, ZYLRawCollint& oFlags) const;
  // New order (1-based positions in the current list, one per locator) and
  // flags; written back as "DocLocators". E_FAIL for an order that is not a
  // permutation of the positions (nothing changed).
  HRESULT ChangeLocators(const ZYLRawCollint& iOrder, const ZYLRawCollint& iFlags);
  int IsConfigurable(int iPosition) const;
  void Configure(int iPosition);

 private:
  ZYLDocLocatorManager();
  ~ZYLDocLocatorManager() override;
  ZYLDocLocatorManager(const ZYLDocLocatorManager&) = delete;
  ZYLDocLocatorManager& operator=(const ZYLDocLocatorManager&) = delete;

  ZYLListValZYLBaseUnknown_var* _locators = nullptr;
  ZYLRawCollint* _activation = nullptr;
};

#endif
