/*
 * Resolves links that were still pending when their features were read. Each pending link is a
 * record (object, link and, for attribute values, attribute and position), and records are grouped
 * under a model record for one document or container. Model records register themselves in a
 * process-wide list when created through Create, which first looks for an existing match.
 * RetrieveLoadedModels walks that list: a model must first be marked possible, if need be by
 * binding its document, then each of its records tries its own link. Records that succeed are
 * deleted, and so is a model left with none.
 */
#include "ZYLSpecModelRetrieve.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkTables.h"
#include "ZYLOMErrors.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

#include <algorithm>
#include <cstring>

namespace {
// Handed out by reference because Append creates the vector and the destructor of the last model
// deletes it and resets the pointer. Null means no model is registered, so test it before use and
// read it again after any deletion.
std::vector<ZYLSpecModelRetrieve*>*& ListOfModels() {
  static std::vector<ZYLSpecModelRetrieve*>* list = nullptr;
  return list;
}
ZYLTrace& SpecModelRetrieveLinks() { return ZYLSpecTrace(ZYLSpecChannel::Links); }


// Two names match when the first two of their four parts are equal; differences in the last two
// are ignored. A name that cannot be split matches nothing, not even itself.
bool SameParts(const _SEQUENCE_octet& iFirst, const _SEQUENCE_octet& iSecond) {
  _SHAREDSEQUENCE_octet a1, a2, a3, a4, b1, b2, b3, b4;
  if (!ZYLSplitName_B(iFirst, a1, a2, a3, a4) || !ZYLSplitName_B(iSecond, b1, b2, b3, b4)) return false;
  return _SEQUENCE_octet(a1) == _SEQUENCE_octet(b1) && _SEQUENCE_octet(a2) == _SEQUENCE_octet(b2);
}
}  // namespace

// ---------------------------------------------------------------------------
// Records.
// ---------------------------------------------------------------------------

ZYLSpecObjectRetrieve::ZYLSpecObjectRetrieve(ZYLSpecRoot* iObject, ZYLSpecLink* iLink)
    : _object(iObject), _link(iLink) {
  if (_link) _link->AddRef();
}

// The unnamed int merely selects this overload, which adopts the caller's reference to the link
// instead of adding one. The destructor releases the link either way.
ZYLSpecObjectRetrieve::ZYLSpecObjectRetrieve(ZYLSpecRoot* iObject, ZYLSpecLink* iLink, int)
    : _object(iObject), _link(iLink) {}

ZYLSpecObjectRetrieve::~ZYLSpecObjectRetrieve() {
  if (_link) _link->Release();
}

// A record class that keeps this version reports nothing retrieved, so its model holds on to it
// for as long as its object stays valid.
ZYLSpecRoot* ZYLSpecObjectRetrieve::Retrieve(ZYLIDocLinkManager*) { return nullptr; }

// Binds without loading the target document. The parameters are released on both the normal and
// the throwing path. A link that answers itself is still unresolved, so that result, like one that
// is no ZYLSpecObject, comes back as null.
ZYLSpecObject* ZYLSpecObjectRetrieve::BindLink(ZYLIDocLinkManager* iManager) const {
  if (!_link) return nullptr;
  ZYLIBindParameters* parameters = FlavorToBindParams(ZYLFlavorNoLoad);
  ZYLSpecRoot* found = nullptr;
  try {
    found = _link->Retrieve(parameters, iManager);
  } catch (...) {
    parameters->Release();
    throw;
  }
  parameters->Release();
  auto* feature = dynamic_cast<ZYLSpecObject*>(found);
  return feature && feature != _link ? feature : nullptr;
}

ZYLSpecRoot* ZYLSpecInstReferenceRetrieve::Retrieve(ZYLIDocLinkManager* iManager) {
  auto* instance = dynamic_cast<ZYLSpecObject*>(_object);
  if (!instance || !_link) return nullptr;
  ZYLSpecObject* reference = instance->GetReferencePtr();
  // A reference that is already loaded ends the work here, and the link is not bound again.
  if (reference && reference->IsLoaded()) return reference;
  ZYLSpecObject* bound = BindLink(iManager);
  instance->SetReferenceAfterLoad(bound, 0);
  return bound;
}

ZYLSpecAttrToRefNewImpl::ZYLSpecAttrToRefNewImpl(ZYLSpecObject* iObject, ZYLSpecLink* iLink,
                                                 ZYLSpecAttribute* iAttribute, long iPosition)
    : ZYLSpecObjectRetrieve(iObject, iLink), _attribute(iAttribute), _position(iPosition) {}

ZYLSpecAttrToRefNewImpl::ZYLSpecAttrToRefNewImpl(ZYLSpecObject* iObject, ZYLSpecLink* iLink,
                                                 ZYLSpecAttribute* iAttribute, long iPosition, int iAdopt)
    : ZYLSpecObjectRetrieve(iObject, iLink, iAdopt), _attribute(iAttribute), _position(iPosition) {}

// Finds the entry again through attribute and position rather than a stored pointer, so both must
// still describe the value as it is now. A missing entry is traced and gives null, which leaves
// the record pending; an already loaded entry counts as success without binding.
ZYLSpecRoot* ZYLSpecAttrToRefNewImpl::Retrieve(ZYLIDocLinkManager* iManager) {
  auto* object = dynamic_cast<ZYLSpecObject*>(_object);
  ZYLSpecValRoot* value = object && _attribute ? object->GetOwnValRoot(_attribute) : nullptr;
  ZYLSpecAttribute* designated = nullptr;
  ZYLSpecObject* entry = value ? value->GetSpecObject(static_cast<int>(_position), &designated) : nullptr;
  if (!entry) {
    ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
    error.TraPrint(1, "\n#WARNING#ZYLSpecAttrToRefNewImpl::Retrieve# 0x%p \n", static_cast<void*>(this));
    error.TraPut(1, "# oldref = NULL\n");
    return nullptr;
  }
  if (entry->IsLoaded()) return entry;
  ZYLSpecObject* bound = BindLink(iManager);
  if (!bound) return nullptr;
  // The entry was counted when saved: the session counts it now.
  bound->AddInverseAttrImpl(object, _attribute, ZYLSpecNamed::ValueLinkMode, _link->GetIndex(object));
  // The designated attribute belongs to the placeholder entry, so its counterpart is looked up by
  // name on the bound feature, before the entry is overwritten.
  ZYLSpecAttribute* attribute = designated ? bound->GetAttrKeyPtr(designated->GetName()) : nullptr;
  value->SetSpecObject(bound, attribute, static_cast<int>(_position));
  // A component must have the pointing object as its father. A mismatch is traced, but the new
  // entry stays and the record still counts as retrieved.
  if (value->IsComponent() && bound->GetFatherPtr() != object)
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPut(1, "#ERROR#ZYLSpecAttrToRefNewImpl::Retrieve# Inconsistent owner : this is data corruption !!!\n");
  return bound;
}

ZYLSpecAutoNameRetrieve::ZYLSpecAutoNameRetrieve(const _SEQUENCE_octet&, ZYLSpecRoot* iObject, ZYLSpecLink* iLink)
    : ZYLSpecObjectRetrieve(iObject, iLink) {}

// ---------------------------------------------------------------------------
// Model records.
// ---------------------------------------------------------------------------

ZYLSpecModelRetrieve::ZYLSpecModelRetrieve() = default;

void ZYLSpecModelRetrieve::Append() {
  if (!ListOfModels()) ListOfModels() = new std::vector<ZYLSpecModelRetrieve*>;
  ListOfModels()->push_back(this);
}

// The model owns its records and deletes them from last to first. It then leaves the list, so an
// iterator or a list pointer obtained earlier may no longer be valid.
ZYLSpecModelRetrieve::~ZYLSpecModelRetrieve() {
  for (auto it = _records.rbegin(); it != _records.rend(); ++it) delete *it;
  _records.clear();
  if (std::vector<ZYLSpecModelRetrieve*>* list = ListOfModels()) {
    std::erase(*list, this);
    if (list->empty()) {
      delete list;
      ListOfModels() = nullptr;
    }
  }
}

const std::vector<ZYLSpecModelRetrieve*>* ZYLSpecModelRetrieve::GetListOfModels() { return ListOfModels(); }

// Walks from the end so that a deletion shifts no entry still to be visited: with three models,
// removing index 2 leaves 1 and 0 where they were. Returns the number deleted.
int ZYLSpecModelRetrieve::RemoveModelsOf(ZYLBaseUnknown* iPointingContainer) {
  if (!iPointingContainer) return 0;
  int removed = 0;
  // Each deletion leaves the list, and the last one deletes it.
  for (size_t n = ListOfModels() ? ListOfModels()->size() : 0; n > 0; --n) {
    std::vector<ZYLSpecModelRetrieve*>* list = ListOfModels();
    if (!list || n > list->size()) continue;
    ZYLSpecModelRetrieve* model = (*list)[n - 1];
    if (!model->_pointingContainer || !model->_pointingContainer->IsEqual(iPointingContainer)) continue;
    delete model;
    ++removed;
  }
  return removed;
}

ZYLSpecModelRetrieve* ZYLSpecModelRetrieve::Find(const _SEQUENCE_octet& iName) {
  if (!ListOfModels()) return nullptr;
  for (ZYLSpecModelRetrieve* model : *ListOfModels())
    if (SameParts(iName, model->_identifier)) return model;
  return nullptr;
}

ZYLSpecModelRetrieve* ZYLSpecModelRetrieve::Find(ZYLBaseUnknown* iContainer) {
  if (!ListOfModels() || !iContainer) return nullptr;
  for (ZYLSpecModelRetrieve* model : *ListOfModels())
    if (model->_modelContainer && model->_modelContainer->IsEqual(iContainer)) return model;
  return nullptr;
}

// Searches from the newest model backwards. The pair of pointing container and index is the key,
// as the same index can occur in several containers.
ZYLSpecModelRetrieve* ZYLSpecModelRetrieve::Find(ZYLBaseUnknown* iPointingContainer, long iIndex) {
  if (!ListOfModels() || !iPointingContainer) return nullptr;
  for (auto it = ListOfModels()->rbegin(); it != ListOfModels()->rend(); ++it)
    if ((*it)->_index == iIndex && (*it)->_pointingContainer && (*it)->_pointingContainer->IsEqual(iPointingContainer))
      return *it;
  return nullptr;
}

ZYLSpecModelRetrieve* ZYLSpecModelRetrieve::Create(const _SEQUENCE_octet& iName) {
  if (ZYLSpecModelRetrieve* found = Find(iName)) return found;
  auto* model = new ZYLSpecModelRetrieve;
  model->_identifier = iName;
  // An empty name needs no document to be bound, so the model is possible at once; with another
  // name, its records wait until Retrieve has a container.
  model->_possible = iName.length() == 0 ? 1 : 0;
  model->Append();
  SpecModelRetrieveLinks().TraPrint(1, " RetrievePossible = %d (on cstr), model n.%d \n", model->_possible,
                   static_cast<int>(ListOfModels()->size()));
  return model;
}

// Find answers null for a null container, so each call with null appends another model.
ZYLSpecModelRetrieve* ZYLSpecModelRetrieve::Create(ZYLBaseUnknown* iContainer) {
  if (ZYLSpecModelRetrieve* found = Find(iContainer)) return found;
  auto* model = new ZYLSpecModelRetrieve;
  model->_modelContainer = ZYLBaseUnknown_var(iContainer);
  model->Append();
  return model;
}

ZYLSpecModelRetrieve* ZYLSpecModelRetrieve::Create(ZYLBaseUnknown* iPointingContainer, long iIndex) {
  if (ZYLSpecModelRetrieve* found = Find(iPointingContainer, iIndex)) return found;
  auto* model = new ZYLSpecModelRetrieve;
  model->_pointingContainer = ZYLBaseUnknown_var(iPointingContainer);
  model->_index = iIndex;
  // Index 0 stands for links inside the pointing document itself, which needs no binding. A model
  // created with index 3, say, starts at 0 and has its document bound in Retrieve.
  model->_possible = iIndex == 0 ? 1 : 0;
  model->Append();
  return model;
}

// Takes ownership: the record is deleted on success, on removal or with the model, so it must be
// added once and not deleted by the caller.
unsigned char ZYLSpecModelRetrieve::AddObjectToRetrieve(ZYLSpecObjectRetrieve* iRecord) {
  if (!iRecord) return 0;
  _records.push_back(iRecord);
  return 1;
}

int ZYLSpecModelRetrieve::RemoveObjectToRetrieve(ZYLSpecRoot* iObject, ZYLSpecAttribute* iAttribute, long iPosition) {
  if (!iObject || !iAttribute) return 0;
  int removed = 0;
  for (auto it = _records.begin(); it != _records.end();) {
    auto* record = dynamic_cast<ZYLSpecAttrToRefNewImpl*>(*it);
    // The class name is compared as well as cast, so records of a derived class are left alone.
    if (record && std::strcmp(record->ClassName(), "ZYLSpecAttrToRefNewImpl") == 0 && record->GetObject() == iObject &&
        record->GetAttribute() == iAttribute && record->GetPosition() == iPosition) {
      delete record;  // the model record no longer refers to it
      it = _records.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

// Works in two stages: make the model possible, then try its records. Returns 1 when no record is
// left, including when there were none, and 0 when another attempt is needed. The model does not
// delete itself; RetrieveLoadedModels does that on 1.
unsigned char ZYLSpecModelRetrieve::Retrieve() {
  ZYLFeatContainer* pointing = ZYLSpecFeatContainerOf(_pointingContainer.Get());
  ZYLDocument* document = pointing ? pointing->GetDocument() : nullptr;
  ZYLIDocLinkManager_var manager =
      document ? ZYLIDocLinkManager_var(static_cast<ZYLBaseUnknown*>(document)) : ZYLIDocLinkManager_var();
  ZYLTrace& links = SpecModelRetrieveLinks();
  // Binding is attempted only if there is something to resolve and the pointing document offers a
  // link manager. Once raised, the possible flag lets later calls skip this stage.
  if (!_possible && !_records.empty() && manager) {
    links.TraPut(1, "\n (RetrievePossible = 0, Trying to retrieve model ...)");
    if (_modelContainer) {
      _possible = 1;
    } else {
      links.TraPut(1, " (Bind ...)");
      _SEQUENCE_octet root;
      // The root name is not used further; a successful lookup is the condition for binding the
      // index.
      if (SUCCEEDED(manager->GetRootNameFromIndex(static_cast<int32_t>(_index), root))) {
        ZYLIBindParameters* parameters = FlavorToBindParams(ZYLFlavorNoLoad);
        ZYLBaseUnknown_var bound;
        ZYLUnicodeString message;
        HRESULT status = E_FAIL;
        try {
          // An empty name designates the entry's document root.
          status = manager->Bind(static_cast<int32_t>(_index), _SEQUENCE_octet(), bound, parameters, &message);
        } catch (ZYLErrorException& e) {
          ZYLError* error = e.Peek();
          auto* solve = error && error->IsAKindOf(ZYLLinkSolveError::ClassName()) ? dynamic_cast<ZYLLinkSolveError*>(error)
                                                                                  : nullptr;
          // An unsolved document link is expected here: it is traced and the model stays pending.
          // Other errors go on to the caller, after the parameters are released.
          if (!solve) {
            parameters->Release();
            throw;
          }
          links.TraPrint(1, " (!!! Linkmanager exception  on document : %s)", solve->GetDocName().ConvertToChar());
        }
        parameters->Release();
        if (SUCCEEDED(status) && bound) {
          _modelContainer = bound;
          _possible = 1;
        }
      }
    }
  }
  // Rank counted from 1, for the traces; 0 when there is no list.
  const int position = ListOfModels() ? static_cast<int>(std::find(ListOfModels()->begin(), ListOfModels()->end(), this) -
                                                         ListOfModels()->begin()) + 1
                                      : 0;
  if (_index != 0)
    links.TraPrint(1, "\n RetrievePossible = %d, model n.%d (%p is a %s)\n", _possible, position,
                   _modelContainer ? static_cast<void*>(_modelContainer->GetImpl(0)) : nullptr,
                   _modelContainer ? _modelContainer->GetImpl(0)->IsA() : "<still void>");
  else
    links.TraPrint(1, " RetrievePossible = %d, model n.%d (intra doc)\n", _possible, position);
  if (_possible) {
    // Going backwards keeps the remaining indexes valid after an erase: with three records,
    // erasing index 2 leaves 1 and 0 still to try.
    for (size_t i = _records.size(); i-- > 0;) {
      ZYLSpecObjectRetrieve* record = _records[i];
      ZYLSpecRoot* object = record->GetObject();
      // A record whose object is missing or null has nothing left to fill in, so it is dropped
      // below as if it had succeeded.
      if (object && !object->IsNull()) {
        if (!record->Retrieve(manager.Get())) {
          links.TraPrint(1, " ObjectRetrieve KO on n.%d (%s)\n", static_cast<int>(i + 1),
                         object->GetName().ConvertToChar());
          // The record stays in the model and is tried again at the next call.
          continue;
        }
      }
      links.TraPrint(1, " ObjectRetrieve OK on n.%d (%s)(%s) \n", static_cast<int>(i + 1),
                     object ? object->GetName().ConvertToChar() : "", record->ClassName());
      delete record;
      _records.erase(_records.begin() + static_cast<long>(i));
    }
  }
  return _records.empty() ? 1 : 0;
}

// Resolving a link can lead back here, so a nested call returns at once and leaves the work to the
// outer one. The flag is lowered by a local destructor, so an exception from a model does not
// block later calls.
void RetrieveLoadedModels() {
  static bool running = false;
  if (running) return;
  running = true;
  struct Lower {
    ~Lower() { running = false; }
  } lower;
  for (size_t n = ListOfModels() ? ListOfModels()->size() : 0; n > 0; --n) {
    std::vector<ZYLSpecModelRetrieve*>* list = ListOfModels();
    // Retrieve may have removed other models meanwhile, so the list is read afresh and a rank
    // beyond its end is skipped. If five models shrink to two, ranks 4 and 3 are passed over.
    if (!list || n > list->size()) continue;
    ZYLSpecModelRetrieve* model = (*list)[n - 1];
    if (model->Retrieve()) {
      SpecModelRetrieveLinks().TraPrint(1, "  RetrieveLoadedModels --> Retrieve n.%d OK \n", static_cast<int>(n));
      delete model;  // leaves the list
    } else {
      SpecModelRetrieveLinks().TraPrint(1, "  RetrieveLoadedModels --> Retrieve n.%d unfinished ! \n", static_cast<int>(n));
    }
  }
}

// Copies one object value from source to target, then withdraws the source's pending record if the
// object is still an unloaded link. Nothing happens with a null feature, and an early source
// raises TypeMismatch before anything is written.
void ZYLSpecSetSpecObject(ZYLSpecObject* iSource, ZYLSpecObject* iTarget, ZYLSpecAttribute* iSourceKey,
                          ZYLSpecAttribute* iTargetKey, int iSourcePosition, int iTargetPosition,
                          unsigned char iFlag, int) {
  if (!iSource || !iTarget) return;
  if (iSource->IsEarly()) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
  ZYLSpecObject* object = iSource->GetSpecObjectPtr(iSourceKey, iSourcePosition);
  iTarget->SetSpecObject(iTargetKey, object, iTargetPosition, 0, iFlag);
  auto* link = object && !object->IsLoaded() ? dynamic_cast<ZYLSpecLink*>(object) : nullptr;
  if (!link) return;
  // The link's index seen from the source, with the source's container, is the key under which its
  // model was created. Attribute and position then pick the exact entry, so records for the
  // source's other values stay.
  if (ZYLSpecModelRetrieve* model = ZYLSpecModelRetrieve::Find(iSource->GetFeatContainer(), link->GetIndex(iSource)))
    model->RemoveObjectToRetrieve(iSource, iSourceKey, iSourcePosition);
}

void ZYLSpecSynchronize(ZYLSpecObject* iFeature, const ZYLListPtr<ZYLSpecAttribute>* iAttributes) {
  if (iFeature) iFeature->Synchronize(iAttributes, 0);
}
