/*
 * Exercises cut, copy and paste of SDAI instances between models, using a small schema of its own,
 * CCP_TEST. A copy runs in stages: BoundaryExtract completes the chosen objects with what they
 * require, Extract puts them in a temporary model, and Paste brings that model's content into the
 * target. Create and Update are also driven directly with an association table that pairs each
 * source with its copy. Further tests cover removal, temporary containers, the binary clipboard
 * file, links back to the source of a copied entity, and the boundary set itself.
 */
#include "ImplementationCCP_SDM.h"
#include "SDMCCPServices.h"
#include "SDMReference.h"
#include "SchemaUtilsFixture.h"
#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDMBinary.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMLinks.h"
#include "ZYLSDM_Model.h"
#include "ZYLTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// ITEM: an optional name, a required LEAF (needs), an optional LEAF (maybe)
// and a list of LEAF (parts); LEAF: a required label and the inverse of
// ITEM.needs (users).
const char* const TestCutCopyPasteDefinitions[] = {
    "Schema(CCP_TEST)",      "Entity(ITEM,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(name)",
    "ExplicitAttr(needs)",   "ExplicitAttr(maybe)",                          "ExplicitAttr(parts)",
    "ListType(#8,-1,-1,DUPL)", "Entity(LEAF,INSTANTIABLE,SIMPLE,INDEPENDENT)", "ExplicitAttr(label)",
    "InverseAttr(users)"};
// The definitions are numbered from 1 in the order of the table above, and #n here refers to that
// number. ITEM is #2, its attributes are #3 to #6, the list type is #7, LEAF is #8, label #9 and
// users #10. So #10.InvAttrInfos(#2,#4,...) makes users the inverse of ITEM.needs. Inserting a
// definition shifts each later number, and both tables must change together.
const char* const TestCutCopyPasteStructures[] = {
    "#1.SchemaVersionRelease(1,0)",  "#3.ExplAttrInfos(StringType,OPT)",  "#4.ExplAttrInfos(#8,REQ)",
    "#5.ExplAttrInfos(#8,OPT)",      "#6.ExplAttrInfos(#7,OPT)",          "#2.Attributes(#3,#4,#5,#6)",
    "#9.ExplAttrInfos(StringType,REQ)", "#10.InvAttrInfos(#2,#4,-1,-1,DUPL,1)", "#8.Attributes(#9,#10)",
    "#1.Entities(#2,#8)"};

// Each test starts with two empty models of the same schema, SOURCE and TARGET. Leaf and Item fill
// SOURCE only, so whatever appears in TARGET was put there by the operation under test.
class CutCopyPasteTest : public SchemaUtilsFixture {
 protected:
  void SetUp() override {
    SchemaUtilsFixture::SetUp();
    SdaiDictionaryRepo* dictionary = SdaiDictionaryRepo::TheOne();
    // The dictionary may still hold the schema from an earlier test in the same process, so it is
    // restored only when it is not found. RestoreSchema reports success as 0.
    if (!dictionary->FindSchema("CCP_TEST")) {
      ASSERT_EQ(dictionary->RestoreSchema(std::size(TestCutCopyPasteDefinitions), TestCutCopyPasteDefinitions,
                                          std::size(TestCutCopyPasteStructures), TestCutCopyPasteStructures, 1, 1),
                0);
    }
    _native = SDMBindNativeFormat(ZYLUnicodeString("CCP_TEST"));
    _source = NewModel("CCP_TEST", "SOURCE");
    _target = NewModel("CCP_TEST", "TARGET");
  }
  void TearDown() override {
    _held.clear();
    SchemaUtilsFixture::TearDown();
  }
  SdaiAppInstance* Leaf(const char* iLabel) {
    SdaiAppInstance* leaf = New(_source, "LEAF");
    leaf->PutAttr("label", SdaiPrimitiveH(iLabel));
    return leaf;
  }
  // Sets the required reference at once, so that an ITEM is complete from the start. The cast
  // hands the value over as an entity instance, the form in which references are stored.
  SdaiAppInstance* Item(const char* iName, SdaiAppInstance* iNeeds) {
    SdaiAppInstance* item = New(_source, "ITEM");
    item->PutAttr("name", SdaiPrimitiveH(iName));
    item->PutAttr("needs", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(iNeeds)));
    return item;
  }
  // Wraps an instance in the object form that the cut and paste interface takes; Instance goes the
  // other way.
  ZYLBaseUnknown_var Object(SdaiAppInstance* iInstance) {
    return ZYLBaseUnknown_var(SDMBindTypedInterface(iInstance, "ZYLImplementationSDM"), ZYLAdopt);
  }
  ZYLListValZYLBaseUnknown_var Objects(std::initializer_list<SdaiAppInstance*> iInstances) {
    ZYLListValZYLBaseUnknown_var list;
    for (SdaiAppInstance* i : iInstances) list.Append(Object(i));
    return list;
  }
  ZYLICutAndPastable_var Ccp(SdaiModel* iModel) {
    return ZYLICutAndPastable_var(SDMBindTypedInterface(iModel, "ZYLICutAndPastable"), ZYLAdopt);
  }
  // Gives null when the object's SDAI view is not an application instance, for example when it is
  // a model.
  static SdaiAppInstance* Instance(const ZYLBaseUnknown_var& iObject) {
    return dynamic_cast<SdaiAppInstance*>(SDMSdaiViewOf(iObject));
  }
  static SdaiAppInstance* Ref(SdaiAppInstance* iInstance, const char* iAttr) {
    return dynamic_cast<SdaiAppInstance*>(iInstance->GetAttr(iAttr).GetInstance());
  }
  static std::string Text(SdaiAppInstance* iInstance, const char* iAttr) {
    return iInstance->GetAttr(iAttr).GetStdString();
  }
  // The instances of a model by the value of a text attribute.
  static SdaiAppInstance* ByText(SdaiModel* iModel, const char* iAttr, const char* iText) {
    for (const SdaiPrimitiveH& m : iModel->Contents()->Instances()->Members()) {
      auto* i = dynamic_cast<SdaiAppInstance*>(m.GetInstance());
      // ITEM has no label and LEAF has no name, so the attribute must be known to the type before
      // it is tested, and set before its text is read.
      if (i->GetInstanceType()->AttrDefinition(iAttr) && i->TestAttr(iAttr) && Text(i, iAttr) == iText) return i;
    }
    return nullptr;
  }
  // Copies the chosen instances of the source into the target, as the
  // clipboard does; the temporary model in between.
  SdaiModel* CopyAcross(const ZYLListValZYLBaseUnknown_var& iChosen, ZYLListValZYLBaseUnknown_var& oPasted) {
    ZYLListValZYLBaseUnknown_var boundary;
    // The result is 0 for a refused format and at least 1 otherwise, so a positive value only says
    // that the request was accepted.
    EXPECT_GT(Ccp(_source)->BoundaryExtract(boundary, &iChosen, _native), 0);
    ZYLBaseUnknown_var extract = Ccp(_source)->Extract(boundary, _native);
    // A null schema name accepts a container of whatever schema; a name would have to match.
    SdaiModel* tempo = SdaiContainerConvert(nullptr, extract);
    if (!tempo) return nullptr;
    ZYLListValZYLBaseUnknown_var all;
    // The null list stands for each instance of the temporary model. What is pasted is therefore
    // exactly what was extracted.
    Ccp(tempo)->BoundaryExtract(all, nullptr, _native);
    oPasted = Ccp(_target)->Paste(all, nullptr, _native);
    return tempo;
  }
  ZYLFormat* _native = nullptr;
  SdaiModel* _source = nullptr;
  SdaiModel* _target = nullptr;
  std::vector<ZYLBaseUnknown_var> _held;
};

TEST_F(CutCopyPasteTest, TheBoundaryFollowsOnlyRequiredSingleReferences) {
  SdaiAppInstance* c = Leaf("C");
  SdaiAppInstance* d = Leaf("D");
  SdaiAppInstance* e = Leaf("E");
  SdaiAppInstance* a = Item("A", c);
  SdaiAppInstance* b = Item("B", c);
  a->PutAttr("maybe", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(d)));
  a->CreateAggrInstance("parts")->AddMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(e)));
  ZYLListValZYLBaseUnknown_var chosen = Objects({a, b});
  ZYLListValZYLBaseUnknown_var boundary;
  // The result is one more than the number of objects appended: A, B and C give 1 + 3 = 4. C
  // counts once although both items need it. D hangs on an optional attribute and E on a list, so
  // neither is followed.
  EXPECT_EQ(Ccp(_source)->BoundaryExtract(boundary, &chosen, _native), 4);
  ASSERT_EQ(boundary.Size(), 3);
  // These lists are indexed from 1. The chosen objects come first in their own order, then what
  // they require.
  EXPECT_EQ(Instance(boundary[1]), a);
  EXPECT_EQ(Instance(boundary[2]), b);
  EXPECT_EQ(Instance(boundary[3]), c);
  // Objects already there add nothing; an empty list appends nothing.
  EXPECT_EQ(Ccp(_source)->BoundaryExtract(boundary, &chosen, _native), 1);
  ZYLListValZYLBaseUnknown_var none, empty;
  // The result 1 means accepted with nothing appended, as distinct from the 0 of a refused format.
  EXPECT_EQ(Ccp(_source)->BoundaryExtract(empty, &none, _native), 1);
  EXPECT_EQ(empty.Size(), 0);
  // No list: every instance of the model.
  ZYLListValZYLBaseUnknown_var all;
  EXPECT_EQ(Ccp(_source)->BoundaryExtract(all, nullptr, _native), 1 + _source->InstanceCount());
}

TEST_F(CutCopyPasteTest, TheBoundaryIsTheSameWhetherTheTraceIsOnOrOff) {
  SdaiAppInstance* a = Item("A", Leaf("C"));
  ZYLListValZYLBaseUnknown_var chosen = Objects({a});
  int results[2] = {0, 0};
  int sizes[2] = {0, 0};
  const char* previous = std::getenv("ZYLTRACE");
  // The value is copied because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::string kept = previous ? previous : "";
  for (int on = 0; on < 2; ++on) {
    setenv("ZYLTRACE", on ? "OMSdm" : "", 1);
    // The switches are read from the environment on request, so each change of the variable needs
    // this call before it takes effect.
    ZYLTrace::ReadSwitches();
    ZYLListValZYLBaseUnknown_var boundary;
    results[on] = Ccp(_source)->BoundaryExtract(boundary, &chosen, _native);
    sizes[on] = boundary.Size();
  }
  // Puts the variable back as it was, including the case where it was not set at all, and reads
  // the switches again so that later tests are not traced by accident.
  if (previous)
    setenv("ZYLTRACE", kept.c_str(), 1);
  else
    unsetenv("ZYLTRACE");
  ZYLTrace::ReadSwitches();
  // One for acceptance, plus A and the C it needs.
  EXPECT_EQ(results[0], 3);
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(sizes[1], sizes[0]);
}

TEST_F(CutCopyPasteTest, ACopyCarriesOneSharedCopyAndKeepsOnlyCopiedMembers) {
  SdaiAppInstance* c = Leaf("C");
  SdaiAppInstance* d = Leaf("D");
  SdaiAppInstance* e = Leaf("E");
  SdaiAppInstance* f = Leaf("F");
  SdaiAppInstance* a = Item("A", c);
  SdaiAppInstance* b = Item("B", c);
  a->PutAttr("maybe", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(d)));
  SdaiAggrInstance* parts = a->CreateAggrInstance("parts");
  for (SdaiAppInstance* p : {e, f}) parts->AddMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(p)));
  ZYLListValZYLBaseUnknown_var pasted;
  // F is chosen although no required reference leads to it, while E is left out. The boundary
  // becomes A, B, F and the required C, hence the four instances expected in both the temporary
  // model and the target.
  SdaiModel* tempo = CopyAcross(Objects({a, b, f}), pasted);
  ASSERT_NE(tempo, nullptr);
  EXPECT_EQ(std::string(tempo->Repo()->Repo_name()), "Tempo#Container");
  EXPECT_EQ(tempo->InstanceCount(), 4);
  EXPECT_EQ(pasted.Size(), 4);
  EXPECT_EQ(_target->InstanceCount(), 4);
  SdaiAppInstance* a2 = ByText(_target, "name", "A");
  SdaiAppInstance* b2 = ByText(_target, "name", "B");
  SdaiAppInstance* c2 = ByText(_target, "label", "C");
  SdaiAppInstance* f2 = ByText(_target, "label", "F");
  ASSERT_TRUE(a2 && b2 && c2 && f2);
  // Both copies must refer to the same new leaf. One copy of C per referring item would give five
  // instances and break this identity.
  EXPECT_EQ(Ref(a2, "needs"), c2);
  EXPECT_EQ(Ref(b2, "needs"), c2);
  // The optional reference was not carried, and stays unset.
  EXPECT_FALSE(a2->TestAttr("maybe"));
  // The source list holds E and F. E has no copy, so its place is dropped rather than filled with
  // a reference back into the source model, and F's copy is the one member left.
  const std::vector<SdaiPrimitiveH> kept = a2->GetAttr("parts").GetAggr()->Members();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].GetInstance(), f2);
}

TEST_F(CutCopyPasteTest, ASecondUpdateOfTheSameTableRefreshesValuesAndCreatesNothing) {
  SdaiAppInstance* c = Leaf("C");
  SdaiAppInstance* a = Item("A", c);
  ZYLListValZYLBaseUnknown_var sources = Objects({a, c});
  // The table remembers the copy made for each source, which lets the same table be used again for
  // a refresh.
  ZYLBaseUnknown_Associations table(sources);
  ZYLICutAndPastable_var target = Ccp(_target);
  // Create makes the copies and Update then fills in their values. The order matters: A's copy can
  // refer to C's copy only if that already exists.
  ASSERT_EQ(target->Create(table, _native), 1);
  ASSERT_EQ(target->Update(table, _native, nullptr), 1);
  SdaiAppInstance* a2 = ByText(_target, "name", "A");
  ASSERT_NE(a2, nullptr);
  a->PutAttr("name", SdaiPrimitiveH("A+"));
  c->PutAttr("label", SdaiPrimitiveH("C+"));
  const int32_t count = _target->InstanceCount();
  // Each source already has a copy in the table, so a second Create succeeds without adding an
  // instance.
  EXPECT_EQ(target->Create(table, _native), 1);
  EXPECT_EQ(_target->InstanceCount(), count);
  EXPECT_EQ(target->Update(table, _native, nullptr), 1);
  // The pointer a2 was taken before the second round, so this also shows that the existing copy
  // was updated in place.
  EXPECT_EQ(Text(a2, "name"), "A+");
  EXPECT_EQ(Text(Ref(a2, "needs"), "label"), "C+");
  // An attribute unset on the source is unset on the copy.
  a->UnsetAttr("name");
  target->Update(table, _native, nullptr);
  // Update mirrors the unset state too; otherwise the copy would keep the old text \"A+\".
  EXPECT_FALSE(a2->TestAttr("name"));
}

TEST_F(CutCopyPasteTest, FormatsOtherThanTheNativeOneAreRefused) {
  SdaiAppInstance* a = Item("A", Leaf("C"));
  // This is a properly bound format, but of another schema than the models, so the refusal comes
  // from the mismatch.
  ZYLFormat* other = SDMBindNativeFormat(ZYLUnicodeString("SDAI_TEST_DOMAINS"));
  ZYLListValZYLBaseUnknown_var chosen = Objects({a}), boundary;
  ZYLICutAndPastable_var ccp = Ccp(_target);
  EXPECT_EQ(ccp->BoundaryExtract(boundary, &chosen, other), 0);
  // A null format is refused here, whereas pasting into a locator set accepts one.
  EXPECT_EQ(ccp->BoundaryExtract(boundary, &chosen, nullptr), 0);
  EXPECT_EQ(ccp->Paste(chosen, nullptr, other).Size(), 0);
  ZYLBaseUnknown_Associations table(chosen);
  EXPECT_EQ(ccp->Create(table, other), 0);
  EXPECT_EQ(ccp->Update(table, other, nullptr), 0);
  EXPECT_EQ(ccp->ListLinkFormats().Size(), 0);
  // Linking yields nothing even with the native format, in keeping with the empty list of link
  // formats.
  EXPECT_EQ(ccp->Link(chosen, nullptr, _native).Size(), 0);
  // The refused Create and Paste must not have left partial copies in the target.
  EXPECT_EQ(_target->InstanceCount(), 0);
}

TEST_F(CutCopyPasteTest, ASchemaModelIsCutOnlyWhenNothingLeftNeedsWhatGoes) {
  SdaiAppInstance* c = Leaf("C");
  SdaiAppInstance* a = Item("A", c);
  SdaiAppInstance* lone = Leaf("L");
  ZYLICutAndPastable_var ccp = Ccp(_source);
  // The native format is a removal format of a plain schema model.
  ASSERT_EQ(ccp->ListRemoveFormats().Size(), 1);
  ZYLListValZYLBaseUnknown_var onlyC = Objects({c}), boundary;
  // A stays behind and needs C, so removing C alone would leave a required reference with no
  // target.
  EXPECT_EQ(ccp->BoundaryRemove(boundary, &onlyC, _native), 0);
  ZYLListValZYLBaseUnknown_var both = Objects({a, c}), boundary2;
  // With A going as well, nothing left needs C. The result here is a plain 1 for success, not one
  // more than the two objects listed as in BoundaryExtract.
  EXPECT_EQ(ccp->BoundaryRemove(boundary2, &both, _native), 1);
  EXPECT_EQ(boundary2.Size(), 2);
  // A refusal for the wrong format must leave the list and the model untouched, as the same list
  // is used for the real removal next.
  EXPECT_EQ(ccp->Remove(both, SDMBindNativeFormat(ZYLUnicodeString("SDAI_TEST_DOMAINS"))), 0);
  EXPECT_EQ(ccp->Remove(both, _native), 1);
  // A successful Remove also empties the caller's list, whose objects stood for instances that are
  // now gone.
  EXPECT_EQ(both.Size(), 0);
  EXPECT_EQ(_source->InstanceCount(), 1);
  EXPECT_EQ(_source->Contents()->Instances()->Members()[0].GetInstance(), lone);
}

TEST_F(CutCopyPasteTest, TemporaryModelsAreNumberedForTheProcess) {
  SdaiModel* first = NewSdmContainer("CCP_TEST");
  SdaiModel* second = NewSdmContainer("KVQ_SynchronizableEntity");
  ASSERT_TRUE(first && second);
  const std::string prefix = "TempoContainer";
  ASSERT_EQ(std::string(first->Name()).rfind(prefix, 0), 0u);
  // The number is read from the name and not assumed, because earlier tests in the process may
  // already have made temporary models.
  const int n = std::stoi(std::string(first->Name()).substr(prefix.size()));
  // The count is shared between schemas: if the first is TempoContainer7, the second is
  // TempoContainer8 although its schema differs.
  EXPECT_EQ(std::string(second->Name()), prefix + std::to_string(n + 1));
  EXPECT_EQ(std::string(first->Repo()->Repo_name()), "Tempo#Container");
  EXPECT_EQ(NewSdmContainer(nullptr), nullptr);
  // The container conversion checks the schema when given one.
  ZYLBaseUnknown_var container(SDMBindTypedInterface(first, "ZYLIContainer"), ZYLAdopt);
  EXPECT_EQ(SdaiContainerConvert(nullptr, container), first);
  EXPECT_EQ(SdaiContainerConvert("CCP_TEST", container), first);
  // A schema name that does not match gives null, even though the container itself is valid.
  EXPECT_EQ(SdaiContainerConvert("OTHER", container), nullptr);
  EXPECT_EQ(SdaiContainerConvert(nullptr, NULL_var), nullptr);
}

TEST_F(CutCopyPasteTest, AWholeModelTravelsThroughAFileOfTheBinaryForm) {
  Item("A", Leaf("C"));
  // The file operations belong to the implementation object behind the format, so that is fetched
  // and checked for the expected class first.
  auto* side = dynamic_cast<ZYLSystemSdmFileFormat*>(_native->GetImpl());
  ASSERT_NE(side, nullptr);
  const std::string path = (std::filesystem::temp_directory_path() / "sdai2_ccp_clip.bsdm").string();
  ZYLUnicodeString file(path.c_str());
  ZYLBaseUnknown_var container(SDMBindTypedInterface(_source, "ZYLIContainer"), ZYLAdopt);
  ASSERT_EQ(side->ObjectToTempoFile(container, file), 1);
  ZYLBaseUnknown* back = nullptr;
  ASSERT_EQ(side->FileToTempoObject(file, back), 1);
  SdaiModel* read = SdaiContainerConvert(nullptr, ZYLBaseUnknown_var(back));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->InstanceCount(), 2);
  // The repository is fetched now because the model must not be used after the release below,
  // while the repository is still asked for its models.
  SdaiRepo* repo = read->Repo();
  EXPECT_EQ(side->ReleaseTempoObject(back), 1);
  // The release clears the caller's pointer as well, so back can be passed again for the next
  // read.
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(repo->Models().GetMemberCount(), 0);
  // A file of two models gives nothing, and leaves nothing behind.
  {
    // The block ends the writer's life before the file is read again. Write reports success as 0,
    // while the format's file calls use 1.
    ZYLSDMBinary two(path.c_str());
    two.Add(_source);
    two.Add(_target);
    ASSERT_EQ(two.Write(), 0);
  }
  // Counts the models of each repository known to the session, so a model left over from the
  // failed read is noticed wherever it was put.
  auto models = [this] {
    int32_t count = 0;
    for (SdaiRepo* r : _session->Known_servers()) count += r->Models().GetMemberCount();
    return count;
  };
  const int32_t before = models();
  // The clipboard form carries exactly one model. With two in the file the read fails, back stays
  // null and the model count is unchanged.
  EXPECT_EQ(side->FileToTempoObject(file, back), 0);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(models(), before);
  std::filesystem::remove(path);
}

TEST_F(CutCopyPasteTest, ACopiedEntityNamesItsSourceButTakesNoIdentifier) {
  SdaiModel* here = NewModel("KVQ_SynchronizableEntity", "K1");
  SdaiModel* there = NewModel("KVQ_SynchronizableEntity", "K2");
  // Called for its effect: binding the native format makes it available to the lookup by name that
  // follows.
  SDMBindNativeFormat(ZYLUnicodeString("KVQ_SynchronizableEntity"));
  ZYLFormat* kvq = ZYLFormat::GetRegisteredFormat("KVQ_SynchronizableEntity");
  SdaiAppInstance* withId = New(here, "KVQ_Entity");
  // Only this entity gets an identifier; the other one stays without, to show the case where no
  // link can be made.
  ZYLSDMGenerateUUID(withId);
  SdaiAppInstance* withoutId = New(here, "KVQ_Entity");
  ZYLListValZYLBaseUnknown_var sources = Objects({withId, withoutId});
  ZYLBaseUnknown_Associations table(sources);
  // A model of this schema bound untyped keeps the plain model class (typed
  // by its schema it would be a locator set).
  ZYLICutAndPastable_var ccp(SDMBindInterface(static_cast<SdaiObject*>(there), "ZYLICutAndPastable"), ZYLAdopt);
  ASSERT_TRUE(ccp);
  ASSERT_EQ(ccp->Create(table, kvq), 1);
  ASSERT_EQ(ccp->Update(table, kvq, nullptr), 1);
  // The table is asked by position, counted from 1 in the order of the sources.
  SdaiAppInstance* copy = Instance(table.IsAssociatedTo(1));
  SdaiAppInstance* plain = Instance(table.IsAssociatedTo(2));
  ASSERT_TRUE(copy && plain);
  // The source has its identifier in this attribute. The copy leaves it unset, or two entities
  // would answer to the same identifier.
  EXPECT_FALSE(copy->TestAttr("ExternalAdress"));
  ASSERT_TRUE(copy->TestAttr("DeriveFrom"));
  SdaiAppInstance* proxy = Ref(copy, "DeriveFrom");
  EXPECT_TRUE(proxy->IsKindOf("KVQ_ProxyEntity"));
  // The link runs through a proxy that lives in the copy's own model, and following the proxy
  // leads to the source entity in the other model.
  EXPECT_EQ(proxy->FindEntityInstanceModel(), there);
  EXPECT_EQ(SDMDereferenceElement(proxy, _noLoad), withId);
  // No reference can be made to an entity without identifier.
  EXPECT_FALSE(plain->TestAttr("DeriveFrom"));
  // Later updates keep the link to the source.
  ccp->Update(table, kvq, nullptr);
  // The source has no DeriveFrom of its own, and Update normally unsets what is unset on the
  // source. This attribute is the exception, and the same proxy is kept rather than a new one
  // made.
  EXPECT_EQ(Ref(copy, "DeriveFrom"), proxy);
}

}  // namespace

// A boundary set holds each chosen instance once, in the order it came,
// whether the instances arrive by rising name id, out of it, repeated or
// from two models whose ids overlap.
TEST_F(CutCopyPasteTest, ABoundarySetHoldsEachInstanceOnceInOrderOfArrival) {
  SdaiAppInstance* c = Leaf("C");
  SdaiAppInstance* d = Leaf("D");
  SdaiAppInstance* a = Item("A", c);
  // An instance of a second model, whose name id may equal that of an instance in the source. The
  // set must tell them apart by more than the id.
  SdaiAppInstance* other = New(_target, "LEAF");
  other->PutAttr("label", SdaiPrimitiveH("other"));
  struct Case {
    const char* name;
    std::vector<SdaiAppInstance*> given;
    std::vector<SdaiAppInstance*> held;
  };
  // In the repeated case c, a, c, d, a becomes c, a, d: the first arrival fixes the position and
  // later ones are ignored.
  const Case cases[] = {
      {"rising", {c, d, a}, {c, d, a}},
      {"falling", {a, d, c}, {a, d, c}},
      {"repeated", {c, a, c, d, a}, {c, a, d}},
      {"two models", {c, other, d, other, a}, {c, other, d, a}},
  };
  for (const Case& k : cases) {
    ZYLListValZYLBaseUnknown_var objects;
    for (SdaiAppInstance* i : k.given) objects.Append(Object(i));
    // The cast picks the overload that takes a schema name, as a bare nullptr would fit the model
    // overload too. A null name sets no condition on the schema.
    std::unique_ptr<SDMInstanceSet> set = SdaiBoundaryConvert(static_cast<const char*>(nullptr), &objects);
    ASSERT_TRUE(set) << k.name;
    std::vector<SdaiAppInstance*> held;
    for (const SdaiPrimitiveH& m : set->Members()) held.push_back(dynamic_cast<SdaiAppInstance*>(m.GetInstance()));
    EXPECT_EQ(held, k.held) << k.name;
    for (SdaiAppInstance* i : k.held)
      EXPECT_TRUE(set->IsMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(i)))) << k.name;
    // Removing a member leaves the others findable.
    ASSERT_TRUE(set->RemoveMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(k.held.front())))) << k.name;
    EXPECT_FALSE(set->IsMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(k.held.front())))) << k.name;
    EXPECT_TRUE(set->IsMember(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(k.held.back())))) << k.name;
  }
  // The whole model, a deleted instance leaving a hole in its list: every
  // live instance once, in the model's order, each found by its name id.
  d->Delete();
  // With d gone, the source holds just c and a.
  std::unique_ptr<SDMInstanceSet> all = SdaiBoundaryConvert(_source, nullptr);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->GetMemberCount(), _source->InstanceCount());
  const std::vector<SdaiPrimitiveH> expected = _source->Contents()->Instances()->Members();
  // Compares content and order in one step, so a gap or a changed order would both show.
  EXPECT_TRUE(all->Members() == expected);
  for (const SdaiPrimitiveH& m : expected) EXPECT_TRUE(all->IsMember(m));
}
