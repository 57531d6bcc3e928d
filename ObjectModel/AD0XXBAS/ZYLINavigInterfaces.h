// Interfaces of the navigation tree: the navigation elements (nodes,
// links and the container of a tree) as the navigation controller calls
// them, the application's hooks on its node classes, the user-interface
// events of a tree element, and the redraw requests that any object answers.
//
// Lifetimes: pointers answered without "counted" are not counted and stay
// valid while the tree element (or controller) lives; a navigation instance
// belongs to the controller that recorded it.
// Failures: none is reported; a missing object gives null, 0 or -1 (GetMarked
// of an element without a graph object).
#ifndef ZYLINavigInterfaces_h
#define ZYLINavigInterfaces_h

#include "ZYLIDocumentInterfaces.h"
#include "ZYLISessionInterfaces.h"

class ZYLNavigController;
class ZYLNavigInstance;
class ZYLINavigContainer;

// The twelve operations shared by every tree element.
#define ZYLNavigElementOperations                              \
  virtual void Update() = 0;                                   \
  virtual void Remove(int iFlag) = 0;                          \
  virtual ZYLINavigContainer* GetFatherContainer() = 0;        \
  virtual ZYLNavigController* GetController() = 0;             \
  virtual void ProcessAfterSelect() = 0;                       \
  virtual void ProcessAfterExtSelect() = 0;                    \
  virtual void ProcessAfterAction() = 0;                       \
  virtual void ProcessAfterExpand() = 0;                       \
  virtual void ProcessAfterMethod() = 0;                       \
  virtual ZYLNavigInstance* GetAssociatedInstance() = 0;       \
  virtual void SetMarked(int iMark) = 0;                       \
  virtual int GetMarked() = 0

#define ZYLForwardNavigElementOperations                                                      \
  ZYLForward(Update, void, (), ())                                                            \
  ZYLForward(Remove, void, (int iFlag), (iFlag))                                              \
  ZYLForward(GetFatherContainer, ZYLINavigContainer*, (), ())                                 \
  ZYLForward(GetController, ZYLNavigController*, (), ())                                      \
  ZYLForward(ProcessAfterSelect, void, (), ())                                                \
  ZYLForward(ProcessAfterExtSelect, void, (), ())                                             \
  ZYLForward(ProcessAfterAction, void, (), ())                                                \
  ZYLForward(ProcessAfterExpand, void, (), ())                                                \
  ZYLForward(ProcessAfterMethod, void, (), ())                                                \
  ZYLForward(GetAssociatedInstance, ZYLNavigInstance*, (), ())                                \
  ZYLForward(SetMarked, void, (int iMark), (iMark))                                           \
  ZYLForward(GetMarked, int, (), ())

// A node or link of a tree. GetFatherContainer is counted; the others are not.
class ZYLINavigElement : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINavigElement);

 public:
  ZYLNavigElementOperations;
};
ZYLDeclareHandler(ZYLINavigElement);
template <class T>
class TIEZYLINavigElement : public ZYLTie<ZYLINavigElement, T> {
 public:
  using ZYLTie<ZYLINavigElement, T>::ZYLTie;
  ZYLForwardNavigElementOperations
};

// The container of a tree: its roots, its controller and the full update.
class ZYLINavigContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINavigContainer);

 public:
  ZYLNavigElementOperations;
  virtual void AddRoot(const ZYLBaseUnknown_var& iObject) = 0;
  virtual void RemoveRoot(const ZYLBaseUnknown_var& iObject) = 0;
  virtual void RemoveAllRoots() = 0;
  // A new list of the objects of the root nodes (the caller deletes it), or
  // null when there are no roots.
  virtual ZYLListValZYLBaseUnknown_var* GetAllRoots() = 0;
  virtual void SetController(ZYLNavigController* iController) = 0;
  virtual void UpdateAll() = 0;
};
ZYLDeclareHandler(ZYLINavigContainer);
template <class T>
class TIEZYLINavigContainer : public ZYLTie<ZYLINavigContainer, T> {
 public:
  using ZYLTie<ZYLINavigContainer, T>::ZYLTie;
  ZYLForwardNavigElementOperations
  ZYLForward(AddRoot, void, (const ZYLBaseUnknown_var& iObject), (iObject))
  ZYLForward(RemoveRoot, void, (const ZYLBaseUnknown_var& iObject), (iObject))
  ZYLForward(RemoveAllRoots, void, (), ())
  ZYLForward(GetAllRoots, ZYLListValZYLBaseUnknown_var*, (), ())
  ZYLForward(SetController, void, (ZYLNavigController * iController), (iController))
  ZYLForward(UpdateAll, void, (), ())
};

// Expansion and collapse of a node.
class ZYLINavigNodeCtrl : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINavigNodeCtrl);

 public:
  virtual void Dereference(int iLevels) = 0;
  virtual void Undereference() = 0;
  virtual void PutAssociatedInstance(ZYLNavigInstance* iInstance) = 0;
};
ZYLDeclareHandler(ZYLINavigNodeCtrl);
template <class T>
class TIEZYLINavigNodeCtrl : public ZYLTie<ZYLINavigNodeCtrl, T> {
 public:
  using ZYLTie<ZYLINavigNodeCtrl, T>::ZYLTie;
  ZYLForward(Dereference, void, (int iLevels), (iLevels))
  ZYLForward(Undereference, void, (), ())
  ZYLForward(PutAssociatedInstance, void, (ZYLNavigInstance * iInstance), (iInstance))
};

// The application's hooks on a node or link: UpdateElem refreshes what the
// application shows (its icon); Select and IsSelected pass to the graph object.
class ZYLINavigModify : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINavigModify);

 public:
  virtual void UpdateElem(ZYLNavigInstance* iInstance) = 0;
  virtual void Select(int iMode) = 0;
  virtual int IsSelected() = 0;
};
ZYLDeclareHandler(ZYLINavigModify);
template <class T>
class TIEZYLINavigModify : public ZYLTie<ZYLINavigModify, T> {
 public:
  using ZYLTie<ZYLINavigModify, T>::ZYLTie;
  ZYLForward(UpdateElem, void, (ZYLNavigInstance * iInstance), (iInstance))
  ZYLForward(Select, void, (int iMode), (iMode))
  ZYLForward(IsSelected, int, (), ())
};

// The user-interface events of a tree element. GetEditNotification may be
// null (the element is not editable); the others are never null.
class ZYLINavigElementEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINavigElementEvents);

 public:
  ZYLSubscriptionOperations;
  virtual const char* GetSelectNotification() = 0;
  virtual const char* GetExtSelectNotification() = 0;
  virtual const char* GetActionNotification() = 0;
  virtual const char* GetExpandNotification() = 0;
  virtual const char* GetDeleteNotification() = 0;
  virtual const char* GetEditNotification() = 0;
  virtual const char* GetMethodsNotification() = 0;
};
ZYLDeclareHandler(ZYLINavigElementEvents);
template <class T>
class TIEZYLINavigElementEvents : public ZYLTie<ZYLINavigElementEvents, T> {
 public:
  using ZYLTie<ZYLINavigElementEvents, T>::ZYLTie;
  ZYLForwardSubscriptionOperations
  ZYLForward(GetSelectNotification, const char*, (), ())
  ZYLForward(GetExtSelectNotification, const char*, (), ())
  ZYLForward(GetActionNotification, const char*, (), ())
  ZYLForward(GetExpandNotification, const char*, (), ())
  ZYLForward(GetDeleteNotification, const char*, (), ())
  ZYLForward(GetEditNotification, const char*, (), ())
  ZYLForward(GetMethodsNotification, const char*, (), ())
};

// Redraw requests on any object: its tree nodes are refreshed.
class ZYLIRedrawEvent : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIRedrawEvent);

 public:
  ZYLSubscriptionOperations;
  virtual const char* GetRedrawNotification() = 0;
  virtual void Redraw() = 0;
  virtual void CBRedraw(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                        ZYLCallback iCallbackId) = 0;
  virtual HRESULT RedrawParent() = 0;
  virtual HRESULT RedrawNodeVisu() = 0;
  virtual HRESULT RedrawChildren() = 0;
};
ZYLDeclareHandler(ZYLIRedrawEvent);
template <class T>
class TIEZYLIRedrawEvent : public ZYLTie<ZYLIRedrawEvent, T> {
 public:
  using ZYLTie<ZYLIRedrawEvent, T>::ZYLTie;
  ZYLForwardSubscriptionOperations
  ZYLForward(GetRedrawNotification, const char*, (), ())
  ZYLForward(Redraw, void, (), ())
  ZYLForward(CBRedraw, void,
             (const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
              ZYLCallback iCallbackId),
             (iEvent, iPublisher, iNotification, iClientData, iCallbackId))
  ZYLForward(RedrawParent, HRESULT, (), ())
  ZYLForward(RedrawNodeVisu, HRESULT, (), ())
  ZYLForward(RedrawChildren, HRESULT, (), ())
};

#endif
