/*
 * Checks groups that hold products of an assembly, the per-product geometry object that lists the
 * groups connected to it, and objects published on a product by name. Each test opens an
 * OpenSession before building an Assembly, so that locals unwind in the right order: the handles
 * go first, then the session clears the models and storage. Groups come from the factory found
 * through the root product and are connected to the root's geometry object. One test saves that
 * structure in one session and loads it in a second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIBloc.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIPrdDiscipline.h"
#include "ZYLISpecObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOFixTogethers.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMPMGetCont.h"
#include "ZYLProductServices.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

struct OpenSession {
  // A fatal gtest assertion cannot be used in a constructor, so a failed creation is recorded here
  // and the test body still runs.
  explicit OpenSession(const char* iName) : name(iName) { EXPECT_EQ(Create_Session(name, session), S_OK); }
  ~OpenSession() {
    // Models and storage are cleared while the session still exists; the session itself goes last,
    // and only if a pointer was obtained.
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (session) Delete_Session(name, 0, 0);
  }
  // Only the pointer is kept, and the destructor needs it again, so the string must outlive this
  // object; the tests pass literals.
  const char* name;
  ZYLSession* session = nullptr;
};

// An assembly document with its feature container; the root product and
// three products under it.
struct Assembly {
  Assembly() {
    document = ZYLDocument::Create(ZYLProductDocumentType, "");
    ZYLMOPlug* container = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(container);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", container, 1, "ZYLContainer");
    root = ZYLIProduct_var(ZYLPrdCreateRootProduct(document, "Root"), ZYLAdopt);
    // The tests address these by position: children[0] is Board, children[1] is U1 and children[2]
    // is U2.
    for (const char* name : {"Board", "U1", "U2"}) children.emplace_back(ZYLPrdAddProduct(root, name), ZYLAdopt);
  }
  // The group factory, as the board import finds it from the root.
  ZYLIBlocFactory_var Factory() const {
    return ZYLIBlocFactory_var(ZYLMPMGetCont(root, "ZYLIBlocFactory", 1), ZYLAdopt);
  }
  ZYLDocument* document = nullptr;
  ZYLIProduct_var root;
  std::vector<ZYLIProduct_var> children;
};

// An object that does not answer ZYLISpecObject gives an empty string, so a name comparison fails
// instead of dereferencing an empty handle.
std::string NameOf(ZYLBaseUnknown* iFeature) {
  ZYLISpecObject_var spec(iFeature);
  return spec ? spec->GetName().ConvertToChar() : std::string();
}

// The vt tag tells the reader which union member is valid, so it must stay in step with lVal.
VARIANT IndexVariant(int32_t iIndex) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = iIndex;
  return v;
}

class FixTogetherTest : public ::testing::Test {
 protected:
  // As a fixture member it is built before the test body and destroyed after it, so it outlives
  // the session opened inside.
  ZYLMOExtTestPlugIn _plugIn;
};

TEST_F(FixTogetherTest, AGroupHoldsEachOccurrenceOnceInTheOrderAdded) {
  OpenSession session("fix together groups");
  Assembly a;
  ZYLIBlocFactory_var factory = a.Factory();
  ASSERT_TRUE(factory);
  ZYLIBloc_var group(factory->CreateBloc(), ZYLAdopt);
  ASSERT_TRUE(group);
  EXPECT_EQ(NameOf(group), "Fix Together.1");
  EXPECT_EQ(group->GetProductCount(), 0);
  EXPECT_EQ(group->AddProduct(a.children[0]), S_OK);
  EXPECT_EQ(group->AddProduct(a.children[2]), S_OK);
  // S_FALSE is a success code, so a SUCCEEDED check would not tell a repeat from a first addition.
  // Board, U2, Board again leaves a count of 2.
  EXPECT_EQ(group->AddProduct(a.children[0]), S_FALSE);
  ASSERT_EQ(group->GetProductCount(), 2);
  for (const auto& [index, name] : {std::pair{1, "Board"}, std::pair{2, "U2"}}) {
    ZYLIProduct_var product(group->GetProduct(index), ZYLAdopt);
    EXPECT_EQ(NameOf(product), name) << index;
  }
  // Indices run from 1 to the count: with two products, 1 and 2 are valid, and 0, 3 and -1 give
  // null.
  for (int index : {0, 3, -1}) EXPECT_EQ(group->GetProduct(index), nullptr) << index;
  // What is no product of this document is refused.
  Assembly other;
  // Three kinds of refusal: null, an object that is no product, and a real product that belongs to
  // a second assembly's document.
  ZYLBaseUnknown_var loose(new ZYLBaseUnknown, ZYLAdopt);
  for (ZYLBaseUnknown* refused : {static_cast<ZYLBaseUnknown*>(nullptr), loose.Get(),
                                  static_cast<ZYLBaseUnknown*>(other.children[1].Get())})
    EXPECT_EQ(group->AddProduct(refused), E_INVALIDARG);
  EXPECT_EQ(group->GetProductCount(), 2);
  ZYLIBloc_var second(factory->CreateBloc(), ZYLAdopt);
  EXPECT_EQ(NameOf(second), "Fix Together.2");
}

TEST_F(FixTogetherTest, TheAssemblyGeometryListsTheGroupsConnectedToIt) {
  OpenSession session("assembly geometry");
  Assembly a;
  // Not there until asked to be made; then the same object each time.
  EXPECT_EQ(ZYLPrdGetDiscipline(a.root, ASMGEOMETRY, 0), nullptr);
  // Asking for creation does not help when the discipline name is unknown or the product is null.
  EXPECT_EQ(ZYLPrdGetDiscipline(a.root, "OTHER", 1), nullptr);
  EXPECT_EQ(ZYLPrdGetDiscipline(nullptr, ASMGEOMETRY, 1), nullptr);
  ZYLBaseUnknown_var geometry(ZYLPrdGetDiscipline(a.root, ASMGEOMETRY, 1), ZYLAdopt);
  ASSERT_TRUE(geometry);
  ZYLBaseUnknown_var again(ZYLPrdGetDiscipline(a.root, ASMGEOMETRY, 0), ZYLAdopt);
  EXPECT_TRUE(again && again->IsEqual(geometry));
  EXPECT_TRUE(ZYLISpecObject_var(geometry));
  // Each product has its own.
  ZYLBaseUnknown_var board(ZYLPrdGetDiscipline(a.children[0], ASMGEOMETRY, 1), ZYLAdopt);
  EXPECT_TRUE(board && !board->IsEqual(geometry));

  ZYLIPrdDiscipline_var discipline(geometry);
  ASSERT_TRUE(discipline);
  ZYLMOFixTogethers* raw = nullptr;
  ASSERT_EQ(geometry->QueryInterface(ZYLMOFixTogethers::ClassId(), reinterpret_cast<void**>(&raw)), S_OK);
  ZYLHandler<ZYLMOFixTogethers> groups(raw, ZYLAdopt);
  // Starts at -1 so that a call which left the count unwritten could not pass for an empty list.
  int32_t count = -1;
  ASSERT_EQ(groups->get_Count(&count), S_OK);
  EXPECT_EQ(count, 0);

  ZYLIBloc_var first(a.Factory()->CreateBloc(), ZYLAdopt), second(a.Factory()->CreateBloc(), ZYLAdopt);
  ZYLBaseUnknown_var connection(discipline->Connect(first, a.root, "Fix Together.1"), ZYLAdopt);
  EXPECT_TRUE(connection && connection->IsEqual(first));
  // Once only; not for another product, nor for a product itself.
  EXPECT_EQ(discipline->Connect(first, a.root, "Fix Together.1"), nullptr);
  // This refusal must leave the group free, because it is connected to the root below and the
  // count of 2 depends on it.
  EXPECT_EQ(discipline->Connect(second, a.children[1], "Fix Together.2"), nullptr);
  EXPECT_EQ(discipline->Connect(a.children[1], a.root, "U1"), nullptr);
  EXPECT_EQ(discipline->Connect(nullptr, a.root, "none"), nullptr);
  // The temporary handle adopts the returned reference and drops it at once; the connection itself
  // remains.
  ZYLBaseUnknown_var(discipline->Connect(second, a.root, "Fix Together.2"), ZYLAdopt);
  // Added after connecting, so the product count read through the list below shows the group's
  // current content, not its state when connected.
  second->AddProduct(a.children[1]);

  ASSERT_EQ(groups->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  ZYLBaseUnknown* item = nullptr;
  ASSERT_EQ(groups->Item(IndexVariant(count), &item), S_OK);
  ZYLIBloc_var last(item, ZYLAdopt);
  ASSERT_TRUE(last);
  EXPECT_EQ(NameOf(last), "Fix Together.2");
  EXPECT_EQ(last->GetProductCount(), 1);
  for (int32_t out : {0, 3}) {
    // A non-null marker, never dereferenced, makes the null check below prove that Item clears its
    // output when the index is out of range.
    item = reinterpret_cast<ZYLBaseUnknown*>(1);
    EXPECT_EQ(groups->Item(IndexVariant(out), &item), E_FAIL) << out;
    EXPECT_EQ(item, nullptr);
  }
  EXPECT_EQ(groups->Item(IndexVariant(1), nullptr), E_INVALIDARG);
}

TEST_F(FixTogetherTest, GroupsAndTheirGeometryReadBackWithTheDocument) {
  // The process id in the name keeps test processes running at the same time from sharing a file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("fix-together-" + std::to_string(::getpid()) + ".ZYLProduct"))
          .string();
  {
    // The end of this block tears down the handles and then the session, so what the next block
    // finds has to come from the file.
    OpenSession saving("groups saved");
    Assembly a;
    ZYLBaseUnknown_var geometry(ZYLPrdGetDiscipline(a.root, ASMGEOMETRY, 1), ZYLAdopt);
    ZYLIBloc_var group(a.Factory()->CreateBloc(), ZYLAdopt);
    group->AddProduct(a.children[0]);
    group->AddProduct(a.children[1]);
    ZYLBaseUnknown_var(ZYLIPrdDiscipline_var(geometry)->Connect(group, a.root, "Fix Together.1"), ZYLAdopt);
    a.document->storageName(path.c_str());
    ZYLIPersistent_var(a.document)->SaveAs(path.c_str(), 0);
    ASSERT_TRUE(std::filesystem::exists(path));
  }
  {
    OpenSession reading("groups read back");
    ZYLDocument* document = ZYLDocument::Create(ZYLProductDocumentType, "");
    document->storageName(path.c_str());
    ZYLIPersistent_var(document)->Load(path.c_str(), 0);
    ZYLBaseUnknown* rootContainer = document->GetRootContainer("ZYLIFeatPlug");
    ZYLIFeatPlug_var plug(rootContainer);
    // The plain handle holds a reference of its own, so the one returned by GetRootContainer is
    // given back here; handles built with ZYLAdopt take over the returned one instead.
    if (rootContainer) rootContainer->Release();
    ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
    ASSERT_NE(features, nullptr);
    ZYLIProduct_var root(static_cast<ZYLBaseUnknown*>(features->FindInstanceByName(ZYLUnicodeString("Root"))));
    ASSERT_TRUE(root);
    // The 0 asks for an existing object only, so a result shows that the geometry was read back
    // and not made by this call.
    ZYLBaseUnknown_var geometry(ZYLPrdGetDiscipline(root, ASMGEOMETRY, 0), ZYLAdopt);
    ASSERT_TRUE(geometry);
    const ZYLListValZYLBaseUnknown_var connected = ZYLIPrdDiscipline_var(geometry)->ListConnected();
    ASSERT_EQ(connected.Size(), 1);
    ZYLIBloc_var group(connected[1]);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetProductCount(), 2);
    // Board was added first and U1 second, so U1 at index 2 shows that the order survives saving.
    ZYLIProduct_var second(group->GetProduct(2), ZYLAdopt);
    EXPECT_EQ(NameOf(second), "U1");
  }
  std::filesystem::remove(path);
}

TEST_F(FixTogetherTest, AProductPublishesObjectsByName) {
  OpenSession session("publications");
  Assembly a;
  ZYLIPrdObjectPublisher_var publisher(a.children[1]);
  ASSERT_TRUE(publisher);
  ZYLBaseUnknown_var top(new ZYLBaseUnknown, ZYLAdopt), bottom(new ZYLBaseUnknown, ZYLAdopt),
      other(new ZYLBaseUnknown, ZYLAdopt);
  // Publish returns 0 when the object is taken and 1 when it is refused, as for an empty name or a
  // null object.
  EXPECT_EQ(publisher->Publish("Bottom", bottom), 0);
  EXPECT_EQ(publisher->Publish("Top", top), 0);
  EXPECT_EQ(publisher->Publish("", other), 1);
  EXPECT_EQ(publisher->Publish("Side", nullptr), 1);
  ZYLBaseUnknown_var found(publisher->GetPublished("Bottom"), ZYLAdopt);
  EXPECT_EQ(found.Get(), bottom.Get());
  // A name published again names the new object; its place is kept.
  EXPECT_EQ(publisher->Publish("Bottom", other), 0);
  found = ZYLBaseUnknown_var(publisher->GetPublished("Bottom"), ZYLAdopt);
  EXPECT_EQ(found.Get(), other.Get());
  // Two names after five calls: both refusals added nothing, and publishing Bottom again replaced
  // its object without a second entry.
  const std::vector<ZYLUnicodeString> names = publisher->ListPublicationNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(std::string(names[0].ConvertToChar()), "Bottom");
  EXPECT_EQ(publisher->GetPublished("Side"), nullptr);
  // Publications are the product's own.
  EXPECT_EQ(ZYLIPrdObjectPublisher_var(a.children[2])->GetPublished("Bottom"), nullptr);
}

}  // namespace
