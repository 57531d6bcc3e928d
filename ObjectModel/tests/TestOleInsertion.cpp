// OLE insertion symbols over the fake object server: one symbol per inserted
// object, names that carry the object's storage, rebuilding from names
// (good and bad), removal, and BMP pictures read by an outside reader.
#include "SessionFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLCallbackManager.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLLocatorManager.h"
#include "ZYLNameServices.h"
#include "ZYLOleInsertionSymbol.h"
#include "ZYLRunTool.h"
#include "ZYLWinLocator.h"

#include <cstring>
#include <fstream>

namespace {

// The tests drive insertion symbols through their whole life: creation from a file or class, a
// binary name taken from the symbol, removal, and rebuilding from that name. The fixture registers
// a fake server for one class and file extension and writes two files for it. A name nests a hint,
// and the hint holds the link path and the storage bytes of the object; most tests take a name,
// remove the symbol, and then rebuild from the name or a changed form of it. Removal must come
// before rebuilding, since a living symbol is found again under its name. After each test the
// counts of live objects and storages must be back at zero.
const CLSID kSheetClass = {0x1234abcd, 0x0102, 0x0304, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}};
// OLE measures extents in hundredths of a millimetre, so 2540 is 25.4 mm; the bitmap test relies
// on this being 96 pixels at 96 per inch.
constexpr int32_t kExtent = 2540;  // one inch

_SEQUENCE_octet OleInsertionBytes(const char* iText) { return UnicodeToSequence(ZYLUnicodeString(iText)); }

// What identifies a fake object.
struct ObjectFacts {
  CLSID _class{};
  std::string _userType;
  SIZEL _extent{};
  // Stays empty for an embedded object, which has no IOleLink interface to ask.
  std::string _linkPath;
};

// Only borrows the object: references taken on the way are given back and the caller's own is left
// alone.
ObjectFacts FactsOf(IOleObject* iObject) {
  ObjectFacts facts;
  iObject->GetUserClassID(&facts._class);
  LPOLESTR type = nullptr;
  if (SUCCEEDED(iObject->GetUserType(USERCLASSTYPE_FULL, &type))) {
    facts._userType = ZYLUnicodeString(type).Std();
    // GetUserType allocates the string with the COM task allocator and leaves it to the caller to
    // free.
    CoTaskMemFree(type);
  }
  iObject->GetExtent(DVASPECT_CONTENT, &facts._extent);
  IOleLink* link = nullptr;
  // A refusal here is no error; it is how an embedded object is told from a linked one. Success
  // adds a reference, released below.
  if (SUCCEEDED(iObject->QueryInterface(IID_IOleLink, reinterpret_cast<void**>(&link)))) {
    LPOLESTR path = nullptr;
    if (SUCCEEDED(link->GetSourceDisplayName(&path))) {
      facts._linkPath = ZYLUnicodeString(path).Std();
      CoTaskMemFree(path);
    }
    link->Release();
  }
  return facts;
}

bool operator==(const ObjectFacts& a, const ObjectFacts& b) {
  return a._class == b._class && a._userType == b._userType && a._extent.cx == b._extent.cx &&
         a._extent.cy == b._extent.cy && a._linkPath == b._linkPath;
}

// An empty symbol or one without an object gives default facts. Two such results would compare
// equal, so callers assert that the symbol exists before they compare.
ObjectFacts FactsOf(const ZYLISymbolicLink_var& iSymbol) {
  ZYLIOleInsertedObject_var inserted(iSymbol.Get());
  IOleObject* object = inserted ? inserted->GetOLEInsertedObject() : nullptr;
  if (!object) return ObjectFacts();
  ObjectFacts facts = FactsOf(object);
  // GetOLEInsertedObject returns a counted reference; keeping it would leave the object alive and
  // fail the count in TearDown.
  object->Release();
  return facts;
}

void Remove(const ZYLISymbolicLink_var& iSymbol) {
  // An empty handle fails the condition, so removing a missing symbol does nothing.
  if (LifeCycleObject_var life{iSymbol.Get()}) life->remove(0);
}

// The binary name with another link path in its hint.
_SEQUENCE_octet WithLinkPath(const _SEQUENCE_octet& iName, const std::string& iPath) {
  _SHAREDSEQUENCE_octet id, rel, loc, hint, doc, path, infos, last;
  // The path sits two levels down, so the name is split first and then its hint. If either does
  // not split, the result is an empty name.
  if (!ZYLSplitName_B(iName, id, rel, loc, hint) || !ZYLSplitHint_B(hint, doc, path, infos, last)) return {};
  // Everything but the path goes back as it was. The storage bytes still hold the old path, which
  // creates the disagreement the link test needs.
  return ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(doc, OleInsertionBytes(iPath.c_str()), infos, last));
}

}  // namespace

class OleInsertion : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Ties the extension fsh to the class. This has to precede any creation from a file, which
    // finds its server that way.
    ZYLWinRegisterOleServer(kSheetClass, "Fake Sheet", kExtent, kExtent, "fsh");
    _sheet = PathOf("plan.fsh");
    _other = PathOf("other.fsh");
    // Both files must really exist: linking to a missing path gives an empty handler.
    std::ofstream(_sheet) << "sheet";
    std::ofstream(_other) << "other sheet";
    // Adopting takes over the reference from new; without it the anchor would keep one reference
    // too many.
    _anchor = ZYLBaseUnknown_var(new ZYLBaseUnknown, ZYLAdopt);
  }
  void TearDown() override {
    // The anchor goes first, then the session, then the servers. The counts are read last, so they
    // also catch what the session was still holding.
    _anchor = NULL_var;
    SessionFixture::TearDown();
    ZYLWinResetOleServers();
    EXPECT_EQ(ZYLWinLiveOleObjectCount(), 0);
    EXPECT_EQ(ZYLWinLiveStorageCount(), 0);
  }
  ZYLISymbolicLink_var LinkTo(const std::string& iPath) {
    return ZYLCreateOleLinkFromFile(_anchor, ZYLUnicodeString(iPath.c_str()), 0, 1);
  }

  std::string _sheet, _other;
  ZYLBaseUnknown_var _anchor;
};

TEST_F(OleInsertion, OneObjectInsertedTwiceGivesOneSymbol) {
  ZYLISymbolicLink_var first = LinkTo(_sheet);
  ZYLISymbolicLink_var second = LinkTo(_sheet);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // Two handlers can differ while standing for one object, so the implementation pointers are
  // compared.
  EXPECT_EQ(first->GetImpl(0), second->GetImpl(0));
  ZYLISymbolicLink_var other = LinkTo(_other);
  ASSERT_TRUE(other);
  EXPECT_NE(other->GetImpl(0), first->GetImpl(0));
  // second is the same symbol as first, so two removals cover all three handlers.
  Remove(first);
  Remove(other);
}

TEST_F(OleInsertion, NameCarriesTheStorageThatReloadsTheObject) {
  ZYLISymbolicLink_var symbol = LinkTo(_sheet);
  ASSERT_TRUE(symbol);
  const ObjectFacts facts = FactsOf(symbol);
  EXPECT_EQ(facts._linkPath, _sheet);
  const _SEQUENCE_octet name = symbol->GetName_B(ZYLFullName, 0);
  // Within the document the name is the identifier alone, with the three other parts empty.
  EXPECT_EQ(symbol->GetName_B(ZYLNameInDocument, 0), ZYLAssembleName_B(OleInsertionBytes("Undef"), {}, {}, {}));
  EXPECT_EQ(symbol->GetName_B(ZYLRelativeNamePart, 0).length(), 0u);
  Remove(symbol);
  // The handle is dropped as well as the symbol removed. The zero count then proves that no live
  // object is left for the steps below to pick up.
  symbol = NULL_var;
  EXPECT_EQ(ZYLWinLiveOleObjectCount(), 0);

  _SHAREDSEQUENCE_octet id, rel, loc, hint, doc, path, infos, last;
  ASSERT_TRUE(ZYLSplitName_B(name, id, rel, loc, hint));
  EXPECT_EQ(id, OleInsertionBytes("Undef"));
  EXPECT_EQ(rel.length(), 0u);
  EXPECT_EQ(loc, OleInsertionBytes("ZYLWin"));
  ASSERT_TRUE(ZYLSplitHint_B(hint, doc, path, infos, last));
  EXPECT_EQ(doc, OleInsertionBytes("ZYLUnloadable"));
  EXPECT_EQ(path, OleInsertionBytes(_sheet.c_str()));
  EXPECT_EQ(last.length(), 0u);

  // The storage bytes alone give the same object back.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, infos.length());
  std::memcpy(GlobalLock(block), infos.buffer(), infos.length());
  GlobalUnlock(block);
  ILockBytes* bytes = nullptr;
  // The 1 makes the final release of the lock bytes free the block, which is why no GlobalFree
  // follows.
  ASSERT_EQ(CreateILockBytesOnHGlobal(block, 1, &bytes), S_OK);
  IStorage* storage = nullptr;
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage),
            S_OK);
  IOleObject* object = nullptr;
  ASSERT_EQ(OleLoad(storage, IID_IOleObject, nullptr, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_TRUE(FactsOf(object) == facts);
  // The object goes before the storage it was loaded from, and the storage before the bytes
  // beneath it.
  object->Release();
  storage->Release();
  bytes->Release();

  // The locator of the name's type rebuilds the symbol under the same name.
  ZYLILocate_var registered(ZYLLocatorManager::Create(ZYLUnicodeString("ZYLWin")), ZYLAdopt);
  ASSERT_TRUE(registered);
  EXPECT_EQ(registered->Description().Std(), "ZYLWin");
  ZYLWinLocator locator;
  // One character more than ZYLWin is enough to be refused, so the locator compares the whole type
  // and not just its beginning.
  EXPECT_EQ(locator.Seek(id, OleInsertionBytes("ZYLWinX"), hint, nullptr, nullptr, "ZYLISymbolicLink"), nullptr);
  // Seek hands over an untyped pointer with a reference; the cast must name the same interface as
  // the last argument, and adopting avoids counting it twice.
  ZYLISymbolicLink_var rebuilt(
      static_cast<ZYLISymbolicLink*>(locator.Seek(id, loc, hint, nullptr, nullptr, "ZYLISymbolicLink")), ZYLAdopt);
  ASSERT_TRUE(rebuilt);
  EXPECT_TRUE(FactsOf(rebuilt) == facts);
  EXPECT_EQ(rebuilt->GetName_B(ZYLFullName, 0), name);
  ZYLOleInsertionSymbol* again = ZYLOleInsertionSymbol::create(name);  // found, not made again
  EXPECT_EQ(static_cast<ZYLBaseUnknown*>(again), rebuilt->GetImpl(0));
  // A symbol that is found is returned with a reference of its own, just like one newly made.
  again->Release();
  Remove(rebuilt);
}

TEST_F(OleInsertion, NamesThatDoNotRebuildGiveNull) {
  ZYLISymbolicLink_var symbol = LinkTo(_sheet);
  ASSERT_TRUE(symbol);
  // Taken while the symbol lives and used after its removal, so create cannot answer with the
  // existing symbol.
  const _SEQUENCE_octet name = symbol->GetName_B(ZYLFullName, 0);
  Remove(symbol);
  _SHAREDSEQUENCE_octet id, rel, loc, hint, doc, path, infos, last;
  ASSERT_TRUE(ZYLSplitName_B(name, id, rel, loc, hint));
  ASSERT_TRUE(ZYLSplitHint_B(hint, doc, path, infos, last));
  const _SEQUENCE_octet halfInfos(infos.length() / 2, infos.buffer());
  _SEQUENCE_octet flipped(infos);
  // The exclusive or with a nonzero value changes each byte it touches, 0x00 to 0x5A for instance.
  // 512 bytes cover the header of a compound file, while the length stays right.
  for (uint32_t i = 0; i < 512 && i < flipped.length(); ++i) flipped.buffer()[i] ^= 0x5A;
  // A compound file without the object's record.
  ILockBytes* emptyBytes = nullptr;
  IStorage* emptyStorage = nullptr;
  // A null handle makes the call allocate its own block, fetched below to read the finished file.
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, 1, &emptyBytes), S_OK);
  ASSERT_EQ(StgCreateDocfileOnILockBytes(emptyBytes, STGM_CREATE | STGM_READWRITE, 0, &emptyStorage), S_OK);
  HGLOBAL emptyBlock = nullptr;
  GetHGlobalFromILockBytes(emptyBytes, &emptyBlock);
  // The bytes are taken while the block is locked and before emptyBytes is released, because that
  // release frees the block.
  const _SEQUENCE_octet noRecord(static_cast<uint32_t>(GlobalSize(emptyBlock)),
                                 static_cast<const uint8_t*>(GlobalLock(emptyBlock)));
  GlobalUnlock(emptyBlock);
  emptyStorage->Release();
  emptyBytes->Release();

  const _SEQUENCE_octet unloadable = OleInsertionBytes("ZYLUnloadable");
  // The cases except the last spoil one part and keep the others valid, so a failure points at
  // that part. ZYLWim has the right length with a wrong last letter, and ZYLWinX the right
  // beginning with a wrong length, so both checks are needed. The last case cuts the name itself
  // to 4 bytes.
  struct Case {
    const char* _what;
    _SEQUENCE_octet _name;
  } cases[] = {
      {"locator type of seven bytes", ZYLAssembleName_B(id, rel, OleInsertionBytes("ZYLWinX"), hint)},
      {"locator type one byte off", ZYLAssembleName_B(id, rel, OleInsertionBytes("ZYLWim"), hint)},
      {"hint that does not split", ZYLAssembleName_B(id, rel, loc, _SEQUENCE_octet(3, hint.buffer()))},
      {"no storage bytes", ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(unloadable, path, {}, {}))},
      {"half a compound file", ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(unloadable, path, halfInfos, {}))},
      {"damaged header", ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(unloadable, path, flipped, {}))},
      {"no object record", ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(unloadable, path, noRecord, {}))},
      {"not a name", _SEQUENCE_octet(4, name.buffer())},
  };
  for (const Case& c : cases) {
    ZYLOleInsertionSymbol* rebuilt = ZYLOleInsertionSymbol::create(c._name);
    EXPECT_EQ(rebuilt, nullptr) << c._what;
    // Reached only when the expectation above has failed; cleaning up keeps that failure from also
    // upsetting the counts in TearDown.
    if (rebuilt) {
      rebuilt->remove(0);
      rebuilt->Release();
    }
  }
}

// A link whose recorded path differs from the path in its storage follows
// the recorded path only when it is a file; anything else keeps the stored
// path and starts nothing.
TEST_F(OleInsertion, RebuiltLinkFollowsOnlyARecordedFile) {
  ZYLISymbolicLink_var symbol = LinkTo(_sheet);
  ASSERT_TRUE(symbol);
  const _SEQUENCE_octet name = symbol->GetName_B(ZYLFullName, 0);
  Remove(symbol);
  // Only the first path names an existing file. The missing file, the command text, the file with
  // an item suffix and the folder each fail that condition, so the link stays on _sheet.
  struct Case {
    std::string _recorded;
    std::string _expected;
  } cases[] = {
      {_other, _other},
      {PathOf("missing.fsh"), _sheet},
      {"cmd:/c calc", _sheet},
      {_other + "!item", _sheet},
      {_folder.string(), _sheet},
  };
  for (const Case& c : cases) {
    ZYLOleInsertionSymbol* rebuilt = ZYLOleInsertionSymbol::create(WithLinkPath(name, c._recorded));
    ASSERT_NE(rebuilt, nullptr) << c._recorded;
    EXPECT_EQ(rebuilt->GetOleLinkedObjectPath().Std(), c._expected) << c._recorded;
    IOleObject* object = rebuilt->GetOLEInsertedObject();
    // An empty verb list shows that rebuilding did not activate the object.
    EXPECT_TRUE(ZYLWinOleVerbs(object).empty());
    object->Release();
    rebuilt->remove(0);
    rebuilt->Release();
  }
}

TEST_F(OleInsertion, VerbsAreRecordedAndRemoveLetsEverythingGo) {
  ZYLISymbolicLink_var symbol =
      ZYLCreateOleEmbedFromFile(_anchor, ZYLUnicodeString(_sheet.c_str()), 0);
  ASSERT_TRUE(symbol);
  ZYLIOleInsertedObject_var inserted(symbol.Get());
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->GetContentObjectType(), ZYLContentEmbedded);
  // An embedded object holds its content itself, so there is no link path to give, although it was
  // made from a file.
  EXPECT_EQ(inserted->GetOleLinkedObjectPath().Std(), "");
  // The text form is upper case, and the last eight bytes of the class are split into two and six:
  // 1020, then 304050607080.
  EXPECT_EQ(inserted->GetServerCLSID().Std(), "{1234ABCD-0102-0304-1020-304050607080}");
  // This reference is kept across Remove, so that the verb list can still be read afterwards.
  IOleObject* object = inserted->GetOLEInsertedObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(ZYLWinOleHostName(object), "ZYLMO");
  EXPECT_EQ(ZYLWinOleIsContained(object), 1);

  // A data change of the object is one modify event of the symbol.
  ZYLIContentObjectEvents_var events(symbol.Get());
  ASSERT_TRUE(events);
  int modified = 0;
  // The callback counts through a reference to the local variable, and the count is checked right
  // after the change is raised, so delivery has to happen within that call.
  events->GetCallbackManager()->AddCallback(
      events->GetModifyNotification(), [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++modified; });
  EXPECT_EQ(ZYLWinOleRaiseDataChange(object), S_OK);
  EXPECT_EQ(modified, 1);
  EXPECT_STREQ(events->GetDeleteNotification(), "ZYLOleInsertionSymbolEvtCreateNotificationEvt");

  EXPECT_EQ(inserted->LaunchServerApplication(), S_OK);
  Remove(symbol);
  // The order matters: the launch gives the primary verb and the removal adds the hide verb before
  // the symbol lets go of the object.
  EXPECT_EQ(ZYLWinOleVerbs(object), (std::vector<int32_t>{OLEIVERB_PRIMARY, OLEIVERB_HIDE}));
  // The symbol has already given up its references, so this one is the last, and the counts must
  // drop to zero at once.
  object->Release();
  EXPECT_EQ(ZYLWinLiveOleObjectCount(), 0);
  EXPECT_EQ(ZYLWinLiveStorageCount(), 0);
  Remove(symbol);  // a second remove has nothing left to do
  // inserted still holds the removed symbol, so its methods have to cope without an object: null
  // for the object, and S_OK for a launch that has nothing to start.
  EXPECT_EQ(inserted->GetOLEInsertedObject(), nullptr);
  EXPECT_EQ(inserted->LaunchServerApplication(), S_OK);
}

TEST_F(OleInsertion, BitmapOfAnInchIsNinetySixPixelsSquare) {
  ZYLISymbolicLink_var symbol = ZYLCreateOleEmbeddedObject(_anchor, kSheetClass, 0);
  ASSERT_TRUE(symbol);
  ZYLIOleInsertedObject_var inserted(symbol.Get());
  unsigned char* buffer = nullptr;
  int32_t size = 0;
  ASSERT_EQ(inserted->CreateBitmap(buffer, size, 0, DVASPECT_CONTENT), S_OK);
  ASSERT_NE(buffer, nullptr);
  const std::string bmp(reinterpret_cast<char*>(buffer), static_cast<size_t>(size));
  // The caller owns the buffer and frees it with delete[]; the bytes were copied into bmp first.
  delete[] buffer;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    // BMP numbers have their low byte first: 60 00 00 00 gives 96. The cast to unsigned char comes
    // first because a negative char would otherwise fill the higher bits with ones.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bmp[at + i])) << (8 * i);
    return v;
  };
  // A file header of 14 bytes and an info header of 40 make 54. This must hold before the fields
  // are read at fixed offsets.
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Offset 2 holds the file size, 10 the start of the pixels, 18 the width and 22 the height. The
  // pixels start at 54, so no colour table lies between.
  EXPECT_EQ(u32(2), bmp.size());
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(18), 96u);
  EXPECT_EQ(u32(22), 96u);
  EXPECT_EQ(inserted->CreateBitmapInFile(ZYLUnicodeString(""), 0, DVASPECT_CONTENT), E_FAIL);
  const std::string file = PathOf("picture.bmp");
  ASSERT_EQ(inserted->CreateBitmapInFile(ZYLUnicodeString(file.c_str()), 0, DVASPECT_CONTENT), S_OK);
  Remove(symbol);
  // Without an object there is nothing to draw, so the call fails; the picture file written
  // earlier remains for the reader below.
  EXPECT_EQ(inserted->CreateBitmap(buffer, size, 0, DVASPECT_CONTENT), E_FAIL);

  std::string out;
  // The outside reader is optional: its absence skips the rest, after the checks on the raw bytes
  // have already run.
  if (ZYLRunTool({"/usr/bin/python3", "-c", "import PIL"}, out) != 0) GTEST_SKIP() << "python3 with PIL is absent";
  const char* script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]); im.load()\n"
      "print(im.format, im.size[0], im.size[1], im.getpixel((0, 0)), im.getpixel((95, 95)))\n";
  ASSERT_EQ(ZYLRunTool({"/usr/bin/python3", "-c", script, file}, out), 0);
  // Pixel (95, 95) is the far corner of a 96 by 96 picture, so reading it also shows that the last
  // row and column are there.
  EXPECT_EQ(out, "BMP 96 96 (255, 255, 255) (255, 255, 255)\n");
}

TEST_F(OleInsertion, CreationFailuresGiveEmptyHandlers) {
  const CLSID unknown = {0xdeadbeef, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  const std::string unregistered = PathOf("notes.txt");
  // The file exists, so the refusal below comes from its extension having no server and not from a
  // missing file.
  std::ofstream(unregistered) << "text";
  EXPECT_FALSE(ZYLCreateOleEmbeddedObject(_anchor, unknown, 0));
  // The source file is good here; the missing anchor alone makes the creation fail.
  EXPECT_FALSE(ZYLCreateOleLinkFromFile(NULL_var, ZYLUnicodeString(_sheet.c_str()), 0, 1));
  EXPECT_FALSE(LinkTo(""));
  EXPECT_FALSE(LinkTo(PathOf("missing.fsh")));
  EXPECT_FALSE(LinkTo(unregistered));
  EXPECT_FALSE(LinkTo(_folder.string()));
  EXPECT_FALSE(ZYLCreateOleLinkFromData(_anchor, nullptr, 0, 1));
  EXPECT_FALSE(ZYLCreateOleEmbedFromFile(_anchor, ZYLUnicodeString(""), 0));
}
