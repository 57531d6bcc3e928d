// A whole feature container written and read back: the features made again
// are equal to those written (a canonical dump), in either byte order; the
// golden bytes of an empty container; damaged streams refused without
// touching the container.
#include "FeatureFixture.h"
#include "ZYLEnv.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecValAny.h"
#include "ZYLSpecValues.h"
#include "FeatureDump.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds features in the fixture's container, writes them to a stream area, copies that area into
// a plain byte vector and reads the bytes into a second container. The trip is judged by comparing
// dumps, raw bytes and error codes. Damaged input comes from cutting or patching a good stream,
// and one older stream is put together by hand through the writer's own primitives. Whatever the
// read gives, the new container comes back to the test, which has to release it.
struct AreaFree {
  // A unique_ptr calls its deleter only for a non-null pointer, so a write that returns no area
  // frees nothing.
  void operator()(ZYLStreamArea* iArea) const {
    ZYLStreamArea* area = iArea;
    ZYLFreeStreamArea(area);
  }
};
using Area = std::unique_ptr<ZYLStreamArea, AreaFree>;

// The bytes are copied out, so the result stays valid after the area is freed.
Bytes BytesOf(const ZYLStreamArea& iArea) {
  const auto* b = static_cast<const uint8_t*>(iArea.Get());
  return Bytes(b, b + iArea.length());
}

// Reads iBytes into a new container: the pass's code.
int ReadInto(ZYLFeatContainer* iContainer, const Bytes& iBytes) {
  ZYLStreamArea area;
  // The cast is there because Put takes a pointer to non-const data, while the caller's vector is
  // const. An empty vector gives length 0, which is how the empty stream is tested.
  area.Put(const_cast<uint8_t*>(iBytes.data()));
  area.length(static_cast<uint32_t>(iBytes.size()));
  ZYLSpecNewStream reader;
  reader.SetContainer(iContainer);
  return reader.ReadAll(&area);
}

class StreamContainer : public FeatureTest {
 protected:
  // Each call uses a new writer, so nothing carries over when a test writes twice. The error check
  // is an EXPECT, so a failed write still returns, with an empty vector if there is no area.
  Bytes Write(ZYLFeatContainer* iContainer) {
    ZYLSpecNewStream writer;
    writer.SetContainer(iContainer);
    Area area(writer.WriteAll());
    EXPECT_EQ(writer.GetErrorCode(), 0);
    return area ? BytesOf(*area) : Bytes();
  }
  // A fresh container read from iBytes (the caller releases it).
  ZYLFeatContainer* Fresh(const Bytes& iBytes, int& oCode) {
    // The container is returned even when the read fails, so that a test can check it was left
    // empty. Callers must therefore release it on both paths.
    auto* container = new ZYLFeatContainer;
    oCode = ReadInto(container, iBytes);
    return container;
  }

  // Startups, instances with a gap, a literal, values of each kind.
  void Rich() {
    ZYLSpecObject* pad = StartUp("ScPad");
    ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
    ZYLSpecAttribute* count = pad->AddAttribute("Count", tk_integer, tk_list, ZYLUnicodeString(), sp_IN);
    ZYLSpecAttribute* flag = pad->AddAttribute("Flag", tk_boolean);
    ZYLSpecAttribute* octet = pad->AddAttribute("Octet", tk_octet);
    ZYLSpecAttribute* label = pad->AddAttribute("Label", tk_string, tk_list, ZYLUnicodeString(), sp_OUT);
    ZYLSpecAttribute* reals = pad->AddAttribute("Reals", tk_list, tk_real);
    ZYLSpecAttribute* ints = pad->AddAttribute("Ints", tk_list, tk_integer);
    ZYLSpecAttribute* texts = pad->AddAttribute("Texts", tk_list, tk_string);
    ZYLSpecAttribute* sketch = pad->AddAttribute("Sketch", tk_specobject);
    ZYLSpecAttribute* others = pad->AddAttribute("Others", tk_list, tk_specobject);
    ZYLSpecAttribute* to = pad->AddAttribute("To", tk_any);
    ZYLSpecAttribute* nan = pad->AddAttribute("NaN", tk_real);
    label->SetRole(ZYLUnicodeString("Caption"));
    pad->SetDouble(length, 20.0);
    // -70000 lies below the 16-bit range (-32768), so the value survives only if the wider bits
    // and the sign are both kept.
    pad->SetInteger(count, -70000);
    // Created under pad, so its instances carry pad's attributes as well: pocket below sets both
    // its own Depth and the inherited Length.
    ZYLSpecObject* sub = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("ScPocket"), ZYLUnicodeString("ScPocket"),
                                                      _container, pad);
    ZYLSpecAttribute* depth = sub->AddAttribute("Depth", tk_real);
    ZYLSpecObject* first = pad->Instanciate(ZYLUnicodeString("Pad.1"));
    ZYLSpecObject* gone = pad->Instanciate(ZYLUnicodeString("Gone"));
    ZYLSpecObject* second = pad->Instanciate();
    ZYLSpecObject* pocket = sub->Instanciate();
    second->SetUserId(ZYLUnicodeString("Housing"));
    // Overrides the 20.0 set on the startup, so the stream has to keep an own value apart from an
    // inherited one.
    second->SetDouble(length, -1.0);
    second->SetBoolean(flag, 1);
    // 200 is above 127, so an octet read back as a signed byte would show up as a difference.
    second->SetOctet(octet, 200);
    second->SetString(label, ZYLUnicodeString("twelve"));
    second->SetSpecObject(sketch, first);
    second->SetSpecObject(others, first);
    second->SetSpecObject(others, pocket);
    // The value designates an attribute of another feature, so the feature and the attribute must
    // both be found again on reading.
    second->SetSpecAttribute(to, first, length);
    // A NaN is unequal even to itself, so comparing doubles could not confirm this value;
    // comparing the text of two dumps can.
    second->SetDouble(nan, std::nan(""));
    ZYLList<double> r;
    r.Append(0.5);
    r.Append(-2.0);
    second->SetListDouble(reals, r);
    ZYLList<int> i;
    i.Append(5119);
    i.Append(-1);
    second->SetListInteger(ints, i);
    ZYLList<ZYLUnicodeString> t;
    t.Append(ZYLUnicodeString("a"));
    // The same text twice: a list has to keep its duplicates.
    t.Append(ZYLUnicodeString("a"));
    second->SetListString(texts, t);
    pocket->SetDouble(depth, 3.25);
    pocket->SetDouble(length, 1.0);
    first->MarkForRebuild(0);
    // Removed only after the later instances exist, so the gap lies between features that are
    // still there and is not at the end of the table.
    gone->remove();
    auto* radius = ZYLSpecLiteral::CreateStartUp(ZYLUnicodeString("Radius"), tk_real, _container, nullptr,
                                                 nullptr, ZYLUnicodeString());
    radius->SetDouble(2.5);
    auto* name = ZYLSpecLiteral::CreateStartUp(ZYLUnicodeString("Name"), tk_string, _container, nullptr, nullptr,
                                               ZYLUnicodeString());
    name->SetString(ZYLUnicodeString("cap"));
    // A literal made from another is valuated once written (the stream
    // keeps no valuated flag: every literal read is valuated).
    name->Instanciate(ZYLUnicodeString("NameCopy"), nullptr, 0, 0)->SetString(ZYLUnicodeString("copy"));
  }
};

TEST_F(StreamContainer, AnEmptyContainerIsItsGoldenBytes) {
  const Bytes bytes = Write(_container);
  // Small integers are written as 129 plus the value: 137 is version 8, and the order byte is 130
  // for little endian (1) or 129 for big endian (0). After it come a table size of 0 (129) and the
  // byte 222 that ends the instance records.
  const uint8_t order = ZYLSpecNewStream::HostIsLittleEndian() ? 130 : 129;
  // Its type factory writes a type count of 0.
  EXPECT_EQ(bytes, (Bytes{'S', 'P', 'E', 'C', 137, order, 129, 222, 129, 254}));
  // Starts at a value other than success, so the 0 expected below must come from the read.
  int code = -1;
  ZYLFeatContainer* back = Fresh(bytes, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(back->GetInstanceTableSize(), 0);
  back->Release();
}

TEST_F(StreamContainer, ARichContainerReadsBackEqual) {
  Rich();
  // Dumped before writing, so the comparison also fails if writing itself alters what gets stored.
  const std::string written = Dump(_container);
  const Bytes bytes = Write(_container);
  ASSERT_FALSE(bytes.empty());
  int code = -1;
  ZYLFeatContainer* back = Fresh(bytes, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Dump(back), written);
  // Written again, the same bytes.
  EXPECT_EQ(Write(back), bytes);
  back->Release();
}

TEST_F(StreamContainer, TheOtherByteOrderReadsTheSame) {
  Rich();
  const std::string written = Dump(_container);
  ZYLSpecNewStream writer;
  writer.SetContainer(_container);
  writer.SetWriteOtherOrder(1);
  Area area(writer.WriteAll());
  // An ASSERT, because the next statement dereferences the area.
  ASSERT_TRUE(area);
  const Bytes bytes = BytesOf(*area);
  // Proves that the switch had an effect; otherwise the test would merely repeat the host-order
  // round trip.
  EXPECT_NE(bytes, Write(_container));
  int code = -1;
  ZYLFeatContainer* back = Fresh(bytes, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Dump(back), written);
  back->Release();
}

TEST_F(StreamContainer, EveryTruncatedPrefixIsRefused) {
  Rich();
  const Bytes bytes = Write(_container);
  // An empty container takes exactly 10 bytes, so a longer stream shows that features were
  // written.
  ASSERT_GT(bytes.size(), 10u);
  // The longest prefix tried is two bytes short of the whole stream: for 12 bytes, the sizes run
  // from 0 to 10. Adding 1 on the left avoids an unsigned wrap that subtracting from the size
  // could cause.
  for (size_t size = 0; size + 1 < bytes.size(); ++size) {
    const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
    int code = 0;
    ZYLFeatContainer* back = Fresh(prefix, code);
    EXPECT_NE(code, 0) << "prefix of " << size;
    EXPECT_EQ(back->GetInstanceTableSize(), 0) << "prefix of " << size;
    back->Release();
  }
}

TEST_F(StreamContainer, HostileHeadersAndRecords) {
  Rich();
  const Bytes good = Write(_container);
  struct Case {
    const char* _what;
    size_t _at;
    uint8_t _byte;
    int _code;
  };
  // Offsets follow the header: magic at 0 to 3, version at 4, byte order at 5, table size at 6.
  // The table size fits in one byte here, so offset 7 is the kind byte of the first instance
  // record.
  const Case cases[] = {
      {"wrong magic", 0, 'X', ZYLSpecStreamBadMagic},
      {"kind byte 9", 7, 9, ZYLSpecStreamBadKind},
      {"table of 0 for numbered features", 6, 129, ZYLSpecStreamBadInstance},
  };
  for (const Case& c : cases) {
    // Each case patches a new copy, so exactly one byte is wrong and the code can be put down to
    // it.
    Bytes bytes = good;
    bytes[c._at] = c._byte;
    int code = 0;
    ZYLFeatContainer* back = Fresh(bytes, code);
    EXPECT_EQ(code, c._code) << c._what;
    EXPECT_EQ(back->GetInstanceTableSize(), 0) << c._what;
    back->Release();
  }
  int code = 0;
  ZYLFeatContainer* back = Fresh(Bytes{}, code);
  EXPECT_NE(code, 0);
  back->Release();
}

TEST_F(StreamContainer, UnsupportedVersionsRaise) {
  // 132 stands for version 3 and 138 for version 9, one below and one above the versions these
  // tests read.
  for (uint8_t version : {uint8_t{129 + 3}, uint8_t{129 + 9}}) {
    const Bytes bytes{'S', 'P', 'E', 'C', version, 130, 129, 222, 254};
    // Made here and not through Fresh, because the read raises: the exception would leave Fresh
    // before it returned the pointer, and the container could not be released.
    auto* container = new ZYLFeatContainer;
    const uint32_t id = RaisedId<ZYLSpecInternalError>([&] { ReadInto(container, bytes); });
    EXPECT_EQ(id, 0x20003u);
    container->Release();
  }
}

TEST_F(StreamContainer, OnlyVersionsSixToEightAreWritten) {
  // 5 can be read but not written, so it falls back to 8 just like numbers further out and text
  // that is no number.
  for (const char* asked : {"0", "5", "9", "x"}) {
    setenv("STREAMVERSION", asked, 1);
    EXPECT_EQ(ZYLSpecNewStream::VersionToWrite(), 8) << asked;
  }
  setenv("STREAMVERSION", "6", 1);
  EXPECT_EQ(ZYLSpecNewStream::VersionToWrite(), 6);
  // The environment belongs to the whole process, so a value left set would change the version
  // that later tests write. With it unset the stream carries 137, which is 129 + 8.
  unsetenv("STREAMVERSION");
  EXPECT_EQ(Write(_container)[4], 137);
}

// A stream of version 5: the attribute values inside the feature records,
// the pointing values in the older form (one pointed value; an attribute
// reference in a list followed by its position).
Bytes Version5Stream(const char* iPointingName) {
  ZYLSpecNewStream w;
  w.StartWrite();
  ZYLSpecStream& b = w.GetBuffer();
  b.WriteUChar(reinterpret_cast<const uint8_t*>("SPEC"), 4);
  w.WriteInt(5);
  w.WriteInt(ZYLSpecNewStream::HostIsLittleEndian());
  // The instance table size, which covers the two features numbered 1 and 2 below.
  w.WriteInt(2);
  // Writes one instance record up to its values. The value count sits in the high half of a byte,
  // so 3 values give 3 << 4 = 48, and the caller must then write exactly that many values.
  auto feature = [&](const char* iName, uint8_t iNumber, int iValues) {
    b.WriteUChar(0);
    w.WriteString(ZYLUnicodeString(iName));
    w.WriteInt(1);
    w.WriteInt(2);
    w.WriteUuid(ZYLSpecUuidBytes{iNumber});
    b.WriteUChar(static_cast<uint8_t>(iValues << 4));
    const uint8_t number[4] = {iNumber, 0, 0, 0};
    w.WriteBinary(number, 4);
  };
  ZYLSpecValObject next;
  ZYLSpecValListAny refs(nullptr, 0);
  ZYLSpecValScalar<double, tk_real> size;
  feature("OldT", 1, 3);
  // The two pointing attributes are declared with empty values here; what they point to comes
  // later, in the relations records.
  w.WriteSpecValRoot(ZYLUnicodeString("Next"), &next, nullptr);
  w.WriteSpecValRoot(ZYLUnicodeString("Refs"), &refs, nullptr);
  w.WriteSpecValRoot(ZYLUnicodeString("Size"), &size, nullptr);
  feature("OldI", 2, 0);
  b.WriteUChar(ZYLSpecEndInstances);
  // The startup: its pointing values, then the instance.
  b.WriteUChar(4);
  w.WriteNoValue();
  w.WriteNoValue();
  w.WriteString(ZYLUnicodeString("OldT"));
  w.WriteNoValue();
  w.WriteNoValue();
  // The attribute name is the parameter, so a caller can name one the feature lacks. The 2 after
  // it is the number of the pointed feature, OldI.
  w.WriteString(ZYLUnicodeString(iPointingName));
  w.WriteInt(2);
  w.WriteString(ZYLUnicodeString("Refs"));
  b.WriteUChar(ZYLSpecMarkAttribute);
  // The reference is to attribute Size of feature 1, so the startup points to one of its own
  // attributes.
  w.WriteInt(1);
  w.WriteString(ZYLUnicodeString("Size"));
  w.WriteInt(0);
  w.WriteNoValue();
  b.WriteUChar(0);
  // The instance's startup is given by its number, 1, which is OldT.
  w.WriteInt(1);
  w.WriteNoValue();
  w.WriteNoValue();
  w.WriteInt(0);
  w.WriteInt(0);
  w.WriteInt(0);
  w.WriteNoValue();
  return Bytes(b.GetBytes(), b.GetBytes() + b.GetLength());
}

TEST_F(StreamContainer, AVersion5StreamReadsItsOlderRelations) {
  const Bytes bytes = Version5Stream("Next");
  int code = -1;
  ZYLFeatContainer* back = Fresh(bytes, code);
  ASSERT_EQ(code, 0);
  ZYLSpecObject* type = back->RetrieveInstanceFromNumber(1);
  ZYLSpecObject* instance = back->RetrieveInstanceFromNumber(2);
  ASSERT_TRUE(type && instance);
  EXPECT_EQ(instance->GetStartUpPtr(), type);
  EXPECT_EQ(type->GetSpecObject("Next"), instance);
  ZYLSpecAttribute* refsKey = type->GetAttrKeyPtr(ZYLUnicodeString("Refs"));
  ASSERT_NE(refsKey, nullptr);
  ASSERT_EQ(type->GetListSize(refsKey), 1);
  ZYLSpecObject* pointed = nullptr;
  // The entry written with position 0 is found at index 1: list indexes start at 1 here.
  ZYLSpecAttribute* attribute = type->GetSpecAttributeAt(refsKey, 1, &pointed);
  EXPECT_EQ(pointed, type);
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(Str(attribute->GetName()), "Size");
  back->Release();

  // An attribute the feature does not have: code 23.
  back = Fresh(Version5Stream("Nope"), code);
  EXPECT_EQ(code, ZYLSpecStreamOldNoAttribute);
  // The instance records of this stream are sound and the error arises only in the relations, yet
  // no feature may remain in the container.
  EXPECT_EQ(back->GetInstanceTableSize(), 0);
  back->Release();
}

// A late type read never borrows a compiled class: a startup whose type
// names one is refused with code 36.
TEST_F(StreamContainer, ALateTypeNamingACompiledClassIsRefused) {
  for (const char* compiled : {"ZYLSpecLiteral", "ZYLFeatContainer", "ZYLSpecComposite"}) {
    std::string type = compiled;
    // The last letter is replaced by '#', so the startup can be created under a name that is no
    // compiled class. The length stays the same, so putting the letter back in the stream shifts
    // no other byte.
    type.back() = '#';
    auto* container = new ZYLFeatContainer;
    ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Evil"), ZYLUnicodeString(type.c_str()), container);
    Bytes bytes = Write(container);
    container->Release();
    auto at = std::search(bytes.begin(), bytes.end(), type.begin(), type.end());
    // Must stop the test here, since the next statement writes through the iterator.
    ASSERT_NE(at, bytes.end()) << compiled;
    *(at + static_cast<long>(type.size()) - 1) = static_cast<uint8_t>(std::string(compiled).back());
    int code = 0;
    ZYLFeatContainer* back = Fresh(bytes, code);
    EXPECT_EQ(code, ZYLSpecStreamBadLateType) << compiled;
    EXPECT_EQ(back->GetInstanceTableSize(), 0) << compiled;
    back->Release();
  }
}

}  // namespace
