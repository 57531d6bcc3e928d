// The navigation controller of one navigation tree: it records which tree
// elements show which object, subscribes to the objects' events and to the
// elements' user-interface events, collects the objects touched during an
// application transaction and, when the transaction ends, updates or removes
// their elements.
//
// Maps (ZYLHashObject, keyed by pointer):
// - _Elements: implementation of a shown object -> owned list of the elements
//   (graph objects, counted) that show it, in the order added; a list that
//   becomes empty is deleted with its key, and the object's events are left
//   then, if any were followed for one of its elements.
// - _Instances: instance (owned) -> implementation of the element showing it.
// - _UpdateList: implementation of an object touched in the current
//   transaction (one reference held) -> the same pointer when modified,
//   kDeletedMarker when deleted. Made on first use, deleted by EndTransaction.
//
// Lifetime: made by the platform's tree box for one tree container; on
// destruction it lets go of every element, instance and subscription and
// removes the container (LifeCycleObject). The process-wide list of
// controllers (GetControllers) exists while at least one controller does.
// Failures: nothing is reported; handlers return when an interface, a map or
// an object is missing.
#ifndef ZYLNavigController_h
#define ZYLNavigController_h

#include "ZYLHashObject.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLImplementationAdapter.h"
#include "ZYLNavigInstance.h"

#include <memory>

class ZYLCommand;
class ZYLNavigSONotification;

class ZYLNavigController : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  ZYLNavigController(const ZYLINavigContainer_var& iContainer, ZYLCommand* iFatherCommand);
  ~ZYLNavigController() override;
  ZYLNavigController(const ZYLNavigController&) = delete;
  ZYLNavigController& operator=(const ZYLNavigController&) = delete;

  // Settings.
  void SetDepth(int iDepth) { _Depth = iDepth; }
  int GetDepth() const { return _Depth; }
  void SetDereferenceMode(int iMode) { _DereferenceMode = iMode; }
  int GetDereferenceMode() const { return _DereferenceMode; }
  void SetOrderedList(int iMode) { _OrderedList = iMode; }
  int GetOrderedList() const { return _OrderedList; }
  void SetExtensionMode(int iMode) { _ExtensionMode = iMode; }
  int GetExtensionMode() const { return _ExtensionMode; }
  void SetActivatorsVisibility(int iVisible) { _ActivatorsVisibility = iVisible; }
  int GetActivatorsVisibility() const { return _ActivatorsVisibility; }
  void SetDataCreateSubscribe(int iSubscribe) { _DataCreateSubscribe = iSubscribe; }
  int GetDataCreateSubscribe() const { return _DataCreateSubscribe; }
  void SetNoDuplicate() { _NoDuplicate = 1; }
  // The interface through which objects are asked for their navigate-object
  // (null: ZYLINavigateObject itself).
  const IID* GetNavigateIID() const { return _NavigateIID.get(); }
  void SetNavigateIID(const IID& iIID) { _NavigateIID = std::make_unique<IID>(iIID); }

  // The container (not counted).
  ZYLINavigContainer* GetContainer() const { return _Container.Get(); }
  ZYLHashObject*& GetInstancesList() { return _Instances; }
  ZYLHashObject*& GetElementsList() { return _Elements; }
  ZYLHashObject*& GetUpdateList() { return _UpdateList; }
  ZYLCommand* GetCommand() const { return _Command; }

  // Records that iElement shows the instance's object (see the source for the
  // subscriptions made). Without an instance only the element's interface
  // events are subscribed. iSubscribe: feature and redraw events too.
  void AddElement(ZYLNavigInstance* iInstance, const ZYLBaseUnknown_var& iElement, int iSubscribe);
  // The element showing this instance (its implementation), or null.
  ZYLBaseUnknown* GetAssociatedElement(ZYLNavigInstance* iInstance) const;
  // Asks for the lines where the lookups of the instance's record and of
  // the records of the shown object (its implementation, null to skip)
  // start: a tree that makes or removes thousands of elements calls it a
  // few elements ahead. Changes nothing.
  void PrefetchRecords(const ZYLNavigInstance* iInstance, const ZYLBaseUnknown* iShownImpl) const;
  // The next steps for the shown object's record, once its slot was asked
  // for: the list of the elements showing it, then that list's entries
  // (the list must be in cache by then). A removal of thousands of
  // elements asks for each a place after the one before. Changes nothing.
  void PrefetchShownList(const ZYLBaseUnknown* iShownImpl) const;
  void PrefetchShownEntries(const ZYLBaseUnknown* iShownImpl) const;
  // A new copy of the list of elements showing the object (the caller deletes
  // it), or null when none or when the object is null.
  ZYLListValZYLBaseUnknown_var* GetAssociatedElements(const ZYLBaseUnknown_var& iObject) const;
  // In no-duplicate mode, the instance of the first element already showing
  // the same object; null otherwise.
  ZYLNavigInstance* GetFirstTwinInstance(ZYLNavigInstance* iInstance) const;
  // Records the object as modified for the end of the transaction.
  void PutInUpdateList(const ZYLBaseUnknown_var& iObject);
  // Applies the update list; subscribed to the main application's
  // transaction-end event with the controller as client data.
  static void EndTransaction(ZYLCommand* iCommand, int iKind, void* iController);

  void AttachToPSO(void* iPreselectionSet);
  void AttachToHSO(void* iHighlightSet);
  void* GetSelectedObjects() const { return nullptr; }
  void Spy() const {}
  // Removes from ioFirst, in place, every string that iSecond does not hold.
  static void Intersect(ZYLListValZYLUnicodeString* ioFirst, const ZYLListValZYLUnicodeString* iSecond);

  // Every controller of the process (null when there is none).
  static const ZYLListPtrZYLBaseUnknown* GetControllers();

  // Handlers of the objects' events and of the elements' events.
  virtual void WakeMeOnDataCreate(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                  void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnDataModify(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                  void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnDataDelete(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                  void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnRepDelete(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                 void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnRepEdit(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                               void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnRepSelect(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                 void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnRepExtSelect(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                    void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnRepAction(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                 void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnRepExpand(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                 void* iClientData, ZYLCallback iCallbackId);
  virtual void WakeMeOnRepMethods(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,
                                  void* iClientData, ZYLCallback iCallbackId);

 private:
  // Forgets an element; 1 when it had a recorded instance.
  int RemoveElement(ZYLBaseUnknown* iElement);
  // 1 when some element already shows the instance's object.
  int Locate(ZYLNavigInstance* iInstance) const;
  // Follows the events of the instance's object unless the instance is
  // recorded already; true when callbacks were asked for.
  bool SubscribeData(ZYLNavigInstance* iInstance, int iSubscribe);
  void UnsubscribeData(const ZYLBaseUnknown_var& iObject);
  void SubscribeElement(const ZYLBaseUnknown_var& iElement);
  void UnsubscribeElement(const ZYLBaseUnknown_var& iElement);
  // Records an object of the transaction (modified or deleted).
  void Record(ZYLBaseUnknown* iObject, bool iDeleted);
  void Drain(int& ioChanged);
  void AttachSet(void* iSet);
  // Updates each element of the list (depth kept); answers the container
  // marks gathered after the updates of navigation elements.
  int UpdateElements(const ZYLListValZYLBaseUnknown_var& iElements);

  // Element lists emptied by removals, kept for the next objects shown
  // (see the source).
  struct SpareLists;

  ZYLINavigContainer_var _Container;
  ZYLHashObject* _Elements = nullptr;
  ZYLHashObject* _Instances = nullptr;
  ZYLHashObject* _UpdateList = nullptr;
  int _NoDuplicate = 0;
  int _Depth = 1;
  int _DereferenceMode = 1;
  void* _HSO = nullptr;
  void* _PSO = nullptr;
  std::unique_ptr<IID> _NavigateIID;
  int _OrderedList = 1;
  int _ExtensionMode = 0;
  int _ActivatorsVisibility = 1;
  int _DataCreateSubscribe = 1;
  ZYLCommand* _Command = nullptr;
  ZYLNavigSONotification* _SONotification = nullptr;
  std::unique_ptr<SpareLists> _Spare;
};

// Keeps a controller's depth around a call into an element or the
// application (which may set it to 0 to stop expansion below a node) and
// restores it when the scope ends, whatever the exit.
class ZYLNavigDepthKeeper {
 public:
  explicit ZYLNavigDepthKeeper(ZYLNavigController* iController)
      : _Controller(iController), _Saved(iController ? iController->GetDepth() : 0) {}
  ~ZYLNavigDepthKeeper() {
    if (_Controller) _Controller->SetDepth(_Saved);
  }
  ZYLNavigDepthKeeper(const ZYLNavigDepthKeeper&) = delete;
  ZYLNavigDepthKeeper& operator=(const ZYLNavigDepthKeeper&) = delete;
  // The depth when the scope began, and as it stands now.
  int Saved() const { return _Saved; }
  int Current() const { return _Controller ? _Controller->GetDepth() : 0; }

 private:
  ZYLNavigController* _Controller;
  int _Saved;
};

#endif
