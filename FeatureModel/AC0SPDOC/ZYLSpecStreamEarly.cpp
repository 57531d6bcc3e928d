// Compact feature records of the "SPEC" stream (instance kind 3):
//   feature: name, class name, instance name identifier, update status
//   (version 7+), number of slots written, slot records, own stream length
//   (0: compact features carry no stream of their own);
//   slot: name, block class name and arrays (integers, reals, strings,
//   booleans, octets, externals: those the block's class has) or 254 for a
//   relay, then (version 5+) the behaviour flags, the quality, the value
//   infos, the applicative infos and the update status (version 7+);
//   relations: reference, father, then per slot with a named persistent
//   block its spec-object list and its component list, each after the
//   slot's rank among the slots written (so that a block left out shifts
//   nothing; the reader checks the rank).
// A slot whose block is not persistent is neither counted nor written.
// The reader creates features and blocks only from classes registered in
// the dictionary; an unknown one fails the pass (code 36) since the arrays
// that follow are fixed by the class. Every count is checked against the
// bytes left before anything is allocated.
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecNewStream.h"

#include "ZYLEarlyAppInfoAttribute.h"
#include "ZYLEarlyAttribute.h"
#include "ZYLEarlyData.h"
#include "ZYLEarlyDataFactory.h"
#include "ZYLEarlyInfoAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlyUpdateAttribute.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTrace.h"

#include <memory>
#include <vector>

namespace {
// Width of the instance identifier, least significant byte first: instance 258 goes out as 2, 1,
// 0, 0 and ReadSpecEarly rebuilds it as 2 + 1 * 256. A shorter identifier leaves the number at 0,
// and the feature is then not plugged into the container.
constexpr int kNumberBytes = 4;
// Below this version a slot record ends after its block. The version tests of the writer and the
// reader must stay mirror images of each other; a negative _version passes each of them as the
// newest layout.
constexpr int kFlagsVersion = 5;
// From this version on the value infos carry their own counts and kinds. Version 5 holds bare flag
// bytes, and the reader takes their number from the items the slot already has.
constexpr int kCountedInfosVersion = 6;
constexpr int kStatusVersion = 7;
constexpr unsigned long kUpdate = ZYLEarlySpecAttr::kUpdateSlot;
constexpr unsigned long kValueInfo = ZYLEarlySpecAttr::kValueInfoSlot;
constexpr unsigned long kAppInfo = ZYLEarlySpecAttr::kAppInfoSlot;
// Version 4 slots: the behaviour 1 (a plain slot).
constexpr unsigned long kOldBehaviour = 1;

ZYLTrace& SpecStreamEarlyErrorChannel() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

// A relation read: a feature of the container, or null (a relative
// reference read where a feature is expected is let go).
ZYLSpecRoot* Owned(ZYLSpecRoot* iRead) {
  // A ZYLSpecObject is handed on with its count untouched. Anything else is released here, so the
  // caller must not use the pointer it passed in, only the one returned.
  if (iRead && !dynamic_cast<ZYLSpecObject*>(iRead)) {
    iRead->Release();
    return nullptr;
  }
  return iRead;
}

// A slot without a block counts as written, because it goes out as a relay; only a block that is
// present and not persistent drops its slot. The slot count, the slot loop and the ranks of both
// relations passes rest on this one test, so a change here moves them all together.
bool Written(ZYLEarlyAttribute* iSlot) {
  ZYLEarlyData* data = iSlot->GetData();
  return !data || data->IsPersistent();
}
}  // namespace

// The storage areas of the blocks, reached as the block's friend.
class ZYLSpecEarlyStream {
 public:
  static void WriteArrays(ZYLSpecNewStream& ioStream, ZYLEarlyData* iData);
  static bool ReadArrays(ZYLSpecNewStream& ioStream, ZYLEarlyData* iData, ZYLEarlySpecAttr* iFeature);
  // Null means that the block's class has no such list. A class that has the list but has not
  // allocated it gives the shared empty one, so the writer still puts out a rank and a size of 0,
  // and the reader expects them. The result may be that shared object and must not be filled or
  // deleted.
  static ZYLListValZYLISpecObject_var* Objects(ZYLEarlyData* iData, int iComponents) {
    ZYLListValZYLISpecObject_var* list = nullptr;
    const int has = iComponents ? iData->GetComponentListRef(list) : iData->GetSpecObjectListRef(list);
    return has ? (list ? list : &Empty()) : nullptr;
  }
  // Takes over iList and disposes of the list it replaces. The old pointer is fetched before the
  // setter runs, since the block no longer gives it afterwards.
  static void SetObjects(ZYLEarlyData* iData, int iComponents, ZYLListValZYLISpecObject_var* iList,
                         ZYLEarlyAttribute* iSlot) {
    ZYLListValZYLISpecObject_var* old = nullptr;
    if (iComponents) {
      iData->GetComponentListRef(old);
      iData->SetComponentListRef(iList);
    } else {
      iData->GetSpecObjectListRef(old);
      iData->SetSpecObjectListRef(iList);
    }
    // Setting the same list again must stop here, or the list just stored would be deleted below.
    if (old == iList || !old) return;
    // The former elements lose their inverse link to this slot before their list goes. The 3
    // matches the value given to AddInverseEarlyAttrImpl in ReadSpecEarlyRelations.
    for (const ZYLISpecObject_var& object : *old)
      if (ZYLSpecObject* feature = object ? object->GetSpecObject() : nullptr)
        feature->RemoveInverseEarlyAttrImpl(iSlot, 3);
    delete old;
  }

 private:
  static ZYLListValZYLISpecObject_var& Empty() {
    static ZYLListValZYLISpecObject_var empty;
    return empty;
  }
  // Reads a count and then that many values into a new array the caller takes over. Null comes
  // back both for an empty list and for a failure, so callers must test Failed() and not the
  // pointer. On failure the unique_ptr frees the partly filled array.
  template <class T, class Read>
  static T* ReadNumeric(ZYLSpecNewStream& ioStream, int& oCount, Read iRead) {
    oCount = ioStream.ReadCount(1);
    if (oCount < 0) return nullptr;
    std::unique_ptr<T[]> values(oCount ? new T[static_cast<size_t>(oCount)]() : nullptr);
    for (int i = 0; i < oCount && !ioStream.Failed(); ++i) values[static_cast<size_t>(i)] = iRead();
    return ioStream.Failed() ? nullptr : values.release();
  }
};

// Nothing marks which lists follow: a list the class lacks leaves no trace, while one it has but
// that is null is written as a count of 0. Integers 7 and 9 go out as 2, 7, 9. ReadArrays asks the
// same getters in the same order, so the two methods must change together.
void ZYLSpecEarlyStream::WriteArrays(ZYLSpecNewStream& ioStream, ZYLEarlyData* iData) {
  int* ints = nullptr;
  int count = 0;
  if (iData->GetIntegerListRef(ints, count)) {
    ioStream.WriteInt(ints ? count : 0);
    for (int i = 0; ints && i < count; ++i) ioStream.WriteInt(ints[i]);
  }
  double* doubles = nullptr;
  if (iData->GetDoubleListRef(doubles, count)) {
    ioStream.WriteInt(doubles ? count : 0);
    for (int i = 0; doubles && i < count; ++i) ioStream.WriteDouble(doubles[i]);
  }
  ZYLListValZYLUnicodeString* strings = nullptr;
  if (iData->GetStringListRef(strings)) {
    ioStream.WriteInt(strings ? strings->Size() : 0);
    if (strings)
      for (const ZYLUnicodeString& s : *strings) ioStream.WriteString(s);
  }
  unsigned char* bytes = nullptr;
  if (iData->GetBooleanListRef(bytes, count)) {
    ioStream.WriteInt(bytes ? count : 0);
    for (int i = 0; bytes && i < count; ++i) ioStream.WriteInt(bytes[i]);
  }
  if (iData->GetOctetListRef(bytes, count)) {
    ioStream.WriteInt(bytes ? count : 0);
    for (int i = 0; bytes && i < count; ++i) ioStream.WriteInt(bytes[i]);
  }
  ZYLListPtrZYLBaseUnknown* externals = nullptr;
  if (iData->GetExternalListRef(externals)) {
    ioStream.WriteInt(externals ? externals->Size() : 0);
    if (externals)
      for (ZYLBaseUnknown* item : *externals) {
        auto* external = dynamic_cast<ZYLSpecExternal*>(item);
        // A null item, or one that is not a ZYLSpecExternal, still takes its place as a marker.
        // The count written above covers it, and the items after it keep their positions.
        if (!external) {
          ioStream.WriteNoValue();
          continue;
        }
        _SEQUENCE_octet name;
        const int32_t index = external->GetSaveNameAndIndex(name);
        ioStream.WriteInt(index);
        ioStream.WriteBinary(name.length() ? &name[0] : nullptr, name.length());
      }
  }
}

// Fills the block's lists one after the other. Each new list is read whole before it is set, so a
// failure leaves that list as it was, though the lists before it are already replaced. The caller
// has to drop the feature when this returns false.
bool ZYLSpecEarlyStream::ReadArrays(ZYLSpecNewStream& ioStream, ZYLEarlyData* iData, ZYLEarlySpecAttr* iFeature) {
  int* ints = nullptr;
  int count = 0;
  if (iData->GetIntegerListRef(ints, count)) {
    int read = 0;
    int* values = ReadNumeric<int>(ioStream, read, [&] { return ioStream.ReadInt(); });
    if (ioStream.Failed()) return false;
    iData->SetIntegerListRef(values, read);
    // The previous array is deleted here, after the setter has put the new one in its place. The
    // comparison covers the case where both are the same pointer.
    if (ints != values) delete[] ints;
  }
  double* doubles = nullptr;
  if (iData->GetDoubleListRef(doubles, count)) {
    int read = 0;
    double* values = ReadNumeric<double>(ioStream, read, [&] { return ioStream.ReadDouble(); });
    if (ioStream.Failed()) return false;
    iData->SetDoubleListRef(values, read);
    if (doubles != values) delete[] doubles;
  }
  ZYLListValZYLUnicodeString* strings = nullptr;
  if (iData->GetStringListRef(strings)) {
    const int read = ioStream.ReadCount(1);
    if (read < 0) return false;
    auto values = std::make_unique<ZYLListValZYLUnicodeString>();
    for (int i = 0; i < read && !ioStream.Failed(); ++i) {
      ZYLUnicodeString value;
      ioStream.ReadString(value);
      values->Append(value);
    }
    if (ioStream.Failed()) return false;
    ZYLListValZYLUnicodeString* given = values.release();
    iData->SetStringListRef(given);
    if (strings != given) delete strings;
  }
  unsigned char* bytes = nullptr;
  // Booleans and octets are stored as full stream integers, so each is read with ReadInt and
  // narrowed to a byte.
  auto readByte = [&] { return static_cast<unsigned char>(ioStream.ReadInt()); };
  if (iData->GetBooleanListRef(bytes, count)) {
    int read = 0;
    unsigned char* values = ReadNumeric<unsigned char>(ioStream, read, readByte);
    if (ioStream.Failed()) return false;
    iData->SetBooleanListRef(values, read);
    if (bytes != values) delete[] bytes;
  }
  // After the booleans this pointer may still hold an array that was just deleted. Clearing it
  // keeps that address from reaching the delete below.
  bytes = nullptr;
  if (iData->GetOctetListRef(bytes, count)) {
    int read = 0;
    unsigned char* values = ReadNumeric<unsigned char>(ioStream, read, readByte);
    if (ioStream.Failed()) return false;
    iData->SetOctetListRef(values, read);
    if (bytes != values) delete[] bytes;
  }
  ZYLListPtrZYLBaseUnknown* externals = nullptr;
  if (iData->GetExternalListRef(externals)) {
    const int read = ioStream.ReadCount(1);
    if (read < 0) return false;
    auto values = std::make_unique<ZYLListPtrZYLBaseUnknown>();
    // The list holds bare pointers, so deleting it does not release its items. This is used for a
    // list given up halfway and for the one being replaced.
    auto release = [](ZYLListPtrZYLBaseUnknown* iList) {
      for (ZYLBaseUnknown* item : *iList)
        if (item) item->Release();
    };
    for (int i = 0; i < read && !ioStream.Failed(); ++i) {
      // The marker stands for an item written without a value; a null is appended so that the
      // later externals keep their positions.
      if (ioStream.TakeMarker(ZYLSpecNoValue)) {
        values->Append(nullptr);
        continue;
      }
      const int32_t index = ioStream.ReadInt();
      uint32_t size = 0;
      const uint8_t* name = ioStream.ReadBinary(size);
      if (ioStream.Failed()) break;
      auto* external = new ZYLSpecExternal(_SEQUENCE_octet(size, name), index);
      external->SetOwner(iFeature);
      values->Append(external);
    }
    if (ioStream.Failed()) {
      release(values.get());
      return false;
    }
    ZYLListPtrZYLBaseUnknown* given = values.release();
    iData->SetExternalListRef(given);
    if (externals && externals != given) {
      release(externals);
      delete externals;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Writing.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteSpecEarly(ZYLEarlySpecAttr* iFeature) {
  // Writes the record in the order ReadSpecEarly takes it. Objects held in spec-object and
  // component lists are not part of it; they follow in WriteSpecEarlyRelations.
  if (Failed() || !iFeature) return;
  WriteString(iFeature->GetName());
  WriteString(ZYLUnicodeString(iFeature->IsA()));
  const uint32_t number = static_cast<uint32_t>(iFeature->GetInstanceNumber());
  const uint8_t identifier[kNumberBytes] = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                                            static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)};
  WriteBinary(identifier, kNumberBytes);
  if (_version < 0 || _version >= kStatusVersion) WriteInt(iFeature->MustBeRebuilt());
  int written = 0;
  // The count goes out before the slots, so it is worked out first with the same test the loop
  // below uses. With three slots of which the second holds a non-persistent block, 2 is written
  // and two records follow.
  for (int n = 1; n <= iFeature->GetSlotCount(); ++n) written += Written(iFeature->GetSlot(n)) ? 1 : 0;
  WriteInt(written);
  for (int n = 1; n <= iFeature->GetSlotCount() && !Failed(); ++n) {
    ZYLEarlyAttribute* slot = iFeature->GetSlot(n);
    if (!Written(slot)) continue;
    WriteString(ZYLUnicodeString(slot->GetName()));
    ZYLEarlyData* data = slot->GetData();
    // A block that gives no name cannot be created again by the factory, so its slot is written as
    // a relay, without arrays. The relations pass skips such blocks by the same name test.
    const char* blockName = data ? data->GetName() : nullptr;
    if (blockName) {
      WriteString(ZYLUnicodeString(blockName));
      ZYLSpecEarlyStream::WriteArrays(*this, data);
    } else {
      WriteNoValue();
    }
    if (_version >= 0 && _version < kFlagsVersion) continue;
    unsigned long flags = 0;
    if (slot->CanBearAppInfo()) flags |= kAppInfo;
    if (slot->CanBearValueInfo()) flags |= kValueInfo;
    if (slot->IsUpdatable()) flags |= kUpdate;
    WriteInt(static_cast<int32_t>(flags));
    // The quality is present only with the update flag. The reader takes it under the same
    // condition and uses 0 otherwise.
    if (flags & kUpdate) WriteInt(slot->GetQuality());
    if (auto* info = dynamic_cast<ZYLEarlyInfoAttribute*>(slot)) {
      const bool counted = _version < 0 || _version >= kCountedInfosVersion;
      if (counted) WriteInt(static_cast<int32_t>(info->GetInfoItems().size()));
      // One item of kind 2 with flags 1 and 0 gives 1, 2, 2, 1, 0 from version 6 on: item count,
      // kind, flag count, flags. In version 5 only 1, 0 is written.
      for (const auto& item : info->GetInfoItems()) {
        if (counted) {
          WriteInt(item->_kind);
          WriteInt(static_cast<int32_t>(item->_flags.size()));
        }
        for (unsigned char flag : item->_flags) WriteInt(flag);
      }
    }
    if (auto* appInfo = dynamic_cast<ZYLEarlyAppInfoAttribute*>(slot)) {
      WriteInt(static_cast<int32_t>(appInfo->GetAppInfoItems().size()));
      for (const auto& item : appInfo->GetAppInfoItems()) {
        WriteInt(item->_kind);
        // This one count serves both lists that follow, so an item must hold as many values as
        // positions. Kind 4 with positions 1, 3 and values 0, 1 goes out as 4, 2, 1, 3, 0, 1.
        WriteInt(item->_positions.Size());
        for (int position : item->_positions) WriteInt(position);
        for (unsigned char value : item->_values) WriteInt(value);
      }
    }
    if ((flags & kUpdate) && (_version < 0 || _version >= kStatusVersion))
      WriteInt(dynamic_cast<ZYLEarlyUpdateAttribute*>(slot)->GetUpToDateBit());
  }
  // No stream of its own.
  WriteInt(0);
}

void ZYLSpecNewStream::WriteSpecEarlyRelations(ZYLEarlySpecAttr* iFeature) {
  // Runs after the instance records, when objects can be named by relation. The reference and the
  // father come first, and a null one is still written because the reader takes both
  // unconditionally.
  if (Failed() || !iFeature) return;
  WriteRelation(static_cast<ZYLSpecObject*>(iFeature->GetReferencePtr()));
  WriteRelation(iFeature->GetFatherPtr());
  // Slots are named by their rank among the slots written, which the
  // reader counts the same way.
  int rank = 0;
  for (int n = 1; n <= iFeature->GetSlotCount(); ++n) {
    // With slots A (relay), B (not persistent) and C, A has rank 1, B has none and C has rank 2. A
    // relay moves the rank on although it writes no list.
    if (!Written(iFeature->GetSlot(n))) continue;
    ++rank;
    ZYLEarlyData* data = iFeature->GetSlot(n)->GetData();
    if (!data || !data->GetName()) continue;
    for (int components = 0; components <= 1; ++components) {
      ZYLListValZYLISpecObject_var* list = ZYLSpecEarlyStream::Objects(data, components);
      if (!list) continue;
      WriteInt(rank);
      WriteInt(list->Size());
      // A null element is written as a null relation, so that the number of relations equals the
      // size given before them.
      for (const ZYLISpecObject_var& object : *list) WriteRelation(object ? object->GetSpecObject() : nullptr);
    }
  }
}

// ---------------------------------------------------------------------------
// Reading.
// ---------------------------------------------------------------------------

ZYLEarlySpecAttr* ZYLSpecNewStream::ReadSpecEarly() {
  // Builds the feature from its class name, fills it slot by slot and returns it with one
  // reference for the caller, or null on failure. The handler owns the feature meanwhile, so each
  // early return gives it up.
  if (Failed()) return nullptr;
  ZYLUnicodeString name;
  ZYLUnicodeString className;
  ReadString(name);
  ReadString(className);
  if (Failed()) return nullptr;
  // Only classes the dictionary knows are made; a compact class is a kind of
  // ZYLEarlySpecAttr.
  ZYLISpecObject_var made;
  ZYLMetaClass* meta = fct_FindMetaObject(className.ConvertToChar());
  // The kind is tested before the instance is made, so a registered class of another family is not
  // created at all. It ends in the same error as a class the dictionary does not know.
  if (meta && meta->IsAKindOf("ZYLEarlySpecAttr") &&
      FAILED(ZYLCreateClassInstance(className.ConvertToChar(), IID_ZYLISpecObject, reinterpret_cast<void**>(made.Out()))))
    made = nullptr;
  ZYLHandler<ZYLEarlySpecAttr> feature(made ? dynamic_cast<ZYLEarlySpecAttr*>(made->GetSpecObject()) : nullptr);
  made = nullptr;
  if (!feature) {
    SpecStreamEarlyErrorChannel().TraPrint(1, "ZYLSpecNewStream::ReadEarly : Early creation of %s failed\n",
                            className.ConvertToChar());
    SetErrorCode(ZYLSpecStreamUnknownClass);
    return nullptr;
  }
  // The qualified call runs the ZYLSpecNamed form of SetName itself and bypasses an override in
  // the feature's own class.
  feature->ZYLSpecNamed::SetName(name);
  uint32_t size = 0;
  const uint8_t* identifier = ReadBinary(size);
  int32_t number = 0;
  if (identifier && size >= kNumberBytes)
    number = static_cast<int32_t>(identifier[0] | (identifier[1] << 8) | (identifier[2] << 16) |
                                  (static_cast<uint32_t>(identifier[3]) << 24));
  if (_version < 0 || _version >= kStatusVersion) feature->SetRebuildBits(ReadInt());
  const int32_t slots = ReadCount(2);
  if (Failed()) return nullptr;
  // Paired with SetUndo after the loop. Failures inside the loop leave it by break and not by
  // return, so the pair is kept on those paths too.
  feature->UnSetUndo();
  for (int32_t s = 0; s < slots && !Failed(); ++s) {
    ZYLUnicodeString slotText;
    ReadString(slotText);
    if (Failed()) break;
    const std::string slotName = slotText.ConvertToChar();
    // 0 means that the feature has no slot of this name yet; such a slot is added below once its
    // flags are known. This number hides the instance number of the outer scope, which is needed
    // again after the loop.
    int number = feature->GetAttributeNumber(slotName.c_str());
    ZYLEarlyData* data = nullptr;
    // Owns a block made for this record until a slot takes it, so leaving the loop early deletes
    // it. It stays empty when the slot's present block is refilled.
    std::unique_ptr<ZYLEarlyData> created;
    if (TakeMarker(ZYLSpecNoValue)) {
      // A relay: the slot of that name lets its block go.
      if (number) delete feature->GetSlot(number)->ReleaseData();
    } else {
      ZYLUnicodeString blockName;
      ReadString(blockName);
      if (Failed()) break;
      // A block the slot already holds is filled in place, and the name read is then used for
      // nothing. Only a missing slot or an empty one calls the factory.
      if (number && feature->GetSlot(number)->GetData()) {
        data = feature->GetSlot(number)->GetData();
      } else {
        created.reset(ZYLEarlyDataFactory::CreateBlock(blockName.ConvertToChar()));
        if (!created) {
          SpecStreamEarlyErrorChannel().TraPrint(1, "   ReadSpecEarly : block creation of %s failed \n", blockName.ConvertToChar());
          SetErrorCode(ZYLSpecStreamUnknownClass);
          break;
        }
        data = created.get();
      }
      // The arrays carry no type marks, so after a failure the position in the stream means
      // nothing and the remaining slots cannot be read.
      if (!ZYLSpecEarlyStream::ReadArrays(*this, data, feature.Get())) break;
    }
    if (_version >= 0 && _version < kFlagsVersion) {
      if (!number) {
        // A refused block (a raised error) stays here and goes with it.
        feature->InternalAddAttribute(created.get(), slotName.c_str(), kOldBehaviour, 0, 1);
        created.release();
        if (data) feature->StoreDescription(slotName.c_str(), data);
      } else if (created) {
        feature->GetSlot(number)->ReplaceData(created.release());
      }
      continue;
    }
    const unsigned long flags = static_cast<unsigned long>(ReadInt());
    const int quality = (flags & kUpdate) ? ReadInt() : 0;
    if (Failed()) break;
    if (!number) {
      feature->InternalAddAttribute(created.get(), slotName.c_str(), flags, quality, 1);
      created.release();
      if (data) feature->StoreDescription(slotName.c_str(), data);
      // Relies on the slot just added being the last one, so that its number is the slot count.
      number = feature->GetSlotCount();
    } else {
      if (created) feature->GetSlot(number)->ReplaceData(created.release());
      if (_version >= 0 && _version < kStatusVersion) {
        // An older stream gives the slot the class its flags ask for.
        ZYLEarlyAttribute* old = feature->GetSlot(number);
        // The block leaves the old slot before the swap and passes to the replacement, so the
        // arrays just read are kept. The number does not change, and so the slot's rank stays the
        // same.
        ZYLEarlyData* kept = old->ReleaseData();
        ZYLEarlyAttribute* replacement = feature->MakeSlot(kept, slotName.c_str(), flags, quality, 0);
        feature->SetAttribute(replacement, number);
        if (kept) kept->Lock();
      }
    }
    // Fetched only now, because the slot may have been added or exchanged above; a pointer taken
    // earlier could be that of the replaced slot.
    ZYLEarlyAttribute* slot = feature->GetSlot(number);
    if (flags & kValueInfo) {
      auto* info = dynamic_cast<ZYLEarlyInfoAttribute*>(slot);
      // Version 5 has no counts, so the slot's present items serve as the layout: items with 2 and
      // 1 flags consume three integers.
      if (_version >= 0 && _version < kCountedInfosVersion) {
        if (info)
          for (const auto& item : info->GetInfoItems())
            for (unsigned char& flag : item->_flags) flag = static_cast<unsigned char>(ReadInt());
      } else {
        const int32_t items = ReadCount(2);
        std::vector<std::unique_ptr<ZYLEarlyInfoAttribute::Item>> read;
        for (int32_t i = 0; i < items && !Failed(); ++i) {
          auto item = std::make_unique<ZYLEarlyInfoAttribute::Item>();
          item->_kind = ReadInt();
          const int32_t length = ReadCount(1);
          for (int32_t j = 0; j < length && !Failed(); ++j) item->_flags.push_back(static_cast<unsigned char>(ReadInt()));
          read.push_back(std::move(item));
        }
        // The items are read in full even if the slot cannot hold them, which keeps the stream in
        // step. They are handed over only when nothing failed.
        if (info && !Failed()) info->SetInfoItems(std::move(read));
      }
    }
    if (flags & kAppInfo) {
      auto* appInfo = dynamic_cast<ZYLEarlyAppInfoAttribute*>(slot);
      const int32_t items = ReadCount(2);
      std::vector<std::unique_ptr<ZYLEarlyAppInfoAttribute::Item>> read;
      for (int32_t i = 0; i < items && !Failed(); ++i) {
        auto item = std::make_unique<ZYLEarlyAppInfoAttribute::Item>();
        item->_kind = ReadInt();
        const int32_t n = ReadCount(2);
        for (int32_t j = 0; j < n && !Failed(); ++j) item->_positions.Append(ReadInt());
        for (int32_t j = 0; j < n && !Failed(); ++j) item->_values.push_back(static_cast<unsigned char>(ReadInt()));
        read.push_back(std::move(item));
      }
      if (appInfo && !Failed()) appInfo->SetAppInfoItems(std::move(read));
    }
    if ((flags & kUpdate) && (_version < 0 || _version >= kStatusVersion)) {
      const int32_t bit = ReadInt();
      if (auto* updatable = dynamic_cast<ZYLEarlyUpdateAttribute*>(slot)) updatable->SetUpToDateBit(bit & 1);
    }
  }
  feature->SetUndo();
  // The own stream: compact features have none to take; its bytes are passed over.
  const int32_t own = ReadCount(1);
  if (own > 0) GetBuffer().Advance(static_cast<uint32_t>(own));
  if (Failed()) return nullptr;
  // Numbered in the container only once read whole.
  if (_container && number > 0) {
    // A number beyond the instance table, or one already taken, fails the pass; the feature is not
    // moved to a free number, since relations refer to instances by number.
    if (number > _container->GetInstanceTableSize() || _container->RetrieveInstanceFromNumber(number)) {
      SetErrorCode(ZYLSpecStreamBadInstance);
      return nullptr;
    }
    feature->PlugAt(_container, number);
  }
  // This reference is the caller's. The handler drops its own on return, and ReadSpecInstance
  // adopts the one added here.
  feature->AddRef();
  return feature.Get();
}

int ZYLSpecNewStream::ReadSpecEarlyRelations(ZYLEarlySpecAttr* iFeature) {
  // Mirror of WriteSpecEarlyRelations; returns 1 on success and 0 for a failure or a null feature.
  // It must run on the feature as ReadSpecEarly left it, because the ranks are counted again from
  // its slots.
  if (Failed() || !iFeature) return 0;
  _SEQUENCE_octet name;
  int32_t index = 0;
  ZYLSpecRoot* reference = Owned(ReadRelation(name, index));
  if (Failed()) return 0;
  // A reference that is not itself compact is dropped without an error. One that is gets linked in
  // both directions.
  if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(reference)) {
    iFeature->SetReferencePtr(compact);
    iFeature->AppendToInstancesOf(compact);
  }
  ZYLSpecRoot* father = Owned(ReadRelation(name, index));
  if (Failed()) return 0;
  if (auto* named = dynamic_cast<ZYLSpecNamed*>(father)) iFeature->SetFatherAfterLoad(named);
  int rank = 0;
  for (int n = 1; n <= iFeature->GetSlotCount() && !Failed(); ++n) {
    ZYLEarlyAttribute* slot = iFeature->GetSlot(n);
    if (!Written(slot)) continue;
    ++rank;
    ZYLEarlyData* data = slot->GetData();
    if (!data || !data->GetName()) continue;
    for (int components = 0; components <= 1 && !Failed(); ++components) {
      // No list of this sort in the block's class means that nothing was written for it, so
      // nothing may be consumed either.
      if (!ZYLSpecEarlyStream::Objects(data, components)) continue;
      // The list of the slot the writer named: it must be this one.
      if (ReadInt() != rank) {
        if (!Failed()) SetErrorCode(ZYLSpecStreamUnknownClass);
        return 0;
      }
      const int32_t size = ReadCount(1);
      if (size < 0) return 0;
      auto list = std::make_unique<ZYLListValZYLISpecObject_var>();
      for (int32_t i = 0; i < size && !Failed(); ++i) {
        ZYLSpecRoot* element = Owned(ReadRelation(name, index));
        ZYLSpecObject* object = dynamic_cast<ZYLSpecObject*>(element);
        // The relation gave no object but did give a link name, so the link is solved now. If that
        // raises a link-solving error, the element stays null and still takes its place in the
        // list; other errors go on to the caller.
        if (!object && name.length()) {
          try {
            ZYLBaseUnknown_var solved = SolveLink(name, index);
            object = solved ? dynamic_cast<ZYLSpecObject*>(solved->GetImpl()) : nullptr;
          } catch (ZYLErrorException& raised) {
            if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLLinkSolveError")) throw;
          }
        }
        if (object && object->IsLoaded()) object->AddInverseEarlyAttrImpl(slot, 3);
        list->Append(ZYLISpecObject_var(object));
      }
      if (Failed()) return 0;
      ZYLSpecEarlyStream::SetObjects(data, components, list.release(), slot);
    }
    // A block of an older class is replaced as long as it upgrades.
    while (ZYLEarlyData* newer = slot->GetData()->Upgrade()) slot->ReplaceData(newer);
  }
  return Failed() ? 0 : 1;
}
