// Links between documents: symbolic links, the link table and its entries,
// link counters and document relations, the table's stream, and the round
// trip of a link from one stored document to another.
#include "FakeStoredDocument.h"
#include "SessionFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentExt.h"
#include "ZYLDocumentProperty.h"
#include "ZYLDocumentServices.h"
#include "ZYLFileDescriptor.h"
#include "ZYLDocEnvManager.h"
#include "ZYLStorageData.h"
#include "ZYLStorageManager.h"
#include "ZYLStorageProperty.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkCounters.h"
#include "ZYLLinkServices.h"
#include "ZYLLocatorManager.h"
#include "ZYLNameServices.h"
#include "ZYLObject.h"
#include "ZYLSession.h"
#include "ZYLStorage.h"
#include "ZYLSymbolProperty.h"
#include "ZYLSymbolicLink.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The length comes from the string's size and no terminating zero is included, so "Pad.1" becomes
// 5 bytes. Names compared with these bytes must not carry a terminator.
_SEQUENCE_octet LinkTablesBytes(const std::string& iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iText.size()), reinterpret_cast<const uint8_t*>(iText.data()));
}

// Release returns the count that is left, so adding and dropping one reference reads it without
// changing it: 3 goes to 4 and back, and 3 is returned. The caller must already hold the object.
uint32_t CountOf(ZYLBaseUnknown* iObject) {
  iObject->AddRef();
  return iObject->Release();
}

// A linkable object of the feature modeler as the link layer sees it: an
// identifier (a universal one or a name inside its context), an optional
// naming context and a document.
class FakeLinkable : public ZYLObject {
 public:
  // The late type "FakeLinkableObj" given to the base class is the key under which the two
  // dictionary entries further down attach the linkable and naming-context interfaces. The strings
  // must stay the same, or the link code no longer finds these interfaces on the object.
  FakeLinkable(const std::string& iIdentifier, bool iUuid, FakeLinkable* iContext = nullptr,
               ZYLDocument* iDocument = nullptr)
      : ZYLObject("FakeLinkableObj", "ZYLContainer"),
        _identifier(iIdentifier),
        _uuid(iUuid),
        _context(iContext),
        _document(iDocument) {}
  ZYLISymbolicLink* GetSymbolicLink() override {
    return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(this, "ZYLISymbolicLink"));
  }
  ZYLBaseUnknown* GetNamingContext(const char* iInterface) {
    // No context means null, which makes the object the top of its naming chain: its link becomes
    // a root link. Otherwise the reference gained by QueryInterface goes on to the caller.
    if (!_context) return nullptr;
    void* out = nullptr;
    if (FAILED(_context->QueryInterface(iInterface, &out))) return nullptr;
    return static_cast<ZYLBaseUnknown*>(out);
  }
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oUuid) override {
    oIdentifier = LinkTablesBytes(_identifier);
    oUuid = _uuid ? 1 : 0;
  }
  // An object without a document of its own asks its context, and so on upwards. "Pad.1" created
  // with just a container therefore answers the container's document; a top object without one
  // answers null.
  ZYLDocument* GetDocument() override { return _document ? _document : (_context ? _context->GetDocument() : nullptr); }
  // ZYLINamingContext: a member by its identifier.
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iSegment, const char* iInterface, ZYLIBindParameters*) {
    for (FakeLinkable* member : _members) {
      void* out = nullptr;
      // Both conditions count: a member with the right identifier that lacks the requested
      // interface is passed over and the search goes on. The reference from QueryInterface belongs
      // to the caller.
      if (LinkTablesBytes(member->_identifier) == iSegment && SUCCEEDED(member->QueryInterface(iInterface, &out)))
        return static_cast<ZYLBaseUnknown*>(out);
    }
    return nullptr;
  }

  // Named areas holding the names of external links.
  void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString*, uint8_t& oFlag) override {
    // No area is reported; the call is merely counted, so that a test can tell whether the forms
    // without an area came as far as asking.
    ++_areasListed;
    oFlag = 0;
  }
  void FillArea(const ZYLUnicodeString& iArea, _SEQUENCE_octet iBytes, uint8_t iFlag) override {
    _areas[iArea.ConvertToChar()] = iBytes;
    _areaFlag = iFlag;
  }
  _SEQUENCE_octet GetStoredName(const ZYLUnicodeString& iArea) override {
    auto found = _areas.find(iArea.ConvertToChar());
    // An area that was never filled gives an empty sequence and not an error; ZYLSolveExternalLink
    // answers that with an empty handler.
    return found == _areas.end() ? _SEQUENCE_octet() : found->second;
  }

  std::map<std::string, _SEQUENCE_octet> _areas;
  int _areasListed = 0;
  uint8_t _areaFlag = 0;
  // Plain pointers without references, like _context below. They stay valid because the fixture
  // holds a reference on each object it makes until TearDown.
  std::vector<FakeLinkable*> _members;
  std::string _identifier;
  bool _uuid;
  FakeLinkable* _context;
  ZYLDocument* _document;
};

}  // namespace

// A locator type of the tests whose additional informations name the type
// and the object they were asked for.
class FakeInfoLocate : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLUnicodeString Description() { return "FakeInfoLocate"; }
  ZYLBaseUnknown* Seek(const _SEQUENCE_octet&, const _SEQUENCE_octet&, const _SEQUENCE_octet&, ZYLDocument*,
                       ZYLIBindParameters*, const char*) {
    return nullptr;
  }
  // Builds the answer from the arguments, so a test can see what the locator was asked. Type bytes
  // "FakeInfoLocate" and a FakeLinkable object give "FakeInfoLocate of FakeLinkableObj"; an empty
  // handler gives " of nothing" after the type.
  _SEQUENCE_octet GetAdditionalInformations(const _SEQUENCE_octet& iType, const ZYLBaseUnknown_var& iObject) {
    std::string text(reinterpret_cast<const char*>(iType.buffer()), iType.length());
    text += iObject ? std::string(" of ") + iObject->IsA() : std::string(" of nothing");
    return _SEQUENCE_octet(static_cast<uint32_t>(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
  }
  HRESULT Compare(const _SEQUENCE_octet&, const _SEQUENCE_octet&, const _SEQUENCE_octet&, const _SEQUENCE_octet&,
                  const _SEQUENCE_octet&, const _SEQUENCE_octet&, ZYLIBindParameters*, unsigned char&) {
    return E_NOTIMPL;
  }
};
// The quoted late type is what a document names in SetLocatorType; with the ZYLILocate binding
// below, that name leads to this class.
ZYLImplementClass(FakeInfoLocate, ZYLBaseUnknown, ZYLDataExtension, "FakeInfoLocate", "ObjectModelerTests");
ZYLBindInterface(ZYLILocate, FakeInfoLocate);

namespace {

template <template <class> class Tie, class T>
ZYLBaseUnknown* LinkTablesMakeTie(ZYLBaseUnknown* iTarget) {
  // Wrapping the tie template in a function gives the dictionary a plain function address for each
  // pair of interface and class.
  return ZYLMakeTie<Tie, T>(iTarget);
}
// These static objects make their entries before any test runs. GetObject_B overrides nothing in
// FakeLinkable, so the naming-context tie is what lets callers of the interface reach it; its
// signature must fit the tie.
ZYLFillDictionary gFakeLinkable("ZYLILinkableObject", "FakeLinkableObj", &LinkTablesMakeTie<TIEZYLILinkableObject, FakeLinkable>);
ZYLFillDictionary gFakeContext("ZYLINamingContext", "FakeLinkableObj", &LinkTablesMakeTie<TIEZYLINamingContext, FakeLinkable>);

}  // namespace

namespace {

class LinkTables : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // A process-wide switch, set before a test stores its first document and put back to 0 in
    // TearDown, so that it does not reach other suites in the same program.
    gLinkableRoots = 1;
  }
  void TearDown() override {
    // This drops the fixture's own references while the session still exists. An object that has a
    // symbolic link lives on, since the link holds a reference too, until RemoveAll below clears
    // the links.
    for (FakeLinkable* object : _objects) object->Release();
    _objects.clear();
    SessionFixture::TearDown();
    ZYLSymbolicLink::RemoveAll();
    ZYLLocatorManager::RemoveAllLocators();
    // Bind defaults are shared by the process, and CrossDocumentRoundTrip changes them through
    // ProhibitLoad.
    ZYLBindParameters::ForgetDefaults();
    gLinkableRoots = 0;
  }
  // The fixture keeps the creation reference and gives it up in TearDown, so tests must not
  // release the result. An object with a context is also entered among its members, without which
  // GetObject_B could not find it by name.
  FakeLinkable* Object(const std::string& iIdentifier, bool iUuid, FakeLinkable* iContext = nullptr,
                       ZYLDocument* iDocument = nullptr) {
    _objects.push_back(new FakeLinkable(iIdentifier, iUuid, iContext, iDocument));
    if (iContext) iContext->_members.push_back(_objects.back());
    return _objects.back();
  }
  ZYLDocument* NewStored(const std::string& iName) {
    ZYLDocument* document = nullptr;
    // EXPECT and not ASSERT, because ASSERT can be used only in functions returning void and this
    // one returns the document.
    EXPECT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
    // The file name doubles as the payload of the single member, so a test that reopens the file
    // can tell whose content it got back.
    FakeCompoundOf(document)->Add(ZYLUuid(), "PartBody")->_payload = iName;
    EXPECT_EQ(ZYLDocumentServices::SaveAs(document, PathOf(iName).c_str(), "", 0), S_OK);
    return document;
  }
  // Container lists count from 1, so this is the first container.
  static ZYLBaseUnknown* RootOf(ZYLDocument* iDocument) { return iDocument->ListContainer()[1]; }
  std::vector<FakeLinkable*> _objects;
};

// ---------------------------------------------------------------------------
// Symbolic links.
// ---------------------------------------------------------------------------

TEST_F(LinkTables, LinksFollowTheNamingContexts) {
  ZYLDocument* document = NewStored("names.ZYLStoredPart");
  FakeLinkable* container = Object(std::string(17, 'u'), true, nullptr, document);
  // The feature gets no document: it has to find it through its container.
  FakeLinkable* feature = Object("Pad.1", false, container);

  ZYLSymbolicLink* link = ZYLSymbolicLink::create(feature);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(ZYLSymbolicLink::create(feature), link);
  // Creating the feature's link made one for its container as well, because a link needs its
  // naming context's link as father.
  ZYLSymbolicLink* father = link->GetFather();
  ASSERT_NE(father, nullptr);
  // With 1 as second argument, find answers a link at any depth; with 0 it answers root links
  // alone. The feature's link is thus found with 1 and not with 0.
  EXPECT_EQ(father, ZYLSymbolicLink::find(container, 1));
  EXPECT_EQ(link, ZYLSymbolicLink::find(feature, 1));
  EXPECT_EQ(nullptr, ZYLSymbolicLink::find(feature, 0));  // not a root link

  // The feature's name is its container's with one more segment.
  const _SEQUENCE_octet full = link->GetName_B(ZYLFullName, 0);
  _SEQUENCE_octet context, segment;
  ASSERT_TRUE(GetNamingContextName_B(full, context, segment));
  EXPECT_EQ(segment, LinkTablesBytes("Pad.1"));
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  // A full name has four parts: identifier, relative name, locator and hint. The hint splits again
  // into document type, path, additional informations and a last part. For this feature the
  // identifier is the container's and "Pad.1" is the segment added to it.
  ASSERT_TRUE(ZYLSplitName_B(full, id, rel, loc, hint));
  EXPECT_EQ(_SEQUENCE_octet(id), LinkTablesBytes(std::string(17, 'u')));
  ASSERT_TRUE(ZYLSplitHint_B(hint, type, path, infos, last));
  EXPECT_EQ(SequenceToUnicode(path), document->StorageName());
  EXPECT_EQ(link->GetName_B(ZYLRelativeNamePart, 0), LinkTablesBytes("Pad.1"));
  // The name inside the document drops the locator and the hint, which say where the document is,
  // but keeps the relative name that leads from the container to the feature.
  const _SEQUENCE_octet inDocument = link->GetName_B(ZYLNameInDocument, 0);
  ASSERT_TRUE(ZYLSplitName_B(inDocument, id, rel, loc, hint));
  EXPECT_EQ(loc.length(), 0u);
  EXPECT_EQ(hint.length(), 0u);
  EXPECT_NE(rel.length(), 0u);
  // Same document: the hint's document parts are emptied, the rest kept.
  ASSERT_TRUE(ZYLSplitName_B(father->GetName_B(ZYLFullName, 1), id, rel, loc, hint));
  ASSERT_TRUE(ZYLSplitHint_B(hint, type, path, infos, last));
  EXPECT_EQ(type.length() + path.length(), 0u);
  // Found again by name through the father's children.
  EXPECT_EQ(ZYLSymbolicLink::find(full), link);
}

// The registry of root links, as the link class counts it.
struct LinkTablesRegistry : ZYLSymbolicLink {
  using ZYLSymbolicLink::RootLinkCount;
};

// Removing a root link removes its children, first to last, and only root
// links leave the registry.
TEST_F(LinkTables, RemovalTakesTheChildrenAndLeavesOtherRoots) {
  ZYLDocument* document = NewStored("removal.ZYLStoredPart");
  FakeLinkable* first = Object(std::string(17, 'a'), true, nullptr, document);
  FakeLinkable* second = Object(std::string(17, 'b'), true, nullptr, document);
  // The handlers keep the links alive after their removal, so GetFather can still be asked of them
  // below.
  std::vector<ZYLBaseUnknown_var> children;
  for (int i = 0; i < 5; ++i)
    children.emplace_back(static_cast<ZYLBaseUnknown*>(ZYLSymbolicLink::create(Object("Pad." + std::to_string(i), false, first))));
  ZYLBaseUnknown_var other(static_cast<ZYLBaseUnknown*>(ZYLSymbolicLink::create(Object("Pad.9", false, second))));
  const int roots = LinkTablesRegistry::RootLinkCount();
  // The roots of first and second make at least 2. The stored document's own container can have a
  // link as well, so the later checks compare with this number and not with a fixed one.
  ASSERT_GE(roots, 2);
  // A child removed alone leaves the registry as it is.
  auto* lone = static_cast<ZYLSymbolicLink*>(children.back().Get());
  lone->remove(0);
  EXPECT_EQ(lone->GetFather(), nullptr);
  EXPECT_EQ(LinkTablesRegistry::RootLinkCount(), roots);
  ZYLSymbolicLink* firstRoot = ZYLSymbolicLink::find(first, 0);
  ASSERT_NE(firstRoot, nullptr);
  // Four children are still attached. All of them lose their father, yet the registry shrinks by
  // just 1, as children are not counted in it.
  firstRoot->remove(0);
  EXPECT_EQ(LinkTablesRegistry::RootLinkCount(), roots - 1);
  for (const ZYLBaseUnknown_var& child : children)
    EXPECT_EQ(static_cast<ZYLSymbolicLink*>(child.Get())->GetFather(), nullptr);
  EXPECT_EQ(ZYLSymbolicLink::find(first, 0), nullptr);
  EXPECT_NE(ZYLSymbolicLink::find(second, 0), nullptr);
  EXPECT_NE(static_cast<ZYLSymbolicLink*>(other.Get())->GetFather(), nullptr);
  ZYLSymbolicLink::RemoveAll();
  // RemoveAll empties the registry, but the link held by other still exists as an object; it has
  // merely lost its father.
  EXPECT_EQ(LinkTablesRegistry::RootLinkCount(), 0);
  EXPECT_EQ(static_cast<ZYLSymbolicLink*>(other.Get())->GetFather(), nullptr);
}

// A document that overloads its locator type names its root objects with
// that locator's type and additional informations; the objects of other
// documents keep their own.
TEST_F(LinkTables, OverloadedLocatorTypeGivesTheLocatorsInformations) {
  ZYLDocument* overloaded = NewStored("located.ZYLStoredPart");
  // Set before any link to the document's objects is made: a link keeps the name it has computed,
  // so a later change of locator would not show in it.
  overloaded->SetLocatorType(LinkTablesBytes("FakeInfoLocate"));
  ZYLDocument* plain = NewStored("plain.ZYLStoredPart");
  struct Case {
    ZYLDocument* _document;
    const char* _type;
    const char* _infos;
  };
  // The expected informations are the answer of FakeInfoLocate: the locator type, " of ", then the
  // late type of the object named.
  const Case cases[] = {{overloaded, "FakeInfoLocate", "FakeInfoLocate of FakeLinkableObj"},
                        {plain, "", ""}};  // the object's own: none here
  char identifier = 'p';
  for (const Case& c : cases) {
    // The identifiers become 17 times 'p' and then 17 times 'q', so the two objects cannot be
    // taken for one another.
    FakeLinkable* object = Object(std::string(17, identifier++), true, nullptr, c._document);
    ZYLSymbolicLink* link = ZYLSymbolicLink::create(object);
    ASSERT_NE(link, nullptr);
    _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
    const _SEQUENCE_octet full = link->GetName_B(ZYLFullName, 0);
    ASSERT_TRUE(ZYLSplitName_B(full, id, rel, loc, hint));
    ASSERT_TRUE(ZYLSplitHint_B(hint, type, path, infos, last));
    EXPECT_EQ(SequenceToUnicode(loc), ZYLUnicodeString(c._type)) << c._type;
    EXPECT_EQ(SequenceToUnicode(infos), ZYLUnicodeString(c._infos)) << c._type;
  }
}

TEST_F(LinkTables, InverseLinksDirtyStateAndRemoval) {
  FakeLinkable* object = Object(std::string(17, 'a'), true);
  FakeLinkable* pointing = Object("p", false);
  const uint32_t objectCount = CountOf(object);
  ZYLSymbolicLink* link = ZYLSymbolicLink::create(object);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(CountOf(object), objectCount + 1);  // the link holds its object
  EXPECT_FALSE(link->IsDirty(1));
  link->AddInverseLink(ZYLBaseUnknown_var(pointing));
  EXPECT_TRUE(link->IsDirty(0));
  // Clears the state left by the first addition, so that the next check shows what adding the same
  // object again does by itself.
  link->ChangeDirtyState(0, 1);
  link->AddInverseLink(ZYLBaseUnknown_var(pointing));  // already there: stays clean
  EXPECT_FALSE(link->IsDirty(0));
  EXPECT_EQ(link->GetInverseLinks().Size(), 1);
  link->RemoveInverseLink(ZYLBaseUnknown_var(pointing));
  EXPECT_EQ(link->GetInverseLinks().Size(), 0);

  // A link whose object has no document computes its name again each time.
  EXPECT_NE(link->GetName_B(ZYLFullName, 0).length(), 0u);
  // Removing the last root link empties the registry; a new one starts it again.
  link->remove(0);
  // The link gave back its reference on the object. The pointer link must not be used after remove
  // unless a reference was taken first, as FindByNameSkipsLinksWhoseObjectsAreGone does.
  EXPECT_EQ(CountOf(object), objectCount);
  EXPECT_EQ(ZYLSymbolicLink::find(object, 1), nullptr);
  ZYLSymbolicLink* again = ZYLSymbolicLink::create(object);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ZYLSymbolicLink::find(object, 0), again);
}

// The inverse links keep their order and hold each pointing object once
// through any sequence of additions and removals.
TEST_F(LinkTables, InverseLinksStayUniqueAndOrderedThroughChanges) {
  FakeLinkable* object = Object(std::string(17, 'i'), true);
  ZYLSymbolicLink* link = ZYLSymbolicLink::create(object);
  ASSERT_NE(link, nullptr);
  std::vector<FakeLinkable*> pointing;
  for (int i = 0; i < 5; ++i) pointing.push_back(Object("p" + std::to_string(i), false));
  // Compares the whole list with positions in pointing. These positions count from 0 and the
  // link's list from 1, hence the k + 1. The lambda returns nothing, which the ASSERT inside it
  // needs.
  auto expect = [&](std::vector<int> iOrder) {
    const ZYLListValZYLBaseUnknown_var links = link->GetInverseLinks();
    ASSERT_EQ(links.Size(), static_cast<int>(iOrder.size()));
    for (size_t k = 0; k < iOrder.size(); ++k)
      EXPECT_TRUE(links[static_cast<int>(k) + 1]->IsEqual(pointing[static_cast<size_t>(iOrder[k])])) << k;
  };
  link->RemoveInverseLink(ZYLBaseUnknown_var(pointing[0]));  // nothing there yet
  link->AddInverseLink(ZYLBaseUnknown_var());                // an empty handler is no link
  expect({});
  for (FakeLinkable* each : pointing) link->AddInverseLink(ZYLBaseUnknown_var(each));
  link->AddInverseLink(ZYLBaseUnknown_var(pointing[2]));
  expect({0, 1, 2, 3, 4});
  link->RemoveInverseLink(ZYLBaseUnknown_var(pointing[2]));
  link->RemoveInverseLink(ZYLBaseUnknown_var(pointing[2]));
  expect({0, 1, 3, 4});
  // Once removed, an object is taken again, at the end.
  link->AddInverseLink(ZYLBaseUnknown_var(pointing[2]));
  link->AddInverseLink(ZYLBaseUnknown_var(pointing[0]));
  // Object 2 was appended to 0 1 3 4, and adding 0, which was never removed, neither moved nor
  // doubled it.
  expect({0, 1, 3, 4, 2});
  link->remove(0);
}

TEST_F(LinkTables, FindByNameSkipsLinksWhoseObjectsAreGone) {
  ZYLDocument* document = NewStored("find.ZYLStoredPart");
  FakeLinkable* gone = Object(std::string(17, 'g'), true, nullptr, document);
  FakeLinkable* kept = Object(std::string(17, 'k'), true, nullptr, document);
  ZYLSymbolicLink* goneLink = ZYLSymbolicLink::create(gone);
  ZYLSymbolicLink* keptLink = ZYLSymbolicLink::create(kept);
  const _SEQUENCE_octet name = keptLink->GetName_B(ZYLFullName, 0);
  // The first link loses its object (as when its container was deleted).
  goneLink->AddRef();
  goneLink->remove(0);
  EXPECT_TRUE(goneLink->IsNull());
  goneLink->Release();
  // The search has to get past whatever the emptied link left behind and still reach the second
  // one.
  EXPECT_EQ(ZYLSymbolicLink::find(name), keptLink);
  // A name of another file is not this link.
  EXPECT_EQ(ZYLSymbolicLink::find(ZYLReplaceDocStorageName(name, ZYLUnicodeString("/elsewhere/other.ZYLStoredPart"))),
            nullptr);
  // Resetting the links of a document by its type and path.
  EXPECT_EQ(ZYLSymbolicLink::ResetFromDocTypeAndDocPath(_SEQUENCE_octet(), LinkTablesBytes("x")), 0);
  // The result is the number of links reset. keptLink is one; the document's own container can add
  // another, hence "at least".
  EXPECT_GE(ZYLSymbolicLink::ResetFromDocTypeAndDocPath(LinkTablesBytes("ZYLStoredPart"),
                                                        UnicodeToSequence(document->StorageName())),
            1);
}

// ---------------------------------------------------------------------------
// The table and its entries.
// ---------------------------------------------------------------------------

_SEQUENCE_octet NameTo(const std::string& iFile, const std::string& iIdentifier = std::string(17, 'x')) {
  // Assembles a full name without any object or file: the relative name, the informations and the
  // last part stay empty. The tests that do not bind can therefore use paths that do not exist.
  return ZYLAssembleName_B(LinkTablesBytes(iIdentifier), {}, LinkTablesBytes("GenericLocate"),
                           ZYLAssembleHint_B(LinkTablesBytes("ZYLStoredPart"), LinkTablesBytes(iFile), {}, {}));
}

TEST_F(LinkTables, GivenIndexesKeepTheListOrdered) {
  auto* table = new ZYLDocumentProperty();
  // Index 0 asks for a new entry at the end. The value returned is then the new index, whereas for
  // a given index it is the position in the list.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table->CreateRootSymbolProperty(NameTo("/a/f" + std::to_string(i)), 0), i + 1);
  // Indexes 1 2 3 -> remove 3 and give 5: 1 2 5.
  ASSERT_EQ(table->RemoveRootSymbolProperty(3, 0), S_OK);
  // The list holds 1 and 2, so index 5 lands at position 3, and 3 is what comes back.
  EXPECT_EQ(table->CreateRootSymbolProperty(NameTo("/a/f5"), 5, 1), 3);
  struct Case {
    int index;
    int position;
    std::vector<int> after;
  };
  for (const Case& c : {Case{7, 4, {1, 2, 5, 7}}, Case{4, 3, {1, 2, 4, 5, 7}}, Case{2, 2, {1, 2, 4, 5, 7}}}) {
    // Starting from 1 2 5: index 7 goes last, at position 4; index 4 fits between 2 and 5, at
    // position 3; index 2 is taken, so the entry at position 2 is replaced and the list of indexes
    // stays the same.
    EXPECT_EQ(table->CreateRootSymbolProperty(NameTo("/b/g" + std::to_string(c.index)), c.index, 1), c.position)
        << c.index;
    ZYLRawCollint indexes;
    ASSERT_EQ(table->GetIndexList(indexes), S_OK);
    EXPECT_EQ(std::vector<int>(indexes.begin(), indexes.end()), c.after) << c.index;
  }
  // Index 2 now designates the new entry.
  _SEQUENCE_octet name;
  ASSERT_EQ(table->GetRootNameFromIndex(2, name), S_OK);
  EXPECT_EQ(GetFileFromName_B(name), ZYLUnicodeString("/b/g2"));
  // Index 3 was removed and not given again. The lookup fails and does not fall back to the entry
  // at position 3, which now has index 4.
  EXPECT_EQ(table->GetRootNameFromIndex(3, name), E_FAIL);
  table->Release();
}

// The table finds entries by link and by name through an index kept beside
// the list: after every kind of change it answers what walking the entries
// answers, never a stale entry.
TEST_F(LinkTables, IndexOfLinksAndNamesFollowsEveryChange) {
  ZYLDocument* document = NewStored("indexed.ZYLStoredPart");
  FakeLinkable* a = Object(std::string(17, 'a'), true, nullptr, document);
  FakeLinkable* b = Object(std::string(17, 'b'), true, nullptr, document);
  FakeLinkable* c = Object(std::string(17, 'c'), true, nullptr, document);
  FakeLinkable* d = Object(std::string(17, 'd'), true, nullptr, document);
  auto nameOf = [](FakeLinkable* iObject) { return ZYLSymbolicLink::create(iObject)->GetName_B(ZYLFullName, 0); };
  auto* table = new ZYLDocumentProperty();
  // ZYLFindIndexOnly keeps the question from adding an entry, so checking does not alter the table
  // under test. 0 stands for "not found", as entries of the table are numbered from 1.
  auto indexOf = [&](FakeLinkable* iObject) {
    int32_t index = 0;
    return SUCCEEDED(table->GetIndex(iObject, index, ZYLFindIndexOnly)) ? index : 0;
  };
  auto indexOfName = [&](const _SEQUENCE_octet& iName) {
    int32_t index = 0;
    _SEQUENCE_octet light;
    return SUCCEEDED(table->GetIndexLightName(iName, index, light, ZYLFindIndexOnly)) ? index : 0;
  };
  auto create = [&](FakeLinkable* iObject) {
    int32_t index = 0;
    EXPECT_EQ(table->GetIndex(iObject, index, ZYLFindOrCreateIndex), S_OK);
    return index;
  };
  const _SEQUENCE_octet nameC = nameOf(c);
  const _SEQUENCE_octet inserted = NameTo("/i/inserted/", std::string(17, 'i'));
  const _SEQUENCE_octet replacing = NameTo("/r/replacing", std::string(17, 'r'));
  // Same identifier as inserted, with another path: this is the name the inserted entry carries
  // once ReplaceLink has moved it.
  const _SEQUENCE_octet moved = NameTo("/m/moved.ZYLStoredPart", std::string(17, 'i'));
  // Stays empty until the rename step fills it; the checks before that report 0 for the fifth
  // name.
  _SEQUENCE_octet renamedC;
  const std::string renamedPath = PathOf("renamed.ZYLStoredPart");

  struct Step {
    const char* change;
    std::function<void()> apply;
    // Expected indexes (0: not found) of a, b, c, d and of the names of c
    // before the rename, "inserted", "replacing", "moved" and c's name after
    // the rename.
    std::vector<int32_t> objects, names;
  };
  // The steps build on one another, so their order matters. The indexes run 1 2 3, then 1 2 3 7; b
  // loses index 2 to the replacing name; after index 1 is removed, a comes back as 8. New indexes
  // follow the highest one in use, and the freed 1 is not handed out again.
  const Step steps[] = {
      {"append by link", [&] { EXPECT_EQ(create(a), 1); EXPECT_EQ(create(b), 2); }, {1, 2, 0, 0}, {0, 0, 0, 0, 0}},
      {"append by name", [&] { EXPECT_EQ(table->CreateRootSymbolProperty(nameC, 0), 3); }, {1, 2, 3, 0},
       {3, 0, 0, 0, 0}},
      {"insert at a free index", [&] { EXPECT_EQ(table->CreateRootSymbolProperty(inserted, 7, 0), 4); }, {1, 2, 3, 0},
       {3, 7, 0, 0, 0}},
      {"insert over a given index", [&] { EXPECT_EQ(table->CreateRootSymbolProperty(replacing, 2, 0), 2); },
       {1, 0, 3, 0}, {3, 7, 2, 0, 0}},
      {"remove", [&] { EXPECT_EQ(table->RemoveRootSymbolProperty(1, 0), S_OK); }, {0, 0, 3, 0}, {3, 7, 2, 0, 0}},
      {"append after a removal", [&] { EXPECT_EQ(create(a), 8); }, {8, 0, 3, 0}, {3, 7, 2, 0, 0}},
      {"an entry's link set", [&] {
         const ZYLISymbolicLink_var link(static_cast<ZYLBaseUnknown*>(ZYLSymbolicLink::create(c)));
         // Entry 3 was made from c's name. Adding c's link attaches it to that entry and makes no
         // second one, so the table still has the four entries 2, 3, 7 and 8.
         EXPECT_EQ(table->AddPointedSymbolList(link, 0), S_OK);
         EXPECT_EQ(table->GetNbOfPointedSymbols(), 4);
       },
       {8, 0, 3, 0}, {3, 7, 2, 0, 0}},
      {"an entry's name changed", [&] {
         EXPECT_EQ(table->ReplaceLink(ZYLUnicodeString("/i/inserted"), ZYLUnicodeString("/m/moved.ZYLStoredPart")), S_OK);
       },
       {8, 0, 3, 0}, {3, 0, 2, 7, 0}},
      {"the pointed document renamed", [&] {
         // The old path is read before the rename because the links still carry it, and the reset
         // selects links by the path in their names. After the reset c computes its new name, and
         // entry 3 must answer to that one and no longer to the old.
         const _SEQUENCE_octet oldPath = UnicodeToSequence(document->StorageName());
         document->storageName(renamedPath.c_str());
         EXPECT_GE(ZYLSymbolicLink::ResetFromDocTypeAndDocPath(LinkTablesBytes("ZYLStoredPart"), oldPath), 1);
         renamedC = nameOf(c);
         EXPECT_FALSE(renamedC == nameC);
       },
       {8, 0, 3, 0}, {0, 0, 2, 7, 3}},
      {"a link that went null", [&] {
         // The entry for d gets index 9, then its link is emptied. Looking d up again makes a new
         // link, so a search by link alone would miss the entry; the unchanged name finds it.
         EXPECT_EQ(create(d), 9);
         ZYLSymbolicLink* link = ZYLSymbolicLink::create(d);
         link->AddRef();
         link->remove(0);
         link->Release();
       },
       // d gets a new link of the same name: its entry is found by name.
       {8, 0, 3, 9}, {0, 0, 2, 7, 3}},
  };
  for (const Step& step : steps) {
    step.apply();
    const std::vector<int32_t> objects = {indexOf(a), indexOf(b), indexOf(c), indexOf(d)};
    EXPECT_EQ(objects, step.objects) << step.change;
    // New names first: an index that missed a change must answer them from
    // itself, before an old name's check finds the change.
    std::vector<int32_t> names(5);
    names[4] = renamedC.length() ? indexOfName(renamedC) : 0;
    names[3] = indexOfName(moved);
    names[2] = indexOfName(replacing);
    names[1] = indexOfName(inserted);
    names[0] = indexOfName(nameC);
    EXPECT_EQ(names, step.names) << step.change;
  }
  table->Release();
}

TEST_F(LinkTables, EntriesOfOneFileFormARing) {
  auto* table = new ZYLDocumentProperty();
  table->CreateRootSymbolProperty(NameTo("/r/same", std::string(17, '1')), 0);
  table->CreateRootSymbolProperty(NameTo("/r/other"), 0);
  table->CreateRootSymbolProperty(NameTo("/r/same", std::string(17, '2')), 0);
  ZYLSymbolProperty* first = table->GetEntryOfIndex(1);
  ZYLSymbolProperty* second = table->GetEntryOfIndex(3);
  // GetRelatedSymbol goes to the next entry with the same file, and the last one goes back to the
  // first: here 1, 3, 1. An entry alone on its file has null and not itself.
  EXPECT_EQ(first->GetRelatedSymbol(), second);
  EXPECT_EQ(second->GetRelatedSymbol(), first);
  EXPECT_EQ(table->GetEntryOfIndex(2)->GetRelatedSymbol(), nullptr);
  table->CreateRootSymbolProperty(NameTo("/r/same", std::string(17, '3')), 0);
  ZYLSymbolProperty* third = table->GetEntryOfIndex(4);
  // The newcomer is put at the end of the ring, which now runs 1, 3, 4 and back to 1.
  EXPECT_EQ(second->GetRelatedSymbol(), third);
  EXPECT_EQ(third->GetRelatedSymbol(), first);
  ZYLListValZYLUnicodeString files;
  table->GetPointedFileNames(files);
  // Four entries but two files: a file shared by several entries is listed once.
  EXPECT_EQ(files.Size(), 2);
  // Removing the middle of the ring closes it.
  ASSERT_EQ(table->RemoveRootSymbolProperty(3, 0), S_OK);
  EXPECT_EQ(first->GetRelatedSymbol(), third);
  EXPECT_EQ(third->GetRelatedSymbol(), first);
  // An entry moved to another file: a new entry of that file joins it, one
  // of the file it left starts a ring of its own.
  EXPECT_EQ(table->CreateRootSymbolProperty(NameTo("/i/inserted/", std::string(17, 'i')), 0), 5);
  ASSERT_EQ(table->ReplaceLink(ZYLUnicodeString("/i/inserted"), ZYLUnicodeString("/m/moved.ZYLStoredPart")), S_OK);
  EXPECT_EQ(table->CreateRootSymbolProperty(NameTo("/m/moved.ZYLStoredPart", std::string(17, 'j')), 0), 6);
  EXPECT_EQ(table->CreateRootSymbolProperty(NameTo("/i/inserted/", std::string(17, 'k')), 0), 7);
  ZYLSymbolProperty* moved = table->GetEntryOfIndex(5);
  ZYLSymbolProperty* joined = table->GetEntryOfIndex(6);
  EXPECT_EQ(moved->GetRelatedSymbol(), joined);
  EXPECT_EQ(joined->GetRelatedSymbol(), moved);
  EXPECT_EQ(table->GetEntryOfIndex(7)->GetRelatedSymbol(), nullptr);
  table->Release();
}

TEST_F(LinkTables, EntryCounters) {
  auto* table = new ZYLDocumentProperty();
  table->CreateRootSymbolProperty(NameTo("/c/one"), 0);
  ZYLSymbolProperty* entry = table->GetEntryOfIndex(1);
  // A new entry has version 2, the one whose links are counted.
  // TableStreamKeepsCountedEntriesAndOldVersions shows what version 1 answers.
  ASSERT_EQ(entry->GetVersion(), 2);
  // A start value that no counter reads here, so the 1 below must have been written by the call.
  int32_t count = -5;
  // The second argument asks for the for-save part as well, so one call raises two counters. In
  // GetLinkCounter the first flag chooses session (1) or persistent (0), the second the for-save
  // part.
  ASSERT_EQ(entry->AddRefForLink(ZYLLinkSession, 1), S_OK);
  EXPECT_EQ(entry->GetLinkCounter(count, 1, 0), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(entry->GetLinkCounter(count, 1, 1), S_OK);
  EXPECT_EQ(count, 1);
  // Persistent 1, its for-save part 0: the second check fails after the
  // first decrement.
  ASSERT_EQ(entry->AddRefForLink(ZYLLinkPersistent, 0), S_OK);
  EXPECT_EQ(entry->ReleaseForLink(ZYLLinkPersistent, 1), E_FAIL);
  EXPECT_EQ(entry->GetLinkCounter(count, 0, 0), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(entry->ReleaseForLink(ZYLLinkPersistent, 0), E_FAIL);  // underflow
  // Counters by index.
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(table));
  ASSERT_TRUE(!!manager);
  // The value 4 is refused as a counter type, and index 9 on the next line is refused because the
  // table has a single entry.
  EXPECT_EQ(ZYLGetIndexCounter(manager, 1, static_cast<CounterType>(4), count), E_FAIL);
  EXPECT_EQ(ZYLGetIndexCounter(manager, 9, SessionCounter, count), E_FAIL);
  EXPECT_EQ(ZYLGetIndexCounter(manager, 1, SessionForSaveCounter, count), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(SetPersistIndexCount(manager, 1, 4), S_OK);
  EXPECT_EQ(GetPersistIndexCount(manager, 1), 4);
  // Setting the persistent counter to 4 leaves the session counter at the 1 it got from
  // AddRefForLink.
  EXPECT_EQ(GetSessionIndexCount(manager, 1), 1);
  EXPECT_EQ(RetrieveSymbolProperty(manager, 1), entry);
  EXPECT_EQ(RetrieveSymbolProperty(manager, 2), nullptr);
  table->Release();
}

TEST_F(LinkTables, SetLinksCountersPassesOverAbsentIndexes) {
  ZYLDocument* document = NewStored("counted.ZYLStoredPart");
  ZYLDocumentProperty* table = document->GetDocumentProperty(1);
  ASSERT_NE(table, nullptr);
  table->CreateRootSymbolProperty(NameTo("/s/one"), 0);
  table->CreateRootSymbolProperty(NameTo("/s/two"), 0);
  table->CreateRootSymbolProperty(NameTo("/s/three"), 0);
  ASSERT_EQ(table->RemoveRootSymbolProperty(2, 0), S_OK);  // indexes 1 and 3
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(document));
  ASSERT_TRUE(!!manager);

  // The position in this list, counted from 1, is the index meant: index 1 should have 2
  // persistent links, index 2 none.
  ZYLRawCollint expected;
  expected.Append(2);
  expected.Append(0);
  // Check only: nothing changes, every differing index is listed.
  ZYLRawCollint changed;
  EXPECT_EQ(ZYLSetLinksCounters(document, expected, &changed, 1), E_FAIL) << "index 2 is absent";
  // Index 1 has 0 links against an expected 2 and is listed; absent index 2 is not listed but
  // makes the result E_FAIL.
  EXPECT_EQ(std::vector<int>(changed.begin(), changed.end()), std::vector<int>{1});
  EXPECT_EQ(GetPersistIndexCount(manager, 1), 0);
  // Index 2 is absent and the last one examined: E_FAIL, index 1 set anyway.
  EXPECT_EQ(ZYLSetLinksCounters(document, expected, nullptr, 0), E_FAIL);
  EXPECT_EQ(GetPersistIndexCount(manager, 1), 2);
  // Expected 0 on index 3: listed and set to 0.
  expected.Append(0);
  // The expected counts are now 2, 0, 0. Index 1 already has its 2 and is not listed again; absent
  // index 2 is passed over, and the result comes from index 3, the last one examined.
  changed.RemoveAll();
  EXPECT_EQ(ZYLSetLinksCounters(document, expected, &changed, 0), S_OK);
  EXPECT_EQ(std::vector<int>(changed.begin(), changed.end()), std::vector<int>{3});
  EXPECT_EQ(ZYLSetLinksCounters(nullptr, expected, nullptr, 0), E_FAIL);
}

TEST_F(LinkTables, ReplaceLinkMovesMatchingEntries) {
  auto* table = new ZYLDocumentProperty();
  table->CreateRootSymbolProperty(NameTo("/old/dir/"), 0);
  table->CreateRootSymbolProperty(NameTo("/keep/this.ZYLStoredPart"), 0);
  // An empty new path is refused and the entry keeps its file, as the next call still finds it
  // there.
  EXPECT_EQ(table->ReplaceLink(ZYLUnicodeString("/old/dir"), ZYLUnicodeString()), E_FAIL);
  // The recorded path is "/old/dir/": the trailing separator does not prevent the match. The entry
  // keeps its place, so the new path is first in the list of files.
  EXPECT_EQ(table->ReplaceLink(ZYLUnicodeString("/old/dir"), ZYLUnicodeString("/new/b.ZYLStoredPart")), S_OK);
  ZYLListValZYLUnicodeString files;
  table->GetPointedFileNames(files);
  ASSERT_EQ(files.Size(), 2);
  EXPECT_EQ(files[1], ZYLUnicodeString("/new/b.ZYLStoredPart"));
  // A file whose extension is not the recorded type is refused.
  ZYLSymbolProperty* entry = table->GetEntryOfIndex(2);
  EXPECT_EQ(entry->SetPointedFileName(ZYLUnicodeString("/x/y.other")), E_FAIL);
  EXPECT_EQ(entry->SetPointedFileName(ZYLUnicodeString("/x/y.ZYLStoredPart")), S_OK);
  table->Release();
}

TEST_F(LinkTables, TableStreamKeepsCountedEntriesAndOldVersions) {
  const std::string path = PathOf("table.zyl");
  auto* table = new ZYLDocumentProperty();
  table->CreateRootSymbolProperty(NameTo("/t/counted"), 0);
  table->CreateRootSymbolProperty(NameTo("/t/uncounted"), 0);
  table->CreateRootSymbolProperty(NameTo("/t/old"), 0);
  // The arguments are the value, session or persistent, the for-save flag, and whether an entry of
  // version 1 may be upgraded. The different values 3 and 2 show later that the two counters are
  // not swapped in the stream.
  table->GetEntryOfIndex(1)->SetLinkCounter(3, 0, 1, 0);  // persistent for-save 3
  table->GetEntryOfIndex(1)->SetLinkCounter(2, 0, 0, 0);  // persistent 2
  ZYLSymbolProperty* old = table->GetEntryOfIndex(3);
  old->SetVersion(1);  // an entry of a table written before link counting
  old->SetSymbolicSaveFlag(7);
  ZYLStorage* root = nullptr;
  // Mode 2 makes the new file for writing and mode 0, further down, opens it for reading. The
  // table is saved, committed and closed in between, so what is read back comes from the file.
  ASSERT_EQ(ZYLStorage::OpenRootStg(path.c_str(), 2, root), S_OK);
  EXPECT_EQ(table->Save(root, 0), S_OK);
  EXPECT_EQ(root->Commit(), S_OK);
  root->Close(0);
  table->Release();

  ASSERT_EQ(ZYLStorage::OpenRootStg(path.c_str(), 0, root), S_OK);
  ZYLBaseUnknown* read = nullptr;
  EXPECT_EQ(ZYLDocument::CreateDocLinkManager(root, read, nullptr), S_OK);
  root->Close(0);
  // The reader hands the table back as a general object; the cast also checks that it is of the
  // expected class.
  auto* back = dynamic_cast<ZYLDocumentProperty*>(read);
  ASSERT_NE(back, nullptr);
  // The entry without persistent link is left out; the others keep their
  // indexes.
  ZYLRawCollint indexes;
  ASSERT_EQ(back->GetIndexList(indexes), S_OK);
  // Entry 2 had no persistent link and was not written, and entry 3 does not move up into its
  // place. Entry 3 is kept although its counters are unknown, because it is of version 1.
  EXPECT_EQ(std::vector<int>(indexes.begin(), indexes.end()), (std::vector<int>{1, 3}));
  int32_t count = 0;
  EXPECT_EQ(back->GetEntryOfIndex(1)->GetLinkCounter(count, 0, 0), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(back->GetEntryOfIndex(1)->GetLinkCounter(count, 0, 1), S_OK);
  EXPECT_EQ(count, 3);
  // The old entry's persistent counters are unknown until it is upgraded.
  ZYLSymbolProperty* oldBack = back->GetEntryOfIndex(3);
  EXPECT_EQ(oldBack->GetLinkCounter(count, 0, 0), E_NOTIMPL);
  EXPECT_EQ(count, -1);
  // Without the last flag a version 1 entry refuses to be counted. With it the entry becomes
  // version 2, takes the persistent count 4 and starts its for-save count from the save flag, 7.
  EXPECT_EQ(oldBack->SetLinkCounter(4, 0, 0, 0), E_FAIL);
  EXPECT_EQ(oldBack->SetLinkCounter(4, 0, 0, 1), S_OK);
  EXPECT_EQ(oldBack->GetVersion(), 2);
  EXPECT_EQ(oldBack->GetLinkCounter(count, 0, 1), S_OK);
  EXPECT_EQ(count, 7);  // the save flag
  EXPECT_EQ(GetFileFromName_B(oldBack->GetName_B()), ZYLUnicodeString("/t/old"));
  read->Release();
}

// ---------------------------------------------------------------------------
// Links between stored documents.
// ---------------------------------------------------------------------------

TEST_F(LinkTables, LiveLinksTieTheDocuments) {
  ZYLDocument* pointed = NewStored("B.ZYLStoredPart");
  ZYLDocument* pointing = NewStored("A.ZYLStoredPart");
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(pointing));
  ASSERT_TRUE(!!manager);
  int32_t index = 0;
  ASSERT_EQ(manager->GetIndex(RootOf(pointed), index, ZYLFindOrCreateIndex), S_OK);
  EXPECT_EQ(index, 1);
  int32_t again = 0;
  // A find without creation returns the entry made just before, so the same object does not get
  // two indexes.
  EXPECT_EQ(manager->GetIndex(RootOf(pointed), again, ZYLFindIndexOnly), S_OK);
  EXPECT_EQ(again, 1);
  // An object of the document itself has index 0 and a light name without
  // document parts.
  _SEQUENCE_octet light;
  ASSERT_EQ(manager->GetIndexLightName(RootOf(pointing), again, light, ZYLFindOrCreateIndex), S_OK);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(GetFileFromName_B(light), ZYLUnicodeString());

  // This reference keeps the pointed document's memory valid after it closes itself, so IsNull and
  // the count can still be read below.
  ZYLBaseUnknown_var keep(static_cast<ZYLBaseUnknown*>(pointed));
  const uint32_t before = CountOf(pointed);
  // The session counter goes 0, 1, 2, 1, 0 over the next calls. The relation between the documents
  // starts when it leaves 0 and ends when it is back at 0, with a single reference held in
  // between.
  ASSERT_EQ(manager->AddRefForLink(index, ZYLLinkSession, 0), S_OK);
  EXPECT_EQ(CountOf(pointed), before + 1);
  EXPECT_TRUE(pointing->IsPointingAt(pointed));
  ASSERT_EQ(manager->AddRefForLink(index, ZYLLinkSession, 0), S_OK);
  EXPECT_EQ(CountOf(pointed), before + 1);  // one relation, one reference
  ASSERT_EQ(manager->ReleaseForLink(index, ZYLLinkSession, 0), S_OK);
  EXPECT_TRUE(pointing->IsPointingAt(pointed));
  ASSERT_EQ(manager->ReleaseForLink(index, ZYLLinkSession, 0), S_OK);
  EXPECT_FALSE(pointing->IsPointingAt(pointed));
  // The relation's reference is let go, and the pointed document, which only
  // this link kept open, closed itself.
  EXPECT_TRUE(pointed->IsNull());
  // Closing can drop further references besides the relation's, so the count is only required to
  // be lower than before the link.
  EXPECT_LT(CountOf(pointed), before);
  // The counter is already 0: the release is refused and does not go below zero.
  EXPECT_EQ(manager->ReleaseForLink(index, ZYLLinkSession, 0), E_FAIL);
  EXPECT_EQ(manager->AddRefForLink(42, ZYLLinkSession, 0), E_FAIL);
  // The navigation children are the pointed documents.
  ZYLINavigateObject_var navigate(static_cast<ZYLBaseUnknown*>(pointing));
  ASSERT_TRUE(!!navigate);
  ZYLListValZYLBaseUnknown_var* children = navigate->GetChildren();
  ASSERT_NE(children, nullptr);
  EXPECT_EQ(children->Size(), 0);
  // The list returned by GetChildren belongs to the caller, even when it is empty.
  delete children;
}

TEST_F(LinkTables, ClosingThePointingDocumentClosesThePointedOneWhenRemovable) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "pointed document locked" : "pointed document free");
    // Both rounds run in one session, so the suffix keeps their files and documents apart.
    const std::string suffix = locked ? "L" : "F";
    ZYLDocument* pointed = NewStored("B" + suffix + ".ZYLStoredPart");
    ZYLDocument* pointing = NewStored("A" + suffix + ".ZYLStoredPart");
    ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(pointing));
    int32_t index = 0;
    ASSERT_EQ(manager->GetIndex(RootOf(pointed), index, ZYLFindOrCreateIndex), S_OK);
    // ZYLLinkBoth raises the session and the persistent counter in one call.
    ASSERT_EQ(manager->AddRefForLink(index, ZYLLinkBoth, 0), S_OK);
    ASSERT_TRUE(pointed->IsPointedBy(pointing));
    // A lock is a reason to stay open besides the link. With it, closing the pointing document
    // ends the relation but leaves this one open until ReleaseForLock brings the locks to 0.
    if (locked) pointed->AddRefForLock();
    // Keeps the pointer usable after the document has closed, since the checks below still call
    // it.
    ZYLBaseUnknown_var keep(static_cast<ZYLBaseUnknown*>(pointed));
    ASSERT_EQ(ZYLDocumentServices::Remove(pointing), S_OK);
    EXPECT_TRUE(pointing->IsNull());
    EXPECT_EQ(pointed->IsNull() != 0, !locked);
    EXPECT_FALSE(pointed->IsPointedBy(pointing));
    if (locked) {
      EXPECT_EQ(pointed->ReleaseForLock(), 0);  // the last lock closes it
      EXPECT_TRUE(pointed->IsNull());
    }
  }
}

TEST_F(LinkTables, InternalCopyIsASecondDocumentInTheTemporaryFolder) {
  ZYLDocument* document = NewStored("copied.ZYLStoredPart");
  const ZYLUnicodeString name = document->StorageName();
  ZYLIDocCCP_var copier(static_cast<ZYLBaseUnknown*>(document));
  ASSERT_TRUE(!!copier);
  EXPECT_EQ(copier->GetCopy(), nullptr);
  ASSERT_EQ(copier->MakeCopy(), S_OK);
  ZYLDocument* copy = copier->GetCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, document);
  EXPECT_EQ(document->StorageName(), name);
  // The path is taken while the copy is open, as it is needed for the cleanup after DiscardCopy
  // has closed the copy.
  const std::string copyPath = copy->StorageName().ConvertToChar();
  EXPECT_NE(copyPath.find("copied_INTERNALCOPY.ZYLStoredPart"), std::string::npos);
  // The single member is the PartBody made by NewStored: the copy has the content and not just the
  // name.
  EXPECT_EQ(FakeCompoundOf(copy)->_members.size(), 1u);
  ASSERT_EQ(copier->DiscardCopy(), S_OK);
  EXPECT_TRUE(copy->IsNull());
  EXPECT_EQ(copier->GetCopy(), nullptr);
  // The copy lies outside the folder of the test, so it is removed here; the result is ignored
  // because the file may already be gone.
  std::remove(copyPath.c_str());
}

TEST_F(LinkTables, SaveCycleOfDocumentsPointingAtEachOtherEnds) {
  ZYLDocument* first = NewStored("C1.ZYLStoredPart");
  ZYLDocument* second = NewStored("C2.ZYLStoredPart");
  int32_t index = 0;
  ZYLIDocLinkManager_var firstManager(static_cast<ZYLBaseUnknown*>(first));
  ZYLIDocLinkManager_var secondManager(static_cast<ZYLBaseUnknown*>(second));
  // The variable index is reused for both documents: each has its own table with its own
  // numbering.
  ASSERT_EQ(firstManager->GetIndex(RootOf(second), index, ZYLFindOrCreateIndex), S_OK);
  ASSERT_EQ(firstManager->AddRefForLink(index, ZYLLinkBoth, 1), S_OK);
  ASSERT_EQ(secondManager->GetIndex(RootOf(first), index, ZYLFindOrCreateIndex), S_OK);
  ASSERT_EQ(secondManager->AddRefForLink(index, ZYLLinkBoth, 1), S_OK);
  ZYLListPtrZYLDocument* toSave = first->GetListDocumentToSave();
  ASSERT_NE(toSave, nullptr);
  // Locate gives a position counted from 1, so second is the first document in the list. The
  // caller owns the list and deletes it.
  EXPECT_EQ(toSave->Locate(second), 1);
  delete toSave;
  // first points at second and second back at first. A save that followed the links without
  // noticing documents already taken would not return, so reaching the next line is part of the
  // check.
  EXPECT_EQ(ZYLDocumentServices::Save(first, 1), S_OK);
  EXPECT_EQ(ZYLDocumentServices::SaveAs(second, PathOf("C3.ZYLStoredPart").c_str(), "", 0), S_OK);
}

TEST_F(LinkTables, CrossDocumentRoundTrip) {
  const std::string pathA = PathOf("A.ZYLStoredPart");
  const std::string pathB = PathOf("B.ZYLStoredPart");
  ZYLDocument* pointed = NewStored("B.ZYLStoredPart");
  ZYLDocument* session = NewStored("S.ZYLStoredPart");  // linked for this session only
  ZYLDocument* pointing = NewStored("A.ZYLStoredPart");
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(pointing));
  int32_t stored = 0, sessionOnly = 0;
  ASSERT_EQ(manager->GetIndex(RootOf(pointed), stored, ZYLFindOrCreateIndex), S_OK);
  // The links differ on purpose: B gets a session and a persistent count, S a session count alone.
  // When A is saved, B's entry goes into the file and S's does not.
  ASSERT_EQ(manager->AddRefForLink(stored, ZYLLinkBoth, 0), S_OK);
  ASSERT_EQ(manager->GetIndex(RootOf(session), sessionOnly, ZYLFindOrCreateIndex), S_OK);
  ASSERT_EQ(manager->AddRefForLink(sessionOnly, ZYLLinkSession, 0), S_OK);
  // A copy of the name, kept to compare with the name read back after the session is gone.
  const _SEQUENCE_octet rootName = pointing->GetDocumentProperty(1)->GetEntryOfIndex(stored)->GetName_B();
  EXPECT_EQ(GetFileFromName_B(rootName), ZYLUnicodeString(pathB.c_str()));
  ASSERT_EQ(ZYLDocumentServices::Save(pointing, 1), S_OK);

  // A new session; the table read back from A's file holds the one entry
  // with a persistent link.
  Delete_Session(kSessionId, 0, 0);
  ZYLSymbolicLink::RemoveAll();
  ZYLSession* fresh = nullptr;
  ASSERT_EQ(Create_Session(kSessionId, fresh), S_OK);
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(pathA.c_str(), reopened), S_OK);
  ZYLStorage* root = nullptr;
  ZYLStorage* documentStorage = nullptr;
  // Reads the table straight from the file, in the storage "ZYLMO1", beside the reopened document
  // and independent of the table in its memory.
  ASSERT_EQ(ZYLStorage::OpenRootStg(pathA.c_str(), 0, root), S_OK);
  ASSERT_EQ(root->OpenStorage("ZYLMO1", 0, documentStorage), S_OK);
  ZYLBaseUnknown* read = nullptr;
  // The result is kept and checked after both storages are released, because a failing ASSERT
  // returns at once and would leave them open.
  const HRESULT loaded = ZYLDocument::CreateDocLinkManager(documentStorage, read, nullptr);
  documentStorage->Release();
  root->Release();
  ASSERT_EQ(loaded, S_OK);
  auto* table = dynamic_cast<ZYLDocumentProperty*>(read);
  ASSERT_NE(table, nullptr);
  // The table was read without a document; it needs one before GetStoredDocumentFile can name the
  // file.
  table->SetDocument(reopened);
  EXPECT_EQ(table->GetNbOfPointedSymbols(), 1);
  EXPECT_EQ(table->GetStoredDocumentFile(), ZYLUnicodeString(pathA.c_str()));
  ZYLRawCollint indexes;
  ASSERT_EQ(table->GetIndexList(indexes), S_OK);
  EXPECT_EQ(std::vector<int>(indexes.begin(), indexes.end()), std::vector<int>{stored});
  EXPECT_EQ(GetPersistIndexCount(ZYLIDocLinkManager_var(read), stored), 1);
  EXPECT_EQ(table->GetEntryOfIndex(stored)->GetName_B(), rootName);

  // Binding without loading finds nothing and loads nothing.
  ZYLIBindParameters* noLoad = ZYLBindParams();
  noLoad->Set(NoLoad, 1);
  ZYLBaseUnknown_var object;
  EXPECT_EQ(table->Bind(stored, {}, object, noLoad, nullptr), E_FAIL);
  noLoad->Release();
  EXPECT_EQ(GetDocumentFromStorageName(ZYLUnicodeString(pathB.c_str())), nullptr);
  // An attempt that was not allowed to load says nothing about the file, so the entry is not
  // marked broken.
  EXPECT_FALSE(table->GetEntryOfIndex(stored)->IsBroken());
  // Nor when the process forbids loading and the defaults apply.
  ZYLBindParameters::ProhibitLoad();
  EXPECT_EQ(table->Bind(stored, {}, object, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(GetDocumentFromStorageName(ZYLUnicodeString(pathB.c_str())), nullptr);
  ZYLBindParameters::ResetDefault();
  // Binding with loading allowed opens B and gives its root container.
  ZYLIBindParameters* load = ZYLBindParams();
  EXPECT_EQ(table->Bind(stored, {}, object, load, nullptr), S_OK);
  load->Release();
  ZYLDocument* loadedB = GetDocumentFromStorageName(ZYLUnicodeString(pathB.c_str()));
  ASSERT_NE(loadedB, nullptr);
  ASSERT_TRUE(!!object);
  EXPECT_TRUE(object->IsEqual(RootOf(loadedB)));
  // Lets go of B's container before the table that gave it is released.
  object = NULL_var;
  table->Release();
}

// ---------------------------------------------------------------------------
// External links, files not found, links of a renamed document.
// ---------------------------------------------------------------------------

TEST_F(LinkTables, ExternalLinksAreKeptInNamedAreasAndSolvedAgain) {
  ZYLDocument* sourceDocument = NewStored("ExtA.ZYLStoredPart");
  ZYLDocument* targetDocument = NewStored("ExtB.ZYLStoredPart");
  FakeLinkable* source = Object(std::string(17, 's'), true, nullptr, sourceDocument);
  FakeLinkable* target = Object(std::string(17, 't'), true, nullptr, targetDocument);
  FakeLinkable* neighbour = Object(std::string(17, 'n'), true, nullptr, sourceDocument);
  ZYLILinkableObject_var sourceLink(static_cast<ZYLBaseUnknown*>(source));
  ZYLILinkableObject_var targetLink(static_cast<ZYLBaseUnknown*>(target));
  ZYLILinkableObject_var neighbourLink(static_cast<ZYLBaseUnknown*>(neighbour));
  ASSERT_TRUE(sourceLink && targetLink && neighbourLink);
  const ZYLUnicodeString area("Support"), other("Limit");

  // Another document: the area holds the target's full name, with its file.
  ZYLISymbolicLink_var made = ZYLCreateExternalLink(sourceLink, area, targetLink, 1);
  ASSERT_TRUE(!!made);
  // The result is the target's own symbolic link, the one the registry finds, and not a separate
  // copy.
  EXPECT_TRUE(made->IsEqual(ZYLSymbolicLink::find(target, 1)));
  // The last argument of ZYLCreateExternalLink reaches FillArea unchanged.
  EXPECT_EQ(source->_areaFlag, 1);
  EXPECT_EQ(source->GetStoredName(area), made->GetName_B(ZYLFullName, 0));
  EXPECT_EQ(GetFileFromName_B(source->GetStoredName(area)), targetDocument->StorageName());
  ZYLListValZYLBaseUnknown_var inverse = ZYLSymbolicLink::find(target, 1)->GetInverseLinks();
  ASSERT_EQ(inverse.Size(), 1);
  // The target's link records who points at it, so the source can be found from the target's side.
  EXPECT_TRUE(inverse[1]->IsEqual(source));

  // The same document: the name keeps no document parts.
  ZYLISymbolicLink_var near = ZYLCreateExternalLink(sourceLink, other, neighbourLink, 0);
  ASSERT_TRUE(!!near);
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  ASSERT_TRUE(ZYLSplitName_B(source->GetStoredName(other), id, rel, loc, hint));
  ASSERT_TRUE(ZYLSplitHint_B(hint, type, path, infos, last));
  // Type and path are empty because source and neighbour share a document; a stored path would go
  // wrong once that document is renamed.
  EXPECT_EQ(type.length() + path.length(), 0u);

  // Solving the stored name gives the target's link back and registers the
  // source once.
  ZYLISymbolicLink_var solved = ZYLSolveExternalLink(sourceLink, area, nullptr);
  ASSERT_TRUE(!!solved);
  EXPECT_TRUE(solved->IsEqual(made));
  EXPECT_EQ(ZYLSymbolicLink::find(target, 1)->GetInverseLinks().Size(), 1);

  // Failures give empty handlers.
  EXPECT_FALSE(ZYLCreateExternalLink(nullptr, area, targetLink, 0));
  EXPECT_FALSE(ZYLCreateExternalLink(sourceLink, area, nullptr, 0));
  EXPECT_FALSE(ZYLSolveExternalLink(nullptr, area, nullptr));
  EXPECT_FALSE(ZYLSolveExternalLink(sourceLink, ZYLUnicodeString("Empty"), nullptr));
  // The forms without an area keep nothing; they only ask for the areas.
  const int listed = source->_areasListed;
  EXPECT_FALSE(ZYLCreateExternalLink(sourceLink, targetLink, 1));
  EXPECT_FALSE(ZYLSolveExternalLink(sourceLink, nullptr));
  EXPECT_EQ(source->_areasListed, listed + 2);
  EXPECT_FALSE(ZYLCreateExternalLink(sourceLink, nullptr, 1));
  EXPECT_EQ(source->_areasListed, listed + 2);
}

TEST_F(LinkTables, FailedBindsListTheFilesNotFoundOnce) {
  const std::string gone = PathOf("gone.ZYLStoredPart");
  const std::string away = PathOf("away.ZYLStoredPart");
  auto* table = new ZYLDocumentProperty();
  // Two entries share the file gone and one uses away, so three failed binds have two files to
  // report.
  table->CreateRootSymbolProperty(NameTo(gone, std::string(17, '1')), 0);
  table->CreateRootSymbolProperty(NameTo(gone, std::string(17, '2')), 0);
  table->CreateRootSymbolProperty(NameTo(away, std::string(17, '3')), 0);
  ZYLSession* session = ZYLSession::GetPtrSession();
  ASSERT_NE(session, nullptr);
  // The list belongs to the session and grows with failed binds; it starts empty here, and
  // GetNameList answers null while there is nothing in it.
  session->DeleteNameList();

  // Loading forbidden: nothing is listed and the entry is not broken.
  ZYLIBindParameters* noLoad = ZYLBindParams();
  noLoad->Set(NoLoad, 1);
  ZYLBaseUnknown_var object;
  EXPECT_EQ(table->Bind(3, {}, object, noLoad, nullptr), E_FAIL);
  noLoad->Release();
  EXPECT_EQ(session->GetNameList(0), nullptr);
  EXPECT_FALSE(table->GetEntryOfIndex(3)->IsBroken());

  ZYLIBindParameters* load = ZYLBindParams();
  for (int index : {1, 2, 3}) EXPECT_EQ(table->Bind(index, {}, object, load, nullptr), E_FAIL) << index;
  load->Release();
  EXPECT_TRUE(table->GetEntryOfIndex(1)->IsBroken());
  ZYLListValZYLUnicodeString* missing = session->GetNameList(0);
  ASSERT_NE(missing, nullptr);
  ASSERT_EQ(missing->Size(), 2);
  // The files come in the order of their first failure, and the second failure on gone adds
  // nothing.
  EXPECT_EQ((*missing)[1], ZYLUnicodeString(gone.c_str()));
  EXPECT_EQ((*missing)[2], ZYLUnicodeString(away.c_str()));
  table->Release();

  // NewFrom starts a new list.
  ZYLListValZYLUnicodeString none;
  // An empty list of files is accepted and makes no document, but it still discards the session's
  // list, so missing must not be used after this call.
  EXPECT_EQ(ZYLDocumentServices::NewFrom(&none, nullptr), S_OK);
  EXPECT_EQ(session->GetNameList(0), nullptr);
}

TEST_F(LinkTables, RenamedDocumentsComputeTheirLinkNamesAgain) {
  ZYLDocument* document = NewStored("Old.ZYLStoredPart");
  // find, not create: the link must already exist from the time the document got its container.
  ZYLSymbolicLink* rootLink = ZYLSymbolicLink::find(RootOf(document), 1);
  ASSERT_NE(rootLink, nullptr);  // made when the root container came in
  EXPECT_EQ(GetFileFromName_B(rootLink->GetName_B(ZYLFullName, 0)), document->StorageName());
  const std::string renamed = PathOf("Renamed.ZYLStoredPart");
  document->storageName(renamed.c_str());
  // Until the links are updated they keep the name they computed.
  EXPECT_NE(GetFileFromName_B(rootLink->GetName_B(ZYLFullName, 0)), ZYLUnicodeString(renamed.c_str()));
  EXPECT_EQ(UpdateDocumentLinks(document), S_OK);
  EXPECT_EQ(GetFileFromName_B(rootLink->GetName_B(ZYLFullName, 0)), ZYLUnicodeString(renamed.c_str()));
  // No document means nothing to update, which is a success and not an error.
  EXPECT_EQ(UpdateDocumentLinks(nullptr), S_OK);
}

// Before a save the storage manager resets the links of the document and of
// the containers from its root down, so that they carry its new name.
TEST_F(LinkTables, StorageManagerResetsTheDocumentsLinks) {
  ZYLDocument* document = NewStored("Before.ZYLStoredPart");
  ZYLSymbolicLink* rootLink = ZYLSymbolicLink::find(RootOf(document), 1);
  ASSERT_NE(rootLink, nullptr);
  const std::string renamed = PathOf("After.ZYLStoredPart");
  // Changes the document's name alone; the link goes on answering the name it computed until
  // UpdateDocRootLinks resets it.
  document->storageName(renamed.c_str());
  ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(renamed.c_str());
  EXPECT_EQ(manager->UpdateDocRootLinks(document), S_OK);
  EXPECT_EQ(GetFileFromName_B(rootLink->GetName_B(ZYLFullName, 0)), ZYLUnicodeString(renamed.c_str()));
  EXPECT_EQ(manager->UpdateDocRootLinks(nullptr), S_OK) << "no document: nothing to reset";
  manager->remove();
}

// Binding in the session: the object when its document is there; an empty
// handler, never an error, when the name cannot be solved.
TEST_F(LinkTables, BindInSessionAnswersAnEmptyHandlerOnFailure) {
  ZYLDocument* document = NewStored("Bound.ZYLStoredPart");
  ZYLSymbolicLink* rootLink = ZYLSymbolicLink::find(RootOf(document), 1);
  ASSERT_NE(rootLink, nullptr);
  ZYLILinkableObject_var bound = BindInSession(rootLink->GetName_B(ZYLFullName, 0));
  ASSERT_TRUE(!!bound);
  EXPECT_TRUE(bound->IsEqual(RootOf(document)));
  // Three ways to fail: a well-formed name whose file does not exist, a single byte that is no
  // full name, and no bytes at all.
  const _SEQUENCE_octet unsolvable[] = {NameTo(PathOf("Missing.ZYLStoredPart")), LinkTablesBytes("x"), _SEQUENCE_octet()};
  for (const _SEQUENCE_octet& name : unsolvable) EXPECT_FALSE(!!BindInSession(name));
}

TEST_F(LinkTables, NewFromNamesTheCopysLinksAfterItsNewName) {
  const std::string path = PathOf("Origin.ZYLStoredPart");
  ZYLDocument* original = NewStored("Origin.ZYLStoredPart");
  // The original is closed first, so that NewFrom has to work from the file and not from an open
  // document.
  ASSERT_EQ(ZYLDocumentServices::Remove(original), S_OK);
  ZYLListValZYLUnicodeString paths;
  paths.Append(path.c_str());
  ZYLListPtrZYLDocument made;
  ASSERT_EQ(ZYLDocumentServices::NewFrom(&paths, &made), S_OK);
  ASSERT_EQ(made.Size(), 1);
  ZYLDocument* copy = made[1];
  EXPECT_NE(copy->StorageName(), ZYLUnicodeString(path.c_str()));
  ZYLSymbolicLink* rootLink = ZYLSymbolicLink::find(RootOf(copy), 1);
  ASSERT_NE(rootLink, nullptr);
  // The link must name the copy's file. With the original path still in it, links to the copy
  // would lead to the original.
  EXPECT_EQ(GetFileFromName_B(rootLink->GetName_B(ZYLFullName, 0)), copy->StorageName());
}

// A link table changed from outside is written back into the file in place:
// the document's containers are untouched.
TEST_F(LinkTables, ChangedLinkTablesAreWrittenBackInPlace) {
  const std::string pathA = PathOf("LA.ZYLStoredPart");
  const std::string pathB = PathOf("LB.ZYLStoredPart");
  const std::string pathC = PathOf("moved/LB.ZYLStoredPart");
  ZYLDocument* pointed = NewStored("LB.ZYLStoredPart");
  ZYLDocument* pointing = NewStored("LA.ZYLStoredPart");
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(pointing));
  int32_t index = 0;
  ASSERT_EQ(manager->GetIndex(RootOf(pointed), index, ZYLFindOrCreateIndex), S_OK);
  ASSERT_EQ(manager->AddRefForLink(index, ZYLLinkBoth, 0), S_OK);
  ASSERT_EQ(ZYLDocumentServices::Save(pointing, 1), S_OK);
  // The document is closed before its file is changed, so no open document holds the old table.
  ASSERT_EQ(ZYLDocumentServices::Remove(pointing), S_OK);

  // A new descriptor is made at each call, so the answer is what the file holds and not what an
  // earlier descriptor has in memory. The paths are copied out before the release; a failure gives
  // an empty list.
  auto pointedFiles = [](const std::string& iPath) {
    ZYLIFileDescriptor* descriptor = nullptr;
    std::vector<std::string> files;
    if (FAILED(ZYLFileDescriptor::CreateFileDescriptor(iPath.c_str(), &descriptor))) return files;
    ZYLListValZYLUnicodeString list;
    descriptor->GetPointedFileNames(list);
    for (const ZYLUnicodeString& file : list) files.push_back(file.ConvertToChar());
    descriptor->Release();
    return files;
  };
  ASSERT_EQ(pointedFiles(pathA), std::vector<std::string>{pathB});
  // The pointed file moved (a reader finds a missing pointed file beside the
  // pointing one, so it must be there).
  std::filesystem::create_directories(std::filesystem::path(pathC).parent_path());
  std::filesystem::copy_file(pathB, pathC);
  ZYLIFileDescriptor* descriptor = nullptr;
  ASSERT_EQ(ZYLFileDescriptor::CreateFileDescriptor(pathA.c_str(), &descriptor), S_OK);
  // ReplaceLink changes the table held by the descriptor; SaveModifications is the step that
  // writes it into the file.
  ASSERT_EQ(descriptor->ReplaceLink(pathB.c_str(), pathC.c_str()), S_OK);
  EXPECT_EQ(descriptor->SaveModifications(), S_OK);
  descriptor->Release();
  EXPECT_EQ(pointedFiles(pathA), std::vector<std::string>{pathC});

  // The document still opens with its container.
  Delete_Session(kSessionId, 0, 0);
  ZYLSymbolicLink::RemoveAll();
  ZYLSession* fresh = nullptr;
  ASSERT_EQ(Create_Session(kSessionId, fresh), S_OK);
  ZYLDocument* reopened = nullptr;
  // The load mode is shared by the process. It is restored before the result is checked, because a
  // failing ASSERT would leave the function with the changed mode in force.
  const ZYLLoadMode mode = ZYLStorageManager::GetLoadMode();
  ZYLStorageManager::SetLoadMode(1);  // every container at once
  const HRESULT opened = ZYLDocumentServices::Open(pathA.c_str(), reopened);
  ZYLStorageManager::SetLoadMode(mode);
  ASSERT_EQ(opened, S_OK);
  ASSERT_EQ(FakeCompoundOf(reopened)->_members.size(), 1u);
  // The payload written by NewStored is still there, so rewriting the link table left the
  // container's data intact.
  EXPECT_EQ(FakeCompoundOf(reopened)->_members[0]->_payload, "LA.ZYLStoredPart");

  // Nodes with nothing to write.
  auto* missing = new ZYLStorageData(ZYLUnicodeString(PathOf("none.ZYLStoredPart").c_str()));
  EXPECT_EQ(missing->SaveProperties(), E_FAIL);
  missing->Release();
  auto* file = new ZYLStorageData(ZYLUnicodeString(pathA.c_str()));  // the file's own node has no link table
  // The time of the last write shows that the refused save did not touch the file.
  const auto before = std::filesystem::last_write_time(pathA);
  EXPECT_EQ(file->SaveProperties(), E_FAIL);
  EXPECT_EQ(std::filesystem::last_write_time(pathA), before);
  file->Release();
}

// The document identifier of a storage property: given, made from the
// current name, or made from the described document; shared by copies.
TEST_F(LinkTables, StoragePropertiesKnowTheirDocumentIdentifier) {
  // GetDocId hands out a reference, which is released here so that the counts checked below are
  // not disturbed. A property without identifier gives an empty text.
  auto identifierOf = [](ZYLStorageProperty* iProperty) {
    ZYLIDocId* id = iProperty->GetDocId();
    ZYLUnicodeString text;
    if (id) {
      id->GetIdentifier(text);
      id->Release();
    }
    return std::string(text.ConvertToChar());
  };
  const std::string path = PathOf("Id.ZYLStoredPart");
  _SEQUENCE_octet name = GetDocumentLinkableName(ZYLUnicodeString(path.c_str()), "ZYLStoredPart");
  auto* named = new ZYLStorageProperty(&name);
  EXPECT_EQ(identifierOf(named), path);
  ZYLIDocId* first = named->GetDocId();
  ZYLIDocId* second = named->GetDocId();
  EXPECT_EQ(first, second);  // made once, then kept
  // The count now includes the property's own reference and those of first and second; the checks
  // below are relative to it.
  const uint32_t held = CountOf(first);

  // A copy shares it; a property without name nor document has none.
  ZYLBaseUnknown_var copy = named->Duplicate();
  // The handler gives access to a general object; GetImpl reaches the implementation, which the
  // cast then checks.
  auto* duplicate = dynamic_cast<ZYLStorageProperty*>(copy->GetImpl(0));
  ASSERT_NE(duplicate, nullptr);
  ZYLIDocId* shared = duplicate->GetDocId();
  EXPECT_EQ(shared, first);
  shared->Release();
  auto* bare = new ZYLStorageProperty();
  EXPECT_EQ(bare->GetDocId(), nullptr);
  // The property takes its own reference on the identifier, and setting null gives it back, so
  // bare leaves the count as it found it.
  bare->SetDocId(first);
  EXPECT_EQ(identifierOf(bare), path);
  bare->SetDocId(nullptr);
  EXPECT_EQ(bare->GetDocId(), nullptr);
  bare->Release();
  EXPECT_EQ(CountOf(first), held + 1);  // the copy's
  // If held was 3, the copy made it 4; dropping the copy gives 3 and releasing named gives 2, the
  // references of first and second that are released last.
  copy = NULL_var;
  named->Release();
  EXPECT_EQ(CountOf(first), held - 1);  // the property's reference let go
  first->Release();
  second->Release();

  // Made from the document the property describes.
  ZYLDocument* document = NewStored("Described.ZYLStoredPart");
  ZYLIDocEnvironment* environment = ZYLDocEnvManager::GetEnvironment("File");
  ASSERT_NE(environment, nullptr);
  // Without a name the identifier has to come from the document, so the document gets an
  // environment first. The reference from GetEnvironment is the caller's and is released once it
  // is set.
  document->SetDocEnvironment(environment);
  environment->Release();
  auto* described = new ZYLStorageProperty();
  // The property needs both the storage type, saying that it describes a document, and the
  // document itself before GetDocId can make an identifier from it.
  described->SetStorageType(ZYLDocumentStorage);
  described->SetAssociatedData(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(document)));
  EXPECT_EQ(identifierOf(described), std::string(document->StorageName().ConvertToChar()));
  described->Release();
}

}  // namespace
