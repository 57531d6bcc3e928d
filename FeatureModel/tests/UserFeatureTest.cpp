// User features: parameters declared from a mask, hidden and listed in
// reverse; instantiation from arguments, refused (and undone) when an
// argument fails its parameter's cluster; the operation's launch and reset.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLDictionary.h"
#include "ZYLIAny.h"
#include "ZYLISpecArgument.h"
#include "ZYLISpecUF.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecOperation.h"
#include "ZYLSpecOperationServices.h"
#include "ZYLSpecUFExt.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecValue.h"

#include <memory>
#include <vector>

namespace {

// The address of this function fills the function slot of the dictionary entry made in the cluster
// test below. It ignores its argument and answers null, so no object ever comes out of it.
ZYLBaseUnknown* UserFeatureNoTie(ZYLBaseUnknown*) { return nullptr; }

// _startup and _uf are two views of one start-up: the tests declare and instantiate through the
// interface _uf, then check the outcome on the object _startup.
class UserFeatureTest : public FeatureTest {
 protected:
  // This work sits in SetUp rather than in a constructor because ASSERT_TRUE returns from the
  // enclosing function. When it fails here, the body of the test does not run with an empty _uf.
  void SetUp() override {
    _startup = StartUp("UfBracket");
    _uf = ZYLISpecUF_var(_startup);
    ASSERT_TRUE(_uf);
  }
  // A real argument bound to the operand iName.
  static ZYLISpecArgument_var Argument(const char* iName, double iValue) {
    ZYLSpecValue* value = ZYLSpecValue::Create(tk_real, nullptr);
    ZYLIAny_var(value)->Set(iValue);
    ZYLISpecArgument_var argument(value);
    // The number is set and the argument handle built before this Release, which gives up the
    // reference held since Create. From here on the handle is what keeps the value alive for the
    // caller.
    value->Release();
    if (argument) argument->SetAssociatedOperand(ZYLUnicodeString(iName));
    return argument;
  }
  // Takes ownership of iList and frees it on return. A null list gives an empty vector, just like
  // a list without entries, so a test that cares about the difference has to compare the pointer
  // itself.
  static std::vector<std::string> Names(ZYLListValZYLISpecAttribute_var* iList) {
    std::unique_ptr<ZYLListValZYLISpecAttribute_var> list(iList);
    std::vector<std::string> names;
    if (list)
      for (const ZYLISpecAttribute_var& a : *list) names.push_back(Str(a->GetName()));
    return names;
  }
  // Compared before and after a refused instantiation, this count shows whether a half-made
  // instance stayed behind.
  int Instances() const {
    ZYLListPtrZYLSpecObject instances;
    _startup->GetInstances(instances);
    return instances.Size();
  }

  ZYLSpecObject* _startup = nullptr;
  ZYLISpecUF_var _uf;
};

// The rows run in order on one start-up and their attributes stay on it, so the checks after the
// loop work on what the table declared. A new row with bit 0x80 would change the count of listed
// outputs further down.
TEST_F(UserFeatureTest, ParametersFromTheMask) {
  const ZYLUnicodeString none;
  struct Case {
    const char* _name;
    unsigned long _mask;
    int _kind;
    const char* _type;
    HRESULT _expected;
    int _quality;  // of the attribute made
  };
  // In the masks 0x40 asks for an input and 0x80 for an output, while 0x01 hides the parameter.
  // 0xC0 has both directions set and gives sp_OUT. A quality of -1 marks a row that must fail and
  // leave no attribute.
  const Case cases[] = {
      {"Zero", 0x00, tk_real, "", E_UNEXPECTED, -1},      // neither input nor output
      {"", 0x40, tk_real, "", E_UNEXPECTED, -1},          // no name
      {"Width", 0x40, tk_real, "", S_OK, sp_IN},
      {"Result", 0xC0, tk_real, "", S_OK, sp_OUT},        // output wins
      {"Secret", 0x41, tk_integer, "", S_OK, sp_IN},      // hidden
      {"Typed", 0x40, tk_real, "Pad", E_FAIL, -1},        // a simple kind takes no type
      {"Loose", 0x40, tk_list, "", E_FAIL, -1},           // a list needs its type
      {"Pads", 0x80, tk_list, "UfBracket", S_OK, sp_OUT},
      {"Target", 0x40, tk_specobject, "UfBracket", S_OK, sp_IN},
      {"Odd", 0x40, tk_error, "", E_FAIL, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(_uf->AddParameter(ZYLUnicodeString(c._name), c._mask, c._kind, ZYLUnicodeString(c._type), nullptr),
              c._expected)
        << c._name;
    // An empty name is not looked up at all; the null pointer sends that row into the same
    // "nothing made" branch as the other refusals.
    ZYLSpecAttribute* made = *c._name ? _startup->GetAttrKeyPtr(ZYLUnicodeString(c._name)) : nullptr;
    if (c._quality < 0) {
      EXPECT_EQ(made, nullptr) << c._name;
      continue;
    }
    ASSERT_NE(made, nullptr) << c._name;
    EXPECT_EQ(made->GetQuality(), c._quality) << c._name;
    // The mask is stored whole, not reduced to its direction: Secret must give back 0x41 and
    // Result 0xC0, although their qualities only say input and output.
    EXPECT_EQ(made->GetUserAccess(), c._mask) << c._name;
  }
  // The list form takes only lists.
  EXPECT_EQ(_uf->AddParameter(ZYLUnicodeString("Reals"), 0x40, tk_list, tk_real), S_OK);
  EXPECT_EQ(_uf->AddParameter(ZYLUnicodeString("Real"), 0x40, tk_real, tk_real), E_FAIL);
  EXPECT_EQ(_uf->AddParameter(ZYLUnicodeString("Reals2"), 0, tk_list, tk_real), E_UNEXPECTED);
  EXPECT_EQ(_startup->GetAttrKeyPtr(ZYLUnicodeString("Reals"))->GetListType(), tk_real);
  EXPECT_TRUE(_startup->IsUserFeature());

  // Hidden parameters exist but are not answered.
  EXPECT_FALSE(ZYLISpecAttribute_var(_uf->GetParameter("Secret"), ZYLAdopt));
  // The pointer that GetParameter returns is adopted, so the temporary handle takes over that
  // reference and gives it up at the end of the statement.
  EXPECT_TRUE(ZYLISpecAttribute_var(_uf->GetParameter("Width"), ZYLAdopt));
  // Listed by access in the reverse of the feature's order.
  ZYLListPtrZYLSpecAttribute byAccess;
  _startup->ListAttributesByAccess(byAccess, 0x80);
  std::vector<std::string> featureOrder;
  for (ZYLSpecAttribute* a : byAccess) featureOrder.push_back(Str(a->GetName()));
  const std::vector<std::string> reversed(featureOrder.rbegin(), featureOrder.rend());
  EXPECT_EQ(Names(_uf->ListParameters(0x80)), reversed);
  // The two are Result and Pads. Result has the mask 0xC0 and is still listed for 0x80, so one
  // shared bit is enough and the masks need not be equal.
  EXPECT_EQ(reversed.size(), 2u);
  // When no parameter matches, the answer is a null pointer and not an empty list. Names would
  // hide that, hence the direct comparison.
  EXPECT_EQ(_uf->ListParameters(0x100), nullptr);
}

TEST_F(UserFeatureTest, RemovingParameters) {
  ASSERT_EQ(_uf->AddParameter(ZYLUnicodeString("Width"), 0x40, tk_real, ZYLUnicodeString(), nullptr), S_OK);
  // Width still exists at this point, so the failure is about the unknown name and not about a
  // feature without parameters. An empty name gets the other code, E_UNEXPECTED, as it does in
  // AddParameter.
  EXPECT_EQ(_uf->RemoveParameter(ZYLUnicodeString("Height")), E_FAIL);
  EXPECT_EQ(_uf->RemoveParameter(ZYLUnicodeString()), E_UNEXPECTED);
  EXPECT_EQ(_uf->RemoveParameter(ZYLUnicodeString("Width")), S_OK);
  EXPECT_EQ(_startup->GetAttrKeyPtr(ZYLUnicodeString("Width")), nullptr);
}

TEST_F(UserFeatureTest, InstantiationSetsParametersOrLeavesNothing) {
  // A parameter whose arguments must be features.
  ZYLFillDictionary cluster("ZYLISpecObject", "UfFeaturesOnly", &UserFeatureNoTie);
  ASSERT_EQ(_uf->AddParameter(ZYLUnicodeString("Width"), 0x40, tk_real, ZYLUnicodeString(), nullptr), S_OK);
  // Width and Depth are both reals and differ only in the cluster. When a real argument is later
  // accepted for one and refused for the other, the cluster is the sole reason.
  ASSERT_EQ(_uf->AddParameter(ZYLUnicodeString("Depth"), 0x40, tk_real, ZYLUnicodeString(), "UfFeaturesOnly"), S_OK);

  ZYLListValZYLISpecArgument_var good;
  // Arguments find their parameter by the operand name set in Argument, not by their place in the
  // list, which is why Unknown can be skipped without disturbing Width.
  good.Append(Argument("Width", 4.5));
  good.Append(Argument("Unknown", 1.0));  // no such parameter: passed over
  ZYLISpecUF_var made(_uf->InstanciateUF(&good, ZYLUnicodeString("U1"), NULL_var, 0), ZYLAdopt);
  ASSERT_TRUE(made);
  ZYLSpecObject* instance = ZYLISpecObject_var(made)->GetSpecObject();
  EXPECT_EQ(instance->GetDouble("Width"), 4.5);
  EXPECT_TRUE(instance->IsUserFeature());
  EXPECT_EQ(Instances(), 1);

  // A real value is no feature: the cluster refuses it, nothing is left.
  ZYLListValZYLISpecArgument_var refused;
  // Width is a good argument and stands before the bad one, so the refusal has to undo the whole
  // instance even though part of the list was acceptable.
  refused.Append(Argument("Width", 2.0));
  refused.Append(Argument("Depth", 3.0));
  EXPECT_FALSE(ZYLISpecUF_var(_uf->InstanciateUF(&refused, ZYLUnicodeString("U2"), NULL_var, 0), ZYLAdopt));
  EXPECT_EQ(Instances(), 1);
  // The undoing is checked from both sides: the start-up still counts one instance, U1, and the
  // container no longer finds the refused name.
  EXPECT_EQ(_container->FindInstanceByName(ZYLUnicodeString("U2")), nullptr);

  // A value the parameter cannot take fails as well.
  ASSERT_EQ(_uf->AddParameter(ZYLUnicodeString("Label"), 0x40, tk_string, ZYLUnicodeString(), nullptr), S_OK);
  // Label has no cluster, so this refusal comes from the value alone: the real 2.0 does not fit a
  // string parameter.
  ZYLListValZYLISpecArgument_var mismatched;
  mismatched.Append(Argument("Label", 2.0));
  EXPECT_FALSE(ZYLISpecUF_var(_uf->InstanciateUF(&mismatched, ZYLUnicodeString("U3"), NULL_var, 0), ZYLAdopt));
  EXPECT_EQ(Instances(), 1);
}

// Declarations are traced whatever their kinds give; an instantiation is
// traced once its parameters are set, and not when it is refused.
TEST_F(UserFeatureTest, TracesDeclarationsAndInstantiations) {
  {
    // Each capture lives in its own block, so a later one does not mix with its lines. The text
    // has to be read before the block ends.
    TraceCapture capture("SpecUF");
    EXPECT_EQ(_uf->AddParameter(ZYLUnicodeString("Loose"), 0x40, tk_list, ZYLUnicodeString(), "UfAny"), E_FAIL);
    EXPECT_EQ(_uf->AddParameter(ZYLUnicodeString("Reals"), 0x40, tk_real, tk_real), E_FAIL);
    const std::string text = capture.Text();
    EXPECT_NE(text.find("AddParameter <Loose> on UF <"), std::string::npos) << text;
    EXPECT_NE(text.find("            cluster = <UfAny>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("AddParameter <Reals> on UF <"), std::string::npos) << text;
  }
  // Width is declared between the two captures, which keeps the trace of its declaration out of
  // the text examined for the instantiation.
  ASSERT_EQ(_uf->AddParameter(ZYLUnicodeString("Width"), 0x40, tk_real, ZYLUnicodeString(), nullptr), S_OK);
  ZYLListValZYLISpecArgument_var good;
  good.Append(Argument("Width", 4.5));
  {
    TraceCapture capture("SpecUF");
    ZYLISpecUF_var made(_uf->InstanciateUF(&good, ZYLUnicodeString("U1"), NULL_var, 0), ZYLAdopt);
    ASSERT_TRUE(made);
    const std::string text = capture.Text();
    EXPECT_NE(text.find("         parametre associe: Width \n"), std::string::npos) << text;
    EXPECT_NE(text.find("InstanciateUF <"), std::string::npos) << text;
    EXPECT_NE(text.find(">, InitParameters=>S_OK\n"), std::string::npos) << text;
  }
  ASSERT_EQ(_uf->AddParameter(ZYLUnicodeString("Label"), 0x40, tk_string, ZYLUnicodeString(), nullptr), S_OK);
  ZYLListValZYLISpecArgument_var mismatched;
  mismatched.Append(Argument("Label", 2.0));
  {
    TraceCapture capture("SpecUF");
    EXPECT_FALSE(ZYLISpecUF_var(_uf->InstanciateUF(&mismatched, ZYLUnicodeString("U2"), NULL_var, 0), ZYLAdopt));
    // Only the closing "InstanciateUF <" line must be absent. Lines about single arguments may
    // still have been traced before the refusal.
    EXPECT_EQ(capture.Text().find("InstanciateUF <"), std::string::npos);
  }
}

TEST_F(UserFeatureTest, OperationLaunchAndReset) {
  ZYLListValZYLISpecArgument_var arguments;
  arguments.Append(Argument("Length", 3.0));
  // No operation is attached yet, so launch, reset and initialisation must refuse and GetOperation
  // must answer empty. These checks have to stay ahead of the code that attaches one.
  EXPECT_EQ(_uf->LaunchOperation(&arguments), E_UNEXPECTED);
  EXPECT_EQ(_uf->ResetOperation(), E_UNEXPECTED);
  EXPECT_EQ(_uf->InitOperation(&arguments, nullptr), E_UNEXPECTED);
  EXPECT_FALSE(ZYLISpecOperation_var(_uf->GetOperation(), ZYLAdopt));

  ZYLISpecOperation_var operation(CreateOperation("UfDrill", "UfDrill", _container, ZYLUnicodeString(), NULL_var),
                                  ZYLAdopt);
  ASSERT_TRUE(operation);
  ASSERT_EQ(operation->AddInput("Length", tk_real, ZYLUnicodeString()), S_OK);
  ASSERT_EQ(operation->AddOutput("Volume", tk_real, ZYLUnicodeString()), S_OK);
  // Gives the feature behind the operation interface, so that the values of its inputs and outputs
  // can be read and set directly.
  ZYLSpecObject* drill = ZYLSpecOperation::From(operation.Get());
  ASSERT_NE(drill, nullptr);
  ZYLSpecAttribute* key = _startup->AddAttribute("Operation", tk_component);
  // This is the step that attaches the operation: GetOperation answered empty before it and must
  // answer the operation afterwards.
  _startup->SetSpecObject(key, drill);
  ASSERT_TRUE(ZYLISpecOperation_var(_uf->GetOperation(), ZYLAdopt));

  // Initialising copies each argument into the input of the same name, here 3.0 into Length,
  // without launching anything.
  EXPECT_EQ(_uf->InitOperation(&arguments, nullptr), S_OK);
  EXPECT_EQ(drill->GetDouble("Length"), 3.0);
  // A plain operation does not evaluate: the launch answers its status.
  EXPECT_EQ(_uf->LaunchOperation(&arguments), E_UNEXPECTED);
  // The launch produced no result, so Volume is given one by hand. Otherwise finding it unset
  // after the reset would prove nothing. The reset clears this output and keeps the input Length.
  drill->SetDouble("Volume", 9.0);
  EXPECT_EQ(_uf->ResetOperation(), S_OK);
  EXPECT_FALSE(drill->TestAttributeValue("Volume"));
  EXPECT_TRUE(drill->TestAttributeValue("Length"));
}

// The user-feature mark (kind 5) and the standard bit (root flag bit 3)
// are written with the feature and read back.
TEST_F(UserFeatureTest, MarksSurviveTheStream) {
  ASSERT_EQ(_uf->AddParameter(ZYLUnicodeString("Width"), 0x40, tk_real, ZYLUnicodeString(), nullptr), S_OK);
  // A null argument list is allowed and gives an instance whose parameters are left without
  // values.
  ZYLISpecUF_var made(_uf->InstanciateUF(nullptr, ZYLUnicodeString("U1"), NULL_var, 0), ZYLAdopt);
  ASSERT_TRUE(made);
  // Each of the two features carries just one of the marks. Reading both back shows that neither
  // mark is lost nor turned into the other.
  ZYLSpecObject* plain = StartUp("UfPlain")->Instanciate("Plain");
  plain->SetStandard(1);
  EXPECT_EQ(ZYLSpecNewStream::InstanceKind(ZYLISpecObject_var(made)->GetSpecObject()), 5);

  ZYLSpecNewStream writer;
  writer.SetContainer(_container);
  ZYLStreamArea* area = writer.WriteAll();
  ASSERT_EQ(writer.GetErrorCode(), 0);
  ASSERT_TRUE(area);
  auto* back = new ZYLFeatContainer;
  ZYLSpecNewStream reader;
  reader.SetContainer(back);
  EXPECT_EQ(reader.ReadAll(area), 0);
  // The area is freed as soon as it has been read; the features looked up next live in the second
  // container and must not depend on it.
  ZYLFreeStreamArea(area);
  ZYLSpecObject* u1 = back->FindInstanceByName(ZYLUnicodeString("U1"));
  ZYLSpecObject* plainBack = back->FindInstanceByName(ZYLUnicodeString("Plain"));
  ASSERT_TRUE(u1 && plainBack);
  EXPECT_TRUE(u1->IsUserFeature());
  EXPECT_FALSE(u1->IsStandard());
  EXPECT_TRUE(plainBack->IsStandard());
  EXPECT_FALSE(plainBack->IsUserFeature());
  back->Release();
}

}  // namespace
