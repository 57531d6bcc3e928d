// Links standing for features: resolution by name and through the link
// table, list links and their instances, pseudo startups, and the naming
// services they use.
#include "LinkFixture.h"
#include "TraceCapture.h"
#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLISymbolicLink.h"
#include "ZYLMetaClass.h"
#include "ZYLNameServices.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecPrivateServices.h"
#include "ZYLTime.h"
#include "ZYLSymbolicLink.h"

#include <string>
#include <vector>

namespace {
// The complete name of a linkable object (its symbolic link's full name).
_SEQUENCE_octet FullName(ZYLBaseUnknown* iObject) {
  ZYLILinkableObject_var linkable(iObject);
  if (!linkable) return {};
  ZYLISymbolicLink_var link(linkable->GetSymbolicLink(), ZYLAdopt);
  return link ? link->GetName_B(ZYLFullName, 0) : _SEQUENCE_octet();
}
}  // namespace

TEST_F(LinkTest, ALinkIsAFeatureNotLoaded) {
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("x"), 0);
  EXPECT_EQ(link->IsLoaded(), 0);
  EXPECT_TRUE(link->IsAKindOf("ZYLSpecObject"));
  EXPECT_EQ(link->GetIdentifier(), LinkBytes("x"));
  EXPECT_GT(link->GetSizeInBytes(), 0);
  link->Release();
}

TEST_F(LinkTest, RetrieveByNameResolvesOnceAndKeepsTheResult) {
  ZYLSpecObject* target = Target("Pad.1");
  const _SEQUENCE_octet name = FullName(target);
  ASSERT_GT(name.length(), 0u);
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(nullptr, name, 0);
  EXPECT_EQ(link->GetResult(), nullptr);
  EXPECT_EQ(link->Retrieve(nullptr, nullptr), target);
  EXPECT_EQ(link->GetResult(), target);
  // The second call answers the cached object, even once the name is gone.
  _rootB->_members.clear();
  EXPECT_EQ(link->Retrieve(nullptr, nullptr), target);
  link->Release();
}

TEST_F(LinkTest, RetrieveThroughTheLinkTable) {
  ZYLSpecObject* target = Target("Pad.2");
  ZYLSpecObject* pointing = ZYLSpecObject::CreateStartUp("Holder", "LnkHolder", _containerA);
  int32_t index = 0;
  _SEQUENCE_octet light;
  ASSERT_EQ(ManagerOfA()->GetIndexLightName(ZYLILinkableObject_var(target).Get(), index, light, ZYLFindOrCreateIndex),
            S_OK);
  ASSERT_GT(index, 0);
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(pointing, light, index);
  EXPECT_EQ(link->GetIndex(nullptr), index);
  EXPECT_EQ(link->Retrieve(nullptr, nullptr), target);
  link->Release();

  // An index the table does not hold binds nothing.
  ZYLSpecLink* unknown = ZYLSpecLink::FindOrCreate(pointing, light, index + 7);
  EXPECT_EQ(unknown->Retrieve(nullptr, nullptr), nullptr);
  unknown->Release();
}

TEST_F(LinkTest, UnresolvableLinksAnswerNullWithTheirTrace) {
  ZYLSpecObject* pointing = ZYLSpecObject::CreateStartUp("Holder", "LnkHolder", _containerA);
  const int indexOfB = IndexOfB(ZYLILinkableObject_var(Target("Pad.9")).Get());
  struct Case {
    const char* _what;
    _SEQUENCE_octet _name;
    int _index;
    bool _pointing;
    const char* _trace;  // what the link writes on "SpecLinks" besides its result
  } cases[] = {
      {"empty name", {}, 0, false, " ^  _object_name is void\n"},
      {"a name that does not split", LinkBytes("\x05zz"), 0, false, " ^  ZYLSplitName_B failed\n"},
      {"an index without pointing document", LinkBytes("abc"), 3, false, " ^ pointing object name = <unknown>\n"},
      {"a well-formed name of nothing", ZYLAssembleName_B(LinkBytes(std::string(17, 'q')), {}, {}, {}), 0, false,
       " ^ pointing object name = <unknown>\n"},
      {"a first part that is not 17 bytes", ZYLAssembleName_B(LinkBytes("short"), {}, {}, {}), 0, false,
       " ^ pointing object name = <unknown>\n"},
      {"an index beyond the link table", LinkBytes("abc"), indexOfB + 40, true,
       " ^ !!! linkmanger->Bind KO, idx = "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._what);
    ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(c._pointing ? pointing : nullptr, c._name, c._index);
    {
      TraceCapture capture("SpecLinks");
      EXPECT_EQ(link->Retrieve(nullptr, nullptr), nullptr);
      const std::string text = capture.Text();
      EXPECT_NE(text.find(c._trace), std::string::npos) << text;
      EXPECT_NE(text.find(" <none>\n"), std::string::npos) << text;
    }
    EXPECT_EQ(link->GetResult(), nullptr);  // unbound, and tried again next time
    link->Release();
  }
}

TEST_F(LinkTest, AnIntraDocumentNameIsCompletedWithThePointingDocument) {
  ZYLSpecObject* target = Target("Pad.5");
  _SHAREDSEQUENCE_octet id, rel, type, hint, docType, docName, third, fourth;
  const _SEQUENCE_octet full = FullName(target);
  ASSERT_TRUE(ZYLSplitName_B(full, id, rel, type, hint));
  ASSERT_TRUE(ZYLSplitHint_B(hint, docType, docName, third, fourth));
  ASSERT_GT(docType.length(), 0u);
  // The same name without its document: only a pointing object of B finds it.
  const _SEQUENCE_octet local = ZYLAssembleName_B(id, rel, type, ZYLAssembleHint_B({}, {}, third, fourth));
  ZYLSpecObject* pointing = ZYLSpecObject::CreateStartUp("Holder", "LnkHolderB", _containerB);
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(pointing, local, 0);
  {
    TraceCapture capture("SpecLinks");
    EXPECT_EQ(link->Retrieve(nullptr, nullptr), target);
    EXPECT_NE(capture.Text().find(" ^  Retrieve intra-document\n"), std::string::npos);
  }
  link->Release();
}

TEST_F(LinkTest, IndexOfALink) {
  ZYLSpecObject* pointing = ZYLSpecObject::CreateStartUp("Holder", "LnkHolder", _containerA);
  // With a pointing object: the stored index, even 0.
  ZYLSpecLink* held = ZYLSpecLink::FindOrCreate(pointing, LinkBytes("abc"), 0);
  EXPECT_EQ(held->GetIndex(pointing), 0);
  held->Release();
  // Without: the pointing document's table names it; without either, 0.
  ZYLSpecObject* target = Target("Pad.3");
  ZYLSpecLink* anonymous = ZYLSpecLink::FindOrCreate(nullptr, FullName(target), 0);
  EXPECT_EQ(anonymous->GetIndex(pointing), IndexOfB(ZYLILinkableObject_var(target).Get()));
  EXPECT_EQ(anonymous->GetIndex(nullptr), 0);
  anonymous->Release();
}

TEST_F(LinkTest, ListLinkInstancesCountAgainstTheirReference) {
  ZYLSpecObject* target = Target("Pad.4");
  ZYLSpecObject* pointing = ZYLSpecObject::CreateStartUp("Holder", "LnkHolder", _containerA);
  auto* list = new ZYLLinkRefInList(FullName(target), 0, pointing, nullptr, ZYLUnicodeString(), nullptr);
  EXPECT_TRUE(list->IsRegistered());
  auto* first = dynamic_cast<ZYLLinkRefInList*>(list->Instanciate(ZYLUnicodeString("one"), nullptr));
  auto* second = dynamic_cast<ZYLLinkRefInList*>(list->Instanciate(ZYLUnicodeString("two"), nullptr));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(list->GetInstancesNumber(), 2);
  EXPECT_EQ(first->GetReferenceLink(), list);
  // Resolving one instance resolves through the reference and stops counting.
  EXPECT_EQ(first->Retrieve(nullptr, nullptr), target);
  EXPECT_EQ(list->GetInstancesNumber(), 1);
  EXPECT_EQ(first->GetReferenceLink(), nullptr);
  first->Release();
  EXPECT_EQ(list->GetInstancesNumber(), 1);
  // An instance never resolved counts until it goes, even past its reference.
  list->Release();
  second->Release();
}

TEST_F(LinkTest, PseudoStartUps) {
  ZYLSpecLink* broken = ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("lost"), 0);
  broken->InitAsPseudoStartUp(_containerA, nullptr);
  EXPECT_STREQ(broken->GetMetaObject()->GetClassName(), "ZYLSpecObject_Broken");
  EXPECT_TRUE(broken->IsAKindOf("ZYLSpecObject"));
  EXPECT_TRUE(broken->IsAStartUp());
  EXPECT_EQ(broken->GetFeatContainer(), _containerA);
  EXPECT_EQ(ZYLSpecLink::BrokenMetaObject(), broken->GetMetaObject());

  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp("Known", "LnkKnown", _containerA);
  startup->AddAttribute("Length", tk_real);
  startup->AddAttribute("Secret", tk_real, tk_list, ZYLUnicodeString(), sp_NEUTRAL, sp_PRIVATE);
  ZYLSpecLink* standIn = ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("known"), 0);
  standIn->InitAsPseudoStartUp(_containerA, startup);
  EXPECT_EQ(standIn->GetMetaObject(), startup->GetMetaObject());
  ZYLSpecAttribute* declared = standIn->GetAttrKeyPtr(ZYLUnicodeString("Length"));
  ASSERT_NE(declared, nullptr);
  EXPECT_EQ(standIn->GetOwnAttributes().Size(), 1);
  // Its own declaration, at the index the startup gives it.
  EXPECT_EQ(declared->GetOwner(), standIn);
  EXPECT_EQ(declared->GetOrigin(), nullptr);
  EXPECT_EQ(declared->GetIndex(), startup->GetAttrKeyPtr(ZYLUnicodeString("Length"))->GetIndex());
  // Only once.
  standIn->InitAsPseudoStartUp(_containerA, nullptr);
  EXPECT_EQ(standIn->GetMetaObject(), startup->GetMetaObject());
  broken->Release();
  standIn->Release();
}

TEST(LinkServices, StatusTextsAndFlavours) {
  EXPECT_EQ(std::string(Hresult2String(S_OK).ConvertToChar()), "S_OK");
  EXPECT_EQ(std::string(Hresult2String(E_UNEXPECTED).ConvertToChar()), "E_UNEXPECTED");
  EXPECT_EQ(std::string(Hresult2String(2).ConvertToChar()), "<unknown HRESULT>");
  EXPECT_EQ(BindToFlavorParams(nullptr), ZYLFlavorEmpty);
  for (ZYLFlavorParam flavour : {ZYLFlavorSearch, ZYLFlavorNoLoad}) {
    ZYLIBindParameters* parameters = FlavorToBindParams(flavour);
    EXPECT_EQ(BindToFlavorParams(parameters), flavour);
    parameters->Release();
  }
  ZYLIBindParameters* both = ZYLBindParams();
  both->Set(NoLoad, 1);
  EXPECT_EQ(BindToFlavorParams(both), ZYLFlavorNoLoad);  // NoLoad wins
  both->Release();
}

TEST_F(LinkTest, CompleteNamesOfLinks) {
  const _SEQUENCE_octet local =
      ZYLAssembleName_B(LinkBytes(std::string(17, 'i')), LinkBytes("rel"), LinkBytes("ZYLMO"),
                        ZYLAssembleHint_B({}, {}, LinkBytes("infos"), LinkBytes("m")));
  _SEQUENCE_octet out;
  EXPECT_EQ(GetCompleteName(out, nullptr, {}, 0), 0);
  EXPECT_EQ(GetCompleteName(out, nullptr, local, 0), 0);  // intra-document without document
  ASSERT_EQ(GetCompleteName(out, _a, local, 0), 1);
  _SHAREDSEQUENCE_octet id, rel, type, hint, docType, docName, third, fourth;
  ASSERT_TRUE(ZYLSplitName_B(out, id, rel, type, hint));
  ASSERT_TRUE(ZYLSplitHint_B(hint, docType, docName, third, fourth));
  EXPECT_EQ(SequenceToUnicode(docName), _a->StorageName());
  EXPECT_EQ(SequenceToUnicode(docType), ZYLUnicodeString(_a->IsA()));
  EXPECT_EQ(_SEQUENCE_octet(third), LinkBytes("infos"));
  // An inter-document name is kept as it is.
  _SEQUENCE_octet again;
  ASSERT_EQ(GetCompleteName(again, nullptr, out, 0), 1);
  EXPECT_EQ(again, out);
}

TEST(SpecLinkRegistry, ARenamedAnonymousLinkIsFoundUnderItsNewName) {
  const _SEQUENCE_octet oldName = ZYLAssembleName_B(LinkBytes("OLD"), LinkBytes("r"), {}, {});
  const _SEQUENCE_octet newName = ZYLAssembleName_B(LinkBytes("NEW"), LinkBytes("r"), {}, {});
  ZYLSpecLink* first = ZYLSpecLink::FindOrCreate(nullptr, oldName, 0);
  ZYLSpecLink* later = ZYLSpecLink::FindOrCreate(nullptr, newName, 1);  // not anonymous
  ZYLSpecLink* second = ZYLSpecLink::FindOrCreate(nullptr, newName, 0);
  const _SEQUENCE_octet id = LinkBytes("NEW");
  ASSERT_EQ(first->SetUuidSequenceOfName(_SHAREDSEQUENCE_octet(id.buffer(), id.length())), S_OK);
  // Both anonymous links now bear the new name: the older one is answered.
  ZYLSpecLink* found = ZYLSpecLink::FindOrCreate(nullptr, newName, 0);
  EXPECT_EQ(found, first);
  ZYLSpecLink* none = ZYLSpecLink::FindOrCreate(nullptr, oldName, 0);
  EXPECT_NE(none, first);
  for (ZYLSpecLink* link : {first, later, second, found, none}) link->Release();
}

TEST(PrivateServices, NamesTextsAndSizes) {
  EXPECT_TRUE(IsReservedPropertyName("Identifier"));
  EXPECT_FALSE(IsReservedPropertyName("identifier"));
  struct Case {
    const char* _text;
    const char* _expected;
  } cases[] = {{"part.ZYLfct", "ZYLfct"}, {"part", ""}, {"a.b.c", "c"}};
  for (const Case& c : cases)
    EXPECT_EQ(std::string(GetExtensionAfterSeparator(c._text, ".").ConvertToChar()), c._expected) << c._text;
  EXPECT_EQ(IsDocAlreadyCreated("ISTO:anything"), 1);
  EXPECT_EQ(IsDocAlreadyCreated("/nonexistent/file.ZYLPart"), 0);
  EXPECT_EQ(ZYLSpecGetUnicodeSizeInBytes(nullptr), 0);
  const ZYLUnicodeString empty;
  const ZYLUnicodeString full("x");
  EXPECT_EQ(ZYLSpecGetUnicodeSizeInBytes(&full) - ZYLSpecGetUnicodeSizeInBytes(&empty), RealMemCost(132));
}

// The memory cost of a block of n bytes: 0 for none, else n plus the 8 bytes
// of the allocator rounded up to 8, ((n + 15) / 8) x 8.
TEST(PrivateServices, RealMemCostRoundsTheBlockAndItsHeaderToEight) {
  struct Row {
    int _bytes;
    int _cost;
  } rows[] = {{0, 0}, {1, 16}, {8, 16}, {9, 24}, {16, 24}, {17, 32}};
  for (const Row& r : rows) EXPECT_EQ(RealMemCost(r._bytes), r._cost) << r._bytes;
  // A string's text block is 132 bytes: 144 with its header.
  EXPECT_EQ(RealMemCost(132), 144);
}

TEST_F(FeatureTest, FeaturesFoundByTheirFullName) {
  ZYLSpecObject* startup = StartUp("FnPart");
  ZYLSpecObject* one = startup->Instanciate(ZYLUnicodeString("Same"));
  ZYLSpecObject* two = startup->Instanciate(ZYLUnicodeString("Same"));
  ZYLSpecObject* other = startup->Instanciate(ZYLUnicodeString("Other"));
  EXPECT_EQ(RetrieveObjectFromFullName("Other", _container), other);
  EXPECT_EQ(RetrieveObjectFromFullName("Top/Other", _container), other);  // the only one of its name
  EXPECT_EQ(RetrieveObjectFromFullName("Missing", _container), nullptr);
  // Two of the name: the full name decides, none matching gives null.
  EXPECT_EQ(RetrieveObjectFromFullName("Nowhere/Same", _container), nullptr);
  EXPECT_TRUE(RetrieveObjectFromFullName("Same", _container) == one ||
              RetrieveObjectFromFullName("Same", _container) == two);
  EXPECT_EQ(RetrieveObjectFromFullName("Same", nullptr), nullptr);
}

TEST_F(FeatureTest, EntryPointsOfTheReader) {
  ZYLSpecObject* startup = StartUp("RdPart");
  ZYLSpecAttribute* length = startup->AddAttribute("Length", tk_real);
  ZYLSpecAttribute* input = startup->AddAttribute("Input", tk_real, tk_list, ZYLUnicodeString(), sp_IN);
  ZYLSpecObject* instance = startup->Instanciate(ZYLUnicodeString("Read"));
  instance->SetDouble(length, 2.0);
  instance->SetDouble(input, 3.0);
  ZYLListPtrZYLSpecAttribute all, inputs;
  instance->ListAttrKeysModified(all);
  instance->ListAttrKeysModified(inputs, sp_IN);
  EXPECT_EQ(all.Size(), 2);
  ASSERT_EQ(inputs.Size(), 1);
  EXPECT_EQ(inputs[1]->GetName(), ZYLUnicodeString("Input"));

  instance->SetRebuildState(0);
  instance->PrepareForUnload();
  EXPECT_EQ(instance->MustBeRebuilt(), 1);

  // A link father is held while it is the father, then let go.
  ZYLSpecLink* father = ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("father"), 0);
  instance->SetAggrFatherAfterLoad(father);
  EXPECT_EQ(instance->GetFatherPtr(), father);
  EXPECT_EQ(father->Release(), 1u);  // the instance's reference remains
  instance->SetAggrFatherAfterLoad(nullptr);
  EXPECT_EQ(instance->GetFatherPtr(), nullptr);

  // Untied: a link startup takes over the values of the old startup's level.
  ZYLSpecLink* standIn = ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("standin"), 0);
  ZYLMetaClass* type = instance->GetMetaObject();
  instance->SetStartUpAfterUntie(standIn);
  EXPECT_EQ(instance->GetStartUpPtr(), standIn);
  EXPECT_EQ(instance->GetMetaObject(), type);
  instance->SetStartUpAfterLoad(startup);  // the link gives its level back
  EXPECT_EQ(instance->GetStartUpPtr(), startup);
  EXPECT_EQ(standIn->Release(), 0u);
}

TEST_F(FeatureTest, TheReaderKeepsTheClassOfAFeatureWhoseStartUpIsALiteral) {
  ZYLSpecObject* startup = StartUp("RdPlain");
  ZYLSpecObject* instance = startup->Instanciate(ZYLUnicodeString("Plain"));
  ZYLSpecLiteral* literal =
      ZYLSpecLiteral::CreateStartUp("RdReal", tk_real, _container, nullptr, nullptr, ZYLUnicodeString("RdRealType"));
  ZYLMetaClass* type = instance->GetMetaObject();
  {
    TraceCapture capture("SpecError");
    instance->SetQueryDatas(literal, ZYLUnicodeString(), nullptr, nullptr);
    EXPECT_NE(capture.Text().find(" SPEC-ERROR (corruption)object derives from literal\n"), std::string::npos);
  }
  EXPECT_EQ(instance->GetMetaObject(), type);
  // A startup of a feature class is taken as before.
  instance->SetQueryDatas(startup, ZYLUnicodeString(), nullptr, nullptr);
  EXPECT_EQ(instance->GetStartUpPtr(), startup);
  EXPECT_EQ(instance->GetMetaObject(), startup->GetMetaObject());
}

// Anonymous links of one name: FindOrCreate answers the oldest one still
// registered, whichever of them goes first.
TEST(SpecLinkRegistry, TheOldestAnonymousLinkOfANameIsAnsweredAsOthersGo) {
  constexpr int kLinks = 4;
  struct Row {
    std::vector<int> _released;  // in this order
  } rows[] = {{{0, 1, 2, 3}}, {{3, 2, 1, 0}}, {{1, 2, 0, 3}}, {{2, 0, 3, 1}}};
  const _SEQUENCE_octet name = LinkBytes("SameName");
  for (const Row& row : rows) {
    std::vector<ZYLSpecLink*> links;
    for (int i = 0; i < kLinks; ++i)
      links.push_back(new ZYLLinkRefInList(name, 0, nullptr, nullptr, ZYLUnicodeString(), nullptr));
    std::vector<bool> alive(kLinks, true);
    for (int released : row._released) {
      links[static_cast<size_t>(released)]->Release();
      alive[static_cast<size_t>(released)] = false;
      int oldest = 0;
      while (oldest < kLinks && !alive[static_cast<size_t>(oldest)]) ++oldest;
      ZYLSpecLink* found = ZYLSpecLink::FindOrCreate(nullptr, name, 0);
      if (oldest < kLinks) {
        EXPECT_EQ(found, links[static_cast<size_t>(oldest)]) << "after releasing " << released;
      } else {
        EXPECT_EQ(dynamic_cast<ZYLLinkRefInList*>(found), nullptr);  // a new plain link
      }
      found->Release();
    }
  }
}

// A link renamed to a name whose links are older and newer takes its place
// between them by creation order.
TEST(SpecLinkRegistry, ARenamedLinkTakesItsPlaceAmongTheLinksOfItsNewName) {
  const _SEQUENCE_octet oldName = ZYLAssembleName_B(LinkBytes("OLD"), LinkBytes("r"), {}, {});
  const _SEQUENCE_octet newName = ZYLAssembleName_B(LinkBytes("NEW"), LinkBytes("r"), {}, {});
  ZYLSpecLink* oldest = new ZYLLinkRefInList(newName, 0, nullptr, nullptr, ZYLUnicodeString(), nullptr);
  ZYLSpecLink* renamed = ZYLSpecLink::FindOrCreate(nullptr, oldName, 0);
  ZYLSpecLink* newest = new ZYLLinkRefInList(newName, 0, nullptr, nullptr, ZYLUnicodeString(), nullptr);
  const _SEQUENCE_octet id = LinkBytes("NEW");
  ASSERT_EQ(renamed->SetUuidSequenceOfName(_SHAREDSEQUENCE_octet(id.buffer(), id.length())), S_OK);
  for (ZYLSpecLink* expected : {oldest, renamed, newest}) {
    ZYLSpecLink* found = ZYLSpecLink::FindOrCreate(nullptr, newName, 0);
    EXPECT_EQ(found, expected);
    found->Release();
    expected->Release();
  }
}

// Many names, so that the index grows and names share runs of slots; once
// some are gone (their slots freed in the middle of runs), every other name
// still answers its own link.
TEST(SpecLinkRegistry, EveryNameIsFoundAgainAfterOthersAreGone) {
  constexpr int kNames = 3000;
  constexpr int kEveryThird = 3;
  std::vector<ZYLSpecLink*> links;
  for (int i = 0; i < kNames; ++i) links.push_back(ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("N" + std::to_string(i)), 0));
  for (int i = 0; i < kNames; ++i)
    if (i % kEveryThird != 0) links[static_cast<size_t>(i)]->Release();
  for (int i = 0; i < kNames; ++i) {
    ZYLSpecLink* found = ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("N" + std::to_string(i)), 0);
    if (i % kEveryThird == 0) {
      EXPECT_EQ(found, links[static_cast<size_t>(i)]) << i;
    }
    found->Release();
  }
  for (int i = 0; i < kNames; i += kEveryThird) links[static_cast<size_t>(i)]->Release();
}

// The links of a name keep their name's place while the index is rebuilt
// under them (other names coming and going, more than the index held
// before): as they go, oldest first or not, the oldest left is answered, and
// once all are gone the name is free.
TEST(SpecLinkRegistry, LinksOfANameOutliveRebuildsOfTheIndex) {
  constexpr int kNames = 64;
  constexpr int kSame = 3;
  constexpr int kOthers = 6000;
  auto nameOf = [](int i) { return LinkBytes("Kept" + std::to_string(i)); };
  for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, std::vector<int>{1, 2, 0}}) {
    std::vector<std::vector<ZYLSpecLink*>> same(kNames);
    for (int n = 0; n < kNames; ++n)
      for (int i = 0; i < kSame; ++i)
        same[static_cast<size_t>(n)].push_back(
            new ZYLLinkRefInList(nameOf(n), 0, nullptr, nullptr, ZYLUnicodeString(), nullptr));
    std::vector<ZYLSpecLink*> others;
    for (int round = 0; round < 2; ++round) {  // grows, then is rebuilt over names gone
      for (int i = 0; i < kOthers; ++i)
        others.push_back(
            ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("O" + std::to_string(round) + "." + std::to_string(i)), 0));
      std::vector<ZYLSpecLink*> kept;
      for (size_t i = 0; i < others.size(); ++i)
        if (i % 2)
          kept.push_back(others[i]);
        else
          others[i]->Release();
      others.swap(kept);
    }
    for (int n = 0; n < kNames; ++n) {
      std::vector<bool> alive(kSame, true);
      for (int gone : order) {
        same[static_cast<size_t>(n)][static_cast<size_t>(gone)]->Release();
        alive[static_cast<size_t>(gone)] = false;
        int oldest = 0;
        while (oldest < kSame && !alive[static_cast<size_t>(oldest)]) ++oldest;
        ZYLSpecLink* found = ZYLSpecLink::FindOrCreate(nullptr, nameOf(n), 0);
        if (oldest < kSame) {
          EXPECT_EQ(found, same[static_cast<size_t>(n)][static_cast<size_t>(oldest)]) << n << " after " << gone;
        } else {
          EXPECT_EQ(dynamic_cast<ZYLLinkRefInList*>(found), nullptr);  // a new plain link
        }
        found->Release();
      }
    }
    for (ZYLSpecLink* other : others) other->Release();
  }
}

// Whether an address is a live link: told for links of both pools spread
// over many pages, after some go in an order that empties whole pages (their
// records leaving runs of the table) while others on the same and later
// pages stay; never for an address inside a link, a feature that is no link
// or null.
TEST(SpecLinkRegistry, LiveLinksAreToldByAddressAsOthersGo) {
  constexpr int kLinks = 3000;
  constexpr int kRunOfGone = 40;  // links gone together: whole pages empty
  constexpr int kRunOfLinks = 100;
  std::vector<ZYLSpecLink*> links;
  for (int i = 0; i < kLinks; ++i) {
    const _SEQUENCE_octet name = LinkBytes("L" + std::to_string(i));
    links.push_back(i % 2 ? new ZYLLinkRefInList(name, 0, nullptr, nullptr, ZYLUnicodeString(), nullptr)
                          : ZYLSpecLink::FindOrCreate(nullptr, name, 0));
  }
  std::vector<bool> alive(kLinks, true);
  for (int i = 0; i < kLinks; ++i)
    if (i % kRunOfLinks < kRunOfGone || i % 7 == 3) {
      links[static_cast<size_t>(i)]->Release();
      alive[static_cast<size_t>(i)] = false;
    }
  for (int i = 0; i < kLinks; ++i) {
    const ZYLSpecLink* link = links[static_cast<size_t>(i)];
    EXPECT_EQ(ZYLSpecLink::IsALiveLink(link), alive[static_cast<size_t>(i)]) << i;
    if (alive[static_cast<size_t>(i)]) {
      EXPECT_FALSE(ZYLSpecLink::IsALiveLink(reinterpret_cast<const char*>(link) + 4)) << i;
      EXPECT_FALSE(ZYLSpecLink::IsALiveLink(reinterpret_cast<const char*>(link) + sizeof(void*))) << i;
    }
  }
  EXPECT_FALSE(ZYLSpecLink::IsALiveLink(nullptr));
  const int notALink = 0;
  EXPECT_FALSE(ZYLSpecLink::IsALiveLink(&notALink));
  for (int i = 0; i < kLinks; ++i)
    if (alive[static_cast<size_t>(i)]) links[static_cast<size_t>(i)]->Release();
  for (const ZYLSpecLink* link : links) EXPECT_FALSE(ZYLSpecLink::IsALiveLink(link));
}
