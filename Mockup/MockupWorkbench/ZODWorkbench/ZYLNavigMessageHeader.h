// The header of the viewer's 3D message command ("ZYLNavigMessage"). In a
// menu it is a sub-menu "MessageGraphic" with the check items "name" and
// "coordinate"; the chosen combination is its message mode (bit 1 the name,
// bit 2 the coordinates; 0 after construction and in a clone).
//
// Ticking or clearing an item stops the command of the header registered as
// "ZYLNavigMessage" in the frame's list and, when an item is still ticked,
// stores the new mode there and starts the command again; with both cleared
// the command stays stopped and the mode is kept. Without such a header the
// item does nothing. The message command reads the mode (GetMessageMode) and
// sets the items back (InitHeader) without notifications.
//
// Lifetime: the menu representation is made by CreateMenuRep and deleted by
// DestroyMenuRep (through the starter's representation); the header only
// remembers it. The representation owns its sub-menu and items.
#ifndef ZYLNavigMessageHeader_h
#define ZYLNavigMessageHeader_h

#include "ZYLCommandHeader.h"
#include "ZYLDlgWidgets.h"
#include "ZYLMockupHeaders.h"

#include <cstdint>

class ZYLNavigMessageMenuRep;

class ZYLNavigMessageHeader : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  static constexpr const char* kHeaderId = "ZYLNavigMessage";
  enum Mode : int32_t { None = 0, Name = 1, Coordinate = 2, NameAndCoordinate = 3 };
  ZYLNavigMessageHeader(const ZYLString& iId, int iState);
  ZYLNavigMessageHeader(const ZYLString& iId, const ZYLString& iLibrary, int iState);
  ZYLNavigMessageHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, int iState);
  ZYLNavigMessageHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, void* iArgument,
                        int iState);
  // Copies the mode and the representation reference.
  ZYLNavigMessageHeader(const ZYLNavigMessageHeader& iOther);
  ZYLNavigMessageHeader& operator=(const ZYLNavigMessageHeader& iOther);
  ~ZYLNavigMessageHeader() override;

  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  ZYLCmdRep* CreateMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent) override;
  void DestroyMenuRep(ZYLCmdStarter* iStarter) override;
  ZYLCmdRep* CreateToolbarRep(ZYLCmdStarter*, ZYLDialog*) override { return nullptr; }
  void DestroyToolbarRep(ZYLCmdStarter*) override {}
  ZYLCmdRep* CreateCtxMenuRep(ZYLCmdStarter*, ZYLDialog*) override { return nullptr; }
  void DestroyCtxMenuRep(ZYLCmdStarter*) override {}
  const char* GetFW() override { return kZYLMockupFramework; }

  int GetMessageMode() const { return _mode; }
  // Stored as given (not checked).
  void SetMessageMode(const int& iMode) { _mode = iMode; }
  // Sets the two items from a mode 0 to 3, silently; other values and a
  // header without representation change nothing. The mode stays.
  void InitHeader(int iMode);
  ZYLNavigMessageMenuRep* GetMenuRep() const { return _menuRep; }

 protected:
  // A clone: the id, library, class, argument and state; mode 0, no rep.
  explicit ZYLNavigMessageHeader(const ZYLCommandHeader* iFrom);

 private:
  int32_t _mode = None;
  ZYLNavigMessageMenuRep* _menuRep = nullptr;  // not owned
};

class ZYLNavigMessageMenuRep : public ZYLCmdStarterRep {
  ZYLDeclareClass;

 public:
  ZYLNavigMessageMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent, ZYLCommandHeader* iHeader);
  ~ZYLNavigMessageMenuRep() override;
  ZYLNavigMessageMenuRep(const ZYLNavigMessageMenuRep&) = delete;
  ZYLNavigMessageMenuRep& operator=(const ZYLNavigMessageMenuRep&) = delete;
  ZYLDlgSubMenu* GetSubMenu() const { return _subMenu; }
  ZYLDlgCheckItem* GetNameItem() const { return _name; }
  ZYLDlgCheckItem* GetCoordinateItem() const { return _coordinate; }

 private:
  void ItemChanged(ZYLCommand* iPublisher, ZYLNotification* iNotification, void* iData);
  ZYLDlgSubMenu* _subMenu = nullptr;       // owned
  ZYLDlgCheckItem* _name = nullptr;        // owned
  ZYLDlgCheckItem* _coordinate = nullptr;  // owned
};

#endif
