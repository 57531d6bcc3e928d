// The access tree of workshops and workbenches: containers (toolbars,
// menus), starters that name a command header, and separators. Kept as a
// tree that tests walk; nothing is drawn.
//
// Lifetime: a node owns its children (unique pointers); starters name their
// header by identifier (found in the frame's list when started).
#ifndef ZYLCmdAccess_h
#define ZYLCmdAccess_h

#include "ZYLString.h"
#include "ZYLUnicodeString.h"

#include <memory>
#include <vector>

class ZYLCommand;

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

 private:
  ZYLString _name;
  ZYLString _position;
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

 private:
  ZYLUnicodeString _title;
};

class ZYLCmdSeparator : public ZYLCmdAccess {
 public:
  using ZYLCmdAccess::ZYLCmdAccess;
};

class ZYLCmdStarter : public ZYLCmdAccess {
 public:
  using ZYLCmdAccess::ZYLCmdAccess;
  void SetAccessCommand(const ZYLString& iHeaderId) { _header = iHeaderId; }
  const ZYLString& GetAccessCommand() const { return _header; }
  // Starts the header's command; null when the header is unknown or unavailable.
  ZYLCommand* Start();

 private:
  ZYLString _header;
};

class ZYLCmdWorkshop : public ZYLCmdContainer {
 public:
  using ZYLCmdContainer::ZYLCmdContainer;
};

class ZYLCmdWorkbench : public ZYLCmdContainer {
 public:
  using ZYLCmdContainer::ZYLCmdContainer;
};

#endif
