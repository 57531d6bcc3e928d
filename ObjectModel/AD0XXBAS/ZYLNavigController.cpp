#include "ZYLNavigController.h"

#include "ZYLApplication.h"
#include "ZYLCommand.h"
#include "ZYLDictionary.h"
#include "ZYLFreeList.h"
#include "ZYLIDataEvents.h"
#include "ZYLNotifications.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

ZYLImplementClassNoCreate(ZYLNavigController, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull",
                          "ObjectModelerBase");

namespace {

ZYLListPtrZYLBaseUnknown* gControllers = nullptr;

// Marker of a deleted object in the update list.
char gDeletedMarker;
void* const kDeletedMarker = &gDeletedMarker;

// The events of a feature (the interface is the feature modeler's): each
// getter of ZYLISpecEvents answers the class name of the notification of the
// same name, in this order: creation, delete, then the ten modifications.
const char* const kSpecEventsInterface = "ZYLISpecEvents";
const char* const kSpecEventNames[] = {
    ZYLCreationNotification::ClassName(),          ZYLDeleteNotification::ClassName(),
    ZYLCompoNotification::ClassName(),             ZYLCompoValNotification::ClassName(),
    ZYLCompoStructNotification::ClassName(),       ZYLCompoStructAddNotification::ClassName(),
    ZYLCompoStructRemoveNotification::ClassName(), ZYLAttrNotification::ClassName(),
    ZYLAttrStructNotification::ClassName(),        ZYLAttrStructAddNotification::ClassName(),
    ZYLAttrStructRemoveNotification::ClassName(),  ZYLAttrValNotification::ClassName()};
constexpr int kSpecCreation = 0;
constexpr int kSpecDelete = 1;

bool AnswersSpecEvents(ZYLBaseUnknown* iObject) {
  void* events = nullptr;
  if (!iObject || FAILED(iObject->QueryInterface(kSpecEventsInterface, &events)) || !events) return false;
  static_cast<ZYLBaseUnknown*>(events)->Release();
  return true;
}

ZYLBaseUnknown* Impl(const ZYLBaseUnknown_var& iObject) { return iObject ? iObject->GetImpl(0) : nullptr; }

using Handler = void (ZYLNavigController::*)(const char*, void*, ZYLNotification*, void*, ZYLCallback);

// The elements showing one object (the value of the element map), and
// whether the controller made callbacks on the object for any of them. The
// children of a tree are often shown without any (their objects answer
// none of the events the controller follows with subscription off): the
// last element of such an object leaves nothing to take off the object.
// One per shown object of a tree: kept blocks (ZYLFreeList.h), so that a
// tree going leaves no small blocks for the allocator to merge. _peak: the
// most elements the list held, so that a list grown long is not kept as a
// spare (see SpareLists).
struct ShownElements : ZYLListValZYLBaseUnknown_var {
  static void* operator new(size_t iSize) { return ZYLFreeList<ShownElements, kZYLKeptTreeElements>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLFreeList<ShownElements, kZYLKeptTreeElements>::Give(iBlock, iSize);
  }
  void Add(ZYLBaseUnknown* iElement) {
    Append(ZYLBaseUnknown_var(iElement));
    _peak = std::max(_peak, Size());
  }
  bool _dataFollowed = false;
  int _peak = 0;
};

// The most spare lists a controller keeps, and the longest list kept.
constexpr size_t kMaxSpareLists = kZYLKeptTreeElements;
constexpr int kMaxSpareListPeak = 4;
// How many takes of a spare list ahead its entries are asked for (the list
// itself one take earlier).
constexpr size_t kSpareEntriesAhead = 2;

// A value of the element map (stored as its list), or null.
ShownElements* ShownOf(void* iValue) {
  return static_cast<ShownElements*>(static_cast<ZYLListValZYLBaseUnknown_var*>(iValue));
}

}  // namespace

// Element lists emptied by the removal of a tree, kept with their entries'
// storage for the objects the next tree shows: a tree made again after its
// removal (a switch of the tree's root) then takes no block from the
// allocator for them, and its removal frees none, which the allocator would
// otherwise merge with its neighbours. The last list emptied is the first
// taken again. Only short lists are kept, at most kMaxSpareLists of them.
struct ZYLNavigController::SpareLists {
  std::vector<std::unique_ptr<ShownElements>> _lists;

  // An empty list: a spare one, else a new one. The spares lie anywhere in
  // memory, last read when they were emptied: the list three takes ahead is
  // asked for now, and the entries of the one two takes ahead (its own line
  // asked for by the take before), so that a tree's thousands of takes do
  // not wait on each.
  std::unique_ptr<ShownElements> Take() {
    if (_lists.empty()) return std::make_unique<ShownElements>();
    std::unique_ptr<ShownElements> list = std::move(_lists.back());
    _lists.pop_back();
    const size_t left = _lists.size();
    if (left >= kSpareEntriesAhead) __builtin_prefetch(std::to_address(_lists[left - kSpareEntriesAhead]->begin()), 1);
    if (left >= kSpareEntriesAhead + 1) __builtin_prefetch(_lists[left - kSpareEntriesAhead - 1].get(), 1);
    return list;
  }
  // Keeps the emptied list as a spare, or lets it go.
  void Give(std::unique_ptr<ShownElements> iList) {
    if (!iList || iList->Size() != 0 || iList->_peak > kMaxSpareListPeak || _lists.size() >= kMaxSpareLists) return;
    iList->_dataFollowed = false;
    iList->_peak = 0;
    _lists.push_back(std::move(iList));
  }
};

// ---------------------------------------------------------------------------
// Life cycle.
// ---------------------------------------------------------------------------

ZYLNavigController::ZYLNavigController(const ZYLINavigContainer_var& iContainer, ZYLCommand* iFatherCommand)
    : _Container(iContainer) {
  _Command = new ZYLCommand(iFatherCommand, "ZYLNavigController");
  _Elements = new ZYLHashObject(ZYLHashObject::kDefaultSize);
  _Instances = new ZYLHashObject(ZYLHashObject::kDefaultSize);
  if (_Container) _Container->SetController(this);
  if (ZYLApplication* app = ZYLApplication::MainApplication())
    app->AddSubscription(ZYLApplication::kTransactionEnd, _Command, this, &ZYLNavigController::EndTransaction);
  _SONotification = new ZYLNavigSONotification(nullptr);
  if (!gControllers) gControllers = new ZYLListPtrZYLBaseUnknown;
  gControllers->Append(this);
}

ZYLNavigController::~ZYLNavigController() {
  if (ZYLApplication* app = ZYLApplication::MainApplication())
    app->RemoveSubscription(ZYLApplication::kTransactionEnd, _Command, this);
  // Instances first, while the element lists still hold their elements: a
  // node lets go of its instance before the instance goes.
  if (_Instances) {
    std::unique_ptr<ZYLHashObject> instances(std::exchange(_Instances, nullptr));
    void* key = nullptr;
    void* element = nullptr;
    instances->Begin();
    while (instances->Next(key, element)) {
      auto* instance = static_cast<ZYLNavigInstance*>(key);
      UnsubscribeData(instance->GetReference());
      if (ZYLINavigNodeCtrl_var node{static_cast<ZYLBaseUnknown*>(element)}) node->PutAssociatedInstance(nullptr);
      delete instance;
    }
  }
  if (_Elements) {
    std::unique_ptr<ZYLHashObject> elements(std::exchange(_Elements, nullptr));
    void* key = nullptr;
    void* list = nullptr;
    elements->Begin();
    while (elements->Next(key, list)) delete ShownOf(list);
  }
  if (_Command) _Command->Release();
  _Command = nullptr;
  if (_UpdateList) {
    std::unique_ptr<ZYLHashObject> updates(std::exchange(_UpdateList, nullptr));
    void* key = nullptr;
    void* marker = nullptr;
    updates->Begin();
    while (updates->Next(key, marker)) static_cast<ZYLBaseUnknown*>(key)->Release();
  }
  if (_SONotification) _SONotification->Release();
  _SONotification = nullptr;
  _NavigateIID.reset();
  if (gControllers) {
    gControllers->RemoveValue(this);
    if (gControllers->Size() == 0) {
      delete gControllers;
      gControllers = nullptr;
    }
  }
  _HSO = nullptr;
  _PSO = nullptr;
  if (_Container) {
    ZYLINavigContainer_var container = std::move(_Container);
    if (LifeCycleObject_var life = LifeCycleObject_var(container.Get())) life->remove(0);
  }
}

const ZYLListPtrZYLBaseUnknown* ZYLNavigController::GetControllers() { return gControllers; }

// ---------------------------------------------------------------------------
// Elements.
// ---------------------------------------------------------------------------

// The controller follows each shown object and each element through one
// group of callbacks (ZYLCallbackManager.h): one entry of the publisher's
// list, not one per event.
namespace {

// Collects the members of a group, then keeps it.
struct NavigCallbacks {
  ZYLCallbackGroupMember _members[kZYLCallbackGroupMax];
  size_t _count = 0;
  void Add(const char* iEvent, Handler iHandler) {
    if (iEvent && _count < kZYLCallbackGroupMax) _members[_count++] = {iEvent, ZYLMethod(iHandler)};
  }
  ZYLCallbackGroup Keep() const { return ZYLKeepCallbackGroup(_members, _count); }
};

// The events the controller follows on an object: its data events, else
// (iSpec) the feature's events; and its redraw event (iRedraw).
NavigCallbacks DataCallbacks(ZYLBaseUnknown* iObject, bool iSpec, bool iRedraw) {
  NavigCallbacks callbacks;
  if (ZYLIDataEvents_var data{iObject}) {
    callbacks.Add(data->GetCreateNotification(), &ZYLNavigController::WakeMeOnDataCreate);
    callbacks.Add(data->GetModifyNotification(), &ZYLNavigController::WakeMeOnDataModify);
    callbacks.Add(data->GetDeleteNotification(), &ZYLNavigController::WakeMeOnDataDelete);
  } else if (iSpec && AnswersSpecEvents(iObject)) {
    int index = 0;
    for (const char* name : kSpecEventNames) {
      callbacks.Add(name, index == kSpecCreation ? &ZYLNavigController::WakeMeOnDataCreate
                          : index == kSpecDelete ? &ZYLNavigController::WakeMeOnDataDelete
                                                 : &ZYLNavigController::WakeMeOnDataModify);
      ++index;
    }
  }
  if (iRedraw)
    if (ZYLIRedrawEvent_var redraw{iObject})
      callbacks.Add(redraw->GetRedrawNotification(), &ZYLNavigController::WakeMeOnDataModify);
  return callbacks;
}

// The events the controller follows on an element; iSelect: the selection
// events too (no highlight or preselection set is followed).
NavigCallbacks ElementCallbacks(ZYLINavigElementEvents* iEvents, bool iSelect) {
  NavigCallbacks callbacks;
  if (iSelect) {
    callbacks.Add(iEvents->GetSelectNotification(), &ZYLNavigController::WakeMeOnRepSelect);
    callbacks.Add(iEvents->GetExtSelectNotification(), &ZYLNavigController::WakeMeOnRepExtSelect);
  }
  callbacks.Add(iEvents->GetActionNotification(), &ZYLNavigController::WakeMeOnRepAction);
  callbacks.Add(iEvents->GetExpandNotification(), &ZYLNavigController::WakeMeOnRepExpand);
  callbacks.Add(iEvents->GetDeleteNotification(), &ZYLNavigController::WakeMeOnRepDelete);
  callbacks.Add(iEvents->GetMethodsNotification(), &ZYLNavigController::WakeMeOnRepMethods);
  callbacks.Add(iEvents->GetEditNotification(), &ZYLNavigController::WakeMeOnRepEdit);
  return callbacks;
}

// The events that the controllers have followed on one kind of publisher
// (shown objects, or elements), kept as one group whose events are those
// of every group subscribed so far. A controller takes its callbacks off a
// publisher by these events, without asking the publisher (often cold by
// then) for its events again: it only ever made callbacks of them there.
// Empty (0) when they are more than a group holds: the publisher is asked.
class NavigFollowed {
 public:
  ZYLCallbackGroup Events() const { return _overflow ? 0 : _events; }
  // Callbacks were made one by one: the publishers are asked from now on.
  void Forget() { _overflow = true; }
  void Merge(ZYLCallbackGroup iGroup, const NavigCallbacks& iCallbacks) {
    for (ZYLCallbackGroup merged : _merged)
      if (merged == iGroup) return;
    _merged.push_back(iGroup);
    for (size_t k = 0; k < iCallbacks._count; ++k) {
      const std::string name(iCallbacks._members[k]._event);
      if (std::find(_names.begin(), _names.end(), name) == _names.end()) _names.push_back(name);
    }
    NavigCallbacks all;
    for (const std::string& name : _names) all.Add(name.c_str(), &ZYLNavigController::WakeMeOnDataModify);
    if (_names.size() > kZYLCallbackGroupMax) _overflow = true;
    _events = _overflow ? 0 : all.Keep();
  }

 private:
  std::vector<ZYLCallbackGroup> _merged;
  std::vector<std::string> _names;
  ZYLCallbackGroup _events = 0;
  bool _overflow = false;
};

NavigFollowed& FollowedData() {
  static auto* followed = new NavigFollowed;
  return *followed;
}

NavigFollowed& FollowedElements() {
  static auto* followed = new NavigFollowed;
  return *followed;
}

// The element events of the classes of elements met so far. An element's
// events are the names its class answers (constants), so where the
// dictionary answers every element of a class alike (a class or late type
// and a C++ type: ZYLDictionaryAnswersByClass), the first element's names
// serve the next ones, which then need no forwarder of their own; others
// are asked one by one. Forgotten when the dictionary changes.
struct ElementClass {
  const ZYLMetaClass* _meta = nullptr;
  const std::type_info* _type = nullptr;
  bool _answers = false;  // the class answers ZYLINavigElementEvents
  // Without, then with the selection events; and their groups.
  NavigCallbacks _callbacks[2];
  ZYLCallbackGroup _groups[2] = {0, 0};
};

// Past this many classes, further ones are asked element by element.
constexpr size_t kNavigElementClassesKept = 64;

class ElementClasses {
 public:
  const ElementClass* Find(ZYLBaseUnknown* iElement) {
    if (_changes != ZYLDictionaryChanges()) {
      _classes.clear();
      _changes = ZYLDictionaryChanges();
    }
    const ZYLMetaClass* meta = iElement->GetMetaObject();
    const std::type_info& type = typeid(*iElement);
    for (const ElementClass& known : _classes)
      if (known._meta == meta && *known._type == type) return &known;
    return nullptr;
  }
  // Keeps what the element answered (iEvents, null when nothing) for its
  // class, when every element of the class answers the same.
  void Learn(ZYLBaseUnknown* iElement, ZYLINavigElementEvents* iEvents) {
    if (_classes.size() >= kNavigElementClassesKept || !iElement->GetMetaObject() ||
        !ZYLDictionaryAnswersByClass(iElement, ZYLINavigElementEvents::ClassId()))
      return;
    ElementClass known;
    known._meta = iElement->GetMetaObject();
    known._type = &typeid(*iElement);
    known._answers = iEvents != nullptr;
    if (iEvents)
      for (int select = 0; select < 2; ++select) {
        known._callbacks[select] = ElementCallbacks(iEvents, select != 0);
        known._groups[select] = known._callbacks[select].Keep();
      }
    _classes.push_back(known);
  }

 private:
  uint64_t _changes = 0;
  std::vector<ElementClass> _classes;
};

ElementClasses& KnownElementClasses() {
  static auto* classes = new ElementClasses;
  return *classes;
}

// Subscribes the controller to the publisher's events of the list, as one
// group of callbacks.
// iKept: the group of the list when known already (0: worked out here).
void Follow(ZYLNavigController* iController, ZYLBaseUnknown* iPublisher, const NavigCallbacks& iCallbacks,
            NavigFollowed& ioFollowed, ZYLCallbackGroup iKept = 0) {
  if (iCallbacks._count == 0) return;
  if (ZYLCallbackGroup group = iKept ? iKept : iCallbacks.Keep();
      group && iController->AddCallbackGroup(iPublisher, group, nullptr)) {
    ioFollowed.Merge(group, iCallbacks);
    return;
  }
  ioFollowed.Forget();
  for (size_t k = 0; k < iCallbacks._count; ++k)
    iController->AddCallback(iPublisher, iCallbacks._members[k]._event, iCallbacks._members[k]._method, nullptr);
}

// Takes the controller's callbacks for the events of the list off the
// publisher.
void Leave(ZYLNavigController* iController, ZYLBaseUnknown* iPublisher, const NavigCallbacks& iCallbacks) {
  if (iCallbacks._count == 0) return;
  if (ZYLCallbackGroup group = iCallbacks.Keep()) {
    iController->RemoveCallbackGroupOn(iPublisher, group, nullptr);
    return;
  }
  for (size_t k = 0; k < iCallbacks._count; ++k)
    iController->RemoveCallbacksOn(iPublisher, iCallbacks._members[k]._event, nullptr);
}

}  // namespace

bool ZYLNavigController::SubscribeData(ZYLNavigInstance* iInstance, int iSubscribe) {
  if (!_Instances || !iInstance || _Instances->Get(iInstance)) return false;
  ZYLBaseUnknown* object = Impl(iInstance->GetReference());
  if (!object) return false;
  const NavigCallbacks callbacks = DataCallbacks(object, iSubscribe != 0, iSubscribe != 0);
  if (callbacks._count == 0) return false;
  Follow(this, object, callbacks, FollowedData());
  return true;
}

void ZYLNavigController::UnsubscribeData(const ZYLBaseUnknown_var& iObject) {
  ZYLBaseUnknown* object = Impl(iObject);
  if (!object) return;
  if (ZYLCallbackGroup followed = FollowedData().Events()) {
    RemoveCallbackGroupOn(object, followed, nullptr);
    return;
  }
  Leave(this, object, DataCallbacks(object, true, true));
}

void ZYLNavigController::SubscribeElement(const ZYLBaseUnknown_var& iElement) {
  ZYLBaseUnknown* element = Impl(iElement);
  if (!element) return;
  const bool select = !_HSO && !_PSO;
  ElementClasses& classes = KnownElementClasses();
  if (const ElementClass* known = classes.Find(element)) {
    if (known->_answers) Follow(this, element, known->_callbacks[select], FollowedElements(), known->_groups[select]);
    return;
  }
  ZYLINavigElementEvents_var events(element);
  classes.Learn(element, events.Get());
  if (!events) return;
  Follow(this, element, ElementCallbacks(events, select), FollowedElements());
}

void ZYLNavigController::UnsubscribeElement(const ZYLBaseUnknown_var& iElement) {
  if (ZYLCallbackGroup followed = FollowedElements().Events()) {
    RemoveCallbackGroupOn(Impl(iElement), followed, nullptr);
    return;
  }
  ZYLINavigElementEvents_var events(iElement.Get());
  if (!events) return;
  Leave(this, Impl(iElement), ElementCallbacks(events, true));
}

void ZYLNavigController::AddElement(ZYLNavigInstance* iInstance, const ZYLBaseUnknown_var& iElement, int iSubscribe) {
  if (!iInstance) {
    SubscribeElement(iElement);
    return;
  }
  const bool followed = SubscribeData(iInstance, iSubscribe);
  SubscribeElement(iElement);
  ZYLBaseUnknown* element = Impl(iElement);
  if (_Instances) _Instances->Insert(iInstance, element);
  ZYLBaseUnknown* object = Impl(iInstance->GetReference());
  if (!_Elements || !object) return;
  ShownElements* list = ShownOf(_Elements->Get(object));
  if (!list) {
    if (!_Spare) _Spare = std::make_unique<SpareLists>();
    list = _Spare->Take().release();  // the map's from here
    _Elements->Insert(object, static_cast<ZYLListValZYLBaseUnknown_var*>(list));
  }
  list->Add(element);
  if (followed) list->_dataFollowed = true;
}

int ZYLNavigController::RemoveElement(ZYLBaseUnknown* iElement) {
  ZYLBaseUnknown_var element(iElement);  // kept while it is forgotten
  ZYLINavigElement_var navigation(iElement);
  ZYLNavigInstance* instance = navigation ? navigation->GetAssociatedInstance() : nullptr;
  if (!instance) return 0;
  int result = 0;
  if (_Instances && _Instances->Get(instance)) {
    _Instances->RemoveValue(instance);
    ZYLBaseUnknown_var object = instance->GetReference();
    ZYLBaseUnknown* key = Impl(object);
    if (ShownElements* list = _Elements ? ShownOf(_Elements->Get(key)) : nullptr) {
      for (int i = 1; i <= list->Size(); ++i)
        if (Impl((*list)[i]) == Impl(element)) {
          list->RemovePosition(i);
          break;
        }
      if (list->Size() == 0) {
        _Elements->RemoveValue(key);
        const bool followed = list->_dataFollowed;
        if (!_Spare) _Spare = std::make_unique<SpareLists>();
        _Spare->Give(std::unique_ptr<ShownElements>(list));
        if (followed) UnsubscribeData(object);
      }
    }
    // The element no longer has an instance: it must not hand out a dead one.
    if (ZYLINavigNodeCtrl_var node{iElement}) node->PutAssociatedInstance(nullptr);
    delete instance;
    result = 1;
  }
  // Whether or not it was recorded, the instance is no longer in the map.
  UnsubscribeElement(element);
  return result;
}

void ZYLNavigController::PrefetchRecords(const ZYLNavigInstance* iInstance, const ZYLBaseUnknown* iShownImpl) const {
  if (_Instances && iInstance) _Instances->PrefetchKey(const_cast<ZYLNavigInstance*>(iInstance));
  if (_Elements && iShownImpl) _Elements->PrefetchKey(const_cast<ZYLBaseUnknown*>(iShownImpl));
}

void ZYLNavigController::PrefetchShownList(const ZYLBaseUnknown* iShownImpl) const {
  if (_Elements && iShownImpl) __builtin_prefetch(_Elements->Get(const_cast<ZYLBaseUnknown*>(iShownImpl)));
}

void ZYLNavigController::PrefetchShownEntries(const ZYLBaseUnknown* iShownImpl) const {
  const ShownElements* list =
      _Elements && iShownImpl ? ShownOf(_Elements->Get(const_cast<ZYLBaseUnknown*>(iShownImpl))) : nullptr;
  if (list && list->Size() > 0) __builtin_prefetch(&(*list)[1]);
}

int ZYLNavigController::Locate(ZYLNavigInstance* iInstance) const {
  if (!iInstance || !_Elements) return 0;
  auto* list = static_cast<ZYLListValZYLBaseUnknown_var*>(_Elements->Get(Impl(iInstance->GetReference())));
  return list && list->Size() > 0 ? 1 : 0;
}

ZYLBaseUnknown* ZYLNavigController::GetAssociatedElement(ZYLNavigInstance* iInstance) const {
  return _Instances && iInstance ? static_cast<ZYLBaseUnknown*>(_Instances->Get(iInstance)) : nullptr;
}

ZYLListValZYLBaseUnknown_var* ZYLNavigController::GetAssociatedElements(const ZYLBaseUnknown_var& iObject) const {
  ZYLBaseUnknown* object = Impl(iObject);
  if (!object || !_Elements) return nullptr;
  auto* list = static_cast<ZYLListValZYLBaseUnknown_var*>(_Elements->Get(object));
  return list && list->Size() > 0 ? new ZYLListValZYLBaseUnknown_var(*list) : nullptr;
}

ZYLNavigInstance* ZYLNavigController::GetFirstTwinInstance(ZYLNavigInstance* iInstance) const {
  if (!_NoDuplicate || !iInstance || !_Elements) return nullptr;
  auto* list = static_cast<ZYLListValZYLBaseUnknown_var*>(_Elements->Get(Impl(iInstance->GetReference())));
  if (!list || list->Size() == 0) return nullptr;
  ZYLINavigElement_var first((*list)[1].Get());
  return first ? first->GetAssociatedInstance() : nullptr;
}

// ---------------------------------------------------------------------------
// Objects touched during a transaction.
// ---------------------------------------------------------------------------

void ZYLNavigController::Record(ZYLBaseUnknown* iObject, bool iDeleted) {
  ZYLBaseUnknown* object = iObject ? iObject->GetImpl(0) : nullptr;
  if (!object) return;
  if (!_UpdateList) _UpdateList = new ZYLHashObject(ZYLHashObject::kDefaultSize);
  void* marker = iDeleted ? kDeletedMarker : object;
  if (_UpdateList->Get(object)) {
    if (iDeleted) _UpdateList->Put(object, marker);
    return;
  }
  object->AddRef();
  _UpdateList->Insert(object, marker);
}

void ZYLNavigController::PutInUpdateList(const ZYLBaseUnknown_var& iObject) { Record(iObject.Get(), false); }

void ZYLNavigController::WakeMeOnDataModify(const char*, void* iPublisher, ZYLNotification* iNotification, void*,
                                            ZYLCallback) {
  if (iNotification && iNotification->IsAKindOf(ZYLSpecNotification::ClassName())) {
    auto* spec = static_cast<ZYLSpecNotification*>(iNotification);
    if (auto* deleted = dynamic_cast<ZYLDeleteNotification*>(iNotification)) Record(deleted->GetObjectW().Get(), true);
    if (ZYLListValZYLBaseUnknown_var* path = spec->GivePath())
      for (const ZYLBaseUnknown_var& object : *path) Record(object.Get(), false);
    return;
  }
  Record(static_cast<ZYLBaseUnknown*>(iPublisher), false);
}

void ZYLNavigController::WakeMeOnDataDelete(const char*, void* iPublisher, ZYLNotification* iNotification, void*,
                                            ZYLCallback) {
  if (auto* deleted = dynamic_cast<ZYLDeleteNotification*>(iNotification)) {
    Record(deleted->GetObjectW().Get(), true);
    return;
  }
  if (iNotification && iNotification->IsAKindOf(ZYLSpecNotification::ClassName())) return;
  Record(static_cast<ZYLBaseUnknown*>(iPublisher), true);
}

int ZYLNavigController::UpdateElements(const ZYLListValZYLBaseUnknown_var& iElements) {
  int marks = 0;
  for (const ZYLBaseUnknown_var& element : iElements) {
    if (ZYLINavigElement_var navigation{element.Get()}) {
      {
        ZYLNavigDepthKeeper depth(this);
        navigation->Update();
      }
      if (_Container) marks += _Container->GetMarked();
    } else if (ZYLINavigContainer_var container{element.Get()}) {
      container->Update();
    }
  }
  return marks;
}

void ZYLNavigController::WakeMeOnDataCreate(const char*, void* iPublisher, ZYLNotification* iNotification, void*,
                                            ZYLCallback) {
  if (!_DataCreateSubscribe) return;
  auto* publisher = static_cast<ZYLBaseUnknown*>(iPublisher);
  ZYLBaseUnknown_var shown;
  if (ZYLIDataEvents_var data{publisher})
    shown = publisher;
  else if (AnswersSpecEvents(publisher))
    shown = publisher;
  if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> elements{GetAssociatedElements(shown)}) {
    UpdateElements(*elements);
    return;
  }
  if (iNotification && std::strcmp(iNotification->IsA(), ZYLCreateNotification::ClassName()) == 0 && _Container)
    _Container->AddRoot(static_cast<ZYLCreateNotification*>(iNotification)->GetCreatedObject());
}

// The drain of the update list. Each pass takes the first pair, applies it and
// removes it; a handler called meanwhile may add pairs (they come after) or
// end the transaction itself (then the list is gone and the drain stops). The
// table keeps its first live slot, so re-reading the first pair is O(1) and
// the drain is linear in the number of pairs.
void ZYLNavigController::Drain(int& ioChanged) {
  while (_UpdateList) {
    void* key = nullptr;
    void* marker = nullptr;
    _UpdateList->Begin();
    if (!_UpdateList->Next(key, marker)) break;
    auto* object = static_cast<ZYLBaseUnknown*>(key);
    const bool deleted = marker != key || object->IsNull();
    if (deleted) {
      auto elements = [&] {
        return _Elements ? static_cast<ZYLListValZYLBaseUnknown_var*>(_Elements->Get(object)) : nullptr;
      };
      if (auto* list = elements(); list && list->Size() > 0) {
        ioChanged = 1;
        // Each removal comes back as the element's delete event, which takes
        // the element out of the list; an element whose removal does not
        // come back would leave the list as it was: stop then.
        int before = list->Size() + 1;
        while ((list = elements()) && list->Size() > 0 && list->Size() < before) {
          before = list->Size();
          ZYLBaseUnknown_var first = (*list)[1];
          if (ZYLINavigElement_var navigation{first.Get()})
            navigation->Remove(1);
          else if (ZYLINavigContainer_var container{first.Get()})
            container->Remove(1);
        }
      }
    } else if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> elements{GetAssociatedElements(object)}) {
      ioChanged += UpdateElements(*elements);
    }
    if (!_UpdateList) break;
    if (_UpdateList->RemoveValue(object)) object->Release();
  }
  delete _UpdateList;
  _UpdateList = nullptr;
}

void ZYLNavigController::EndTransaction(ZYLCommand*, int, void* iController) {
  auto* controller = static_cast<ZYLNavigController*>(iController);
  if (!controller) return;
  ZYLBaseUnknown_var keep(controller);
  int changed = controller->_Container ? controller->_Container->GetMarked() : 0;
  if (controller->_UpdateList && controller->_Instances && controller->_Elements) controller->Drain(changed);
  if (!controller->_Container) return;
  if (changed) controller->_Container->Update();
  controller->_Container->SetMarked(0);
}

// ---------------------------------------------------------------------------
// Element events.
// ---------------------------------------------------------------------------

namespace {

template <class Call>
void ForElement(void* iPublisher, Call iCall) {
  auto* publisher = static_cast<ZYLBaseUnknown*>(iPublisher);
  if (ZYLINavigElement_var element{publisher})
    iCall(static_cast<ZYLINavigElement*>(element));
  else if (ZYLINavigContainer_var container{publisher})
    iCall(static_cast<ZYLINavigContainer*>(container));
}

}  // namespace

void ZYLNavigController::WakeMeOnRepSelect(const char*, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
  ForElement(iPublisher, [](auto* e) { e->ProcessAfterSelect(); });
}

void ZYLNavigController::WakeMeOnRepExtSelect(const char*, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
  ForElement(iPublisher, [](auto* e) { e->ProcessAfterExtSelect(); });
}

void ZYLNavigController::WakeMeOnRepAction(const char*, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
  ForElement(iPublisher, [](auto* e) { e->ProcessAfterAction(); });
}

void ZYLNavigController::WakeMeOnRepExpand(const char*, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
  ForElement(iPublisher, [](auto* e) { e->ProcessAfterExpand(); });
}

void ZYLNavigController::WakeMeOnRepMethods(const char*, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
  ForElement(iPublisher, [](auto* e) { e->ProcessAfterMethod(); });
}

void ZYLNavigController::WakeMeOnRepDelete(const char*, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
  RemoveElement(static_cast<ZYLBaseUnknown*>(iPublisher));
}

void ZYLNavigController::WakeMeOnRepEdit(const char*, void* iPublisher, ZYLNotification* iNotification, void*,
                                         ZYLCallback) {
  auto* received = dynamic_cast<ZYLEditNotification*>(iNotification);
  ZYLINavigElement_var element(static_cast<ZYLBaseUnknown*>(iPublisher));
  ZYLNavigInstance* instance = element ? element->GetAssociatedInstance() : nullptr;
  ZYLBaseUnknown_var data = instance ? instance->GetReference() : ZYLBaseUnknown_var();
  auto sent = ZYLMake<ZYLEditNotification>(received ? received->GetText() : nullptr, data);
  if (_Command) _Command->SendNotification(_Command->GetFather(), sent);
  // The publisher hands the received notification over.
  if (iNotification) iNotification->Release();
}

// ---------------------------------------------------------------------------
// Selection sets and helpers.
// ---------------------------------------------------------------------------

void ZYLNavigController::AttachSet(void* iSet) {
  if (_Command && _Command->GetFather() && _SONotification) {
    _SONotification->PutXSO(iSet);
    _Command->SendNotification(_Command->GetFather(), _SONotification);
  }
}

void ZYLNavigController::AttachToPSO(void* iPreselectionSet) {
  AttachSet(iPreselectionSet);
  _PSO = iPreselectionSet;
}

void ZYLNavigController::AttachToHSO(void* iHighlightSet) {
  AttachSet(iHighlightSet);
  _HSO = iHighlightSet;
}

void ZYLNavigController::Intersect(ZYLListValZYLUnicodeString* ioFirst, const ZYLListValZYLUnicodeString* iSecond) {
  if (!ioFirst || !iSecond) return;
  for (int i = ioFirst->Size(); i >= 1; --i)
    if (!iSecond->Locate((*ioFirst)[i])) ioFirst->RemovePosition(i);
}
