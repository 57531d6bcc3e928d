// Editors made by name through their factories: the factory supports only
// its own editor name, answers the new editor through the interface asked
// for, and frees the editor when it does not answer that interface; the
// editor's base operations are neutral; root properties name editors.
#include "ZYLEditor.h"
#include "ZYLEditorFactory.h"
#include "ZYLIGenericFactory.h"
#include "ZYLIRootProperties.h"
#include "ZYLIUserSettings.h"
#include "ZYLMetaClass.h"
#include "ZYLPropertyEditors.h"
#include "ZYLSettingsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Both test editor classes count here, up when made and down when destroyed. No test resets it, so
// an editor leaked by one test also upsets later tests that expect 0 or 1.
int gLiveEditors = 0;
// Holds the calls in the order the editors received them. It is shared, so a test that compares it
// clears it first.
std::vector<std::string> gCalls;
}  // namespace

// A settings editor that records what the dialog asks of it.
class TestSettingsEditor : public ZYLEditor {
  ZYLDeclareClass;

 public:
  TestSettingsEditor() { ++gLiveEditors; }
  ~TestSettingsEditor() override { --gLiveEditors; }
  // CancelModification and CloseWindowFromEditor are not overridden, so those calls end in the
  // base editor and leave no record in gCalls.
  void BuildSettingFrame(ZYLDlgFrame*) override { gCalls.push_back("build"); }
  void SetUserSettingsValue(ZYLSettingRepository*) override { gCalls.push_back("show"); }
  void CommitModification(ZYLSettingRepository*) override { gCalls.push_back("commit"); }
  void ResetUserSettingsValue() override { gCalls.push_back("reset"); }
  int GetEditorCode() override { return 3; }
};
ZYLImplementClass(TestSettingsEditor, ZYLEditor, ZYLImplementation, "ZYLNull", "AppFrameExtrasTests");
ZYLBindInterface(ZYLIUserSettings, TestSettingsEditor);

class TestSettingsEditorFactory : public ZYLEditorFactory {
  ZYLDeclareClass;

 protected:
  const char* EditorName() const override { return "TestSettingsEditor"; }
  ZYLEditor* NewEditor() override { return new TestSettingsEditor(); }
};
// Attached to the first manager ZYLFindEditorFactory asks, so a lookup of this factory ends before
// ZYLEditorManager2.
ZYLImplementClass(TestSettingsEditorFactory, ZYLEditorFactory, ZYLDataExtension, "ZYLEditorManager",
                  "AppFrameExtrasTests");

// An object whose root properties name two editors.
class TestRootProperties : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLString GetListOfEditors() {
    ZYLListValZYLString names;
    names.Append("TestSettingsEditor");
    names.Append("OtherEditor");
    return names;
  }
  void EndEdition() {}
};
ZYLImplementClass(TestRootProperties, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrameExtrasTests");
ZYLBindInterface(ZYLIRootProperties, TestRootProperties);

TEST(Editors, AFactorySupportsOnlyItsEditorNameExactly) {
  auto factory = ZYLMake<TestSettingsEditorFactory>();
  struct Case {
    const char* _name;
    ZYLBoolean _supported;
  };
  // The refused names differ in one way each: case, a cut end, a trailing space, no characters. A
  // comparison that folded case, trimmed or matched a prefix would accept one of them.
  for (const Case& k : {Case{"TestSettingsEditor", 1}, Case{"testsettingseditor", 0}, Case{"TestSettings", 0},
                        Case{"TestSettingsEditor ", 0}, Case{"", 0}})
    EXPECT_EQ(factory->Support(ZYLUnicodeString(k._name)), k._supported) << k._name;
  // With neither EditorName nor NewEditor overridden, the base factory refuses even the empty name
  // and makes nothing.
  auto base = ZYLMake<ZYLEditorFactory>();
  EXPECT_EQ(base->Support(ZYLUnicodeString("")), 0);
  EXPECT_EQ(base->Create(ZYLUnicodeString("ZYLIUserSettings")), nullptr);
}

TEST(Editors, CreateAnswersTheEditorThroughTheNamedInterface) {
  gCalls.clear();
  auto factory = ZYLMake<TestSettingsEditorFactory>();
  {
    // The handler adopts the reference Create gives, so it is the only one held; leaving the block
    // then destroys the editor, which the count of 0 below proves.
    ZYLHandler<ZYLIUserSettings> settings(factory->Create(ZYLUnicodeString("ZYLIUserSettings")), ZYLAdopt);
    ASSERT_NE(settings.Get(), nullptr);
    EXPECT_EQ(gLiveEditors, 1);
    settings->BuildSettingFrame(nullptr);
    settings->SetUserSettingsValue(nullptr);
    settings->CommitModification(nullptr);
    settings->CancelModification(nullptr);
    settings->ResetUserSettingsValue();
    settings->CloseWindowFromEditor();
  }
  EXPECT_EQ(gLiveEditors, 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"build", "show", "commit", "reset"}));
}

TEST(Editors, AnInterfaceTheEditorDoesNotAnswerGivesNullAndFreesIt) {
  auto factory = ZYLMake<TestSettingsEditorFactory>();
  // The names cover an interface that exists but is not bound to this editor, an unknown one and
  // an empty one. Checking the count inside the loop shows that each refused editor is freed at
  // once, not at the end of the test.
  for (const char* name : {"ZYLIRootProperties", "NoSuchInterface", ""}) {
    EXPECT_EQ(factory->Create(ZYLUnicodeString(name)), nullptr) << name;
    EXPECT_EQ(gLiveEditors, 0) << name;
  }
}

TEST(Editors, TheBaseEditorIsNeutral) {
  auto editor = ZYLMake<ZYLEditor>();
  EXPECT_EQ(editor->QueryAcceptDocument(nullptr), 1);
  EXPECT_EQ(editor->GetEditorCode(), 0);
  EXPECT_EQ(editor->GetUndoFromEditor(), 0);
  EXPECT_TRUE(editor->GetEditorTitle().IsEmpty());
  EXPECT_EQ(std::string(editor->GetWorkshopName().CastToCharPtr()), "");
  // The selection holds one object, so the empty result comes from the base editor picking
  // nothing, not from having nothing to pick. The property walk skips an editor that answers this
  // way.
  ZYLListValZYLBaseUnknown_var selection;
  selection.Append(ZYLBaseUnknown_var(editor.Get()));
  ZYLListValZYLBaseUnknown_var extracted;
  editor->ExtractFromSelection(&extracted, &selection);
  EXPECT_EQ(extracted.Size(), 0);
  auto derived = ZYLMake<TestSettingsEditor>();
  EXPECT_EQ(derived->GetEditorCode(), 3);
}

TEST(Editors, RootPropertiesNameTheEditorsInOrder) {
  auto object = ZYLMake<TestRootProperties>();
  ZYLIRootProperties_var root(object.Get());
  ASSERT_NE(root.Get(), nullptr);
  ZYLListValZYLString names = root->GetListOfEditors();
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "TestSettingsEditor");
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "OtherEditor");
  root->EndEdition();
}

// A factory interface named after its editor, as the settings dialog looks
// for it among the editor manager's extensions.
class ZYLITestSettingsEditorFactory : public ZYLIGenericFactory {
  // Adds no method: a separate name to query is all it brings. Deriving from ZYLIGenericFactory
  // lets the cast in ZYLFindEditorFactory succeed.
  ZYLDeclareInterface(ZYLITestSettingsEditorFactory);
};
ZYLDefineInterface(ZYLITestSettingsEditorFactory,
                   {0x6a2f41c0, 0x7e19, 0x4b2d, {0x9c, 0x35, 0x18, 0xe4, 0x0a, 0x5d, 0x62, 0x7f}});
template <class T>
class TIEZYLITestSettingsEditorFactory : public ZYLTie<ZYLITestSettingsEditorFactory, T> {
 public:
  using ZYLTie<ZYLITestSettingsEditorFactory, T>::ZYLTie;
  ZYLBoolean Support(const ZYLUnicodeString& iName) override { return this->Target()->Support(iName); }
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iName) override { return this->Target()->Create(iName); }
};
// Without this binding the manager would not answer "ZYLITestSettingsEditorFactory", the name the
// dialog derives from "TestSettingsEditor", and AddEditor would answer 0.
ZYLBindInterface(ZYLITestSettingsEditorFactory, TestSettingsEditorFactory);

TEST(Editors, TheSettingsDialogMakesEachNamedEditorAndDrivesItFromItsButtons) {
  gCalls.clear();
  {
    auto dialog = ZYLMake<ZYLSettingsDialog>(nullptr, ZYLString("Settings"));
    EXPECT_EQ(dialog->AddEditor("NoSuchEditor"), 0);
    EXPECT_EQ(dialog->AddEditor(""), 0);
    // Gives the "build" and "show" records at once, before a button is pressed.
    ASSERT_EQ(dialog->AddEditor("TestSettingsEditor"), 1);
    EXPECT_EQ(dialog->GetEditorCount(), 1);
    EXPECT_EQ(gLiveEditors, 1);
    ASSERT_NE(dialog->GetPageFrame(1), nullptr);
    EXPECT_EQ(std::string(dialog->GetPageFrame(1)->GetName()), "TestSettingsEditor");
    EXPECT_EQ(dialog->GetEditor(2), nullptr);
    EXPECT_EQ(dialog->PressOK(), 1);
    // Reaches OnCancel and from there the base editor's CancelModification, hence no record
    // between "commit" and "reset".
    EXPECT_EQ(dialog->PressCancel(), 1);
    dialog->Reset();
  }
  EXPECT_EQ(gLiveEditors, 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"build", "show", "commit", "reset"}));
}

// A property editor that picks the selection's members of one class and
// records what the dialog asks of it.
class TestPickedObject : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
ZYLImplementClass(TestPickedObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrameExtrasTests");

class TestPropEditor : public ZYLEditor {
  ZYLDeclareClass;

 public:
  TestPropEditor() { ++gLiveEditors; }
  ~TestPropEditor() override { --gLiveEditors; }
  void ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oExtracted,
                            ZYLListValZYLBaseUnknown_var* iSelection) override {
    // A null selection ends the loop at its first test, and a null member is skipped before its
    // class is asked.
    for (int i = 1; iSelection && i <= iSelection->Size(); ++i)
      if ((*iSelection)[i] && (*iSelection)[i]->IsAKindOf("TestPickedObject")) oExtracted->Append((*iSelection)[i]);
  }
  void BuildPage(ZYLDlgFrame* iParent) override {
    gCalls.push_back(std::string("page in ") + iParent->GetName());
  }
  void CommitModification(ZYLListValZYLBaseUnknown_var* iObjects) override {
    // The -1 keeps a null list apart from an empty one; the walk passes neither, since it skips an
    // editor that picked nothing.
    gCalls.push_back("commit " + std::to_string(iObjects ? iObjects->Size() : -1));
  }
  ZYLUnicodeString GetPageTitle() override { return ZYLUnicodeString("Test page"); }
};
ZYLImplementClass(TestPropEditor, ZYLEditor, ZYLImplementation, "ZYLNull", "AppFrameExtrasTests");
ZYLBindInterface(ZYLIEditProperties, TestPropEditor);

class TestPropEditorFactory : public ZYLEditorFactory {
  ZYLDeclareClass;

 protected:
  // The leading "GD" puts the prefix rule to use: three capitals are counted, two are dropped, and
  // the interface asked for is "ZYLITestPropEditorFactory". Support still gets the full name.
  const char* EditorName() const override { return "GDTestPropEditor"; }
  ZYLEditor* NewEditor() override { return new TestPropEditor(); }
};
ZYLImplementClass(TestPropEditorFactory, ZYLEditorFactory, ZYLDataExtension, "ZYLEditorManager",
                  "AppFrameExtrasTests");
class ZYLITestPropEditorFactory : public ZYLIGenericFactory {
  ZYLDeclareInterface(ZYLITestPropEditorFactory);
};
ZYLDefineInterface(ZYLITestPropEditorFactory,
                   {0x6a2f41c0, 0x7e19, 0x4b2d, {0x9c, 0x35, 0x18, 0xe4, 0x0a, 0x5d, 0x62, 0x7e}});
template <class T>
class TIEZYLITestPropEditorFactory : public ZYLTie<ZYLITestPropEditorFactory, T> {
 public:
  using ZYLTie<ZYLITestPropEditorFactory, T>::ZYLTie;
  ZYLBoolean Support(const ZYLUnicodeString& iName) override { return this->Target()->Support(iName); }
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iName) override { return this->Target()->Create(iName); }
};
ZYLBindInterface(ZYLITestPropEditorFactory, TestPropEditorFactory);

class TestPropRoot : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLString GetListOfEditors() {
    ZYLListValZYLString names;
    // The one name that works stands between one without a factory and an empty one, so the walk
    // has to go on after a skip, and page 1 is not the first name.
    for (const char* name : {"GDNoSuchEditor", "GDTestPropEditor", ""}) names.Append(name);
    return names;
  }
  void EndEdition() { gCalls.push_back("end"); }
};
ZYLImplementClass(TestPropRoot, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrameExtrasTests");
ZYLBindInterface(ZYLIRootProperties, TestPropRoot);

TEST(Editors, ThePropertyWalkBuildsAPageOnlyForAnEditorThatPickedObjects) {
  EXPECT_EQ(ZYLPropertyEditors::FactoryInterfaceOf("GDPropEditArea"), "ZYLIPropEditAreaFactory");
  EXPECT_EQ(ZYLPropertyEditors::FactoryInterfaceOf("ZYLFooEditor"), "ZYLIFooEditorFactory");
  EXPECT_EQ(ZYLPropertyEditors::FactoryInterfaceOf("Plain"), "ZYLIPlainFactory");
  gCalls.clear();
  auto root = ZYLMake<TestPropRoot>();
  auto picked = ZYLMake<TestPickedObject>();
  auto other = ZYLMake<TestRootProperties>();
  auto dialog = ZYLMake<ZYLDlgDialog>(nullptr, ZYLString("Properties"));
  {
    ZYLListValZYLBaseUnknown_var nothing;
    nothing.Append(ZYLBaseUnknown_var(other.Get()));
    ZYLPropertyEditors walk(dialog.Get());
    // The factory is found and the editor made, but it finds no TestPickedObject and is dropped
    // before a frame exists, so no editor stays alive.
    EXPECT_EQ(walk.Open(root.Get(), &nothing), 0);
    EXPECT_EQ(gLiveEditors, 0);
    // The name TestSettingsEditor does lead to a factory here, through
    // ZYLITestSettingsEditorFactory. The answer is still 0, because that editor does not override
    // ExtractFromSelection and so could pick nothing.
    EXPECT_EQ(walk.Open(other.Get(), &nothing), 0);  // names editors no factory makes
  }
  {
    ZYLListValZYLBaseUnknown_var selection;
    selection.Append(ZYLBaseUnknown_var(other.Get()));
    selection.Append(ZYLBaseUnknown_var(picked.Get()));
    // The null member and the object of another class are both passed over, which leaves one pick
    // out of three.
    selection.Append(ZYLBaseUnknown_var());
    ZYLPropertyEditors walk(dialog.Get());
    ASSERT_EQ(walk.Open(root.Get(), &selection), 1);
    EXPECT_EQ(walk.GetEditorName(1), "GDTestPropEditor");
    EXPECT_EQ(walk.GetExtracted(1)->Size(), 1);
    EXPECT_EQ(std::string(walk.GetEditor(1)->GetPageTitle().ConvertToChar()), "Test page");
    EXPECT_EQ(walk.GetEditor(1)->GetUndoFromEditor(), 0);
    EXPECT_EQ(walk.GetPageFrame(2), nullptr);
    // Committing twice gives "commit 1" twice, as the picked list is kept between calls.
    walk.Commit();
    walk.Commit();
    walk.End();
    // End speaks only to the root object; the editor lives on until the walk is destroyed with the
    // block.
    EXPECT_EQ(gLiveEditors, 1);
  }
  EXPECT_EQ(gLiveEditors, 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"page in GDTestPropEditor", "commit 1", "commit 1", "end"}));
}
