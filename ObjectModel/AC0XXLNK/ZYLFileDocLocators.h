// The locators of the file environment: each finds the file of a link's
// pointed document in one way and answers its descriptor
// (ZYLGetDocDescriptorFromStorageName), or fails (E_FAIL) without throwing.
//   ZYLFileDocLocFeat         "File_FeatCatalog"  a "feat" catalog by its file name in the
//                                                 folders of ZYLGraphicPath only (never at
//                                                 its stored path)
//   ZYLFileDocLocStorageName  "File_StorageName"  at the stored path
//   ZYLFileDocLocCurrentDir   "File_CurrentDir"   in the pointing document's folder
//   ZYLFileDocLocRelativeDir  "File_RelativeDir"  at the same place relative to the pointing document
//   ZYLFileDocLocSearchOrder  "File_SearchOrder"  in the folders of "FileLinkPath"
//   ZYLFileDocOWQUserExit     "File_OWQUSEREXIT"  where a user-exit function says
// The first five are bound to ZYLIDocLocator when the library is loaded.
// The user-exit locator is not bound here (a library that wants it binds
// CreateTIEZYLIDocLocatorZYLFileDocOWQUserExit to its late type); its
// function is looked for only in the library named by the setting
// "UserExitLibrary" of "SymbolicLinks" (a bare name, loaded from
// ZYLLibraryPath only), and never when that setting is absent.
#ifndef ZYLFileDocLocators_h
#define ZYLFileDocLocators_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLFileDocLocator : public ZYLBaseUnknown {
 public:
  HRESULT GetName(ZYLUnicodeString& oName);
  HRESULT RetrieveDocDescriptor(ZYLIDocLink* iLink, ZYLIDocDescriptor** oDescriptor);

 protected:
  ZYLFileDocLocator(const char* iKey, const char* iDefaultName) : _key(iKey), _defaultName(iDefaultName) {}
  // The path where the locator finds the file; a failure status otherwise.
  virtual HRESULT FindPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) = 0;

 private:
  const char* _key;
  const char* _defaultName;
};

#define ZYLDeclareFileDocLocator(Cls)                               \
  class Cls : public ZYLFileDocLocator {                            \
    ZYLDeclareClass;                                                \
                                                                    \
   public:                                                          \
    Cls();                                                          \
                                                                    \
   protected:                                                       \
    HRESULT FindPath(ZYLIDocLink* iLink, ZYLUnicodeString& oPath) override; \
  }

ZYLDeclareFileDocLocator(ZYLFileDocLocFeat);
ZYLDeclareFileDocLocator(ZYLFileDocLocStorageName);
ZYLDeclareFileDocLocator(ZYLFileDocLocCurrentDir);
ZYLDeclareFileDocLocator(ZYLFileDocLocRelativeDir);
ZYLDeclareFileDocLocator(ZYLFileDocLocSearchOrder);
ZYLDeclareFileDocLocator(ZYLFileDocOWQUserExit);

// The forwarder maker of the user-exit locator, for the library that binds it.
ZYLBaseUnknown* CreateTIEZYLIDocLocatorZYLFileDocOWQUserExit(ZYLBaseUnknown* iTarget);

// The calling form of the user-exit function: the count and the folders of
// the search order and the pointed path in; a path allocated with malloc
// (freed by the locator) or null out.
using ZYLUserExitLocateFunction = char* (*)(int iCount, char** iFolders, const char* iPointedPath);
// The name of the user-exit function looked for in the library.
inline constexpr const char* ZYLUserExitEntryPoint = "ZYLUserExitLocate";
// Test fixtures: the user-exit function is looked for again at the next use.
void ZYLResetUserExitLocator();

#endif
