// The viewer's command-header classes. Each is the platform's header with
// its own resource file (where the frame finds its titles, help texts and
// icons: keys "<resource file>.<header id>.<field>") and the framework
// "NavigatorHYXUI"; a few add behaviour:
// - ZYLMockviewHeader and ZYLMarkerHeaderWithView hand showing and hiding
//   to the ZYLIHeaderSpecialize extension of the header (another library's;
//   without one they only record it);
// - ZYLDMUWindowHeader is a menu entry only: its menu representation comes
//   from that extension, it has none in toolbars or contextual menus and
//   starts no command; it records whether it was ever shown;
// - ZYLDMUViewSceneHeader is a check header whose first state is the
//   setting "SceneIcons" of the repository "General" (1 without it).
//
// GetResourceFile(level): the class's own file at level 0 or below; above,
// what the base class's own GetResourceFile gives one level lower.
// CreateItself of each class answers null: headers are made with their
// constructors only. Constructors without a state give state 1.
//
// Lifetime: a header made with new is counted once for its creator and once
// by the frame's header list (see ZYLCommandHeader.h); a builder that keeps
// no pointer releases its own reference. Clone gives a header the caller
// owns, not in the list.
#ifndef ZYLMockupHeaders_h
#define ZYLMockupHeaders_h

#include "ZYLCommandHeader.h"
#include "ZYLString.h"
#include "ZYLUnicodeString.h"

// The framework of the mock-up's headers.
inline constexpr const char* kZYLMockupFramework = "NavigatorHYXUI";

// GetResourceFile of a mock-up header class: iOwn at level 0 or below, else
// the base class's own operation one level lower.
template <class Base, class Self>
ZYLString ZYLMockupResourceFile(Self* iSelf, int iLevel, const ZYLString& iOwn) {
  return iLevel <= 0 ? iOwn : iSelf->Base::GetResourceFile(iLevel - 1);
}

class ZYLNavigationHYXHeader : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  ZYLNavigationHYXHeader(const ZYLString& iId, const ZYLString& iLibrary, int iState);
  ZYLNavigationHYXHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, int iState);
  ZYLNavigationHYXHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                         void* iArgument, int iState);
  ~ZYLNavigationHYXHeader() override;
  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return kZYLMockupFramework; }

 protected:
  explicit ZYLNavigationHYXHeader(const ZYLCommandHeader* iFrom);
};

class ZYLNavigationHYXHeaderWithCSO : public ZYLCommandHeaderWithCSO {
  ZYLDeclareClass;

 public:
  ZYLNavigationHYXHeaderWithCSO(const ZYLString& iId, const ZYLString& iLibrary, int iState);
  ZYLNavigationHYXHeaderWithCSO(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                                int iState);
  ZYLNavigationHYXHeaderWithCSO(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                                void* iArgument, int iState);
  ~ZYLNavigationHYXHeaderWithCSO() override;
  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return kZYLMockupFramework; }

 protected:
  explicit ZYLNavigationHYXHeaderWithCSO(const ZYLNavigationHYXHeaderWithCSO* iFrom);
};

class ZYLNavigationURLHeader : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  ZYLNavigationURLHeader(const ZYLString& iId, const ZYLString& iLibrary, int iState);
  ZYLNavigationURLHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, int iState);
  ZYLNavigationURLHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                         void* iArgument, int iState);
  ~ZYLNavigationURLHeader() override;
  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return kZYLMockupFramework; }

 protected:
  explicit ZYLNavigationURLHeader(const ZYLCommandHeader* iFrom);
};

class ZYLMarkerHeaderWithView : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  ZYLMarkerHeaderWithView(const ZYLString& iId, int iState);
  ZYLMarkerHeaderWithView(const ZYLString& iId, const ZYLString& iLibrary, int iState);
  ZYLMarkerHeaderWithView(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, int iState);
  ZYLMarkerHeaderWithView(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                          void* iArgument, int iState);
  ZYLMarkerHeaderWithView(const ZYLMarkerHeaderWithView& iOther);
  ~ZYLMarkerHeaderWithView() override;
  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return kZYLMockupFramework; }
  void DoShow() override;
  void DoHide() override;

 protected:
  explicit ZYLMarkerHeaderWithView(const ZYLCommandHeader* iFrom);
};

class ZYLMockviewHeader : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  ZYLMockviewHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, void* iArgument);
  ZYLMockviewHeader(const ZYLMockviewHeader& iOther);
  ~ZYLMockviewHeader() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return kZYLMockupFramework; }
  void DoShow() override;
  void DoHide() override;
};

class ZYLDMUViewSceneHeader : public ZYLFrmCheckHeader {
  ZYLDeclareClass;

 public:
  explicit ZYLDMUViewSceneHeader(const ZYLString& iId);
  ~ZYLDMUViewSceneHeader() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return kZYLMockupFramework; }
};

class ZYLDMUWindowHeader : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  explicit ZYLDMUWindowHeader(const ZYLString& iId);
  ZYLDMUWindowHeader(const ZYLDMUWindowHeader& iOther);
  ~ZYLDMUWindowHeader() override;
  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  // The representation the header's ZYLIHeaderSpecialize extension makes;
  // null without one.
  ZYLCmdRep* CreateMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent) override;
  void DestroyMenuRep(ZYLCmdStarter* iStarter) override;
  ZYLCmdRep* CreateToolbarRep(ZYLCmdStarter*, ZYLDialog*) override { return nullptr; }
  void DestroyToolbarRep(ZYLCmdStarter*) override {}
  ZYLCmdRep* CreateCtxMenuRep(ZYLCmdStarter*, ZYLDialog*) override { return nullptr; }
  void DestroyCtxMenuRep(ZYLCmdStarter*) override {}
  ZYLCommand* StartCommand() override { return nullptr; }
  const char* GetFW() override { return kZYLMockupFramework; }
  void DoShow() override;
  void DoHide() override;
  // 1 once the header was shown.
  int GetShownFlag() const { return _shownFlag; }

 protected:
  explicit ZYLDMUWindowHeader(const ZYLCommandHeader* iFrom);

 private:
  int32_t _shownFlag = 0;
};

// The message of iKey in the catalog iCatalog, without parameters and with
// an empty default text.
ZYLUnicodeString GetNavigationHYXCatalog(ZYLString iKey, ZYLString iCatalog);

#endif
