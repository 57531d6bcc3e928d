/*
 * Keeps the link from a feature value to an object as a saved name with its index, a resolved
 * object, or both, and converts between them through the link manager of the owner's document.
 * Setting an object derives its name and index, setting a complete name finds the entry and leaves
 * the object for later, and GetExternalObject binds the name on first need. Hold and Drop pair the
 * object with the owner's inverse link and the extended count, while the methods around them move
 * the link references. The undo flag is shared by all values and makes copies and sets skip new
 * references.
 */
#include "ZYLSpecExternal.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecExtensionServices.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTime.h"
#include "ZYLTrace.h"

#include <cstdio>

ZYLImplementClassNoCreate(ZYLSpecExternal, ZYLSpecRoot, ZYLImplementation, "ZYLNull", "VuzuzeDadarOrurivi");

namespace {
// A plain on/off flag, not a counter: two calls with 1 are ended by a single call with 0, so
// nested users must restore the earlier value themselves.
int gUndoCopying = 0;
// The third mode is the sum of the first two, 1 + 2 = 3. A copy or set that has only a name takes
// the persistent mode; one with an object takes both.
constexpr int kModePersistent = 1;
constexpr int kModeSession = 2;
constexpr int kModeBoth = 3;
constexpr int kResearchCreate = 1;
constexpr int kResearchStoredFile = 3;

ZYLIDocLinkManager_var ManagerOf(const ZYLSpecObject* iOwner) {
  ZYLDocument* document = ZYLSpecDocumentOf(iOwner);
  return document ? ZYLIDocLinkManager_var(static_cast<ZYLBaseUnknown*>(document)) : ZYLIDocLinkManager_var();
}

// A value owned by a feature extension counts on the feature it points to.
void CountExtension(ZYLSpecObject* iOwner, const ZYLBaseUnknown_var& iObject, int iDelta) {
  if (!iOwner || !iObject || !IsAFeatExtension(iOwner)) return;
  if (auto* pointed = dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0))) pointed->ChangeExtendedCount(iDelta);
}
}  // namespace

void ZYLSpecExternal::SetUndoCopying(int iOn) { gUndoCopying = iOn ? 1 : 0; }
int ZYLSpecExternal::IsUndoCopying() { return gUndoCopying; }

ZYLSpecExternal::ZYLSpecExternal(ZYLSpecObject* iOwner) : _owner(iOwner) {}

ZYLSpecExternal::ZYLSpecExternal(const ZYLSpecExternal& iSource, ZYLSpecAttribute* iAttribute,
                                 ZYLSpecObject* iOwner)
    : _attribute(iAttribute), _owner(iOwner) {
  if (!iSource.TestAttributeValue()) return;
  if (iSource._object) {
    SetExternalObject(iSource._object.Get(), 0);
    return;
  }
  // Both owners name from one document (or none has a document): the same
  // entry, one more link reference on it.
  if (ZYLSpecDocumentOf(iSource._owner) == ZYLSpecDocumentOf(_owner)) {
    if (iSource._savedName) _savedName = std::make_unique<_SEQUENCE_octet>(*iSource._savedName);
    _index = iSource._index;
    if (_index > 0 && !gUndoCopying && _owner) ZYLSpecAddRefForLink(_owner, _index, kModePersistent, 0, 0);
    return;
  }
  // An index has a meaning only in the link table of its own document, so the copy goes through
  // the complete name and gets an entry of its own. When no complete name can be had, the copy
  // stays empty.
  SetExternalName(iSource.GetExternalName());
}

// An empty name leaves _savedName null, so a value read with an empty name and index 3 still
// answers 0 from TestAttributeValue.
ZYLSpecExternal::ZYLSpecExternal(const _SEQUENCE_octet& iSavedName, int32_t iIndex) : _index(iIndex) {
  if (iSavedName.length()) _savedName = std::make_unique<_SEQUENCE_octet>(iSavedName);
}

ZYLSpecExternal::ZYLSpecExternal(const _SEQUENCE_octet&, const _SEQUENCE_octet& iSavedName, int32_t iIndex)
    : ZYLSpecExternal(iSavedName, iIndex) {}

ZYLSpecExternal::~ZYLSpecExternal() { Drop(); }

uint8_t ZYLSpecExternal::TestAttributeValue() const { return _object || _savedName ? 1 : 0; }

// Expects that nothing is held: a second call without a Drop between would leave the owner
// registered on the former link and the former feature's extended count one too high. The link
// reference on the entry is left to the caller.
void ZYLSpecExternal::Hold(const ZYLBaseUnknown_var& iObject) {
  _object = iObject;
  ZYLILinkableObject_var linkable(iObject);
  ZYLISymbolicLink* link = linkable ? linkable->GetSymbolicLink() : nullptr;
  _symbolicLink = ZYLBaseUnknown_var(link);
  if (link) link->Release();  // the handler holds it
  if (ZYLISymbolicLink_var held = ZYLISymbolicLink_var(_symbolicLink.Get()); held && _owner)
    held->AddInverseLink(ZYLBaseUnknown_var(_owner));
  CountExtension(_owner, _object, 1);
}

// Reads the handlers before clearing them, since the link and the pointed feature are reached
// through them. Name, index and link references stay untouched.
void ZYLSpecExternal::Drop() {
  if (ZYLISymbolicLink_var held = ZYLISymbolicLink_var(_symbolicLink.Get()); held && _owner)
    held->RemoveInverseLink(ZYLBaseUnknown_var(_owner));
  CountExtension(_owner, _object, -1);
  _symbolicLink = ZYLBaseUnknown_var();
  _object = ZYLBaseUnknown_var();
}

// The answer is a reference to the member, so a later Drop also empties what the caller sees; copy
// the handler to keep the object.
const ZYLBaseUnknown_var& ZYLSpecExternal::GetExternalObject(int iFlavour) {
  if (iFlavour == NoBindFlavour || _object || !_savedName) return _object;
  const int32_t index = _index < 1 ? 0 : _index;
  ZYLIBindParameters* parameters = FlavorToBindParams(iFlavour);
  ZYLIDocLinkManager_var manager = ManagerOf(_owner);
  HRESULT bound = E_UNEXPECTED;
  ZYLBaseUnknown_var found;
  if (manager) bound = manager->Bind(index, *_savedName, found, parameters, nullptr);
  if (parameters) parameters->Release();
  if (FAILED(bound) || !found) {
    ZYLSpecTrace(ZYLSpecChannel::Links)
        .TraPrint(1, "#WARNING#ZYLSpecExternal::GetExternalObject# Bind failed rc=%s\n  pointing obj=%s \n  index=%d\n",
                  Hresult2String(FAILED(bound) ? bound : E_FAIL).ConvertToChar(),
                  _owner ? _owner->GetName().ConvertToChar() : "", index);
    return _object;
  }
  Hold(found);
  // The test is on _index and not on the clamped copy, so a value bound with 0 in place of -1
  // takes no reference.
  if (_index >= 1 && _owner) ZYLSpecAddRefForLink(_owner, _index, kModeBoth, 0, index);
  return _object;
}

void ZYLSpecExternal::SetExternalObject(ZYLBaseUnknown* iObject, uint8_t iFlag) {
  if (!iObject) return;
  const int32_t oldIndex = _index;
  const ZYLBaseUnknown_var object(iObject);  // iObject may be the one held
  Drop();
  Hold(object);
  ComputeSaveNameAndIndex(nullptr);
  // Moving from entry 4 to entry 7 takes a reference on 7 and then releases 4; staying on 4
  // touches neither. While undo copying is on, only the release happens.
  if (_owner && _index != oldIndex) {
    if (_index > 0 && !gUndoCopying) ZYLSpecAddRefForLink(_owner, _index, kModeBoth, iFlag, 0);
    if (oldIndex > 0) ZYLSpecReleaseForLink(_owner, oldIndex, kModeBoth, 0);
  }
}

void ZYLSpecExternal::SetExternalName(const _SEQUENCE_octet& iCompleteName) {
  if (!iCompleteName.length()) return;
  const int32_t oldIndex = _index;
  ComputeSaveNameAndIndex(&iCompleteName);
  if (_index > 0 && !gUndoCopying && _owner) ZYLSpecAddRefForLink(_owner, _index, kModePersistent, 0, 0);
  // Without a held object only the persistent reference goes back. With one, naming the same entry
  // 5 again adds a persistent reference and releases both modes, so the session reference leaves
  // together with the object.
  int releaseMode = kModePersistent;
  if (_object) {
    Drop();
    releaseMode = kModeBoth;
  }
  if (oldIndex > 0 && _owner) ZYLSpecReleaseForLink(_owner, oldIndex, releaseMode, 0);
}

_SEQUENCE_octet ZYLSpecExternal::GetExternalName() const {
  ZYLIDocLinkManager_var manager = ManagerOf(_owner);
  if (!manager || manager->IsNull()) return _SEQUENCE_octet();
  _SEQUENCE_octet name;
  const HRESULT status =
      manager->GetCompleteName(_index < 0 ? 0 : _index, _savedName ? *_savedName : _SEQUENCE_octet(), name);
  if (FAILED(status)) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "ZYLSpecExternal::GetExternalName rc=%s\n", Hresult2String(status).ConvertToChar());
    return _SEQUENCE_octet();
  }
  return name;
}

int32_t ZYLSpecExternal::GetSaveNameAndIndex(_SEQUENCE_octet& oSavedName) const {
  if (_savedName) oSavedName = *_savedName;
  return _index;
}

void ZYLSpecExternal::UnsetAttributeValue(int) {
  if (!TestAttributeValue()) return;
  // The object is tested before Drop clears it, because it decides the mode to release. The index
  // is reset last, since the release still needs it.
  if (_object) {
    Drop();
    if (_index >= 1 && !gUndoCopying && _owner) ZYLSpecReleaseForLink(_owner, _index, kModeBoth, 0);
  } else if (_index >= 1 && !gUndoCopying && _owner) {
    ZYLSpecReleaseForLink(_owner, _index, kModePersistent, 0);
  }
  _savedName.reset();
  _index = -1;
}

void ZYLSpecExternal::ResetLink() {
  if (!_object) return;
  Drop();
  // Session mode only, because the name and index stay on the entry, whereas UnsetAttributeValue
  // gives back both modes for a held object.
  if (_index >= 1 && _owner) ZYLSpecReleaseForLink(_owner, _index, kModeSession, 0);
}

void ZYLSpecExternal::SetAttr(ZYLSpecAttribute* iAttribute) {
  if (!iAttribute) return;
  if (!_attribute) _attribute = iAttribute;
  _owner = iAttribute->GetOwner();
}

void ZYLSpecExternal::SetOwner(ZYLSpecObject* iOwner) {
  _owner = iOwner;
  if (!_savedName) return;
  // A saved name holding a complete name (with its file) instead of a light
  // one is named again by the pointing document's link table.
  if (GetFileFromName_B(*_savedName).IsEmpty()) return;
  ZYLIDocLinkManager_var manager = ManagerOf(_owner);
  if (!manager) return;
  _index = 0;
  // The call below writes into *_savedName, so its input must be a separate copy.
  const _SEQUENCE_octet old = *_savedName;
  manager->GetIndexLightName(old, _index, *_savedName, kResearchStoredFile);
  ZYLSpecTrace(ZYLSpecChannel::Error)
      .TraPrint(1, "\n\n\n#WARNING# retrieving index=%d from bugged _save_name \n\n\n\n", static_cast<int>(_index));
  if (_index > 0) manager->AddRefForLink(_index, kModePersistent, 0);
}

int ZYLSpecExternal::ComputeSaveNameAndIndex(const _SEQUENCE_octet* iCompleteName) {
  int result = 0;
  ZYLIDocLinkManager_var manager = ManagerOf(_owner);
  if (!manager) {
    result = 2;
  } else {
    if (!_savedName) _savedName = std::make_unique<_SEQUENCE_octet>();
    HRESULT status = E_FAIL;
    // A given name wins over the object still held: SetExternalName asks
    // before it drops the object, and the value is to name the new one.
    if (iCompleteName)
      status = manager->GetIndexLightName(*iCompleteName, _index, *_savedName, kResearchCreate);
    else if (_object)
      status = manager->GetIndexLightName(_object.Get(), _index, *_savedName, kResearchCreate);
    if (FAILED(status)) result = 1;
  }
  if (result)
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPrint(1, " ZYLSpecExternal::ComputeSaveNameAndIndex : ier=%d \n", result);
  return result;
}

ZYLUnicodeString ZYLSpecExternal::DumpValue() const {
  std::string text = " External attribute DumpValue \n";
  char line[64];
  std::snprintf(line, sizeof line, " |     doc index = %d  \n", static_cast<int>(_index));
  text += line;
  if (_savedName) {
    std::snprintf(line, sizeof line, " | save_name length = %u \n", _savedName->length());
    text += line;
  }
  text += _symbolicLink ? " | SymbolicLink is valuated \n" : " | SymbolicLink is not valuated \n";
  if (_savedName) {
    text += " | _save_name -> \n";
    const uint32_t length = _savedName->length();
    // Rows of 20 bytes: a length of 45 gives rows of 20, 20 and 5, and a length of 40 ends with a
    // third, empty row.
    for (uint32_t row = 0; row <= length / 20; ++row) {
      for (uint32_t i = row * 20; i < length && i < row * 20 + 20; ++i) {
        const uint8_t byte = (*_savedName)[i];
        std::snprintf(line, sizeof line, "%x | %c ", byte, byte < 30 || byte > 'z' ? '_' : static_cast<char>(byte));
        text += line;
      }
      text += "\n";
    }
  }
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, text.c_str());
  return ZYLUnicodeString();
}

int ZYLSpecExternal::GetSizeInBytes() const {
  // Counts the capacity of the sequence, not its length.
  return RealMemCost(static_cast<int>(sizeof(ZYLSpecExternal))) +
         (_savedName ? RealMemCost(static_cast<int>(_savedName->maximum())) : 0);
}

void ZYLSpecExternal::PhysicalRemove(int) {
  UnsetAttributeValue(0);
  SetRemoved(1);
}

// Only marks the value; object, name and link references stay, unlike in PhysicalRemove.
void ZYLSpecExternal::remove(int, int) { SetRemoved(1); }
