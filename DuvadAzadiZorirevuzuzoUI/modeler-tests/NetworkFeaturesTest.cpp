// Network nodes and branches of a product document: the container and its
// user id, startups made once with their attributes in order, ids and
// duplicates, deletion, links read back, and the network found again after
// the document is saved and opened.
#include "PpdNetworkFixture.h"
#include "ZYLAECElementKit.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIPpdNetwork.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLPowerDistModelerErrors.h"
#include "ZYLPpd3DComponent.h"
#include "ZYLPpdEDSAFactory.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Text(const ZYLUnicodeString& iText) { return iText.Std(); }

// The key and parameters of the error the operation raises ("" when none).
std::string Raised(const std::function<void()>& iOperation) {
  // An error raised by the operation ends it at that point, so statements after the raising call
  // inside the lambda do not run.
  try {
    iOperation();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    // The text is built up before Flush, because the error is not to be read after it.
    std::string text = error->GetMsgId();
    // Parameters count from 1 and each is preceded by a space: a refused node N1 gives
    // "DuplicateNode N1", and a refused node with an empty id gives "DuplicateNode " with the
    // space at the end.
    for (int i = 1; i <= error->GetParameterCount(); ++i) text += " " + Text(*error->GetParameter(i));
    error->Flush();
    return text;
  }
  return "";
}

// Helpers that turn the answers of the network into plain values to compare. Lists returned by the
// factory and the components belong to the caller, so the helpers hold them in a unique_ptr and
// copy the ids out before the list goes.
class NetworkFeatures : public PpdNetworkTest {
 protected:
  NetworkFeatures() : PpdNetworkTest("ppdnet_", "ppd network") {}

  static ZYLFeatContainer* Features(const ZYLIPpdEDSAFactory_var& iFactory) {
    // Goes through the factory's own container, so startups are looked up where the factory puts
    // them; the result is null when that container does not answer ZYLIFeatPlug.
    ZYLIFeatPlug_var plug(iFactory->GetContainer().Get());
    return plug ? plug->GetFeatContainer() : nullptr;
  }
  static std::vector<std::string> AttrNames(ZYLSpecObject* iFeature) {
    ZYLList<ZYLUnicodeString> names;
    ZYLISpecAttrAccess_var(iFeature)->ListAttrNames(names);
    std::vector<std::string> out;
    // The order of the names is kept, since the tests compare the order of the attributes as well
    // as their presence.
    for (int i = 1; i <= names.Size(); ++i) out.push_back(Text(names[i]));
    return out;
  }
  static std::vector<std::string> NodeIds(const ZYLIPpdEDSAFactory_var& iFactory) {
    std::unique_ptr<ZYLListValZYLIPpdNode_var> nodes(iFactory->ListNodes());
    std::vector<std::string> ids;
    // A null list gives an empty vector, so a test that must tell null from an empty list calls
    // ListNodes itself.
    if (nodes)
      for (int i = 1; i <= nodes->Size(); ++i) ids.push_back(Text((*nodes)[i]->GetId()));
    return ids;
  }

  static std::vector<std::string> LinkedNodeIds(const ZYLIPpd3DComponent_var& iComponent,
                                                const ZYLIPpdEDSAFactory_var& iFactory) {
    // The factory is passed along because the component lists its nodes within one network; the
    // ids stay in the order the component answers.
    std::unique_ptr<ZYLListValZYLIPpdNode_var> nodes(iComponent->ListNodes(iFactory));
    std::vector<std::string> ids;
    if (nodes)
      for (int i = 1; i <= nodes->Size(); ++i) ids.push_back(Text((*nodes)[i]->GetId()));
    return ids;
  }
  // Takes over the list, so the result of a call can be passed in directly; null counts as 0.
  static int Count(ZYLListValZYLIPpd3DComponent_var* iList) {
    std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> list(iList);
    return list ? list->Size() : 0;
  }

};

TEST_F(NetworkFeatures, FactoryMakesTheContainerAndTheStartupsOnce) {
  ZYLDocument* product = NewProduct();
  ZYLIPpdEDSAFactory_var factory(product);
  ASSERT_TRUE(factory);
  ZYLIContainer_var container = factory->GetContainer();
  ASSERT_TRUE(container);
  ZYLICompoundContainer_var compound(product->GetCompoundContainer().Get());
  // Looks the container up through the document, which shows that it was added there under this
  // name and is not just held by the factory.
  EXPECT_TRUE(compound->GetApplicativeContainer(ZYLUnicodeString("ZYLEDSAContainer")));
  EXPECT_EQ(Text(ZYLIUserId_var(container.Get())->GetUserId()), "ZYLEDSAContainer");

  // Without nodes the answer is null, not an empty list, and a search gives an unset handler and
  // raises nothing.
  EXPECT_EQ(factory->ListNodes(), nullptr);
  EXPECT_FALSE(factory->GetNode(ZYLUnicodeString("N1")));
  ZYLIPpdNode_var n1 = factory->CreateNode(ZYLUnicodeString("N1"));
  ASSERT_TRUE(n1);
  EXPECT_EQ(Text(n1->GetId()), "N1");
  // Looked up only after the first CreateNode, which needs the startup and so brings it into the
  // container.
  ZYLSpecObject* nodeStartUp = Features(factory)->LocateStartUp(ZYLUnicodeString("ZYLEDSANodeFeat"));
  ASSERT_TRUE(nodeStartUp);
  const std::vector<std::string> nodeAttrs{"EDSANodeID", "EDSA_HasZYLMO"};
  EXPECT_EQ(AttrNames(nodeStartUp), nodeAttrs);
  // The startup is not listed; a second node reuses it.
  ASSERT_TRUE(factory->CreateNode(ZYLUnicodeString("N2")));
  // The same startup is read again after the second node: attributes added a second time would
  // change this list.
  EXPECT_EQ(AttrNames(nodeStartUp), nodeAttrs);
  EXPECT_EQ(NodeIds(factory), (std::vector<std::string>{"N1", "N2"}));

  ZYLIPpdBranch_var branch = factory->CreateBranch(ZYLUnicodeString("N1"), ZYLUnicodeString("N2"));
  ASSERT_TRUE(branch);
  ZYLSpecObject* branchStartUp = Features(factory)->LocateStartUp(ZYLUnicodeString("ZYLEDSABranchFeat"));
  ASSERT_TRUE(branchStartUp);
  EXPECT_EQ(AttrNames(branchStartUp), (std::vector<std::string>{"EDSABranchFromID", "EDSABranchToID",
                                                                 "EDSA_HasZYLMO", "EDSABranchLength",
                                                                 "EDSABranchDiameter"}));
  branch->SetLength(12.5);
  branch->SetDiameter(0.05);
  // Length and diameter are set to different values, so a mix-up of the two attributes would show.
  EXPECT_DOUBLE_EQ(branch->GetLength(), 12.5);
  EXPECT_DOUBLE_EQ(branch->GetDiameter(), 0.05);
  // Nodes are not branches and the reverse.
  std::unique_ptr<ZYLListValZYLIPpdBranch_var> branches(factory->ListBranches());
  ASSERT_TRUE(branches);
  // Two nodes and one branch share the container, so each listing has to pick out its own kind.
  EXPECT_EQ(branches->Size(), 1);
  EXPECT_EQ(NodeIds(factory).size(), 2u);
  EXPECT_EQ(n1->List3DComponents(), nullptr);
}

TEST_F(NetworkFeatures, IdsAreExactAndDuplicatesAreRefused) {
  ZYLIPpdEDSAFactory_var factory(NewProduct());
  ASSERT_TRUE(factory);
  struct Case {
    const char* from;
    const char* to;  // null: a node
    const char* raised;
  };
  // The rows run in order on one factory, so each depends on those before it. "N1" is made, then
  // refused; "n1" differs by case and is accepted; the empty id is valid but only once. A to B and
  // B to A are two branches because direction counts, and "A " with a space at its end is not "A".
  const Case cases[] = {
      {"N1", nullptr, ""},
      {"N1", nullptr, "DuplicateNode N1"},
      {"n1", nullptr, ""},
      {"", nullptr, ""},
      {"", nullptr, "DuplicateNode "},
      {"A", "B", ""},
      {"B", "A", ""},
      {"A", "B", "DuplicateBranch A B"},
      {"A ", "B", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "|" + (c.to ? c.to : "-"));
    // When a duplicate is refused the error leaves the lambda before EXPECT_TRUE sees a result;
    // the raised text is then the only thing to compare.
    const std::string raised = Raised([&] {
      if (c.to)
        EXPECT_TRUE(factory->CreateBranch(ZYLUnicodeString(c.from), ZYLUnicodeString(c.to)));
      else
        EXPECT_TRUE(factory->CreateNode(ZYLUnicodeString(c.from)));
    });
    EXPECT_EQ(raised, c.raised);
  }
  // Of the five node rows two were refused, which leaves three nodes in the order they were made;
  // the refused calls left nothing behind.
  EXPECT_EQ(NodeIds(factory), (std::vector<std::string>{"N1", "n1", ""}));
  ZYLIPpdBranch_var ba = factory->GetBranch(ZYLUnicodeString("B"), ZYLUnicodeString("A"));
  ASSERT_TRUE(ba);
  EXPECT_EQ(Text(ba->GetFromId()), "B");
  EXPECT_EQ(Text(ba->GetToId()), "A");
  // Both ends must match: a branch does start at A, but it ends at B.
  EXPECT_FALSE(factory->GetBranch(ZYLUnicodeString("A"), ZYLUnicodeString("C")));
  // SetId makes no test: the first in container order is found.
  factory->GetNode(ZYLUnicodeString("n1"))->SetId(ZYLUnicodeString("N1"));
  EXPECT_EQ(NodeIds(factory), (std::vector<std::string>{"N1", "N1", ""}));
  EXPECT_TRUE(factory->GetNode(ZYLUnicodeString("N1")));
}

TEST_F(NetworkFeatures, DeletingANodeKeepsTheBranchIds) {
  ZYLIPpdEDSAFactory_var factory(NewProduct());
  ZYLIPpdNode_var a = factory->CreateNode(ZYLUnicodeString("A"));
  factory->CreateNode(ZYLUnicodeString("B"));
  factory->CreateBranch(ZYLUnicodeString("A"), ZYLUnicodeString("B"));
  // The branch keeps the ids of its ends as texts of its own, so removing node A neither removes
  // the branch nor clears its from id.
  factory->DeleteNode(a);
  EXPECT_EQ(NodeIds(factory), (std::vector<std::string>{"B"}));
  EXPECT_FALSE(factory->GetNode(ZYLUnicodeString("A")));
  ZYLIPpdBranch_var ab = factory->GetBranch(ZYLUnicodeString("A"), ZYLUnicodeString("B"));
  ASSERT_TRUE(ab);
  EXPECT_EQ(Text(ab->GetFromId()), "A");
  factory->DeleteBranch(ab);
  EXPECT_EQ(factory->ListBranches(), nullptr);
  // Nothing to remove: an input error, not a crash.
  EXPECT_EQ(Raised([&] { factory->DeleteNode(ZYLIPpdNode_var()); }), "InvalidInput");
  EXPECT_EQ(Raised([&] { factory->DeleteBranch(ZYLIPpdBranch_var()); }), "InvalidInput");
}

// A node made from a startup that the network container does not hold (as
// one read from a catalog) stands first among the container's features: it
// is listed and found like any other.
TEST_F(NetworkFeatures, NodesOfAStartupHeldElsewhereAreListed) {
  ZYLIPpdEDSAFactory_var factory(NewProduct());
  ZYLFeatContainer* features = Features(factory);
  ASSERT_TRUE(features);
  // The test owns this second container and releases it at the end, after the last use of the
  // network, because the node made below still has its startup there.
  ZYLFeatContainer* catalog = new ZYLFeatContainer;
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("ZYLEDSANode"),
                                                        ZYLUnicodeString("ZYLEDSANodeFeat"), catalog);
  // Same attribute names in the same order as on the startup the factory makes, so the node can
  // hold an id and links like the others.
  startup->AddAttribute(ZYLUnicodeString("EDSANodeID"), tk_string);
  startup->AddAttribute(ZYLUnicodeString("EDSA_HasZYLMO"), tk_list, tk_external);
  // The instance goes into the network's container while its startup stays in the catalog. It has
  // no id until SetId is called on it.
  ZYLSpecObject* first = startup->Instanciate(ZYLUnicodeString("ZYLEDSANode"), features);
  ASSERT_TRUE(first);
  ZYLIPpdNode_var(first)->SetId(ZYLUnicodeString("C1"));
  factory->CreateNode(ZYLUnicodeString("N1"));
  EXPECT_EQ(NodeIds(factory), (std::vector<std::string>{"C1", "N1"}));
  EXPECT_TRUE(factory->GetNode(ZYLUnicodeString("C1")));
  // The duplicate test has to see this node too, not just those made by CreateNode.
  EXPECT_EQ(Raised([&] { factory->CreateNode(ZYLUnicodeString("C1")); }), "DuplicateNode C1");
  catalog->Release();
}

TEST_F(NetworkFeatures, TheNetworkIsFoundAfterReopen) {
  {
    // The inner block ends the factory and branch handlers before Reopen starts a new session, so
    // none of them is still held when the first one is replaced.
    ZYLDocument* product = NewProduct();
    ZYLIPpdEDSAFactory_var factory(product);
    for (const char* id : {"N1", "N2", "N3"}) factory->CreateNode(ZYLUnicodeString(id));
    ZYLIPpdBranch_var branch = factory->CreateBranch(ZYLUnicodeString("N1"), ZYLUnicodeString("N3"));
    branch->SetLength(7.0);
    ZYLIPersistent_var(product)->SaveAs(File("Net.ZYLProduct").c_str(), 0);
  }
  ZYLDocument* product = Reopen("Net.ZYLProduct");
  ZYLIPpdEDSAFactory_var factory(product);
  ASSERT_TRUE(factory);
  EXPECT_EQ(NodeIds(factory), (std::vector<std::string>{"N1", "N2", "N3"}));
  ZYLIPpdBranch_var branch = factory->GetBranch(ZYLUnicodeString("N1"), ZYLUnicodeString("N3"));
  ASSERT_TRUE(branch);
  EXPECT_DOUBLE_EQ(branch->GetLength(), 7.0);
  // The saved startup is used as it is: no attribute added.
  ZYLSpecObject* startup = Features(factory)->LocateStartUp(ZYLUnicodeString("ZYLEDSANodeFeat"));
  ASSERT_TRUE(startup);
  // Read before the next CreateNode, to be compared with the list after it.
  const std::vector<std::string> before = AttrNames(startup);
  ASSERT_TRUE(factory->CreateNode(ZYLUnicodeString("N4")));
  EXPECT_EQ(AttrNames(startup), before);
  EXPECT_EQ(NodeIds(factory).size(), 4u);
  // Ids read from the file count in the duplicate test just like ids made in this session.
  EXPECT_EQ(Raised([&] { factory->CreateNode(ZYLUnicodeString("N2")); }), "DuplicateNode N2");
}

TEST_F(NetworkFeatures, ADocumentWithoutContainersIsAnInitFailure) {
  // Created directly and not through NewProduct, which would add the root container. The factory
  // itself is still answered; the failure comes only when an operation needs the network
  // container.
  ZYLDocument* product = ZYLDocument::Create("ZYLProduct", "");
  ZYLIPpdEDSAFactory_var factory(product);
  ASSERT_TRUE(factory);
  EXPECT_EQ(Raised([&] { factory->ListNodes(); }), "InitFailure");
  EXPECT_EQ(Raised([&] { factory->CreateNode(ZYLUnicodeString("N1")); }), "InitFailure");
}

TEST_F(NetworkFeatures, ElementsLinkedTwiceAreListedOnceAndUnlinkedOneAtATime) {
  ZYLDocument* product = NewProduct();
  ZYLIPpdEDSAFactory_var factory(product);
  ZYLIPpdNode_var n1 = factory->CreateNode(ZYLUnicodeString("N1"));
  ZYLIPpdNode_var n2 = factory->CreateNode(ZYLUnicodeString("N2"));
  ZYLIPpdBranch_var branch = factory->CreateBranch(ZYLUnicodeString("N1"), ZYLUnicodeString("N2"));
  ZYLIPpd3DComponent_var conduit = Element(product, "C1");
  ZYLIPpd3DComponent_var run = Element(product, "S1", ZYLAECElementKit::StringType);
  ASSERT_TRUE(conduit);
  ASSERT_TRUE(run);
  EXPECT_EQ(conduit->ListNodes(factory), nullptr);

  conduit->LinkNode(n1);
  conduit->LinkNode(n1);
  // Linking twice stores two entries on the node, while the component list below names the element
  // once.
  EXPECT_EQ(ZYLISpecAttrAccess_var(n1.Get())->GetListSize("EDSA_HasZYLMO"), 2);
  EXPECT_EQ(Count(n1->List3DComponents()), 1);
  EXPECT_EQ(LinkedNodeIds(conduit, factory), (std::vector<std::string>{"N1"}));
  conduit->UnlinkNode(n1);
  // One UnlinkNode takes away one of the two entries, so the element stays linked until the second
  // call.
  EXPECT_EQ(LinkedNodeIds(conduit, factory), (std::vector<std::string>{"N1"}));
  conduit->UnlinkNode(n1);
  EXPECT_EQ(conduit->ListNodes(factory), nullptr);
  conduit->UnlinkNode(n2);  // never linked: nothing happens

  // Factory order, whatever the order of linking; nodes and branches apart.
  conduit->LinkNode(n2);
  conduit->LinkBranch(branch);
  conduit->LinkNode(n1);
  run->LinkNode(n2);
  EXPECT_EQ(LinkedNodeIds(conduit, factory), (std::vector<std::string>{"N1", "N2"}));
  EXPECT_EQ(LinkedNodeIds(run, factory), (std::vector<std::string>{"N2"}));
  std::unique_ptr<ZYLListValZYLIPpdBranch_var> branches(conduit->ListBranches(factory));
  ASSERT_TRUE(branches);
  EXPECT_EQ(branches->Size(), 1);
  EXPECT_EQ(run->ListBranches(factory), nullptr);
  // Both the conduit and the run were linked to N2, the branch only to the conduit.
  EXPECT_EQ(Count(n2->List3DComponents()), 2);
  EXPECT_EQ(Count(branch->List3DComponents()), 1);

  // The links go with the node.
  factory->DeleteNode(n2);
  // The conduit was linked to N1 and N2 and keeps N1; the run had only N2, so its list becomes
  // null.
  EXPECT_EQ(LinkedNodeIds(conduit, factory), (std::vector<std::string>{"N1"}));
  EXPECT_EQ(run->ListNodes(factory), nullptr);

  EXPECT_EQ(Raised([&] { conduit->LinkNode(ZYLIPpdNode_var()); }), "InvalidInput");
  EXPECT_EQ(Raised([&] { conduit->UnlinkBranch(ZYLIPpdBranch_var()); }), "InvalidInput");
  EXPECT_EQ(Raised([&] { conduit->ListNodes(ZYLIPpdEDSAFactory_var()); }), "InvalidInput");
}

}  // namespace

namespace {

// Searches by id answer the first feature of that id in container order,
// whatever changed the network since the last search: an id set through a
// node or a branch, a deletion, an undo.
TEST_F(NetworkFeatures, SearchesFollowIdChangesDeletionsAndUndo) {
  ZYLDocument* product = NewProduct();
  ZYLIPpdEDSAFactory_var factory(product);
  ZYLIPpdNode_var n1 = factory->CreateNode("N1");
  ZYLIPpdNode_var n2 = factory->CreateNode("N2");
  ZYLIPpdBranch_var b = factory->CreateBranch("N1", "N2");
  // A search made before any change, so the later searches cannot pass by repeating what this one
  // found.
  ASSERT_EQ(factory->GetNode("N2")->GetImpl(0), n2->GetImpl(0));

  n2->SetId("N1");  // two features of one id: the first in container order
  EXPECT_EQ(factory->GetNode("N1")->GetImpl(0), n1->GetImpl(0));
  EXPECT_FALSE(factory->GetNode("N2"));
  // With n1 renamed, n2 is the only node left with the id "N1", so the same search must now answer
  // the other feature.
  n1->SetId("X");
  EXPECT_EQ(factory->GetNode("N1")->GetImpl(0), n2->GetImpl(0));
  EXPECT_EQ(factory->GetNode("X")->GetImpl(0), n1->GetImpl(0));
  b->SetToId("X");
  // The old pair must stop matching as soon as one end changes, and the new pair must match at
  // once.
  EXPECT_FALSE(factory->GetBranch("N1", "N2"));
  EXPECT_TRUE(factory->GetBranch("N1", "X"));
  b->SetFromId("N");
  EXPECT_TRUE(factory->GetBranch("N", "X"));
  EXPECT_FALSE(factory->GetBranch("N1", "X"));
  // Ids that only join to the same text stay apart.
  ASSERT_TRUE(factory->CreateBranch("NX", ""));
  // "N" with "X" and "NX" with "" both join to "NX", yet CreateBranch above did not refuse the
  // second as a duplicate. Here the from id exists, but no branch from it ends at "XX".
  EXPECT_FALSE(factory->GetBranch("N", "XX"));

  ZYLFeatContainer* features = Features(factory);
  const int removal = features->NewTransaction();
  factory->DeleteNode(n1);
  // Searching between the deletion and the undo matters: the abort must also correct an answer of
  // "not found" that was already given.
  EXPECT_FALSE(factory->GetNode("X"));
  features->AbortTransaction(removal);
  ASSERT_TRUE(factory->GetNode("X"));
  // The undo brings back the same feature, so the handler taken before the deletion still refers
  // to it.
  EXPECT_EQ(factory->GetNode("X")->GetImpl(0), n1->GetImpl(0));
  const int rename = features->NewTransaction();
  n1->SetId("Y");
  // The new id is found inside the open transaction; after the abort "Y" must be gone and "X"
  // found again.
  EXPECT_TRUE(factory->GetNode("Y"));
  features->AbortTransaction(rename);
  EXPECT_FALSE(factory->GetNode("Y"));
  EXPECT_TRUE(factory->GetNode("X"));
}

}  // namespace

namespace {

// A pass that reads each link list once answers as the plain walk does, in
// factory order, after links and unlinks through the components and after
// lists written through the attribute access to another length.
TEST_F(NetworkFeatures, ALookupScopeAnswersAsThePlainWalk) {
  using Ids = std::vector<std::string>;
  // The same steps run twice on a new document each time, first without and then with a scope,
  // against one set of expected lists.
  for (const bool scoped : {false, true}) {
    SCOPED_TRACE(scoped ? "in a scope" : "no scope");
    ZYLDocument* product = NewProduct();
    ZYLIPpdEDSAFactory_var factory(product);
    ZYLIPpdNode_var n1 = factory->CreateNode("N1");
    ZYLIPpdNode_var n2 = factory->CreateNode("N2");
    ZYLIPpdNode_var n3 = factory->CreateNode("N3");
    ZYLIPpdBranch_var branch = factory->CreateBranch("N1", "N2");
    ZYLIPpd3DComponent_var c1 = Element(product, "C1");
    ZYLIPpd3DComponent_var c2 = Element(product, "C2");
    ASSERT_TRUE(c1 && c2);
    // Direct access to the link lists of N2 and N3, used further down to change them without going
    // through a component.
    ZYLISpecAttrAccess_var n2Links(n2.Get());
    ZYLISpecAttrAccess_var n3Links(n3.Get());
    // Optionals let a scope be opened and closed in the middle of the steps. The outer one is
    // declared first, so it is destroyed after the inner one.
    std::optional<ZYLPpdLinkLookupScope> outer;
    std::optional<ZYLPpdLinkLookupScope> inner;
    if (scoped) outer.emplace();
    struct Step {
      const char* what;
      std::function<void()> change;
      // What the two components must list after the change, in factory order.
      Ids c1Nodes, c2Nodes;
      int c1Branches;
    };
    // Each step builds on the state left by the one before, and its lists give the whole expected
    // state, not just the difference.
    const std::vector<Step> steps = {
        {"nothing linked", [] {}, {}, {}, 0},
        {"C1 to N2", [&] { c1->LinkNode(n2); }, {"N2"}, {}, 0},
        {"C1 to N1: factory order", [&] { c1->LinkNode(n1); }, {"N1", "N2"}, {}, 0},
        {"C1 to N1 again, a nested scope opened", [&] {
           // N1 now holds C1 twice, so the listed ids do not change. The nested scope opens after
           // links have already been read in the outer one.
           c1->LinkNode(n1);
           if (scoped) inner.emplace();
         }, {"N1", "N2"}, {}, 0},
        {"C1 from N1 once, the nested scope closed", [&] {
           // One of the two entries goes, so N1 stays listed. Closing the nested scope leaves the
           // outer one open, and its answers must still be right.
           c1->UnlinkNode(n1);
           inner.reset();
         }, {"N1", "N2"}, {}, 0},
        {"C1 from N1 again", [&] { c1->UnlinkNode(n1); }, {"N2"}, {}, 0},
        {"C2 to N2 after C1, C1 to the branch", [&] {
           c2->LinkNode(n2);
           c1->LinkBranch(branch);
         }, {"N2"}, {"N2"}, 1},
        {"C2 written into N3 through the attribute access", [&] {
           // N2 holds C1 and then C2, so position 2 reads C2. N3 had no links; its list grows to
           // one entry without a LinkNode call, and C2 then lists N2 and N3.
           n3Links->SetExternalObject("EDSA_HasZYLMO", n2Links->GetExternalObject("EDSA_HasZYLMO", 0, 2).Get(), 0, 0);
         }, {"N2"}, {"N2", "N3"}, 1},
        {"N2's first link removed through the attribute access", [&] {
           // Position 1 of N2 is C1, which loses its last node but keeps its branch; C2 stays
           // linked to N2.
           n2Links->RemovePosition("EDSA_HasZYLMO", 1);
         }, {}, {"N2", "N3"}, 1},
        {"C1 from the branch, C2 from N3", [&] {
           // C2 was put into N3 by the attribute access, yet UnlinkNode removes it like any other
           // link and leaves N2 as its only node.
           c1->UnlinkBranch(branch);
           c2->UnlinkNode(n3);
         }, {}, {"N2"}, 0},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change();
      // Both components are read after each step, so a change meant for one that disturbs the
      // other is seen at once.
      EXPECT_EQ(LinkedNodeIds(c1, factory), step.c1Nodes);
      EXPECT_EQ(LinkedNodeIds(c2, factory), step.c2Nodes);
      std::unique_ptr<ZYLListValZYLIPpdBranch_var> branches(c1->ListBranches(factory));
      EXPECT_EQ(branches ? branches->Size() : 0, step.c1Branches);
    }
  }
}

}  // namespace
