// Operation features and the services that create operations and user
// features.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecOperation.h"
#include "ZYLSpecOperationServices.h"

#include <memory>
#include <vector>

// A user-feature extension for the test type "ZYLTestUserFeature": both
// steps of the user-feature creation answer the statuses the test sets.
class ZYLTestUFExt : public ZYLBaseUnknown, public ZYLSpecUFParameters {
  ZYLDeclareClass;

 public:
  // Both statuses are static, so a test sets them without holding an extension object. They also
  // keep their last value after a test ends, so a test that depends on them sets them first.
  static HRESULT _parameters;
  static HRESULT _launch;
  HRESULT InitParameters(ZYLListValZYLISpecArgument_var*) override { return _parameters; }
  ZYLISpecObject* GetPresentation() { return nullptr; }
  ZYLISpecUF* InstanciateUF(ZYLListValZYLISpecArgument_var*, const ZYLUnicodeString&, const ZYLHandler<ZYLIContainer>&,
                            unsigned char) {
    return nullptr;
  }
  ZYLISpecOperation* GetOperation() { return nullptr; }
  // Answers separately from InitParameters, so a test can let one creation step succeed while the
  // other fails.
  HRESULT LaunchOperation(ZYLListValZYLISpecArgument_var*) { return _launch; }
  HRESULT ResetOperation() { return S_OK; }
  HRESULT InitOperation(ZYLListValZYLISpecArgument_var*, ZYLISpecOperation*) { return S_OK; }
  HRESULT AddParameter(const ZYLUnicodeString&, unsigned long, int, int) { return S_OK; }
  HRESULT AddParameter(const ZYLUnicodeString&, unsigned long, int, const ZYLUnicodeString&, const char*) {
    return S_OK;
  }
  HRESULT RemoveParameter(const ZYLUnicodeString&) { return S_OK; }
  ZYLISpecAttribute* GetParameter(const ZYLUnicodeString&) { return nullptr; }
  ZYLListValZYLISpecAttribute_var* ListParameters(unsigned long) { return nullptr; }
};
// Both steps fail until a test sets another status.
HRESULT ZYLTestUFExt::_parameters = E_FAIL;
HRESULT ZYLTestUFExt::_launch = E_FAIL;
// Ties the extension to the late type "ZYLTestUserFeature" by name. The string must match the type
// passed to CreateUserFeature, or the statuses above have no effect.
ZYLImplementClass(ZYLTestUFExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLTestUserFeature", "FeatureModelerTests");
ZYLBindInterface(ZYLISpecUF, ZYLTestUFExt);

namespace {

class OperationTest : public FeatureTest {
 protected:
  // iType serves as both of the first two arguments, so one word such as "Drill" is enough to tell
  // the operations of a test apart. ZYLAdopt makes the handler take over the reference that
  // CreateOperation returns.
  ZYLISpecOperation_var Operation(const char* iType) {
    return ZYLISpecOperation_var(CreateOperation(iType, iType, _container, ZYLUnicodeString(), NULL_var), ZYLAdopt);
  }
  // Takes ownership of iList and frees it, so callers pass a fresh list straight from the call. A
  // null list gives an empty vector, so null and empty look the same to the comparisons.
  static std::vector<std::string> Names(ZYLListValZYLISpecAttribute_var* iList) {
    std::unique_ptr<ZYLListValZYLISpecAttribute_var> list(iList);
    std::vector<std::string> names;
    if (list)
      for (const ZYLISpecAttribute_var& a : *list) names.push_back(Str(a->GetName()));
    return names;
  }
};

TEST_F(OperationTest, InputsOfSubOperationsComeLastAndValuedOnesOnlyWithAll) {
  ZYLISpecOperation_var drill = Operation("Drill");
  ZYLISpecOperation_var sink = Operation("Sink");
  ASSERT_TRUE(drill && sink);
  EXPECT_EQ(drill->AddInput("Length", tk_real, ZYLUnicodeString()), S_OK);
  EXPECT_EQ(drill->AddInput("Profiles", tk_list, tk_real), S_OK);
  EXPECT_EQ(drill->AddOutput("Result", tk_real, ZYLUnicodeString()), S_OK);
  // Depth is declared on sink alone. It shows up among the inputs of drill only once sink is its
  // sub-operation.
  EXPECT_EQ(sink->AddInput("Depth", tk_integer, ZYLUnicodeString()), S_OK);
  EXPECT_EQ(drill->AddInput("Width", tk_real, ZYLUnicodeString("Pad")), E_FAIL);  // a simple kind takes no type
  EXPECT_EQ(drill->AddInput("Length", tk_real, ZYLUnicodeString()), E_FAIL);      // name in use
  // An empty name has its own status, unlike the E_FAIL of a name in use.
  EXPECT_EQ(drill->AddInput("", tk_real, ZYLUnicodeString()), E_UNEXPECTED);
  EXPECT_EQ(drill->AddSubOperation(sink), S_OK);

  // The value is written by attribute name on the implementation, so the object behind the
  // interface is needed.
  ZYLSpecOperation* impl = ZYLSpecOperation::From(drill.Get());
  ASSERT_TRUE(impl);
  // From here Length holds a value while Profiles and Depth do not. ListInputs(1) therefore gives
  // three names and ListInputs(0) drops Length and gives two, with Depth of the sub-operation last
  // in both.
  impl->SetDouble("Length", 4.0);
  EXPECT_EQ(Names(drill->ListInputs(1)), (std::vector<std::string>{"Length", "Profiles", "Depth"}));
  EXPECT_EQ(Names(drill->ListInputs(0)), (std::vector<std::string>{"Profiles", "Depth"}));
  EXPECT_EQ(Names(drill->ListOutputs()), (std::vector<std::string>{"Result"}));
  // GetInput on drill also finds an input that belongs to its sub-operation.
  EXPECT_TRUE(ZYLISpecAttribute_var(drill->GetInput("Depth"), ZYLAdopt));

  // Prerequisites: a valued input refuses, a non-input is left alone.
  const ZYLISpecAttribute_var length(drill->GetInput("Length"), ZYLAdopt);
  const ZYLISpecAttribute_var result(drill->GetOutput("Result"), ZYLAdopt);
  // The first argument decides: the valued input Length in first place is refused, while the
  // output Result in first place passes even with Length in second.
  EXPECT_EQ(drill->Prereq(length, result), E_FAIL);
  EXPECT_EQ(drill->Prereq(result, length), S_OK);
  EXPECT_EQ(drill->Eval(), E_UNEXPECTED);

  // Swapping with an operation that is no sub-operation changes nothing.
  ZYLISpecOperation_var other = Operation("Other");
  // The status is S_OK although nothing was swapped, so only reading the list back shows that sink
  // is still the one sub-operation.
  EXPECT_EQ(drill->SwapSubOperation(sink, other), S_OK);
  std::unique_ptr<ZYLListValZYLISpecOperation_var> subs(drill->ListSubOperations());
  ASSERT_TRUE(subs);
  ASSERT_EQ(subs->Size(), 1);
  EXPECT_TRUE((*subs)[1]->IsEqual(sink.Get()));

  // The second removal finds no such input and fails. Length of drill and Depth of sink stay, in
  // their former order.
  EXPECT_EQ(drill->RemoveInput("Profiles"), S_OK);
  EXPECT_EQ(drill->RemoveInput("Profiles"), E_FAIL);
  EXPECT_EQ(Names(drill->ListInputs(1)), (std::vector<std::string>{"Length", "Depth"}));
}

TEST_F(OperationTest, SignatureShowsTheTableAndRefusesExternals) {
  ZYLISpecOperation_var drill = Operation("Drill");
  drill->AddInput("Length", tk_real, ZYLUnicodeString());
  // This overload takes a type name instead of a kind, and the table shows that name: "Pad" here
  // gives the row "* Pad Hole", where tk_real gives "* Real Length".
  drill->AddOutput("Hole", ZYLUnicodeString("Pad"));
  {
    // The block ends the capture before the second Signature call, which is expected to raise.
    TraceCapture capture("SpecLife");
    drill->Signature(0);
    const std::string text = capture.Text();
    // A rule of 90 asterisks frames the table.
    EXPECT_NE(text.find(std::string(90, '*')), std::string::npos);
    EXPECT_NE(text.find("Signature of operation Drill"), std::string::npos);
    EXPECT_NE(text.find("* Pad Hole"), std::string::npos);
    EXPECT_NE(text.find("* Real Length"), std::string::npos);
  }
  // Must come after the successful Signature call: once the operation has an external input,
  // Signature raises TypeMismatch.
  drill->AddInput("Link", tk_external, ZYLUnicodeString());
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { drill->Signature(1); }), ZYLSpecInputError::TypeMismatch);
}

TEST_F(OperationTest, InstancesAreOperationsWithTheirStartUpsInputs) {
  ZYLISpecOperation_var drill = Operation("Drill");
  drill->AddInput("Length", tk_real, ZYLUnicodeString());
  // The operation made above is itself the startup that is instantiated. Nothing is added to the
  // instance, so the Length listed below comes from that startup.
  ZYLSpecObject* instance = ZYLSpecOperation::From(drill.Get())->Instanciate("Drill.1");
  EXPECT_TRUE(instance->IsAKindOf("ZYLSpecOperation"));
  ZYLISpecOperation_var operation(instance);
  ASSERT_TRUE(operation);
  EXPECT_EQ(Names(operation->ListInputs(1)), (std::vector<std::string>{"Length"}));
}

TEST_F(OperationTest, UserFeatures) {
  ZYLISpecOperation_var drill = Operation("Drill");
  // An operation is no supertype of a user feature.
  const ZYLISpecObject_var super(drill.Get());
  EXPECT_EQ(CreateUserFeature("UF", "ZYLTestUserFeature", _container, drill, nullptr, "", super), nullptr);
  // A refused creation leaves no startup of the type in the container.
  EXPECT_EQ(_container->LocateStartUp("ZYLTestUserFeature"), nullptr);
  // Every feature answers ZYLISpecUF: a plain type makes a user feature too.
  EXPECT_TRUE(ZYLISpecUF_var(CreateUserFeature("UF", "PlainType", _container, drill, nullptr, "", NULL_var), ZYLAdopt));
  EXPECT_NE(_container->LocateStartUp("PlainType"), nullptr);
  // Both steps failing: no interface of a removed startup is handed out.
  ZYLTestUFExt::_parameters = E_FAIL;
  // Set again although these are the initial values, so the case holds whatever was left in the
  // statics before.
  ZYLTestUFExt::_launch = E_FAIL;
  EXPECT_EQ(CreateUserFeature("UF", "ZYLTestUserFeature", _container, drill, nullptr, "", NULL_var), nullptr);
  // Only the parameter step succeeds now and _launch is still E_FAIL: one successful step is
  // enough for the user feature to be kept.
  ZYLTestUFExt::_parameters = S_OK;
  // A new operation, not drill of the failed attempts, so the last check can tell which operation
  // the startup refers to.
  ZYLISpecOperation_var sink = Operation("Sink");
  ZYLISpecUF_var uf(CreateUserFeature("UF2", "ZYLTestUserFeature", _container, sink, nullptr, "", NULL_var),
                    ZYLAdopt);
  ASSERT_TRUE(uf);
  ZYLSpecObject* startup = _container->LocateStartUp("ZYLTestUserFeature");
  ASSERT_TRUE(startup);
  // The startup's "Operation" attribute points to the implementation of the operation that was
  // passed in, not to a copy.
  EXPECT_EQ(startup->GetSpecObject("Operation"), ZYLSpecOperation::From(sink.Get()));
}

}  // namespace
