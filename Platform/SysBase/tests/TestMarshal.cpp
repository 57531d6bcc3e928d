// The marshalling archive: round trips of items and object graphs, the
// header, buffers without header, lookup by class name, modes and handles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "TestMarshalSchema.h"
#include "ZYLMarshallableString.h"

using namespace marshaltest;

namespace {

using MarshalBytes = std::vector<char>;

MarshalBytes Flush(const ZYLMarshal& iArchive) {
  MarshalBytes b(static_cast<size_t>(iArchive.FlushBufferLength()));
  EXPECT_EQ(iArchive.FlushMarshalBuffer(b.data(), static_cast<int32_t>(b.size())), S_OK);
  return b;
}

// Writes an object as a property stream is written: its own Marshalling
// into a mode 3 archive.
MarshalBytes WriteObject(ZYLBaseUnknown* iObject) {
  ZYLMarshal archive(3);
  ZYLMarshalHandle h = archive.OpenArchiving();
  ZYLMarshallableCorba_var m(iObject);
  EXPECT_TRUE(!!m);
  if (!!m) m->Marshalling(h, 0);
  MarshalBytes b = Flush(archive);
  EXPECT_EQ(archive.CloseArchiving(), S_OK);
  return b;
}

// Reads iBytes as a property stream is read; the node read (the caller
// releases it), or null.
TstNode* ReadNode(const MarshalBytes& iBytes) {
  HRESULT status = E_UNEXPECTED;
  ZYLBaseUnknown* read = ReadBuffer(iBytes.data(), static_cast<int32_t>(iBytes.size()), nullptr, &status);
  EXPECT_EQ(status, S_OK);
  auto* node = dynamic_cast<TstNode*>(read);
  if (!node && read) read->Release();
  return node;
}

TstNode* NewNode(int32_t iValue, const char* iName) {
  auto* n = new TstNode;
  n->_int = iValue;
  n->_long = -iValue;
  n->_short = static_cast<int16_t>(iValue);
  n->_byte = static_cast<unsigned char>(iValue);
  n->_double = iValue + 0.25;
  n->_name = ZYLUnicodeString(iName);
  n->_tag = ZYLString(iName);
  return n;
}

}  // namespace

TEST(Marshal, ScalarsAndTextsRoundTrip) {
  const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  const long longs[] = {0L, -2147483648L, 2147483647L};
  const int16_t shorts[] = {0, -32768, 32767};
  const unsigned char bytes[] = {0, 0x7F, 0xFF};
  const double doubles[] = {0.0, -0.0, 1e-310, -1.5, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  const std::string texts[] = {"", "a", std::string("nul\0inside", 10), "caf\xC3\xA9 \xE2\x82\xAC"};

  ZYLMarshal out(3);
  ZYLMarshalHandle h = out.OpenArchiving();
  for (int32_t v : ints) out << v;
  for (long v : longs) out << v;
  for (int16_t v : shorts) out << v;
  for (unsigned char v : bytes) out << v;
  for (double v : doubles) out << v;
  for (const std::string& t : texts) out << ZYLString(t) << ZYLUnicodeString(t.data(), static_cast<int>(t.size()));
  out << static_cast<const char*>(nullptr);
  const ZYLUnicodeString uni("\xC3\xBC" "ber");
  const ZYLString eight("plain");
  EXPECT_EQ(ZYLMarshalAggregate(h, &uni), S_OK);
  EXPECT_EQ(ZYLMarshalAggregate(h, &eight), S_OK);
  MarshalBytes b = Flush(out);

  ZYLMarshal in(4);
  ZYLMarshalHandle r = in.OpenMemoryBuffer(b.data(), static_cast<int32_t>(b.size()));
  for (int32_t v : ints) {
    int32_t got = 7;
    in >> got;
    EXPECT_EQ(got, v);
  }
  for (long v : longs) {
    long got = 7;
    in >> got;
    EXPECT_EQ(got, v);
  }
  for (int16_t v : shorts) {
    int16_t got = 7;
    in >> got;
    EXPECT_EQ(got, v);
  }
  for (unsigned char v : bytes) {
    unsigned char got = 7;
    in >> got;
    EXPECT_EQ(got, v);
  }
  for (double v : doubles) {
    double got = 7;
    in >> got;
    EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << v;
  }
  for (const std::string& t : texts) {
    ZYLString s8;
    ZYLUnicodeString s16;
    in >> s8 >> s16;
    EXPECT_EQ(s8.Std(), t);
    EXPECT_EQ(s16.Std(), t);
  }
  ZYLString empty("x");
  in >> empty;
  EXPECT_TRUE(empty.IsEmpty());
  // Aggregates: class name, then the content, into either kind of text.
  for (const char* cls : {"ZYLUnicodeString", "ZYLString"}) {
    char* name = nullptr;
    int32_t len = 0;
    ASSERT_EQ(ZYLUnmarshalGetClassName(r, &name, &len), S_OK);
    EXPECT_STREQ(name, cls);
    EXPECT_EQ(len, static_cast<int32_t>(std::strlen(cls)));
    delete[] name;
    ZYLString s;
    ASSERT_EQ(ZYLUnmarshalCallAg(r, &s), S_OK);
    EXPECT_STREQ(s, cls[3] == 'U' ? "\xC3\xBC" "ber" : "plain");
  }
  EXPECT_EQ(in.GetStatus(), S_OK);
  // Nothing is left: one more read fails and stays failed.
  int32_t extra = 9;
  in >> extra;
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(in.CloseArchiving(), E_FAIL);
}

TEST(Marshal, HeaderCarriesTheMarker) {
  ZYLMarshal out(3);
  out.OpenArchiving();
  MarshalBytes b = Flush(out);
  ASSERT_EQ(b.size(), static_cast<size_t>(ZYLMarshalHeaderLength));
  EXPECT_EQ(std::string(b.data() + 5, 17), "KELTRANE-VORLANES");
  EXPECT_EQ(std::string(b.data(), 5), std::string("ZYLM\x01", 5));
  EXPECT_EQ(b[22], 'L');
  // Every open starts a fresh buffer with its header.
  out << int32_t{5};
  out.OpenArchiving();
  EXPECT_EQ(out.FlushBufferLength(), ZYLMarshalHeaderLength);
}

TEST(Marshal, GraphWithBackReferencesAndNulls) {
  TstNode* root = NewNode(1, "root");
  TstNode* shared = NewNode(2, "shared");
  auto* text = new ZYLUnicodeStringObject(ZYLUnicodeString("t\xC3\xA9xt"));
  auto* blob = new TstBlob;
  const uint8_t raw[] = {9, 0, 255};
  blob->_bytes = _SEQUENCE_octet(3, raw);
  root->SetFirst(shared);
  root->SetSecond(shared);  // the same object twice: one record, one back-reference
  root->SetText(text);
  shared->SetFirst(blob);  // through ZYLSerialize and ZYLCreateCorba
  shared->SetText(text);   // a back-reference from a nested record
  MarshalBytes b = WriteObject(root);
  // One record each: the second reference to "shared" and to the text are
  // back-references.
  std::string all(b.begin(), b.end());
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("TstNodeI"), 2u);
  EXPECT_EQ(count("TstNodeR"), 1u);
  EXPECT_EQ(count("ZYLUnicodeStringI"), 1u);
  EXPECT_EQ(count("ZYLUnicodeStringR"), 1u);
  EXPECT_EQ(count("t\xC3\xA9xt"), 1u);

  TstNode* r = ReadNode(b);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->_int, 1);
  EXPECT_EQ(r->_long, -1);
  EXPECT_EQ(r->_double, 1.25);
  EXPECT_STREQ(r->_name.ConvertToChar(), "root");
  EXPECT_STREQ(r->_tag, "root");
  ASSERT_NE(r->_first, nullptr);
  EXPECT_EQ(r->_first, r->_second);
  auto* s = dynamic_cast<TstNode*>(r->_first);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_int, 2);
  EXPECT_EQ(s->_second, nullptr);
  EXPECT_EQ(s->_text, r->_text);
  auto* t = dynamic_cast<ZYLUnicodeStringObject*>(r->_text);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->GetText().ConvertToChar(), "t\xC3\xA9xt");
  auto* bl = dynamic_cast<TstBlob*>(s->_first);
  ASSERT_NE(bl, nullptr);
  EXPECT_TRUE(bl->_bytes == blob->_bytes);
  r->Release();
  root->Release();
  shared->Release();
  text->Release();
  blob->Release();
}

TEST(Marshal, IdentityRecordsAndNullReference) {
  TstNode* node = NewNode(3, "n");
  ZYLMarshal out(3);
  ZYLMarshalHandle h = out.OpenArchiving();
  EXPECT_EQ(ZYLMakeMarshalIdent(h, 0, "TstNode", node), 1);
  EXPECT_EQ(ZYLMakeMarshalEnd("TstNode", node, h), S_OK);
  EXPECT_EQ(ZYLMakeMarshalIdent(h, 0, "TstNode", node), 0);  // already written
  EXPECT_EQ(ZYLMarshalReference(nullptr, h), 1);
  // An object without any marshalling interface is refused, nothing written.
  const int32_t before = out.FlushBufferLength();
  auto* plain = new ZYLBaseUnknown;
  EXPECT_EQ(ZYLMarshalReference(plain, h), 0);
  EXPECT_EQ(out.FlushBufferLength(), before);
  EXPECT_EQ(ZYLMakeMarshalEnd("ZYLBaseUnknown", plain, h), E_FAIL);  // never begun: the writer fails
  EXPECT_EQ(out.FlushBufferLength(), 0);
  plain->Release();

  ZYLMarshal again(3);
  h = again.OpenArchiving();
  ZYLMakeMarshalIdent(h, 0, "TstNode", node);
  ZYLMakeMarshalEnd("TstNode", node, h);
  ZYLMakeMarshalIdent(h, 0, "TstNode", node);
  ZYLMarshalReference(nullptr, h);
  MarshalBytes b = Flush(again);
  ZYLMarshal in(4);
  ZYLMarshalHandle r = in.OpenMemoryBuffer(b.data(), static_cast<int32_t>(b.size()));
  char* name = nullptr;
  int32_t len = 0;
  ASSERT_EQ(ZYLUnmarshalGetClassName(r, &name, &len), S_OK);
  delete[] name;
  ZYLMarshalIdent ident;
  auto* target = new TstNode;
  EXPECT_EQ(ZYLCreateBegin(r, 0, target, nullptr, &ident), nullptr);
  EXPECT_EQ(ident._number, 1);
  EXPECT_EQ(ZYLMakeUnmarshalEnd(r), S_OK);
  ASSERT_EQ(ZYLUnmarshalGetClassName(r, &name, &len), S_OK);
  delete[] name;
  ZYLBaseUnknown* back = ZYLCreateBegin(r, 0, nullptr, nullptr, &ident);
  EXPECT_EQ(back, target);  // the given object was registered
  bool ok = false;
  EXPECT_EQ(ReadReference(r, ok), nullptr);
  EXPECT_TRUE(ok);
  EXPECT_EQ(in.CloseArchiving(), S_OK);
  back->Release();
  target->Release();
  node->Release();
}

TEST(Marshal, GivenObjectIsFilled) {
  TstNode* node = NewNode(4, "given");
  MarshalBytes b = WriteObject(node);
  auto* target = new TstNode;
  HRESULT status = E_UNEXPECTED;
  EXPECT_EQ(ReadBuffer(b.data(), static_cast<int32_t>(b.size()), target, &status), target);
  EXPECT_EQ(status, S_OK);
  EXPECT_EQ(target->_int, 4);
  EXPECT_STREQ(target->_name.ConvertToChar(), "given");
  target->Release();
  node->Release();
}

TEST(Marshal, BufferWithoutHeaderReadsWithDefaultHeader) {
  TstNode* node = NewNode(5, "old");
  MarshalBytes b = WriteObject(node);
  MarshalBytes bare(b.begin() + ZYLMarshalHeaderLength, b.end());
  TstNode* r = ReadNode(bare);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->_int, 5);
  EXPECT_STREQ(r->_tag, "old");
  r->Release();

  // Without InitHeader the same bytes are taken for a bad header.
  ZYLMarshal in(4);
  ZYLMarshalHandle h = in.OpenMemoryBuffer(bare.data(), static_cast<int32_t>(bare.size()));
  EXPECT_EQ(ImportMarshalBuffer(h, 0, nullptr, 0), -1);
  EXPECT_EQ(in.CloseArchiving(), E_FAIL);
  // A machine type of no known meaning fails the reader.
  ZYLMarshal odd(4);
  odd.OpenMemoryBuffer(bare.data(), static_cast<int32_t>(bare.size()));
  odd.InitHeader();
  odd.SetMachineType('B');
  EXPECT_EQ(odd.GetStatus(), E_FAIL);
  node->Release();
}

TEST(Marshal, LookupByClassName) {
  void* p = nullptr;
  EXPECT_EQ(ZYLQueryInterfaceOnClass("TstNode", IID_ZYLMarshallableCorba, &p), S_OK);
  ASSERT_NE(p, nullptr);
  static_cast<ZYLBaseUnknown*>(p)->Release();
  EXPECT_EQ(ZYLQueryInterfaceOnClass("TstBlob", IID_ZYLMarshallableCorba, &p), E_NOINTERFACE);
  EXPECT_EQ(ZYLQueryInterfaceOnClass("TstBlob", IID_ZYLCreateCorba, &p), S_OK);
  static_cast<ZYLBaseUnknown*>(p)->Release();
  // A name no library registered reaches nothing and registers nothing.
  EXPECT_EQ(ZYLQueryInterfaceOnClass("NoSuchClassFromAFile", IID_ZYLMarshallableCorba, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(QueryMetaObject("NoSuchClassFromAFile"), nullptr);
  // Every object extends "ZYLBaseUnknown", yet a name is never matched through it.
  EXPECT_EQ(ZYLQueryInterfaceOnClass("ZYLBaseUnknown", IID_ZYLCreateCorba, &p), E_NOINTERFACE);
}

TEST(Marshal, ArchivesShareStateThroughHandles) {
  ZYLMarshal owner(3);
  ZYLMarshalHandle h = owner.OpenArchiving();
  {
    ZYLMarshal writer(1);
    EXPECT_EQ(writer.OpenMemoryBuffer("x", 1), nullptr);  // a writer does not read
    EXPECT_EQ(writer.GetMarshalArchive(h), S_OK);
    writer << int32_t{42};
  }
  EXPECT_EQ(owner.FlushBufferLength(), ZYLMarshalHeaderLength + 5);
  MarshalBytes b = Flush(owner);

  ZYLMarshal readerOwner(4);
  ZYLMarshalHandle r = readerOwner.OpenMemoryBuffer(b.data(), static_cast<int32_t>(b.size()));
  ZYLMarshal wrongWay(1);
  EXPECT_EQ(wrongWay.GetMarshalArchive(r), E_FAIL);
  ZYLMarshal reader(2);
  EXPECT_EQ(reader.GetMarshalArchive(r), S_OK);
  int32_t v = 0;
  reader >> v;
  EXPECT_EQ(v, 42);
  // Writing on a reading state does nothing and fails.
  reader << int32_t{1};
  EXPECT_EQ(reader.GetStatus(), S_OK);  // refused, the reading state is untouched
  EXPECT_EQ(ZYLMakeMarshalIdent(r, 0, "TstNode", nullptr), 0);
  EXPECT_EQ(readerOwner.CloseArchiving(), S_OK);
  // A closed state: every call fails, the archive that took it over too.
  EXPECT_EQ(reader.GetStatus(), E_FAIL);
  reader >> v;
  EXPECT_EQ(v, 0);
  ZYLMarshal late(2);
  EXPECT_EQ(late.GetMarshalArchive(r), E_FAIL);
  EXPECT_EQ(ZYLMakeUnmarshalEnd(r), E_FAIL);
  EXPECT_EQ(owner.CloseArchiving(), S_OK);
  EXPECT_EQ(owner.CloseArchiving(), E_FAIL);
  ZYLMarshal none(7);
  EXPECT_EQ(none.OpenArchiving(), nullptr);
  EXPECT_EQ(none.OpenMemoryBuffer("x", 1), nullptr);
  // A long that does not fit 32 bits fails the writer instead of being cut.
  ZYLMarshal longs(3);
  longs.OpenArchiving();
  longs << long{1} << (long{1} << 40);
  EXPECT_EQ(longs.FlushBufferLength(), 0);
  EXPECT_EQ(longs.GetStatus(), E_FAIL);
}

TEST(Marshal, ImportMarshalBufferNeedsRoom) {
  ZYLMarshal out(3);
  out.OpenArchiving();
  out << "abcdef";
  MarshalBytes b = Flush(out);
  ZYLMarshal in(4);
  ZYLMarshalHandle h = in.OpenMemoryBuffer(b.data(), static_cast<int32_t>(b.size()));
  EXPECT_EQ(ImportMarshalBuffer(h, 0, nullptr, 0), 6);
  EXPECT_EQ(ImportMarshalBuffer(h, 0, nullptr, 0), 6);  // the length alone takes nothing
  char small[8] = {};
  EXPECT_EQ(ImportMarshalBuffer(h, 2, small, 5), -1);   // does not fit: left unread
  EXPECT_EQ(ImportMarshalBuffer(h, 2, small, 6), 6);
  EXPECT_EQ(std::string(small + 2, 6), "abcdef");
  EXPECT_EQ(ImportMarshalBuffer(h, 0, nullptr, 0), -1);
}
