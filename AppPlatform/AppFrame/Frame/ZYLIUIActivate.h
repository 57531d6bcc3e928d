// UI activation of an object of the feature tree (double click or the
// contextual command): the frame enters the object's workshop with its
// default command, and asks the object for its contextual menu.
//
// ZYLExtIUIActivate is the adapter a model library derives its extension
// from; its operations are the default activation:
// - UIActivate(p): the current editor's UI-active object becomes p (nothing
//   without an editor). UIDeactivate: it becomes the empty path.
// - GetWorkshop / GetDefaultCommand: the two names the derived class sets in
//   its constructor (empty by default).
// - GetContextualMenu: a new empty container "ContextualMenu" (the previous
//   one answered is deleted); entries are added with their position name.
// - the other operations store and answer their value.
//
// Lifetime: the menu belongs to the extension and lives until the next
// GetContextualMenu or the extension's end; with it go the chains (SetNext)
// that hang from its direct children. The document is not counted.
#ifndef ZYLIUIActivate_h
#define ZYLIUIActivate_h

#include "ZYLBaseUnknown.h"
#include "ZYLCmdAccess.h"
#include "ZYLDictionary.h"
#include "ZYLPathElement.h"
#include "ZYLString.h"

#include <memory>

// The operations below, in this order, are the interface's slots.
class ZYLIUIActivate : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUIActivate);

 public:
  virtual void UIActivate(const ZYLPathElement& iPath) = 0;
  virtual void UIDeactivate() = 0;
  virtual ZYLString GetWorkshop() = 0;
  virtual ZYLString GetDefaultCommand() = 0;
  virtual ZYLCmdContainer* GetContextualMenu() = 0;
  virtual int GetGlobalUndo() = 0;
  virtual void SetClassFilter(const ZYLString& iFilter) = 0;
  virtual ZYLString GetClassFilter() = 0;
  virtual ZYLBaseUnknown* GetDocument() = 0;
  virtual void SetDocument(ZYLBaseUnknown* iDocument) = 0;
  virtual void SetDropSource(int iOn) = 0;
  virtual int GetDropSource() = 0;
  virtual void SetDropTarget(int iOn) = 0;
  virtual int GetDropTarget() = 0;
};
ZYLDeclareHandler(ZYLIUIActivate);

template <class T>
class TIEZYLIUIActivate : public ZYLTie<ZYLIUIActivate, T> {
 public:
  using ZYLTie<ZYLIUIActivate, T>::ZYLTie;
  void UIActivate(const ZYLPathElement& iPath) override { this->Target()->UIActivate(iPath); }
  void UIDeactivate() override { this->Target()->UIDeactivate(); }
  ZYLString GetWorkshop() override { return this->Target()->GetWorkshop(); }
  ZYLString GetDefaultCommand() override { return this->Target()->GetDefaultCommand(); }
  ZYLCmdContainer* GetContextualMenu() override { return this->Target()->GetContextualMenu(); }
  int GetGlobalUndo() override { return this->Target()->GetGlobalUndo(); }
  void SetClassFilter(const ZYLString& iFilter) override { this->Target()->SetClassFilter(iFilter); }
  ZYLString GetClassFilter() override { return this->Target()->GetClassFilter(); }
  ZYLBaseUnknown* GetDocument() override { return this->Target()->GetDocument(); }
  void SetDocument(ZYLBaseUnknown* iDocument) override { this->Target()->SetDocument(iDocument); }
  void SetDropSource(int iOn) override { this->Target()->SetDropSource(iOn); }
  int GetDropSource() override { return this->Target()->GetDropSource(); }
  void SetDropTarget(int iOn) override { this->Target()->SetDropTarget(iOn); }
  int GetDropTarget() override { return this->Target()->GetDropTarget(); }
};

class ZYLExtIUIActivate : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLExtIUIActivate();
  ~ZYLExtIUIActivate() override;
  ZYLExtIUIActivate(const ZYLExtIUIActivate&) = delete;
  ZYLExtIUIActivate& operator=(const ZYLExtIUIActivate&) = delete;

  virtual void UIActivate(const ZYLPathElement& iPath);
  virtual void UIDeactivate();
  virtual ZYLString GetWorkshop() { return _workshop; }
  virtual ZYLString GetDefaultCommand() { return _defaultCommand; }
  virtual ZYLCmdContainer* GetContextualMenu();
  virtual int GetGlobalUndo() { return 0; }
  virtual void SetClassFilter(const ZYLString& iFilter) { _classFilter = iFilter; }
  virtual ZYLString GetClassFilter() { return _classFilter; }
  virtual ZYLBaseUnknown* GetDocument() { return _document; }
  virtual void SetDocument(ZYLBaseUnknown* iDocument) { _document = iDocument; }
  virtual void SetDropSource(int iOn) { _dropSource = iOn; }
  virtual int GetDropSource() { return _dropSource; }
  virtual void SetDropTarget(int iOn) { _dropTarget = iOn; }
  virtual int GetDropTarget() { return _dropTarget; }

 protected:
  ZYLString _workshop;
  ZYLString _defaultCommand;

 private:
  void DeleteMenu();
  std::unique_ptr<ZYLCmdContainer> _menu;
  ZYLString _classFilter;
  ZYLBaseUnknown* _document = nullptr;
  int _dropSource = 0;
  int _dropTarget = 0;
};

#endif
