// Binary names of elements: what the linkable view of an element gives, how
// the naming contexts of containers and model documents resolve names of
// kinds 1 and 5 (short, over-long and deeply nested names included), the
// index of a container's records, and the "ZYLMO" locator.
#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLILinkableObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLateNaming.h"
#include "ZYLLocatorManager.h"
#include "ZYLMOBinaryNames.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLMONamingContext.h"
#include "ZYLMONamingContextForDoc.h"
#include "ZYLMO_Locator.h"
#include "ZYLMORootContainer.h"
#include "ZYLNameServices.h"

#include <cstring>
#include <vector>

// A naming context of the late type "TestLateType": answers the container
// its late naming was made from, and keeps the rest it was asked for.
class TestLateContext : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  // GetImpl(0) is the late naming that this context extends, and its data is the container to
  // answer. The rest is recorded before the checks, so a test sees it even when the answer is
  // null. The reference from QueryInterface passes to the caller, who adopts it.
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName, ZYLIBindParameters*) {
    _lastRest = iName;
    auto* naming = dynamic_cast<ZYLLateNaming*>(GetImpl(0));
    void* out = nullptr;
    if (!naming || !naming->GetData() || FAILED(naming->GetData()->QueryInterface(iInterfaceName, &out)))
      return nullptr;
    return static_cast<ZYLBaseUnknown*>(out);
  }
  // Static because the tests have no hold on the context object itself; the last call wins, so a
  // test clears it before resolving.
  static _SEQUENCE_octet _lastRest;
};
_SEQUENCE_octet TestLateContext::_lastRest;
ZYLImplementClass(TestLateContext, ZYLExtensionAdapter, ZYLDataExtension, "TestLateType", "ObjectModelerExtTests");
ZYLBindInterface(ZYLINamingContext, TestLateContext);

// A naming context of the late type "TestNumberCont" whose names are bare
// 4-byte numbers (no kind byte).
class TestNumberContext : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName, ZYLIBindParameters*) {
    ZYLMOEntity* own = GetZYLMOEntity(GetImpl(0));
    // Exactly 4 bytes: a name with its kind byte would have 5 and is refused, which sets this
    // context apart from the usual one.
    if (!own || iName.length() != 4) return nullptr;
    ZYLMOEntity* found = own->DecodeNumele(static_cast<int32_t>(ZYLMOReadNumber(iName, 0)));
    void* out = nullptr;
    if (!found || !found->GetPlug() || FAILED(found->GetPlug()->QueryInterface(iInterfaceName, &out))) return nullptr;
    return static_cast<ZYLBaseUnknown*>(out);
  }
};
ZYLImplementClass(TestNumberContext, ZYLExtensionAdapter, ZYLDataExtension, "TestNumberCont",
                  "ObjectModelerExtTests");
ZYLBindInterface(ZYLINamingContext, TestNumberContext);

namespace {

_SEQUENCE_octet Bytes(std::initializer_list<uint8_t> iBytes) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iBytes.size()), iBytes.begin());
}
_SEQUENCE_octet Seq(const char* iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(std::strlen(iText)), reinterpret_cast<const uint8_t*>(iText));
}
_SEQUENCE_octet Join(std::initializer_list<_SEQUENCE_octet> iParts) {
  _SEQUENCE_octet all;
  for (const _SEQUENCE_octet& p : iParts) all.Append(p.buffer(), p.length());
  return all;
}
// A kind-5 name: the text's length, the text, then the rest.
_SEQUENCE_octet LateName(const char* iType, const _SEQUENCE_octet& iRest) {
  // A number name already has the layout wanted, one kind byte and a 4-byte number, so it is made
  // from the length and its first byte replaced. "TestLateType" gives 5, 12, 0, 0, 0 and then 12
  // letters: 17 bytes before the rest.
  _SEQUENCE_octet name = ZYLMONumberName(static_cast<int32_t>(std::strlen(iType)));
  name[0] = ZYLMONameKindLate;
  return Join({name, Seq(iType), iRest});
}

// A model: root (with identifier) {A (no identifier) {E (element)}, F}.
class NamingContexts : public ZYLMOExtTest {
 protected:
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    ZYLObject::DefType("TestPlainCont", "ZYLContainer");
    ZYLObject::DefType("TestElement", "ZYLElement");
    _root = NewRoot();
    ZYLMOEntity* root = _root->GetEntity();
    _model = root->IsOfModel();
    int error = 0;
    // The order of creation matters to the index test: root, A, E, F. A null answer stands for
    // failure, and error is not looked at.
    _a = _model->AddEntity(root, ZYLMOContainerPrimaryType, ZYLMOContainerSecondaryType, "TestPlainCont",
                           "ZYLContainer", error);
    _e = _model->AddEntity(_a, 1, 1, "TestElement", "ZYLElement", error);
    _f = _model->AddEntity(root, ZYLMOContainerPrimaryType, ZYLMOContainerSecondaryType, "TestPlainCont",
                           "ZYLContainer", error);
    ASSERT_TRUE(_a && _e && _f);
    _model->MakeCurrent();
  }
  static ZYLINamingContext_var ContextOf(ZYLBaseUnknown* iObject) { return ZYLINamingContext_var(iObject); }
  // The implementation that the name designates in the context, or null.
  static ZYLBaseUnknown* Resolve(ZYLINamingContext* iContext, const _SEQUENCE_octet& iName,
                                 const char* iInterface = "LifeCycleObject") {
    // Adopting lets the _var release the reference that GetObject_B returned. What goes back is a
    // bare pointer without a reference, meant for comparing; GetImpl(0) makes it the
    // implementation, whatever interface was asked for.
    ZYLBaseUnknown_var found(iContext->GetObject_B(iName, iInterface, nullptr), ZYLAdopt);
    return found ? found->GetImpl(0) : nullptr;
  }

  ZYLMOPlug* _root = nullptr;
  ZYLMOModel* _model = nullptr;
  ZYLMOEntity* _a = nullptr;
  ZYLMOEntity* _e = nullptr;
  ZYLMOEntity* _f = nullptr;
};

}  // namespace

TEST_F(NamingContexts, ElementsWithAndWithoutIdentifier) {
  ZYLILinkableObject_var root(_root);
  ASSERT_TRUE(root);
  _SEQUENCE_octet name;
  // Starts at 9, a value neither answer uses, so that the 1 below shows that the call wrote it.
  uint8_t unique = 9;
  root->GetIdentifier(name, unique);
  // One kind byte and the 16 bytes of the identifier. Such a name is unique by itself, and the
  // root accordingly gives no naming context.
  ASSERT_EQ(name.length(), 17u);
  EXPECT_EQ(name[0], ZYLMONameKindUuid);
  uint8_t uuid[16];
  ASSERT_TRUE(_root->GetEntity()->GetUUID(uuid));
  EXPECT_EQ(std::memcmp(name.buffer() + 1, uuid, 16), 0);
  EXPECT_EQ(unique, 1);
  EXPECT_EQ(root->GetNamingContext("ZYLINamingContext"), nullptr);
  EXPECT_EQ(root->GetLocatorType(), Seq("ZYLMO"));

  ZYLILinkableObject_var element(_e->GetPlug());
  ASSERT_TRUE(element);
  // Without an identifier the name is the element's number, 5 bytes, and unique is 0: it has a
  // meaning within a naming context, which the lines below fetch and use to get back to E.
  element->GetIdentifier(name, unique);
  EXPECT_EQ(name, ZYLMONumberName(_e->GetJele()));
  EXPECT_EQ(unique, 0);
  // Its naming context is its container's, which gives the element back.
  ZYLINamingContext_var context(element->GetNamingContext("ZYLINamingContext"), ZYLAdopt);
  ASSERT_TRUE(context);
  EXPECT_EQ(context->GetImpl(0), _a->GetPlug());
  EXPECT_EQ(Resolve(context, name), _e->GetPlug());
}

TEST_F(NamingContexts, DocumentOfAnElementIsTheOneListingItsRootContainer) {
  ZYLILinkableObject_var element(_e->GetPlug());
  // No document lists the root container yet. E itself is not added later either: its document is
  // found through the root, two levels up.
  EXPECT_EQ(element->GetDocument(), nullptr);
  ZYLDocument* document = ZYLDocument::Create("TestMODoc", "");
  document->AddContainerToDocument(_root);
  EXPECT_EQ(element->GetDocument(), document);
  EXPECT_EQ(ZYLILinkableObject_var(_a->GetPlug())->GetDocument(), document);
}

TEST_F(NamingContexts, ChainedNumbersResolveOneAfterTheOther) {
  ZYLINamingContext_var context = ContextOf(_root);
  ASSERT_TRUE(context);
  const _SEQUENCE_octet toA = ZYLMONumberName(_a->GetJele());
  const _SEQUENCE_octet toE = ZYLMONumberName(_e->GetJele());
  EXPECT_EQ(Resolve(context, toA), _a->GetPlug());
  // 9 bytes: the first number, then the next 4 bytes relative to A.
  const _SEQUENCE_octet nine = Join({toA, ZYLMONameRest(toE, 1)});
  ASSERT_EQ(nine.length(), 9u);
  // Five bytes, plus the 4 left of toE once its kind byte is dropped. The root takes the first
  // five and hands the others to A's context, which wants a kind byte and so answers null.
  EXPECT_EQ(Resolve(context, nine), nullptr) << "the rest is a whole name, not a bare number";
  // Ten bytes: the root takes five to reach A, and A the other five to reach E.
  const _SEQUENCE_octet chained = Join({toA, toE});
  EXPECT_EQ(Resolve(context, chained), _e->GetPlug());
  // F is not under A.
  EXPECT_EQ(Resolve(context, Join({toA, ZYLMONumberName(_f->GetJele())})), nullptr);

  // A container whose own context takes bare numbers: 9 bytes chain.
  ZYLObject::DefType("TestNumberCont", "ZYLContainer");
  int error = 0;
  ZYLMOEntity* b = _model->AddEntity(_root->GetEntity(), ZYLMOContainerPrimaryType, ZYLMOContainerSecondaryType,
                                     "TestNumberCont", "ZYLContainer", error);
  ZYLMOEntity* g = _model->AddEntity(b, 1, 1, "TestElement", "ZYLElement", error);
  ASSERT_TRUE(b && g);
  const _SEQUENCE_octet nineBytes = Join({ZYLMONumberName(b->GetJele()), ZYLMONameRest(ZYLMONumberName(g->GetJele()), 1)});
  ASSERT_EQ(nineBytes.length(), 9u);
  // After the first five bytes 4 remain, and B's context accepts exactly those, so the same length
  // that failed under A resolves here.
  EXPECT_EQ(Resolve(context, nineBytes), g->GetPlug());
}

TEST_F(NamingContexts, BadNamesGiveNull) {
  ZYLINamingContext_var context = ContextOf(_root);
  // Lengths are stored low byte first. With 2 and 'a', 'b' the text ends at byte 5 + 2 = 7, the
  // end of the name, so no rest is left. 0xFFFFFFFF added to 5 wraps to 4 in 32 bits, which a
  // check on the sum would let through.
  const _SEQUENCE_octet cases[] = {
      {},
      Bytes({1}),
      Bytes({1, 2, 0, 0}),                             // kind 1 without its 4 bytes
      Bytes({5, 3, 0, 0}),                             // kind 5 without its length
      LateName("TestLateType", {}),                    // nothing after the text
      Bytes({5, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}),    // a length past the name
      Bytes({5, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}),    // a length that wraps
      Bytes({5, 2, 0, 0, 0, 'a', 'b'}),                // the text ends the name
      Bytes({7, 1, 0, 0, 0}),                          // an unknown kind
      Join({Bytes({3}), Seq("0123456789abcdef")}),     // identifiers go to the locator
      ZYLMONumberName(9999),                           // no such record
  };
  for (const _SEQUENCE_octet& name : cases) EXPECT_EQ(Resolve(context, name), nullptr) << name.length();
}

TEST_F(NamingContexts, LateNamesAreResolvedByTheirLateType) {
  ZYLINamingContext_var context = ContextOf(_root);
  const _SEQUENCE_octet rest = ZYLMONumberName(42);
  TestLateContext::_lastRest = {};
  // The test's context answers the container that the late naming was made from, hence the root;
  // the 5 bytes after the type's text arrive unchanged.
  EXPECT_EQ(Resolve(context, LateName("TestLateType", rest)), _root);
  EXPECT_EQ(TestLateContext::_lastRest, rest);
  // A late type that nothing names through.
  EXPECT_EQ(Resolve(context, LateName("TestNobody", rest)), nullptr);
}

TEST_F(NamingContexts, DeeplyNestedNamesAreBounded) {
  // The model's own plug names itself by the number 0.
  ZYLINamingContext_var context = ContextOf(_model->GetPlug());
  ASSERT_TRUE(context);
  auto repeated = [](int iTimes) {
    _SEQUENCE_octet name;
    // Each round adds 5 bytes that lead back to the same plug, so the name costs one more level of
    // resolving without going anywhere.
    for (int i = 0; i < iTimes; ++i) name.Append(ZYLMONumberName(0).buffer(), ZYLMONumberNameLength);
    return name;
  };
  EXPECT_EQ(Resolve(context, repeated(3)), _model->GetPlug());
  // The limit itself is still accepted; 20000 numbers, 100000 bytes, are answered with null
  // instead of being followed that deep.
  EXPECT_EQ(Resolve(context, repeated(ZYLMOMaxNameDepth)), _model->GetPlug());
  EXPECT_EQ(Resolve(context, repeated(20000)), nullptr);
}

TEST_F(NamingContexts, TheIndexFindsRecordsMetAfterTheContainer) {
  ZYLINamingContext_var context = ContextOf(_a->GetPlug());
  auto* own = dynamic_cast<ZYLMONamingContext*>(context->GetImpl(1));
  ASSERT_NE(own, nullptr);
  const _SEQUENCE_octet toF = ZYLMONumberName(_f->GetJele());
  EXPECT_EQ(Resolve(context, toF), nullptr);  // F is not under A
  EXPECT_EQ(context->CreateIndex(), 0);
  EXPECT_EQ(own->HasIndex(), 1);
  // The index goes by the order of records and not by parent: F was made after A and is found
  // though it is A's sibling. Creating an index thus widens what a name can reach, until
  // UnsetIndex takes it away.
  EXPECT_EQ(Resolve(context, toF), _f->GetPlug());
  EXPECT_EQ(Resolve(context, ZYLMONumberName(_e->GetJele())), _e->GetPlug());
  // The root container was made before A: not in A's index, not under A.
  EXPECT_EQ(Resolve(context, ZYLMONumberName(_root->GetEntity()->GetJele())), nullptr);
  EXPECT_EQ(context->UnsetIndex(), 0);
  EXPECT_EQ(own->HasIndex(), 0);
  EXPECT_EQ(Resolve(context, toF), nullptr);
}

TEST_F(NamingContexts, ModelDocumentsNameThroughTheirRootContainersModel) {
  ZYLDocument* document = ZYLDocument::Create(ZYLMOModelDocumentType, "");
  ZYLINamingContext_var context(document);
  ASSERT_TRUE(context);
  // The document resolves by way of its root container, so the order of calls counts: the same
  // name gives null here and A once the root is added.
  EXPECT_EQ(Resolve(context, ZYLMONumberName(_a->GetJele())), nullptr);  // no root container yet
  document->AddContainerToDocument(_root);
  // Five bytes: the designated container's naming context.
  ZYLBaseUnknown_var five(context->GetObject_B(ZYLMONumberName(_a->GetJele()), "ZYLIContainer", nullptr),
                          ZYLAdopt);
  ASSERT_TRUE(five);
  EXPECT_TRUE(ZYLINamingContext_var(five));
  EXPECT_EQ(five->GetImpl(0), _a->GetPlug());
  EXPECT_EQ(Resolve(context, Join({ZYLMONumberName(_a->GetJele()), ZYLMONumberName(_e->GetJele())})),
            _e->GetPlug());
  EXPECT_EQ(Resolve(context, LateName("TestLateType", ZYLMONumberName(1))), nullptr);  // kind 1 only
  EXPECT_EQ(Resolve(context, Bytes({1, 0, 0})), nullptr);
}

TEST_F(NamingContexts, LocatorFindsElementsByIdentifierPreferringTheHintsFile) {
  ZYLILocate_var locate(ZYLLocatorManager::Create(ZYLMOLocatorType), ZYLAdopt);
  ASSERT_TRUE(locate);
  EXPECT_EQ(locate->Description(), ZYLUnicodeString("ZYLMO"));
  ZYLDocument* document = ZYLDocument::Create("TestMODoc", PathOf("a.test").c_str());
  document->AddContainerToDocument(_root);
  _SEQUENCE_octet name;
  uint8_t unique = 0;
  ZYLILinkableObject_var(_root)->GetIdentifier(name, unique);
  const _SEQUENCE_octet type = Seq(ZYLMOLocatorType);
  // The folder differs from the document's but the file name agrees, and that is enough for a
  // match. b.test is refused, while a hint without a file leaves the choice open.
  const _SEQUENCE_octet sameFile = ZYLAssembleHint_B(Seq("TestMODoc"), Seq("/elsewhere/a.test"), {}, {});
  const _SEQUENCE_octet otherFile = ZYLAssembleHint_B(Seq("TestMODoc"), Seq("/elsewhere/b.test"), {}, {});
  const _SEQUENCE_octet noFile = ZYLAssembleHint_B(Seq("TestMODoc"), {}, {}, {});
  ZYLIBindParameters_var noLoad(ZYLBindParams(), ZYLAdopt);
  // Keeps the searches made through seek on what is already in memory; the null parameters of the
  // last search allow loading.
  noLoad->Set(NoLoad, 1);
  auto seek = [&](const _SEQUENCE_octet& iName, const _SEQUENCE_octet& iType, const _SEQUENCE_octet& iHint) {
    ZYLBaseUnknown_var found(locate->Seek(iName, iType, iHint, nullptr, noLoad, "ZYLIContainer"), ZYLAdopt);
    return found ? found->GetImpl(0) : nullptr;
  };
  EXPECT_EQ(seek(name, type, sameFile), _root);
  EXPECT_EQ(seek(name, type, noFile), _root);
  EXPECT_EQ(seek(name, type, otherFile), nullptr);
  EXPECT_EQ(seek(name, Seq("GenericLocate"), sameFile), nullptr);
  EXPECT_EQ(seek(ZYLMONameRest(name, 1), type, sameFile), nullptr);  // 16 bytes: too short
  EXPECT_EQ(seek({}, type, sameFile), nullptr);
  EXPECT_EQ(seek(name, type, {}), nullptr);  // no hint to read
  EXPECT_EQ(locate->GetAdditionalInformations(name, ZYLBaseUnknown_var(_root)).length(), 0u);
  // The default parameters allow loading: the found container is loaded.
  ZYLBaseUnknown_var loaded(locate->Seek(name, type, sameFile, nullptr, nullptr, "ZYLIContainer"), ZYLAdopt);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetImpl(0), _root);
  EXPECT_EQ(ZYLIPersistStorage_var(loaded)->IsLoaded(), 0);
}

TEST_F(NamingContexts, LocatorComparesNamesAndTheirDocuments) {
  ZYLILocate_var locate(ZYLLocatorManager::Create(ZYLMOLocatorType), ZYLAdopt);
  ASSERT_TRUE(locate);
  const _SEQUENCE_octet type = Seq(ZYLMOLocatorType);
  const _SEQUENCE_octet longName = Join({Bytes({3}), Seq("0123456789abcdef")});
  // Two bytes cannot carry an identifier, so such a name has a meaning inside its document alone,
  // and the comparison then looks at the whole path.
  const _SEQUENCE_octet shortName = Bytes({1, 2});
  auto hint = [](const char* iPath) { return ZYLAssembleHint_B(Seq("TestMODoc"), Seq(iPath), {}, {}); };
  // Long names match when the file names agree, as /x/a.test and /y/a.test do; short ones need the
  // same path. A different document type gives 0. A locator type that is not exactly ZYLMO, even
  // ZYLMOO, or a hint that cannot be read makes the call fail.
  struct Case {
    _SEQUENCE_octet name1, type1, hint1, name2, type2, hint2;
    HRESULT status;
    unsigned char same;
  } cases[] = {
      {longName, type, hint("/x/a.test"), longName, type, hint("/y/a.test"), S_OK, 1},
      {longName, type, hint("/x/a.test"), longName, type, hint("/x/b.test"), S_OK, 0},
      {longName, type, hint("/x/a.test"), shortName, type, hint("/x/a.test"), S_OK, 0},
      {shortName, type, hint("/x/a.test"), shortName, type, hint("/x/a.test"), S_OK, 1},
      {shortName, type, hint("/x/a.test"), shortName, type, hint("/y/a.test"), S_OK, 0},
      {longName, type, hint("/x/a.test"),
       longName, type, ZYLAssembleHint_B(Seq("OtherType"), Seq("/x/a.test"), {}, {}), S_OK, 0},
      {longName, Seq("ZYLMX"), hint("/x/a.test"), longName, type, hint("/x/a.test"), E_FAIL, 0},
      {longName, type, hint("/x/a.test"), longName, Seq("ZYLMOO"), hint("/x/a.test"), E_FAIL, 0},
      {longName, type, Bytes({0xFF}), longName, type, hint("/x/a.test"), E_FAIL, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Neither 0 nor 1, so the rows that fail also show that the call sets same to 0 and does not
    // leave it as it was.
    unsigned char same = 7;
    EXPECT_EQ(locate->Compare(c.name1, c.type1, c.hint1, c.name2, c.type2, c.hint2, nullptr, same), c.status) << i;
    EXPECT_EQ(same, c.same) << i;
  }
}
