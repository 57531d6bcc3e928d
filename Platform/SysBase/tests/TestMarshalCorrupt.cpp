// Truncated, damaged and hostile marshalled buffers: each gives a clear
// failure (E_FAIL, a null object), never a crash, a read past the end, a deep
// recursion or an unbounded allocation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestMarshalSchema.h"

using namespace marshaltest;

namespace {

using MarshalCorruptBytes = std::vector<char>;

// Raw items, to build buffers no writer makes.
struct Raw {
  // Each builder method returns this object by reference, so a chain begun on a temporary must be
  // copied, or its b used, within the same expression.
  MarshalCorruptBytes b;
  Raw& Tag(char iTag) {
    b.push_back(iTag);
    return *this;
  }
  // Low byte first on any host: U32(2) appends 02 00 00 00.
  Raw& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    return *this;
  }
  Raw& Item(char iTag, uint32_t v) { return Tag(iTag).U32(v); }
  // The length comes before the bytes and no terminator follows: Text("n") gives 'c', 01 00 00 00,
  // 'n'.
  Raw& Text(const std::string& t) {
    Item('c', static_cast<uint32_t>(t.size()));
    b.insert(b.end(), t.begin(), t.end());
    return *this;
  }
  Raw& Header() {
    // The 23 characters copied end with the 'L' at index 22; with the zero pushed after them the
    // header takes 24 bytes. HostileBuffers changes bytes 0 and 22 by index, so this layout has to
    // stay.
    const char h[] = "ZYLM\x01KELTRANE-VORLANESL";
    b.insert(b.end(), h, h + 23);
    b.push_back(0);
    return *this;
  }
  // A node record's items after its identity: scalars and two aggregates.
  Raw& NodeItems() {
    // The order must match what TstNodeExt::Unmarshalling reads. After its tag 'h' carries two
    // bytes, 'b' one and 'd' the eight zeros of the loop. Each aggregate is a class name, the tag
    // 'A' and the text.
    Item('i', 1).Item('l', 2).Tag('h').Tag(0).Tag(0).Tag('b').Tag(0).Tag('d');
    for (int i = 0; i < 8; ++i) Tag(0);
    return Text("ZYLUnicodeString").Tag('A').Text("n").Text("ZYLString").Tag('A').Text("t");
  }
  // A null reference is this class name alone, with no identity after it. A complete node record
  // needs three references, null or not, before its 'E' item.
  Raw& Null() { return Text("__NULL_POINTER"); }
};

// A chain of iDepth nodes, each the first reference of the one before.
MarshalCorruptBytes Chain(int iDepth) {
  std::vector<TstNode*> nodes;
  for (int i = 0; i < iDepth; ++i) {
    nodes.push_back(new TstNode);
    if (i) nodes[i - 1]->SetFirst(nodes[i]);
  }
  ZYLMarshal out(3);
  ZYLMarshalHandle h = out.OpenArchiving();
  // Writing has to succeed at every depth used here, so that a failure in NestingIsBounded comes
  // from the reader.
  EXPECT_EQ(ZYLMarshalReference(nodes.front(), h), 1);
  MarshalCorruptBytes b(static_cast<size_t>(out.FlushBufferLength()));
  out.FlushMarshalBuffer(b.data(), static_cast<int32_t>(b.size()));
  // Front to back: a node's destructor drops its hold on the next one, which still has the
  // reference from its creation, so no long chain of nested destructors runs.
  for (TstNode* n : nodes) n->Release();
  return b;
}

// A graph using every kind of record.
MarshalCorruptBytes Good() {
  auto* root = new TstNode;
  auto* shared = new TstNode;
  auto* blob = new TstBlob;
  const uint8_t raw[] = {1, 2, 3, 4};
  blob->_bytes = _SEQUENCE_octet(4, raw);
  root->SetFirst(shared);
  // The second reference to the same node makes a back-reference record, and the blob below adds a
  // record without identity. The references left unset are written as nulls.
  root->SetSecond(shared);
  shared->SetSecond(blob);
  ZYLMarshal out(3);
  ZYLMarshalHandle h = out.OpenArchiving();
  ZYLMarshallableCorba_var(root)->Marshalling(h, 0);
  MarshalCorruptBytes b(static_cast<size_t>(out.FlushBufferLength()));
  out.FlushMarshalBuffer(b.data(), static_cast<int32_t>(b.size()));
  root->Release();
  shared->Release();
  blob->Release();
  return b;
}

// Reads iBytes; true when the read succeeded as a whole.
bool Reads(const MarshalCorruptBytes& iBytes) {
  HRESULT status = E_UNEXPECTED;
  ZYLBaseUnknown* read = ReadBuffer(iBytes.data(), static_cast<int32_t>(iBytes.size()), nullptr, &status);
  // Both are needed: an object can come back although closing the archive reports a failure. It is
  // released in either case.
  bool ok = read && status == S_OK;
  if (read) read->Release();
  return ok;
}

}  // namespace

TEST(MarshalCorrupt, EveryTruncationFails) {
  const MarshalCorruptBytes good = Good();
  // The whole buffer has to read first, otherwise the failures below would prove nothing about the
  // cut.
  ASSERT_TRUE(Reads(good));
  // The lengths run from 0 to one byte short of the whole. Those too short to hold the marker also
  // take the path in ReadBuffer that supplies a default header.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(Reads(MarshalCorruptBytes(good.begin(), good.begin() + n))) << n;
}

TEST(MarshalCorrupt, EveryDamagedByteIsSurvived) {
  const MarshalCorruptBytes good = Good();
  for (size_t at = 0; at < good.size(); ++at) {
    // The masks flip the lowest bit, the highest bit and all bits: a length byte of 4 becomes 5,
    // 132 or 251. The result isn't checked, because a changed scalar such as _int still makes a
    // valid buffer.
    for (char x : {'\x01', '\x80', '\xFF'}) {
      MarshalCorruptBytes bad = good;
      bad[at] = static_cast<char>(bad[at] ^ x);
      Reads(bad);  // succeed or fail, but cleanly (the sanitizers watch)
    }
  }
}

TEST(MarshalCorrupt, NestingIsBounded) {
  // The reader's limit lies somewhere from 200 to 299 nested nodes; each level is another call of
  // Unmarshalling through ReadReference.
  EXPECT_TRUE(Reads(Chain(200)));
  EXPECT_FALSE(Reads(Chain(300)));
}

TEST(MarshalCorrupt, HostileBuffers) {
  struct Case {
    const char* what;
    Raw raw;
  };
  // The common start is a header and the identity of object 1, the number a first record must
  // have. Each case copies it before adding items.
  const Raw node = Raw().Header().Text("TstNode").Item('I', 1);
  std::vector<Case> cases;
  cases.push_back({"class name longer than the buffer", Raw().Header().Item('c', 0xFFFFFFFFu).Tag('x')});
  cases.push_back({"first object numbered 2", Raw().Header().Text("TstNode").Item('I', 2).NodeItems()});
  cases.push_back({"back-reference to nothing read", Raw().Header().Text("TstNode").Item('R', 1)});
  cases.push_back({"back-reference 0", Raw(node).NodeItems().Text("TstNode").Item('R', 0)});
  cases.push_back({"back-reference ahead", Raw(node).NodeItems().Text("TstNode").Item('R', 7)});
  // The open record is number 1, so an end item carrying 2 must not close it.
  cases.push_back({"end of another record", Raw(node).NodeItems().Null().Null().Null().Item('E', 2)});
  cases.push_back({"no end record", Raw(node).NodeItems().Null().Null().Null()});
  cases.push_back({"item of the wrong kind", Raw(node).Item('l', 1)});
  cases.push_back({"unknown class in a reference", Raw(node).NodeItems().Text("NoSuchClass").Item('I', 2)});
  // The scalars are spelled out because NodeItems would go on to write an accepted text class;
  // here ReadAggregate meets "TstNode" in its place.
  cases.push_back({"aggregate of another class", Raw(node)
                                                     .Item('i', 1)
                                                     .Item('l', 2)
                                                     .Tag('h').Tag(0).Tag(0).Tag('b').Tag(0)
                                                     .Tag('d').U32(0).U32(0)
                                                     .Text("TstNode").Tag('A').Text("n")});
  // Only one byte item of two bytes follows, far less than the count claims, so ReadCount must
  // refuse before the sequence is resized.
  cases.push_back({"blob count beyond the buffer",
                   Raw(node).NodeItems().Text("TstBlob").Item('i', 0x7FFFFFFF).Tag('b').Tag(1)});
  cases.push_back({"negative blob count", Raw(node).NodeItems().Text("TstBlob").Item('i', 0xFFFFFFFFu)});
  // Number 1 is the node being read, so the reference exists but isn't a text.
  cases.push_back({"text reference to a node", Raw(node).NodeItems().Null().Null().Text("ZYLString").Item('R', 1)});
  // Apart from the byte changed next, this is the complete buffer that reads at the end of the
  // test. With the marker in place ReadBuffer supplies no default header and the damaged one is
  // judged as it stands.
  Raw badMagic = Raw(node).NodeItems().Null().Null().Null().Item('E', 1);
  badMagic.b[0] = 'X';
  cases.push_back({"damaged header, marker intact", badMagic});
  Raw badMachine = Raw(node).NodeItems().Null().Null().Null().Item('E', 1);
  badMachine.b[22] = 'B';
  cases.push_back({"unknown machine type", badMachine});
  for (const Case& c : cases) EXPECT_FALSE(Reads(c.raw.b)) << c.what;
  // The same skeleton, complete, reads: the cases above fail for their fault.
  EXPECT_TRUE(Reads(Raw(node).NodeItems().Null().Null().Null().Item('E', 1).b));
}

TEST(MarshalCorrupt, ReadCountIsCappedByTheBytesLeft) {
  // A count of 3 and then three int items of five bytes each, so 15 bytes are left once the count
  // has been read.
  Raw raw = Raw().Header().Item('i', 3);
  for (int i = 0; i < 3; ++i) raw.Item('i', 0);
  ZYLMarshal in(4);
  in.OpenMemoryBuffer(raw.b.data(), static_cast<int32_t>(raw.b.size()));
  EXPECT_EQ(in.ReadCount(ZYLMarshal::IntItemSize), 3);
  ZYLMarshal tight(4);
  // One byte less leaves 14 where three items need 15: the count comes back as 0 and the reader
  // fails, so a loop over it doesn't run.
  tight.OpenMemoryBuffer(raw.b.data(), static_cast<int32_t>(raw.b.size()) - 1);
  EXPECT_EQ(tight.ReadCount(ZYLMarshal::IntItemSize), 0);
  EXPECT_EQ(tight.GetStatus(), E_FAIL);
}
