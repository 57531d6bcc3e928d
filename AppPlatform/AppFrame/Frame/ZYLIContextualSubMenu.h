// The contextual sub-menu of an object: the chain of accesses (starters and
// separators linked by SetNext) the frame shows under the object's entry
// of the contextual menu; null when it has none.
//
// ZYLExtIContextualSubMenu is the adapter a model library derives its
// extension from: it holds the chain (_menu) it answers, which the derived
// class builds and deletes.
//
// Lifetime: the chain belongs to the extension; the caller does not delete it.
#ifndef ZYLIContextualSubMenu_h
#define ZYLIContextualSubMenu_h

#include "ZYLBaseUnknown.h"
#include "ZYLCmdAccess.h"
#include "ZYLDictionary.h"

class ZYLIContextualSubMenu : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIContextualSubMenu);

 public:
  virtual ZYLCmdAccess* GetContextualSubMenu() = 0;
};
ZYLDeclareHandler(ZYLIContextualSubMenu);

template <class T>
class TIEZYLIContextualSubMenu : public ZYLTie<ZYLIContextualSubMenu, T> {
 public:
  using ZYLTie<ZYLIContextualSubMenu, T>::ZYLTie;
  ZYLCmdAccess* GetContextualSubMenu() override { return this->Target()->GetContextualSubMenu(); }
};

class ZYLExtIContextualSubMenu : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLExtIContextualSubMenu();
  ~ZYLExtIContextualSubMenu() override;
  ZYLExtIContextualSubMenu(const ZYLExtIContextualSubMenu&) = delete;
  ZYLExtIContextualSubMenu& operator=(const ZYLExtIContextualSubMenu&) = delete;
  virtual ZYLCmdAccess* GetContextualSubMenu() { return _menu; }

 protected:
  ZYLCmdAccess* _menu = nullptr;
};

#endif
