// The names that features, their containers and attributes give each
// other, and the objects they find by those names.
#include "SpecTechnoFixture.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLITechnoLinkable.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSpecAttribute.h"
#include "ZYLTechnoRootExt.h"

namespace {
// Fills an empty part document with a type TstDrill and its instances Drill, Hole and Edge. Drill
// is the feature under test; the other two are there to be held by its attributes.
class SpecTechnoNames : public SpecTechnoTest {
 protected:
  void SetUp() override {
    SpecTechnoTest::SetUp();
    _document = Open(WritePart("names.part", {}));
    ASSERT_NE(_document, nullptr);
    _container = FeaturesOfDocument(_document);
    ASSERT_NE(_container, nullptr);
    _type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TstDrill"), ZYLUnicodeString("TstDrill"), _container);
    // The attributes are added to the type before it is instantiated, and the instances get theirs
    // from it. Target holds one feature, Targets a list of them.
    _target = _type->AddAttribute("Target", tk_specobject);
    _targets = _type->AddAttribute("Targets", tk_list, tk_specobject);
    _drill = _type->Instanciate("Drill");
    _hole = _type->Instanciate("Hole");
    _edge = _type->Instanciate("Edge");
    // Hole is held only through Target and Edge only through Targets. The tests rely on this split
    // to tell what each attribute can name.
    _drill->SetSpecObject(_target, _hole);
    _drill->SetSpecObject(_targets, _edge);
  }
  static std::string NameOf(ZYLBaseUnknown* iFrom, ZYLBaseUnknown* iObject) {
    ZYLITechnoLinkable_var from(iFrom);
    if (!from) return "<not linkable>";
    // The stale text shows that GetName empties its output when it has no name to give.
    ZYLUnicodeString name("stale");
    from->GetName(iObject, name);
    return name.ConvertToChar();
  }
  static ZYLBaseUnknown_var Find(ZYLBaseUnknown* iFrom, const char* iName) {
    ZYLITechnoLinkable_var from(iFrom);
    return from ? ZYLBaseUnknown_var(from->GetObjectFromNameOnly(ZYLUnicodeString(iName), IID_ZYLBaseUnknown),
                                     ZYLAdopt)
                : ZYLBaseUnknown_var();
  }
  // Answers the attribute as seen on the given feature, unlike _target and _targets, which belong
  // to the type. GetAttribute hands over a reference, which the returned pointer adopts.
  ZYLBaseUnknown_var Attribute(ZYLSpecObject* iFeature, const char* iName) {
    return ZYLBaseUnknown_var(ZYLISpecObject_var(iFeature)->GetAttribute(iName), ZYLAdopt);
  }

  ZYLDocument* _document = nullptr;
  ZYLFeatContainer* _container = nullptr;
  ZYLSpecObject* _type = nullptr;
  ZYLSpecAttribute* _target = nullptr;
  ZYLSpecAttribute* _targets = nullptr;
  ZYLSpecObject* _drill = nullptr;
  ZYLSpecObject* _hole = nullptr;
  ZYLSpecObject* _edge = nullptr;
};
}  // namespace

TEST_F(SpecTechnoNames, AFeatureNamesItsContainerItsAttributesAndWhatTheyHold) {
  const ZYLBaseUnknown_var target = Attribute(_drill, "Target");
  ASSERT_TRUE(target);
  struct Case {
    ZYLBaseUnknown* object;
    const char* name;
  };
  // The type is neither held by Drill nor its father, so it gets the empty name, as null does.
  const Case cases[] = {{_container, "FeatCont"}, {target.Get(), "Target"}, {_hole, "Hole"}, {_edge, "Edge"},
                        {_type, ""},              {nullptr, ""}};
  for (const Case& c : cases) EXPECT_EQ(NameOf(_drill, c.object), c.name) << c.name;
  EXPECT_TRUE(Find(_drill, "FeatCont") == ZYLBaseUnknown_var(_container));
  EXPECT_TRUE(Find(_drill, "Target") == target);
  EXPECT_TRUE(Find(_drill, "Hole") == ZYLBaseUnknown_var(_hole));
  EXPECT_TRUE(Find(_drill, "Edge") == ZYLBaseUnknown_var(_edge));
  // Drill sits directly in the container and has no father feature, so ".." finds nothing; the way
  // up is FeatCont.
  EXPECT_FALSE(Find(_drill, ".."));
  EXPECT_FALSE(Find(_drill, "Nothing"));
}

TEST_F(SpecTechnoNames, AnAttributeNamesItsOwnerAndTheFeaturesItHolds) {
  const ZYLBaseUnknown_var target = Attribute(_drill, "Target");
  const ZYLBaseUnknown_var targets = Attribute(_drill, "Targets");
  EXPECT_EQ(NameOf(target.Get(), _drill), "..");
  EXPECT_EQ(NameOf(target.Get(), _hole), "Hole");
  // Edge belongs to Drill's other attribute, and an attribute names only what it holds itself.
  EXPECT_EQ(NameOf(target.Get(), _edge), "");
  EXPECT_EQ(NameOf(targets.Get(), _edge), "Edge");
  EXPECT_TRUE(Find(target.Get(), "..") == ZYLBaseUnknown_var(_drill));
  EXPECT_TRUE(Find(targets.Get(), "Edge") == ZYLBaseUnknown_var(_edge));
  EXPECT_FALSE(Find(targets.Get(), "Hole"));
  ZYLListPtrZYLBaseUnknown listed;
  // The two entries are the owner, Drill, and the one held feature, Edge.
  EXPECT_EQ(ZYLITechnoLinkable_var(targets.Get())->ListNamedObjects(listed, IID_ZYLBaseUnknown), 2);
  for (int i = 1; i <= listed.Size(); ++i) listed[i]->Release();
}

TEST_F(SpecTechnoNames, AContainerNamesItsFileAndItsFeatures) {
  ZYLITechnoLinkable_var container(_container);
  ASSERT_TRUE(container);
  // For a container the preferred son leads upwards, to the techno file of its document.
  const ZYLBaseUnknown_var file(container->GetPreferedSon(IID_ZYLBaseUnknown), ZYLAdopt);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->GetImpl(0)->IsAKindOf("ZYLTechnoFile"));
  EXPECT_EQ(NameOf(_container, file.Get()), "..");
  EXPECT_EQ(NameOf(_container, _hole), "Hole");
  // The reverse name: the file calls this container RootContainer, which is the step that links
  // into another document use.
  EXPECT_EQ(NameOf(file.Get(), _container), "RootContainer");
  EXPECT_TRUE(Find(_container, "Hole") == ZYLBaseUnknown_var(_hole));
  EXPECT_TRUE(Find(_container, "..") == file);
  // The file first, then the features of the container's table.
  ZYLListPtrZYLBaseUnknown listed;
  const int count = container->ListNamedObjects(listed, "ZYLITechnoLinkable");
  ASSERT_EQ(count, listed.Size());
  // At least the file, Drill, Hole and Edge; the table may hold more, so the exact number is not
  // fixed.
  ASSERT_GE(count, 4);
  EXPECT_TRUE(ZYLBaseUnknown_var(listed[1]) == file);
  // Counts Hole by object identity, to show that a feature is listed once and not again through
  // the attribute that holds it.
  int holes = 0;
  for (int i = 1; i <= listed.Size(); ++i) {
    holes += ZYLTechnoSameObject(listed[i], _hole) ? 1 : 0;
    listed[i]->Release();
  }
  EXPECT_EQ(holes, 1);
  // The entries of listed were released above, so only the returned count is read here.
  EXPECT_EQ(container->ListNamedObjects(listed, "NoSuchInterfaceAnywhere"), 0);
}

// This container was never added to a document, so there is no storage name to make a file from
// and both ways up answer null.
TEST_F(SpecTechnoNames, AContainerOutsideADocumentHasNothingAbove) {
  ZYLMOPlug* alone = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  ZYLITechnoLinkable_var container(alone);
  ASSERT_TRUE(container);
  EXPECT_EQ(container->GetPreferedSon(IID_ZYLBaseUnknown), nullptr);
  EXPECT_EQ(container->GetObjectFromNameOnly(ZYLUnicodeString(".."), IID_ZYLBaseUnknown), nullptr);
}
