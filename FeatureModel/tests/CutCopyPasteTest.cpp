// Cut, copy and paste of features between the feature containers of two part
// documents: instance-mode copies through clipboard documents, break-link
// copies, the cut with its mandatory-input check, and the formats.
#include "EarlyFixture.h"
#include "FeatureFixture.h"
#include "ImplementationCCP_SPEC.h"
#include "ObjectCCP_SPEC.h"
#include "TraceCapture.h"
#include "ZYLCLE.h"
#include "ZYLDocument.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMORootContainer.h"
#include "ZYLNotifications.h"
#include "ZYLProperties.h"
#include "ZYLSession.h"
#include "ZYLSpecCCPServices.h"
#include "ZYLSpecChangeReference.h"
#include "ZYLSpecClipExt.h"
#include "ZYLSpecFormat.h"
#include "ZYLSpecLink.h"
#include "ZYLStorageManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Feature containers of the late type "CcpPropCont" answer ZYLIProperty.
class CcpTestContainerProperties : public ZYLProperties {
  ZYLDeclareClass;
};
ZYLImplementClass(CcpTestContainerProperties, ZYLProperties, ZYLDataExtension, "CcpPropCont", "FeatureModelerTests");
ZYLBindInterface(ZYLIProperty, CcpTestContainerProperties);

namespace {

constexpr const char* kSession = "ccp session";
constexpr const char* kPropertyContainer = "CcpPropCont";

// One part document with a feature container as root.
struct Part {
  ZYLDocument* _document = nullptr;
  ZYLBaseUnknown_var _root;
  ZYLFeatContainer* _features = nullptr;
};

class CutCopyPaste : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    _format = SpecBindNativeFormat(ZYLUnicodeString("ZYLFeatCont"));
    _breakLink = SpecBindNativeFormat(ZYLUnicodeString(ZYLSpecBreakLinkFormat));
    _a = MakePart();
    _b = MakePart();
  }
  void TearDown() override {
    unsetenv("DEBUG_CCP_SPEC");
    ZYLSpecCcpResetSwitches();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }

  // A part document held as an open document is (by a lock, as its editor
  // would hold it): a document that nothing holds goes away with the last
  // link that another document had to it.
  static Part MakePart(const char* iType = "ZYLFeatCont", const char* iSuper = "", bool iHeld = true) {
    Part part;
    part._document = ZYLDocument::Create("ZYLPart", "");
    if (iHeld) ZYLLockDocument(*part._document);
    part._root = ZYLBaseUnknown_var(ZYLMOCreateRootContainer(part._document, iType, "ZYLIContainer", iSuper),
                                    ZYLAdopt);
    ZYLIFeatPlug_var plug(part._root.Get());
    part._features = plug ? plug->GetFeatContainer() : nullptr;
    return part;
  }
  static ZYLICutAndPastable_var Ccp(const Part& iPart) { return ZYLICutAndPastable_var(iPart._root.Get()); }

  ZYLSpecObject* StartUp(const Part& iPart, const char* iType) {
    ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType),
                                                          iPart._features);
    startup->AddAttribute(ZYLUnicodeString("Child"), tk_component);
    startup->AddAttribute(ZYLUnicodeString("Input"), tk_specobject);
    startup->AddAttribute(ZYLUnicodeString("Outside"), tk_specobject);
    startup->AddAttribute(ZYLUnicodeString("Inputs"), tk_list, tk_specobject);
    startup->AddAttribute(ZYLUnicodeString("Length"), tk_real);
    return startup;
  }
  static ZYLListValZYLBaseUnknown_var List(std::initializer_list<ZYLSpecObject*> iFeatures) {
    ZYLListValZYLBaseUnknown_var list;
    for (ZYLSpecObject* feature : iFeatures) list.Append(ZYLBaseUnknown_var(feature));
    return list;
  }
  static std::vector<std::string> Names(const ZYLListValZYLBaseUnknown_var& iList) {
    std::vector<std::string> names;
    for (const ZYLBaseUnknown_var& object : iList) {
      ZYLSpecObject* feature = ZYLSpecCcpFeatureOf(object.Get());
      names.push_back(feature ? Str(feature->GetName()) : std::string("?"));
    }
    return names;
  }
  static ZYLSpecObject* Named(const ZYLListValZYLBaseUnknown_var& iList, ZYLSpecObject* iReference) {
    for (const ZYLBaseUnknown_var& object : iList)
      if (ZYLSpecObject* feature = ZYLSpecCcpFeatureOf(object.Get()); feature && feature->GetReferencePtr() == iReference)
        return feature;
    return nullptr;
  }

  const ZYLFormat* _format = nullptr;
  const ZYLFormat* _breakLink = nullptr;
  ZYLMOExtTestPlugIn _plugIn;
  Part _a;
  Part _b;
};

TEST_F(CutCopyPaste, InstanceModeCopyThroughTheClipboardDocument) {
  ASSERT_TRUE(_a._features && _b._features);
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* leaf = StartUp(_a, "Leaf");
  ZYLSpecObject* other = box->Instanciate(ZYLUnicodeString("Other"));
  ZYLSpecObject* father = box->Instanciate(ZYLUnicodeString("Father"));
  ZYLSpecObject* component = leaf->Instanciate(ZYLUnicodeString("Component"));
  father->SetSpecObject("Child", component);
  ZYLSpecObject* instance = father->Instanciate(ZYLUnicodeString("Instance"));
  instance->SetSpecObject("Input", father);
  instance->SetSpecObject("Outside", other);
  instance->SetDouble("Length", 5.0);
  ZYLIProperty_var fatherProperties(father);
  ASSERT_TRUE(fatherProperties);
  fatherProperties->define_property(ZYLUnicodeString("Color"), CORBAAny());

  // The boundary keeps the father, not its component.
  ZYLListValZYLBaseUnknown_var selection = List({father, component, instance});
  ZYLListValZYLBaseUnknown_var boundary;
  ZYLICutAndPastable_var source = Ccp(_a);
  ASSERT_TRUE(source);
  ASSERT_EQ(source->BoundaryExtract(boundary, &selection, nullptr), 1);
  EXPECT_EQ(Names(boundary), (std::vector<std::string>{"Father", "Instance"}));
  EXPECT_EQ(father->GetStateForBoundary(), 0);

  // The extract: copies in the root container of a clipboard document.
  const int before = ImplementationCCP_SPEC::GetTempoCounter();
  ZYLBaseUnknown_var clip = source->Extract(boundary, nullptr);
  ASSERT_TRUE(clip);
  ZYLDocument* clipDocument = ZYLDocument::GetDocumentOfContainer(clip.Get());
  ASSERT_TRUE(clipDocument);
  EXPECT_TRUE(clipDocument->IsAKindOf("ZYLSpecClip"));
  EXPECT_EQ(Str(clipDocument->StorageName()), ZYLSpecScratchPath("ccp_dummy" + std::to_string(before + 1)));
  EXPECT_TRUE(ZYLSpecIsScratchName(clipDocument->StorageName().ConvertToChar()));
  EXPECT_EQ(ZYLSpecIsClipSource(ZYLIContainer_var(clip.Get())), 1);

  // Pasting the clipboard's features into B: links among copies point to
  // the copies, the others stay.
  ZYLListValZYLBaseUnknown_var clipBoundary;
  ZYLICutAndPastable_var fromClip(clip.Get());
  ASSERT_EQ(fromClip->BoundaryExtract(clipBoundary, nullptr, nullptr), 1);
  ASSERT_EQ(clipBoundary.Size(), 2);
  // The clipboard's own features, as they are.
  ZYLFeatContainer* clipFeatures = ZYLIFeatPlug_var(clip.Get())->GetFeatContainer();
  for (const ZYLBaseUnknown_var& object : clipBoundary) {
    ZYLSpecObject* feature = ZYLSpecCcpFeatureOf(object.Get());
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->GetFeatContainer(), clipFeatures);
  }
  ZYLSpecObject* clipFather = ZYLSpecCcpFeatureOf(clipBoundary[1].Get());
  ZYLSpecObject* clipInstance = ZYLSpecCcpFeatureOf(clipBoundary[2].Get());
  EXPECT_EQ(clipFather->GetReferencePtr(), box);
  EXPECT_EQ(clipInstance->GetSpecObject("Input"), clipFather);
  EXPECT_EQ(clipInstance->GetSpecObject("Outside"), other);
  EXPECT_DOUBLE_EQ(clipInstance->GetDouble("Length"), 5.0);
  ZYLListValZYLBaseUnknown_var pasted = Ccp(_b)->Paste(clipBoundary, nullptr, nullptr);
  ASSERT_EQ(pasted.Size(), 2);
  ZYLSpecObject* fatherCopy = ZYLSpecCcpFeatureOf(pasted[1].Get());
  ZYLSpecObject* instanceCopy = ZYLSpecCcpFeatureOf(pasted[2].Get());
  ASSERT_TRUE(fatherCopy && instanceCopy);
  EXPECT_EQ(fatherCopy->GetFeatContainer(), _b._features);
  EXPECT_EQ(instanceCopy->GetFeatContainer(), _b._features);
  EXPECT_EQ(fatherCopy->GetReferencePtr(), box);  // an instance of the source's reference
  EXPECT_EQ(instanceCopy->GetSpecObject("Input"), fatherCopy);
  EXPECT_EQ(instanceCopy->GetSpecObject("Outside"), other);
  EXPECT_DOUBLE_EQ(instanceCopy->GetDouble("Length"), 5.0);
  ZYLSpecObject* componentCopy = fatherCopy->GetSpecObject("Child");
  ASSERT_TRUE(componentCopy);
  EXPECT_NE(componentCopy, component);
  EXPECT_EQ(componentCopy->GetFeatContainer(), _b._features);
  EXPECT_EQ(componentCopy->GetReferencePtr(), leaf);
  ZYLIProperty_var copyProperties(fatherCopy);
  ASSERT_TRUE(copyProperties);
  EXPECT_TRUE(copyProperties->is_property_defined(ZYLUnicodeString("Color")));
  // The source is untouched.
  EXPECT_EQ(instance->GetSpecObject("Input"), father);
  EXPECT_EQ(father->GetSpecObject("Child"), component);

  // A second paste from the same clipboard gives the same features again.
  Part third = MakePart();
  ZYLListValZYLBaseUnknown_var again = Ccp(third)->Paste(clipBoundary, nullptr, nullptr);
  ASSERT_EQ(again.Size(), 2);
  ZYLSpecObject* fatherAgain = ZYLSpecCcpFeatureOf(again[1].Get());
  ZYLSpecObject* instanceAgain = ZYLSpecCcpFeatureOf(again[2].Get());
  ASSERT_TRUE(fatherAgain && instanceAgain);
  EXPECT_EQ(fatherAgain->GetFeatContainer(), third._features);
  EXPECT_EQ(fatherAgain->GetReferencePtr(), box);
  EXPECT_EQ(instanceAgain->GetSpecObject("Input"), fatherAgain);
  EXPECT_EQ(instanceAgain->GetSpecObject("Outside"), other);
  EXPECT_DOUBLE_EQ(instanceAgain->GetDouble("Length"), 5.0);
  ASSERT_TRUE(fatherAgain->GetSpecObject("Child"));
  EXPECT_EQ(fatherAgain->GetSpecObject("Child")->GetReferencePtr(), leaf);
  // The clipboard's features stay as they were.
  EXPECT_EQ(clipInstance->GetSpecObject("Input"), clipFather);
  EXPECT_EQ(clipFather->GetFeatContainer(), clipFeatures);
}

// The properties of the source container reach the clipboard container,
// and from it the destination container.
TEST_F(CutCopyPaste, TheSourceContainersPropertiesReachTheDestination) {
  ASSERT_TRUE(SpecBindNativeFormat(ZYLUnicodeString(kPropertyContainer)));
  Part from = MakePart(kPropertyContainer, "ZYLFeatCont");
  Part to = MakePart(kPropertyContainer, "ZYLFeatCont");
  ZYLIProperty_var fromProperties(from._root.Get());
  ASSERT_TRUE(fromProperties && ZYLIProperty_var(to._root.Get()));
  const ZYLUnicodeString units("Units");
  fromProperties->define_property(units, CORBAAny());
  ZYLSpecObject* feature = StartUp(from, "Box")->Instanciate(ZYLUnicodeString("Feature"));
  ZYLListValZYLBaseUnknown_var selection = List({feature});
  ZYLListValZYLBaseUnknown_var boundary;
  ASSERT_EQ(Ccp(from)->BoundaryExtract(boundary, &selection, nullptr), 1);
  ZYLBaseUnknown_var clip = Ccp(from)->Extract(boundary, nullptr);
  ASSERT_TRUE(clip);
  ZYLIProperty_var clipProperties(clip.Get());
  ASSERT_TRUE(clipProperties);
  EXPECT_TRUE(clipProperties->is_property_defined(units));
  EXPECT_FALSE(ZYLIProperty_var(to._root.Get())->is_property_defined(units));
  ZYLListValZYLBaseUnknown_var clipBoundary;
  ASSERT_EQ(ZYLICutAndPastable_var(clip.Get())->BoundaryExtract(clipBoundary, nullptr, nullptr), 1);
  ASSERT_EQ(Ccp(to)->Paste(clipBoundary, nullptr, nullptr).Size(), 1);
  EXPECT_TRUE(ZYLIProperty_var(to._root.Get())->is_property_defined(units));
}

TEST_F(CutCopyPaste, ClipboardDocumentsAreNumberedAndRemovedOnceWithTheClipboard) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* feature = box->Instanciate(ZYLUnicodeString("Feature"));
  ZYLICutAndPastable_var source = Ccp(_a);
  const int before = ImplementationCCP_SPEC::GetTempoCounter();
  std::vector<ZYLDocument*> documents;
  for (int i = 1; i <= 3; ++i) {
    ZYLListValZYLBaseUnknown_var boundary = List({feature});
    ZYLBaseUnknown_var clip = source->Extract(boundary, nullptr);
    ASSERT_TRUE(clip);
    ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(clip.Get());
    ASSERT_TRUE(document);
    EXPECT_EQ(Str(document->StorageName()), ZYLSpecScratchPath("ccp_dummy" + std::to_string(before + i)));
    documents.push_back(document);
  }
  // A release while the clipboard is watched leaves the document.
  ZYLIContainer_var first(documents[0]->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ImplementationCCP_SPEC::ReleaseTempoSpecContainer(first.Get());
  EXPECT_FALSE(documents[0]->IsNull());
  int removals = 0;
  // Held here, so that their state can be read once they are removed.
  std::vector<ZYLBaseUnknown_var> held(documents.begin(), documents.end());
  ZYLOpenClipboard();  // empties the clipboard
  ZYLCloseClipboard();
  for (ZYLDocument* document : documents) removals += document->IsNull() ? 1 : 0;
  EXPECT_EQ(removals, 3);
  ZYLOpenClipboard();  // a second flush finds nothing left
  ZYLCloseClipboard();
  for (ZYLDocument* document : documents) {
    auto* extension = dynamic_cast<ZYLSpecClipExt*>(ZYLFindExtension(document, "ZYLSpecClipExt"));
    if (extension) {
      EXPECT_EQ(extension->IsSubscribed(), 0);
    }
  }
}

TEST_F(CutCopyPaste, LinkMakesInstancesOfTheSources) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* feature = box->Instanciate(ZYLUnicodeString("Feature"));
  ZYLListValZYLBaseUnknown_var objects = List({feature});
  ZYLListValZYLBaseUnknown_var linked = Ccp(_b)->Link(objects, nullptr, nullptr);
  ASSERT_EQ(linked.Size(), 1);
  ZYLSpecObject* instance = ZYLSpecCcpFeatureOf(linked[1].Get());
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->GetReferencePtr(), feature);
  EXPECT_EQ(instance->GetFeatContainer(), _b._features);
}

TEST_F(CutCopyPaste, BreakLinkStartupsTakeFreeTypeNames) {
  ZYLSpecObject* gear = StartUp(_a, "Gear");
  StartUp(_b, "Gear");
  for (const char* expected : {"Gear#1", "Gear#2"}) {
    // The feature container lists no break-link format for a selection:
    // its whole content is copied.
    ZYLListValZYLBaseUnknown_var selection = List({gear});
    ZYLListValZYLBaseUnknown_var boundary;
    EXPECT_EQ(Ccp(_a)->BoundaryExtract(boundary, &selection, _breakLink), 0);
    boundary = ZYLListValZYLBaseUnknown_var();
    ASSERT_EQ(Ccp(_a)->BoundaryExtract(boundary, nullptr, _breakLink), 1);
    ASSERT_EQ(Names(boundary), std::vector<std::string>{"Gear"});
    ZYLListValZYLBaseUnknown_var pasted = Ccp(_b)->Paste(boundary, nullptr, _breakLink);
    ASSERT_EQ(pasted.Size(), 1);
    ZYLSpecObject* copy = ZYLSpecCcpFeatureOf(pasted[1].Get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsAStartUp());
    EXPECT_EQ(Str(copy->GetTypeName()), expected);
    EXPECT_EQ(copy->GetFeatContainer(), _b._features);
  }
}

// The instance is made before its reference, which lies in the same
// container: the closure outputs the reference first.
TEST_F(CutCopyPaste, BreakLinkOutputsReferencesBeforeTheirInstances) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* instance = box->Instanciate(ZYLUnicodeString("Instance"));
  ZYLSpecObject* reference = box->Instanciate(ZYLUnicodeString("Reference"));
  reference->SetDouble("Length", 3.0);
  instance->SetReferenceImpl(reference);
  instance->SetSpecObject("Input", reference);
  ZYLListValZYLBaseUnknown_var boundary;
  ASSERT_EQ(Ccp(_a)->BoundaryExtract(boundary, nullptr, _breakLink), 1);
  EXPECT_EQ(Names(boundary), (std::vector<std::string>{"Box", "Reference", "Instance"}));

  ZYLListValZYLBaseUnknown_var pasted = Ccp(_b)->Paste(boundary, nullptr, _breakLink);
  ASSERT_EQ(pasted.Size(), 3);
  ZYLSpecObject* boxCopy = ZYLSpecCcpFeatureOf(pasted[1].Get());
  ZYLSpecObject* referenceCopy = ZYLSpecCcpFeatureOf(pasted[2].Get());
  ZYLSpecObject* instanceCopy = ZYLSpecCcpFeatureOf(pasted[3].Get());
  ASSERT_TRUE(boxCopy && referenceCopy && instanceCopy);
  // Independent copies: the chain and the links stay inside B.
  EXPECT_TRUE(boxCopy->IsAStartUp());
  EXPECT_EQ(boxCopy->GetFeatContainer(), _b._features);
  EXPECT_EQ(referenceCopy->GetReferencePtr(), boxCopy);
  EXPECT_EQ(instanceCopy->GetReferencePtr(), referenceCopy);
  EXPECT_EQ(instanceCopy->GetSpecObject("Input"), referenceCopy);
  EXPECT_DOUBLE_EQ(instanceCopy->GetDouble("Length"), 3.0);
  // The source document stays, as it was.
  EXPECT_FALSE(_a._document->IsNull());
  EXPECT_EQ(instance->GetSpecObject("Input"), reference);
  EXPECT_EQ(instance->GetReferencePtr(), reference);
}

// A source document that nothing holds (its features are instances of a
// startup of A): the copies first point into it (First's input), and
// re-aiming them at the copies drops the last link that the destination had
// to it, which asks it to close in the middle of the paste,
// while the paste still reads its features. The paste keeps it open until
// it is done; it closes then, as nothing else holds it. The close is
// watched: when it comes, the copies must already be complete.
TEST_F(CutCopyPaste, PasteKeepsAnUnheldSourceDocumentOpenUntilItIsDone) {
  Part source = MakePart("ZYLFeatCont", "", false);
  ASSERT_TRUE(source._features);
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* first = box->Instanciate(ZYLUnicodeString("First"), source._features);
  ZYLSpecObject* second = box->Instanciate(ZYLUnicodeString("Second"), source._features);
  ZYLSpecObject* third = box->Instanciate(ZYLUnicodeString("Third"), source._features);
  first->SetSpecObject("Input", second);  // the one link inside the selection
  second->SetDouble("Length", 2.0);
  third->SetDouble("Length", 3.0);

  // Watching the source's close: were the copies complete by then?
  ZYLIDocLifeEvents_var events(ZYLSession::GetPtrSession());
  ASSERT_TRUE(!!events);
  int closes = 0;
  bool completeWhenClosed = false;
  ZYLDocument* watched = source._document;
  ZYLFeatContainer* destination = _b._features;
  const ZYLCallback watch = events->GetCallbackManager()->AddCallback(
      events->GetRemoveDocumentNotification(), [&](const char*, void*, ZYLNotification* n, void*, ZYLCallback) {
        auto* notification = dynamic_cast<ZYLDocumentNotification*>(n);
        if (!notification || notification->GiveDocument() != watched) return;
        ++closes;
        ZYLSpecObject* firstCopy = destination->FindInstanceByName(ZYLUnicodeString("First"));
        ZYLSpecObject* secondCopy = destination->FindInstanceByName(ZYLUnicodeString("Second"));
        completeWhenClosed = firstCopy && secondCopy && firstCopy->GetSpecObject("Input") == secondCopy;
      });

  ZYLListValZYLBaseUnknown_var objects = List({first, second, third});
  ZYLListValZYLBaseUnknown_var pasted = Ccp(_b)->Paste(objects, nullptr, nullptr);
  events->GetCallbackManager()->RemoveCallback(watch);
  ASSERT_EQ(pasted.Size(), 3);
  std::vector<ZYLSpecObject*> copies;
  for (const ZYLBaseUnknown_var& object : pasted) copies.push_back(ZYLSpecCcpFeatureOf(object.Get()));
  for (ZYLSpecObject* copy : copies) {
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetFeatContainer(), _b._features);
    EXPECT_EQ(copy->GetStartUpPtr(), box);
  }
  EXPECT_EQ(copies[0]->GetSpecObject("Input"), copies[1]);
  EXPECT_DOUBLE_EQ(copies[1]->GetDouble("Length"), 2.0);
  EXPECT_DOUBLE_EQ(copies[2]->GetDouble("Length"), 3.0);
  // Its close, asked during the paste, was put off until the paste was done:
  // nothing holds it (no lock, no pointing document), so it closed then.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(completeWhenClosed);
  EXPECT_EQ(_b._document->IsPointingAt(source._document), 0);
  EXPECT_TRUE(source._document->IsNull());
  EXPECT_FALSE(_b._document->IsNull());
  EXPECT_FALSE(_a._document->IsNull());
}

// A source document that something else holds (here a lock, as its editor
// would hold it) stays open after the paste, and so does one that nothing
// asked to close during the paste (the destination points to it).
TEST_F(CutCopyPaste, PasteLeavesHeldSourceDocumentsOpen) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* reference = box->Instanciate(ZYLUnicodeString("Reference"));
  ZYLSpecObject* instance = box->Instanciate(ZYLUnicodeString("Instance"));
  instance->SetSpecObject("Input", reference);
  ZYLListValZYLBaseUnknown_var boundary;
  ASSERT_EQ(Ccp(_a)->BoundaryExtract(boundary, nullptr, _breakLink), 1);
  ZYLListValZYLBaseUnknown_var pasted = Ccp(_b)->Paste(boundary, nullptr, _breakLink);
  EXPECT_EQ(pasted.Size(), 3);
  EXPECT_FALSE(_a._document->IsNull());
  EXPECT_EQ(_a._document->IsLocked(), 1);  // the paste's own lock is gone

  // Instance mode: the copy in the destination is an instance of the
  // source's startup, so the destination points to the source, which stays.
  Part source = MakePart("ZYLFeatCont", "", false);
  ZYLSpecObject* gear = StartUp(source, "Gear");
  ZYLSpecObject* feature = gear->Instanciate(ZYLUnicodeString("Feature"));
  ZYLListValZYLBaseUnknown_var objects = List({feature});
  ZYLListValZYLBaseUnknown_var copies = Ccp(_b)->Paste(objects, nullptr, nullptr);
  ASSERT_EQ(copies.Size(), 1);
  ZYLSpecObject* copy = ZYLSpecCcpFeatureOf(copies[1].Get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetStartUpPtr(), gear);
  EXPECT_FALSE(source._document->IsNull());
  EXPECT_EQ(source._document->IsLocked(), 0);
}

// The reference of R2 is a feature of a document that is not loaded, so R2
// and what waits for it (R1, X) can never be output; the closure ends and
// outputs the rest.
TEST_F(CutCopyPaste, BreakLinkClosureEndsOnAReferenceThatCannotBeOutput) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* x = box->Instanciate(ZYLUnicodeString("X"));
  ZYLSpecObject* r1 = box->Instanciate(ZYLUnicodeString("R1"));
  ZYLSpecObject* r2 = box->Instanciate(ZYLUnicodeString("R2"));
  box->Instanciate(ZYLUnicodeString("Y"));
  x->SetReferenceImpl(r1);
  r1->SetReferenceImpl(r2);
  const std::string name = "elsewhere";
  auto* link = new ZYLSpecLink(nullptr, _SEQUENCE_octet(static_cast<uint32_t>(name.size()),
                                                        reinterpret_cast<const uint8_t*>(name.data())),
                               0);
  r2->SetReferenceAfterLoad(link);
  link->Release();
  ASSERT_FALSE(r2->GetReferencePtr()->IsLoaded());
  ZYLListValZYLBaseUnknown_var boundary;
  {
    TraceCapture capture;
    ASSERT_EQ(Ccp(_a)->BoundaryExtract(boundary, nullptr, _breakLink), 1);
    const std::string text = capture.Text();
    EXPECT_TRUE(Contains(text, "left out (spec=[R1])")) << text;
    EXPECT_TRUE(Contains(text, "left out (spec=[X])")) << text;
  }
  EXPECT_EQ(Names(boundary), (std::vector<std::string>{"Box", "Y"}));
  r2->SetReferenceAfterLoad(box);  // the link given back
}

TEST_F(CutCopyPaste, CutRefusesStartupsAndCountsExcludedTypes) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* feature = box->Instanciate(ZYLUnicodeString("Feature"));
  ZYLListValZYLBaseUnknown_var startups = List({box});
  ZYLListValZYLBaseUnknown_var boundary;
  EXPECT_EQ(Ccp(_a)->BoundaryRemove(boundary, &startups, nullptr), 0);

  ZYLListValZYLBaseUnknown_var features = List({feature});
  boundary = ZYLListValZYLBaseUnknown_var();
  EXPECT_EQ(Ccp(_a)->BoundaryRemove(boundary, &features, nullptr), 2);
  EXPECT_EQ(boundary.Size(), 1);

  ZYLICutAndPastable_var ccp = Ccp(_a);
  auto* extension = dynamic_cast<ImplementationCCP_SPEC*>(ccp->GetImpl(1));
  ASSERT_TRUE(extension);
  extension->Exclude(ZYLUnicodeString("Box"));
  boundary = ZYLListValZYLBaseUnknown_var();
  EXPECT_EQ(ccp->BoundaryRemove(boundary, &features, nullptr), 2);
  EXPECT_EQ(boundary.Size(), 0);
  // The cut removes the boundary: the excluded feature stays.
  EXPECT_EQ(ccp->Remove(boundary, nullptr), 1);
  EXPECT_FALSE(feature->IsNull());
  EXPECT_EQ(feature->GetFeatContainer(), _a._features);
}

// A mandatory input list whose entry at position 1, 2 or 3 points at the cut
// feature refuses the cut and changes nothing.
TEST_F(CutCopyPaste, MandatoryInputAtAnyPositionRefusesTheCut) {
  for (int position = 1; position <= 3; ++position) {
    SCOPED_TRACE(position);
    Part part = MakePart();
    ZYLSpecObject* box = StartUp(part, "Box");
    ZYLSpecObject* user = box->Instanciate(ZYLUnicodeString("User"));
    std::vector<ZYLSpecObject*> inputs;
    for (int i = 1; i <= 3; ++i) inputs.push_back(box->Instanciate(ZYLUnicodeString("In")));
    ZYLSpecAttribute* key = user->GetAttrKeyPtr(ZYLUnicodeString("Inputs"));
    for (ZYLSpecObject* input : inputs) user->SetSpecObject(key, input);
    user->SetAccess(key, sp_MANDATORY);
    user->SetQuality(key, 1);
    ZYLSpecObject* cut = inputs[position - 1];
    user->SetSpecObject("Child", cut);  // the root father of the cut feature
    ZYLListValZYLBaseUnknown_var objects = List({cut});
    setenv("DEBUG_CCP_SPEC", "1", 1);
    ZYLSpecCcpResetSwitches();
    testing::internal::CaptureStdout();
    const int result = Ccp(part)->Remove(objects, nullptr);
    const std::string text = testing::internal::GetCapturedStdout();
    unsetenv("DEBUG_CCP_SPEC");
    ZYLSpecCcpResetSwitches();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Contains(text, "ERROR>>> Remove_SPEC, cannot remove one spec because"));
    EXPECT_TRUE(Contains(text, "  Attribute= Inputs \n"));
    EXPECT_TRUE(Contains(text, "  Related Object= "));
    EXPECT_FALSE(cut->IsNull());
    EXPECT_EQ(user->GetListSize(key), 3);
  }
}

TEST_F(CutCopyPaste, OptionalListLosesOnlyThePositionsOfRemovedFeatures) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* user = box->Instanciate(ZYLUnicodeString("User"));
  ZYLSpecObject* keep1 = box->Instanciate(ZYLUnicodeString("Keep1"));
  ZYLSpecObject* cut = box->Instanciate(ZYLUnicodeString("Cut"));
  ZYLSpecObject* keep2 = box->Instanciate(ZYLUnicodeString("Keep2"));
  ZYLSpecAttribute* key = user->GetAttrKeyPtr(ZYLUnicodeString("Inputs"));
  user->SetSpecObject("Child", cut);  // the root father of the cut feature
  for (ZYLSpecObject* input : {keep1, cut, keep2, cut}) user->SetSpecObject(key, input);
  user->SetSpecObject("Input", cut);
  ZYLListValZYLBaseUnknown_var objects = List({cut});
  EXPECT_EQ(Ccp(_a)->Remove(objects, nullptr), 2);
  EXPECT_TRUE(cut->IsNull());
  ASSERT_EQ(user->GetListSize(key), 2);
  EXPECT_EQ(user->GetSpecObject(key, 1), keep1);
  EXPECT_EQ(user->GetSpecObject(key, 2), keep2);
  EXPECT_EQ(user->GetSpecObject("Input"), nullptr);
}

TEST_F(CutCopyPaste, ChangeReferenceKeepsTheValuesOfTheOldReference) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* middle = box->Instanciate(ZYLUnicodeString("Middle"));
  middle->SetDouble("Length", 7.0);
  ZYLSpecObject* feature = middle->Instanciate(ZYLUnicodeString("Feature"));
  ZYLSpecChangeReference(feature, middle, 0);  // the current reference: nothing
  EXPECT_EQ(feature->GetReferencePtr(), middle);
  ZYLSpecChangeReference(feature, nullptr, 0);
  EXPECT_EQ(feature->GetReferencePtr(), box);
  EXPECT_DOUBLE_EQ(feature->GetDouble("Length"), 7.0);
  middle->SetDouble("Length", 1.0);
  EXPECT_DOUBLE_EQ(feature->GetDouble("Length"), 7.0);
}

TEST_F(CutCopyPaste, FormatsBindOnceAndMatchTheFeatureContainerName) {
  const ZYLFormat* first = SpecBindNativeFormat(ZYLUnicodeString("CcpTestType"), "first");
  const ZYLFormat* second = SpecBindNativeFormat(ZYLUnicodeString("CcpTestType"), "second");
  EXPECT_EQ(first, second);
  EXPECT_EQ(Str(const_cast<ZYLFormat*>(second)->GetFullName()), "second");
  auto* format = const_cast<ZYLFormat*>(first);
  EXPECT_EQ(format->Match("ZYLFeatCont"), 1);
  EXPECT_EQ(format->Match("CcpTestType"), 1);
  EXPECT_EQ(format->Match("Other"), 0);
  EXPECT_EQ(format->Match(nullptr), 0);
  // An unregistered default format: nothing extracted, nothing linked.
  Part odd = MakePart("CcpOddCont", "ZYLFeatCont");
  ZYLICutAndPastable_var ccp = Ccp(odd);
  ASSERT_TRUE(ccp);
  ZYLListValZYLBaseUnknown_var none;
  EXPECT_FALSE(ccp->Extract(none, nullptr));
  EXPECT_EQ(ccp->Link(none, nullptr, nullptr).Size(), 0);
}

TEST_F(CutCopyPaste, OleSiteContainersListTheOleFormatsOnceRegistered) {
  Part site = MakePart("ZYLOleSiteCont", "ZYLFeatCont");
  ZYLICutAndPastable_var ccp = Ccp(site);
  ASSERT_TRUE(ccp);
  auto has = [&](const char* iName) {
    for (ZYLFormat* format : ccp->ListExtractFormats())
      if (std::string(format->Name()) == iName) return true;
    return false;
  };
  const bool embedKnown = ZYLFormat::GetRegisteredFormat("Embed Source") != nullptr;
  const bool linkKnown = ZYLFormat::GetRegisteredFormat("Link Source") != nullptr;
  if (!embedKnown) {
    EXPECT_FALSE(has("Embed Source"));
  }
  if (!linkKnown) {
    EXPECT_FALSE(has("Link Source"));
  }
  const ZYLFormat* embed = SpecBindOleInsertionFormat(ZYLUnicodeString("Embed Source"));
  const ZYLFormat* link = SpecBindOleInsertionFormat(ZYLUnicodeString("Link Source"));
  EXPECT_TRUE(has("Embed Source"));
  EXPECT_TRUE(has("Link Source"));

  auto* embedSystem = dynamic_cast<ZYLSystemOleContentFormat*>(const_cast<ZYLFormat*>(embed)->GetImpl());
  auto* linkSystem = dynamic_cast<ZYLSystemOleContentFormat*>(const_cast<ZYLFormat*>(link)->GetImpl());
  if (embedKnown || !embedSystem || !linkSystem) return;  // bound before, by someone else
  ASSERT_TRUE(embedSystem->SystemFormat() && linkSystem->SystemFormat());
  EXPECT_EQ(embedSystem->SystemFormat()->tymed, TYMED_ISTORAGE);
  EXPECT_EQ(linkSystem->SystemFormat()->tymed, TYMED_ISTREAM);
  EXPECT_EQ(embedSystem->SystemFormat()->lindex, -1);
  // A medium that is not a storage makes nothing.
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  ZYLBaseUnknown* object = nullptr;
  EXPECT_EQ(embedSystem->ProvideTempoObject(embedSystem->SystemFormat(), &medium, object), 0);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(embedSystem->ProvideTempoObject(nullptr, &medium, object), 0);
}

// A compact instance whose reference lies in the same container, pointing at
// a feature (Inputs) and holding a component (Parts): its break-link copy is
// re-aimed at the copies of both. Its copy is first made with the source's
// pointers, counted as links from the destination's document to the
// source's; re-aiming lets go of them, and the source document, held open,
// stays with all its features.
TEST_F(CutCopyPaste, BreakLinkReAimsTheCompactCopysPointers) {
  ZYLSpecObject* box = StartUp(_a, "Box");
  ZYLSpecObject* target = box->Instanciate(ZYLUnicodeString("Target"));
  ZYLSpecObject* part = box->Instanciate(ZYLUnicodeString("Part"));
  auto* reference = new ZYLTestEarlyFeature(ZYLUnicodeString("Ref"), _a._features);
  reference->Release();  // held by the container
  ZYLEarlySpecAttr* compact = reference->InstanciateEarly(ZYLUnicodeString("Compact"), _a._features);
  ASSERT_TRUE(compact);
  compact->Release();
  compact->SetCurrentAttribute("Inputs");
  compact->SetSpecObject(ZYLISpecObject_var(target), 0);
  compact->SetCurrentAttribute("Parts");
  compact->SetComponent(ZYLISpecObject_var(part), 0);

  ZYLListValZYLBaseUnknown_var boundary;
  ASSERT_EQ(Ccp(_a)->BoundaryExtract(boundary, nullptr, _breakLink), 1);
  const std::vector<std::string> order = Names(boundary);
  auto at = [&](const char* iName) { return std::find(order.begin(), order.end(), iName) - order.begin(); };
  EXPECT_LT(at("Ref"), at("Compact"));
  ZYLListValZYLBaseUnknown_var pasted = Ccp(_b)->Paste(boundary, nullptr, _breakLink);
  // Copies are named after their references: the compact copy is the one
  // with a reference, the others are found through it.
  ZYLEarlySpecAttr* copy = nullptr;
  for (const ZYLBaseUnknown_var& object : pasted)
    if (auto* early = dynamic_cast<ZYLEarlySpecAttr*>(ZYLSpecCcpFeatureOf(object.Get())); early && early->GetReferencePtr())
      copy = early;
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetFeatContainer(), _b._features);
  EXPECT_NE(copy->GetReferencePtr(), reference);
  std::unique_ptr<ZYLListValZYLISpecObject_var> inputs(copy->ListAllSpecObjects(ZYLEarlySpecAttr::SpecObjects));
  std::unique_ptr<ZYLListValZYLISpecObject_var> parts(copy->ListAllSpecObjects(ZYLEarlySpecAttr::Components));
  ASSERT_TRUE(inputs && parts);
  ASSERT_EQ(inputs->Size(), 1);
  ASSERT_EQ(parts->Size(), 1);
  ZYLSpecObject* targetCopy = (*inputs)[1]->GetSpecObject();
  ZYLSpecObject* partCopy = (*parts)[1]->GetSpecObject();
  ASSERT_TRUE(targetCopy && partCopy);
  EXPECT_NE(targetCopy, target);
  EXPECT_NE(partCopy, part);
  EXPECT_EQ(targetCopy->GetFeatContainer(), _b._features);
  EXPECT_EQ(partCopy->GetFeatContainer(), _b._features);
  EXPECT_EQ(partCopy->GetFatherPtr(), copy);
  // The source keeps its own.
  EXPECT_FALSE(_a._document->IsNull());
  EXPECT_FALSE(compact->IsNull());
  std::unique_ptr<ZYLListValZYLISpecObject_var> sourceInputs(compact->ListAllSpecObjects(ZYLEarlySpecAttr::SpecObjects));
  ASSERT_TRUE(sourceInputs && sourceInputs->Size() == 1);
  EXPECT_EQ((*sourceInputs)[1]->GetSpecObject(), target);
  EXPECT_EQ(part->GetFatherPtr(), compact);
  std::unique_ptr<ZYLListValZYLISpecObject_var> sourceParts(compact->ListAllSpecObjects(ZYLEarlySpecAttr::Components));
  ASSERT_TRUE(sourceParts && sourceParts->Size() == 1);
  EXPECT_EQ((*sourceParts)[1]->GetSpecObject(), part);
}

}  // namespace

// A break-link copy of a whole container takes every feature, however many:
// the startup and a chain of 1,000 instances that all have the same name,
// each pointing to the one made before it, into targets held or not. A held
// source gives the same copy again; one that nothing holds closes once the
// paste is done (the copies first pointed into it), so nothing more can be
// extracted from it.
TEST_F(CutCopyPaste, BreakLinkPastesEveryFeatureOfALongChain) {
  constexpr int kFeatures = 1000;
  Part unheldSource = MakePart("ZYLFeatCont", "", false);
  for (const Part* source : {&_a, &unheldSource}) {
    const bool held = source == &_a;
    SCOPED_TRACE(held ? "held source" : "unheld source");
    ZYLSpecObject* box =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Box"), ZYLUnicodeString("Box"), source->_features);
    box->AddAttribute(ZYLUnicodeString("Input"), tk_specobject);
    box->AddAttribute(ZYLUnicodeString("Length"), tk_real);
    ZYLSpecObject* previous = nullptr;
    for (int i = 0; i < kFeatures; ++i) {
      ZYLSpecObject* feature = box->Instanciate(ZYLUnicodeString("F"));
      feature->SetDouble("Length", i);
      if (previous) feature->SetSpecObject("Input", previous);
      previous = feature;
    }
    for (int round = 0; round < 2; ++round) {
      ZYLListValZYLBaseUnknown_var boundary;
      const int extracted = Ccp(*source)->BoundaryExtract(boundary, nullptr, _breakLink);
      if (round == 1 && !held) {
        EXPECT_TRUE(source->_document->IsNull());
        EXPECT_EQ(extracted, 0);
        break;
      }
      ASSERT_EQ(extracted, 1) << "round " << round;
      EXPECT_EQ(boundary.Size(), kFeatures + 1);
      Part target = MakePart("ZYLFeatCont", "", round == 1);
      ZYLListValZYLBaseUnknown_var pasted = Ccp(target)->Paste(boundary, nullptr, _breakLink);
      ASSERT_EQ(pasted.Size(), kFeatures + 1) << "round " << round;
      ZYLSpecObject* last = ZYLSpecCcpFeatureOf(pasted[kFeatures + 1].Get());
      ASSERT_TRUE(last);
      EXPECT_EQ(last->GetFeatContainer(), target._features);
      EXPECT_DOUBLE_EQ(last->GetDouble("Length"), kFeatures - 1);
    }
  }
}
