// Replace behaviour: behaviour checks of the new element and its place in a
// feature attribute or a list of features.
#include "FeatureFixture.h"
#include "ZYLIAny.h"
#include "ZYLIComposite.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLIReplace.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecReplaceExt.h"

// The replace extension of the test types "RpPad" and "RpFree".
class RpReplace : public ZYLSpecReplaceExt {
  // Adds no code of its own. The macros further down attach it to "RpPad"; "RpFree" gets a class
  // of its own because each implementation line names one type.
  ZYLDeclareClass;
};
class RpFreeReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;
};
// The behaviours "RpPad" asks: for "Profile", ZYLIComposite, or ZYLIAny and ZYLITypeDescriptor.
class RpBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Each inner list is one alternative, and the tests expect an element that answers the second to
  // be accepted. Any name but "Broken" gets the same two alternatives; "Broken" fails before the
  // output is set, so a caller must look at the status first.
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives) {
    if (iName == ZYLUnicodeString("Broken")) return E_NOTIMPL;
    oAlternatives = new ZYLSpecBehaviorAlternatives;
    auto* composite = new ZYLSpecBehaviors;
    composite->Append(&IID_ZYLIComposite);
    auto* any = new ZYLSpecBehaviors;
    any->Append(&IID_ZYLIAny);
    // The null between the two interfaces makes a reader of the list cope with an empty entry.
    any->Append(nullptr);
    any->Append(&IID_ZYLITypeDescriptor);
    oAlternatives->Append(composite);
    oAlternatives->Append(any);
    return S_OK;
  }
};

ZYLImplementClass(RpReplace, ZYLSpecReplaceExt, ZYLDataExtension, "RpPad", "FeatureModelerTests");
ZYLBindInterface(ZYLIReplace, RpReplace);
ZYLImplementClass(RpFreeReplace, ZYLSpecReplaceExt, ZYLDataExtension, "RpFree", "FeatureModelerTests");
ZYLBindInterface(ZYLIReplace, RpFreeReplace);
// Only "RpPad" gets this extension. "RpFree" can replace but states no behaviours, which the last
// test depends on.
ZYLImplementClass(RpBehavior, ZYLBaseUnknown, ZYLDataExtension, "RpPad", "FeatureModelerTests");
ZYLBindInterface(ZYLIAttrBehavior, RpBehavior);

namespace {
class Replace : public FeatureTest {
 protected:
  Replace() {
    // The name has to match the one in the macros above, or the feature would not find these
    // extensions.
    _pad = StartUp("RpPad");
    _profile = _pad->AddAttribute("Profile", tk_specobject);
    _limits = _pad->AddAttribute("Limits", tk_list, tk_specobject);
    _depth = _pad->AddAttribute("Depth", tk_real);
    _sketch = StartUp("RpSketch");
  }
  ZYLSpecObject* _pad;
  ZYLSpecObject* _sketch;
  ZYLSpecAttribute* _profile;
  ZYLSpecAttribute* _limits;
  ZYLSpecAttribute* _depth;
};
}  // namespace

// Validity is asked first, then the replacement is made, with a as the element to give way. The
// second half shows that a failing behaviour interface passes its status on but still leaves
// validity at 1.
TEST_F(Replace, AnElementAnsweringTheSecondAlternativeIsValid) {
  ZYLIReplace_var replace(_pad);
  ASSERT_TRUE(replace);
  ZYLSpecObject* a = _sketch->Instanciate("A");
  ZYLSpecObject* b = _sketch->Instanciate("B");
  _pad->SetSpecObject(_profile, a);
  ZYLUnicodeString message;
  // Starts at a value that is not expected, so the 1 must come from the call.
  int validity = -1;
  EXPECT_EQ(replace->IsElementValidForReplace("Profile", b, message, validity, a), S_OK);
  EXPECT_EQ(validity, 1);
  ZYLBaseUnknown* element = b;
  EXPECT_EQ(replace->Replace("Profile", element, a), S_OK);
  EXPECT_EQ(_pad->GetSpecObject(_profile), b);

  // A failing behaviour interface: its status, validity 1.
  EXPECT_EQ(replace->IsElementValidForReplace("Broken", b, message, validity, a), E_NOTIMPL);
  EXPECT_EQ(Str(message), "Get Requested behavior failed");
  EXPECT_EQ(validity, 1);
}

// Limits starts as [a, b]. Asking to replace c, which is not in it, fails and changes nothing;
// replacing b by c gives [a, c], with the size still 2 and c in b's position.
TEST_F(Replace, ListsAndMismatchedKinds) {
  ZYLIReplace_var replace(_pad);
  ZYLSpecObject* a = _sketch->Instanciate("A");
  ZYLSpecObject* b = _sketch->Instanciate("B");
  ZYLSpecObject* c = _sketch->Instanciate("C");
  _pad->SetSpecObject(_limits, a);
  _pad->SetSpecObject(_limits, b);
  ZYLBaseUnknown* element = c;
  EXPECT_EQ(replace->Replace("Limits", element, c), E_FAIL);  // c is not in the list
  EXPECT_EQ(_pad->GetListSize(_limits), 2);
  EXPECT_EQ(replace->Replace("Limits", element, b), S_OK);
  EXPECT_EQ(_pad->GetListSize(_limits), 2);
  EXPECT_EQ(_pad->GetSpecObject(_limits, 2), c);
  EXPECT_EQ(_pad->GetSpecObject(_limits, 1), a);
  // A real attribute cannot take a feature, and an unknown name has nowhere to put one: both give
  // E_FAIL.
  EXPECT_EQ(replace->Replace("Depth", element, a), E_FAIL);
  EXPECT_EQ(replace->Replace("Missing", element, a), E_FAIL);
}

TEST_F(Replace, AFeatureWithoutBehavioursAcceptsAnyElement) {
  ZYLSpecObject* free = StartUp("RpFree");
  ZYLSpecAttribute* input = free->AddAttribute("Input", tk_specobject);
  ZYLIReplace_var replace(free);
  ASSERT_TRUE(replace);
  ZYLSpecObject* a = _sketch->Instanciate("A");
  ZYLUnicodeString message;
  int validity = 0;
  // The status says that no behaviours are stated, but validity is 1, so a caller that takes
  // E_NOTIMPL for a refusal would be wrong here.
  EXPECT_EQ(replace->IsElementValidForReplace("Input", a, message, validity, nullptr), E_NOTIMPL);
  EXPECT_EQ(Str(message), "No adhesion to ZYLIAttrBehavior");
  EXPECT_EQ(validity, 1);
  ZYLBaseUnknown* element = a;
  // Input is still empty, so there is no old element to name and null is passed.
  EXPECT_EQ(replace->Replace("Input", element, nullptr), S_OK);
  EXPECT_EQ(free->GetSpecObject(input), a);
}
