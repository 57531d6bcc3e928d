// The access tree of workshops and workbenches: containers (toolbars,
// menus), starters that name a command header, and separators. Kept as a
// tree that tests walk; nothing is drawn.
//
// Lifetime: a node owns its children (unique pointers); starters name their
// header by identifier (found in the frame's list when started). A
// workshop's or workbench's menu bar (SetMenu) is owned by it. The
// representation a starter shows (SetRep) belongs to its header.
//
// Stored only, for the frame to read: the anchor and customer names, the
// view a container is shown in (AddView), a workbench's priority.
#ifndef ZYLCmdAccess_h
#define ZYLCmdAccess_h

#include "ZYLString.h"
#include "ZYLUnicodeString.h"

#include <memory>
#include <utility>
#include <vector>

class ZYLCommand;
class ZYLCmdRep;

class ZYLCmdAccess {
 public:
  explicit ZYLCmdAccess(const ZYLString& iName) : _name(iName) {}
  virtual ~ZYLCmdAccess() = default;
  ZYLCmdAccess(const ZYLCmdAccess&) = delete;
  ZYLCmdAccess& operator=(const ZYLCmdAccess&) = delete;
  const ZYLString& GetName() const { return _name; }
  // Appends a child and takes it over; answers it.
  ZYLCmdAccess* AddChild(std::unique_ptr<ZYLCmdAccess> iChild);
  // Adds the child at the named place of a contextual menu (kept on the
  // child, GetPosition).
  ZYLCmdAccess* AddChild(std::unique_ptr<ZYLCmdAccess> iChild, const char* iPosition);
  const ZYLString& GetPosition() const { return _position; }
  // Makes the child the first one (the head of a sub-menu's chain).
  ZYLCmdAccess* SetChild(std::unique_ptr<ZYLCmdAccess> iChild);
  const std::vector<std::unique_ptr<ZYLCmdAccess>>& GetChildren() const { return _children; }
  // The first node of that name below this one (depth first), or null.
  ZYLCmdAccess* Find(const char* iName);
  // The next access of a chain (a contextual sub-menu); not owned.
  void SetNext(ZYLCmdAccess* iNext) { _next = iNext; }
  ZYLCmdAccess* GetNext() const { return _next; }
  // The access persistence value (stored only).
  void SetAccessPersistence(int iValue) { _persistence = iValue; }
  int GetAccessPersistence() const { return _persistence; }
  // Appends a child and chains it after the previous last child (SetNext):
  // the way toolbars and menus are filled in order. Answers it.
  ZYLCmdAccess* AddChainedChild(std::unique_ptr<ZYLCmdAccess> iChild);
  // The entry of the frame's menu this one is placed at.
  void SetAnchorName(const char* iAnchor) { _anchor = ZYLString(iAnchor ? iAnchor : ""); }
  const ZYLString& GetAnchorName() const { return _anchor; }
  // The representation the frame shows for this access (not owned).
  void SetRep(ZYLCmdRep* iRep) { _rep = iRep; }
  ZYLCmdRep* GetRep() const { return _rep; }

 private:
  ZYLString _name;
  ZYLString _position;
  ZYLString _anchor;
  ZYLCmdRep* _rep = nullptr;
  ZYLCmdAccess* _next = nullptr;
  int _persistence = 0;
  std::vector<std::unique_ptr<ZYLCmdAccess>> _children;
};

class ZYLCmdContainer : public ZYLCmdAccess {
 public:
  using ZYLCmdAccess::ZYLCmdAccess;
  // The text a menu shows for the container.
  void SetTitle(const ZYLUnicodeString& iTitle) { _title = iTitle; }
  const ZYLUnicodeString& GetTitle() const { return _title; }
  // The name under which the frame merges the container with its own.
  void SetCustomerName(const char* iName) { _customer = ZYLString(iName ? iName : ""); }
  const ZYLString& GetCustomerName() const { return _customer; }
  // Shows a toolbar: iStyle and the view position are stored.
  void AddView(int iStyle, int iPosition) {
    _viewStyle = iStyle;
    _viewPosition = iPosition;
  }
  int GetViewPosition() const { return _viewPosition; }  // 0 until AddView
  int GetViewStyle() const { return _viewStyle; }
  // Installs the menu bar of a workshop or workbench (taken over; a
  // previous one is deleted).
  void SetMenu(std::unique_ptr<ZYLCmdContainer> iMenu) { _menu = std::move(iMenu); }
  ZYLCmdContainer* GetMenu() const { return _menu.get(); }

 private:
  ZYLUnicodeString _title;
  ZYLString _customer;
  int _viewStyle = 0;
  int _viewPosition = 0;
  std::unique_ptr<ZYLCmdContainer> _menu;
};

class ZYLCmdSeparator : public ZYLCmdAccess {
 public:
  using ZYLCmdAccess::ZYLCmdAccess;
};

class ZYLCmdStarter : public ZYLCmdAccess {
 public:
  using ZYLCmdAccess::ZYLCmdAccess;
  void SetAccessCommand(const ZYLString& iHeaderId) { _header = iHeaderId; }
  // Binds the starter to a header by identifier; iMode is stored.
  void SetCommand(const ZYLString& iHeaderId, int iMode) {
    _header = iHeaderId;
    _commandMode = iMode;
  }
  int GetCommandMode() const { return _commandMode; }
  const ZYLString& GetAccessCommand() const { return _header; }
  // The name under which the frame merges the starter with its own.
  void SetCustomerName(const char* iName) { _customer = ZYLString(iName ? iName : ""); }
  const ZYLString& GetCustomerName() const { return _customer; }
  // Starts the header's command; null when the header is unknown or unavailable.
  ZYLCommand* Start();

 private:
  ZYLString _header;
  ZYLString _customer;
  int _commandMode = 0;
};

class ZYLCmdWorkshop : public ZYLCmdContainer {
 public:
  using ZYLCmdContainer::ZYLCmdContainer;
};

class ZYLCmdWorkbench : public ZYLCmdContainer {
 public:
  using ZYLCmdContainer::ZYLCmdContainer;
  void SetPriority(int iPriority) { _priority = iPriority; }
  int GetPriority() const { return _priority; }

 private:
  int _priority = 0;
};

#endif
