/*
 * Writes small object graphs into a marshalling archive and rebuilds them from its bytes.
 * ReadBuffer opens the bytes, takes the first class name and hands over to the Unmarshalling
 * registered for it; a node reads its own items and then calls ReadReference three times, which
 * leads back to Unmarshalling for nested nodes. Nodes carry a numbered identity, so shared ones
 * come back as one object, while blobs are created empty and filled without a number. The archives
 * opened inside these methods attach to the state behind the handle, so position and failure are
 * common to all of them. Items must be read in exactly the order they were written.
 */
#include "TestMarshalSchema.h"

#include <cstring>
#include <memory>

#include "ZYLMarshallableString.h"

namespace marshaltest {

TstNode::~TstNode() {
  Replace(_first, nullptr);
  Replace(_second, nullptr);
  Replace(_text, nullptr);
}

// Adds a reference before the old one is dropped, so setting a field to the object it already
// holds can't destroy it.
void TstNode::Replace(ZYLBaseUnknown*& ioField, ZYLBaseUnknown* iObject) {
  if (iObject) iObject->AddRef();
  Adopt(ioField, iObject);
}

// Takes over the caller's reference without adding one. The field changes before the release, so
// code run by a destructor no longer finds the old object in it.
void TstNode::Adopt(ZYLBaseUnknown*& ioField, ZYLBaseUnknown* iObject) {
  ZYLBaseUnknown* old = ioField;
  ioField = iObject;
  if (old) old->Release();
}

// The return value is 0 on every path and tells nothing; whoever needs the outcome has to ask the
// archive.
int TstNodeExt::Marshalling(ZYLMarshalHandle iHandle, int iFlag) {
  auto* node = dynamic_cast<TstNode*>(GetImpl(0));
  // For a node already written, the identity call puts a back-reference and returns 0, and no
  // content may follow it.
  if (!node || ZYLMakeMarshalIdent(iHandle, iFlag, "TstNode", node) == 0) return 0;
  ZYLMarshal archive(1);
  archive.GetMarshalArchive(iHandle);
  archive << node->_int << node->_long << node->_short << node->_byte << node->_double;
  ZYLMarshalAggregate(iHandle, &node->_name, nullptr);
  ZYLMarshalAggregate(iHandle, &node->_tag, nullptr);
  // Null fields are written too, as null references, so the reader can count on three. If one is
  // refused, the record is left without its end and won't read back.
  for (ZYLBaseUnknown* ref : {node->_first, node->_second, node->_text})
    if (!ZYLMarshalReference(ref, iHandle)) return 0;
  ZYLMakeMarshalEnd("TstNode", node, iHandle);
  return 0;
}

namespace {

// Accepts either text class, since both hold the same kind of content, and reads it into a Unicode
// string. The name comes from new[] and is the caller's to free, hence the holder.
bool ReadAggregate(ZYLMarshalHandle iHandle, ZYLUnicodeString& oText) {
  char* name = nullptr;
  int32_t length = 0;
  if (FAILED(ZYLUnmarshalGetClassName(iHandle, &name, &length))) return false;
  std::unique_ptr<char[]> hold(name);
  if (std::strcmp(name, "ZYLString") != 0 && std::strcmp(name, "ZYLUnicodeString") != 0) return false;
  return SUCCEEDED(ZYLUnmarshalCallAg(iHandle, &oText, nullptr));
}

}  // namespace

// Returns an object or null. A new or already known object comes with a reference for the caller
// to release; a given iObject is filled and returned without an extra one, and may be partly
// filled after a failure.
ZYLBaseUnknown* TstNodeExt::Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag) {
  ZYLMarshalIdent ident;
  if (ZYLBaseUnknown* known = ZYLCreateBegin(iHandle, iFlag, iObject, nullptr, &ident)) return known;
  // Null with number 0 means that no identity could be read, while null with another number starts
  // a new record.
  if (ident._number == 0) return nullptr;
  auto* node = dynamic_cast<TstNode*>(iObject);
  if (iObject && !node) return nullptr;
  if (!node) {
    node = new TstNode;
    // Registered before its content is read, so that back-references from nested records find it.
    // A given object has been registered by ZYLCreateBegin.
    CreateUnmarshalIdent(ident, node);
  }
  // What the caller gets back on failure: nothing new survives.
  auto fail = [&]() -> ZYLBaseUnknown* {
    // A given object still belongs to the caller, so only a node created here is released.
    if (!iObject) node->Release();
    return nullptr;
  };
  ZYLMarshal archive(2);
  archive.GetMarshalArchive(iHandle);
  archive >> node->_int >> node->_long >> node->_short >> node->_byte >> node->_double;
  ZYLUnicodeString tag;
  if (!ReadAggregate(iHandle, node->_name) || !ReadAggregate(iHandle, tag)) return fail();
  node->_tag = ZYLString(tag.ConvertToChar());
  // Marks the node as unfinished while its references are read. A back-reference to it from below
  // would close a ring of counted references that never reach zero.
  node->_reading = true;
  bool ok = true;
  auto next = [&]() -> ZYLBaseUnknown* {
    // After the first failure nothing more is read, and the remaining fields get null.
    ZYLBaseUnknown* ref = ok ? ReadReference(iHandle, ok) : nullptr;
    auto* inner = dynamic_cast<TstNode*>(ref);
    // If node 1 has 'R' 1 as its first reference, ReadReference gives node 1 itself, still marked:
    // that reference is dropped and the record fails. A finished node passes, so sharing works.
    if (inner && inner->_reading) {
      ref->Release();
      ok = false;
      return nullptr;
    }
    return ref;
  };
  node->AdoptFirst(next());
  node->AdoptSecond(next());
  node->AdoptText(next());
  // Cleared on failure as well, because a given object lives on; left set, it would make later
  // references to this node fail.
  node->_reading = false;
  if (!ok || FAILED(ZYLMakeUnmarshalEnd(iHandle))) return fail();
  return node;
}

// Writes the count and then one item per byte, so three bytes take 5 + 3 * 2 = 11 bytes in the
// archive.
HRESULT TstBlob::Serialize(ZYLMarshalHandle iHandle) {
  ZYLMarshal archive(1);
  if (FAILED(archive.GetMarshalArchive(iHandle))) return E_FAIL;
  archive << static_cast<int32_t>(_bytes.length());
  for (uint32_t i = 0; i < _bytes.length(); ++i) archive << _bytes[i];
  return archive.GetStatus();
}

HRESULT TstBlob::Unserialize(ZYLMarshalHandle iHandle) {
  ZYLMarshal archive(2);
  if (FAILED(archive.GetMarshalArchive(iHandle))) return E_FAIL;
  // The count is checked against the bytes left before the sequence is resized. If they are too
  // few it is 0, nothing is allocated and the status returned below is a failure.
  const int32_t count = archive.ReadCount(ZYLMarshal::ByteItemSize);
  _bytes.length(static_cast<uint32_t>(count));
  for (int32_t i = 0; i < count; ++i) archive >> _bytes[static_cast<uint32_t>(i)];
  return archive.GetStatus();
}

ZYLBaseUnknown* TstBlobFactory::CreateCorbaObject(int* oKind) {
  if (oKind) *oKind = 0;
  return new TstBlob;
}

// Null alone is ambiguous, so oOk tells a null reference (true) from a failed read (false). The
// caller owns the reference returned.
ZYLBaseUnknown* ReadReference(ZYLMarshalHandle iHandle, bool& oOk) {
  oOk = false;
  char* name = nullptr;
  int32_t length = 0;
  if (FAILED(ZYLUnmarshalGetClassName(iHandle, &name, &length))) return nullptr;
  std::unique_ptr<char[]> hold(name);
  ZYLBaseUnknown* result = nullptr;
  if (std::strcmp(name, ZYLMarshalNullClass) == 0) {
    oOk = true;
    return nullptr;
  }
  // Compares only the first 9 or 16 characters, so longer names with these beginnings match too.
  // The fourth character, 'S' or 'U', then picks the class.
  if (std::strncmp(name, "ZYLString", 9) == 0 || std::strncmp(name, "ZYLUnicodeString", 16) == 0) {
    ZYLBaseUnknown* maker = nullptr;
    if (name[3] == 'S') {
      auto* text = new ZYLStringObject;
      result = text->Unmarshalling(iHandle, nullptr, 0);
      maker = text;
    } else {
      auto* text = new ZYLUnicodeStringObject;
      result = text->Unmarshalling(iHandle, nullptr, 0);
      maker = text;
    }
    // The maker only lends its Unmarshalling; the result has its own reference.
    maker->Release();
  } else {
    ZYLMarshallableCorba* marshallable = nullptr;
    ZYLCreateCorba* creator = nullptr;
    // TstNode is found here through its extension, TstBlob only through the creator below, and an
    // unknown name through neither, which leaves the result null.
    if (SUCCEEDED(ZYLQueryInterfaceOnClass(name, IID_ZYLMarshallableCorba, reinterpret_cast<void**>(&marshallable)))) {
      result = marshallable->Unmarshalling(iHandle, nullptr, 0);
      marshallable->Release();
    } else if (SUCCEEDED(ZYLQueryInterfaceOnClass(name, IID_ZYLCreateCorba, reinterpret_cast<void**>(&creator)))) {
      int kind = 0;
      result = creator->CreateCorbaObject(&kind);
      creator->Release();
      // A creator that sets kind to -1 has its object returned without Unserialize.
      if (result && kind != -1) {
        ZYLSerialize_var serialize(result);
        if (!serialize || FAILED(serialize->Unserialize(iHandle))) {
          result->Release();
          result = nullptr;
        }
      }
    }
  }
  oOk = result != nullptr;
  return result;
}

// The object and the status are separate results: the caller should check both and release an
// object even when the status is a failure.
ZYLBaseUnknown* ReadBuffer(const char* iBuffer, int32_t iLength, ZYLBaseUnknown* iTarget, HRESULT* oStatus) {
  ZYLMarshal archive(4);
  ZYLMarshalHandle handle = archive.OpenMemoryBuffer(iBuffer, iLength);
  // The length is tested first, so the comparison stays inside short buffers. Only the marker
  // decides: a header damaged elsewhere isn't replaced.
  if (iLength < ZYLMarshalMarkerOffset + ZYLMarshalMarkerLength ||
      std::memcmp(iBuffer + ZYLMarshalMarkerOffset, ZYLMarshalMarker, ZYLMarshalMarkerLength) != 0) {
    // Has to come before the first read, which would otherwise take the opening items for a
    // header.
    archive.InitHeader();
    archive.SetMachineType('N');
  }
  ZYLBaseUnknown* result = nullptr;
  // With no destination this gives the length and takes nothing; the second call takes the text.
  // "TstNode" gives 7, and 8 bytes are allocated for the terminator.
  const int32_t length = ImportMarshalBuffer(handle, 0, nullptr, 0);
  if (length >= 0) {
    std::unique_ptr<char[]> name(new char[static_cast<size_t>(length) + 1]);
    if (ImportMarshalBuffer(handle, 0, name.get(), length) == length) {
      name[static_cast<size_t>(length)] = 0;
      ZYLMarshallableCorba* marshallable = nullptr;
      if (SUCCEEDED(
              ZYLQueryInterfaceOnClass(name.get(), IID_ZYLMarshallableCorba, reinterpret_cast<void**>(&marshallable)))) {
        result = marshallable->Unmarshalling(handle, iTarget, 0);
        marshallable->Release();
      }
    }
  }
  HRESULT status = archive.CloseArchiving();
  if (oStatus) *oStatus = status;
  return result;
}

ZYLImplementClass(TstNode, ZYLBaseUnknown, ZYLImplementation, "TstNode", "SysBaseTests");
// The extension is registered under the name "TstNode", so looking up that name from a buffer
// reaches its Unmarshalling. TstBlobFactory serves "TstBlob" the same way.
ZYLImplementClass(TstNodeExt, ZYLBaseUnknown, ZYLCodeExtension, "TstNode", "SysBaseTests");
ZYLImplementClass(TstBlob, ZYLBaseUnknown, ZYLImplementation, "TstBlob", "SysBaseTests");
ZYLImplementClass(TstBlobFactory, ZYLBaseUnknown, ZYLCodeExtension, "TstBlob", "SysBaseTests");
ZYLBindInterface(ZYLMarshallableCorba, TstNodeExt);
ZYLBindInterface(ZYLSerialize, TstBlob);
ZYLBindInterface(ZYLCreateCorba, TstBlobFactory);

}  // namespace marshaltest
