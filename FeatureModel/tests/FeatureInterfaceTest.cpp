// The feature interface (ZYLISpecObject) reaches the operations that the
// feature extension (ZYLSpecObjectExt) offers: the seven attribute
// declarations, the change of father, the container, the dump, and the
// answers about the reference; a feature class that overrides one of them
// changes what the interface does.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLITypeDefinition.h"
#include "ZYLITypeFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecType.h"

#include <functional>
#include <string>
#include <vector>

// A feature class with a dump of its own.
class TstDumpImpl : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  void Dump() override { ++_dumps; }
  static int _dumps;
};
int TstDumpImpl::_dumps = 0;
ZYLImplementClass(TstDumpImpl, ZYLSpecObjectExt, ZYLDataExtension, "TstDump", "FeatureModelerTests");

namespace {

class FeatureInterface : public FeatureTest {
 protected:
  // The interface of a feature (a handler).
  static ZYLISpecObject_var Itf(ZYLSpecObject* iFeature) { return ZYLISpecObject_var(iFeature); }
  // An attribute answered as a new reference, as its interface.
  static ZYLISpecAttribute_var Attribute(ZYLBaseUnknown* iAnswer) {
    return ZYLISpecAttribute_var(iAnswer, ZYLAdopt);
  }
  // The attribute object behind an interface.
  static ZYLSpecAttribute* Impl(const ZYLISpecAttribute_var& iAttribute) {
    return iAttribute ? dynamic_cast<ZYLSpecAttribute*>(iAttribute->GetImpl()) : nullptr;
  }
};

// Each form declares through the interface, and GetAttribute through the
// interface then finds what was declared.
TEST_F(FeatureInterface, EachAddAttributeFormDeclaresWhatGetAttributeFinds) {
  ZYLITypeFactory_var factory(_container);
  ASSERT_TRUE(factory);
  ZYLITypeDefinition_var hole(factory->CreateType("IfHole", ZYLUnicodeString(), nullptr), ZYLAdopt);
  ASSERT_TRUE(hole);
  ZYLITypeDefinition_var real(ZYLSpecType::GetBasicType(tk_real));
  ASSERT_TRUE(real);
  ZYLSpecObject* model = StartUp("IfModel");
  ZYLSpecAttribute* modelAttr = model->AddAttribute("Copied", tk_string, tk_list, "", sp_IN);
  ZYLISpecObject_var pad = Itf(StartUp("IfPad"));
  ASSERT_TRUE(pad);

  struct Row {
    const char* _name;
    std::function<ZYLBaseUnknown*()> _declare;
    int _kind;
    int _listKind;
    const char* _typeName;
    int _quality;
    ZYLSpecType* _template;
  };
  ZYLSpecType* holeType = dynamic_cast<ZYLSpecType*>(hole->GetImpl());
  ZYLSpecType* realType = ZYLSpecType::GetBasicType(tk_real);
  const std::vector<Row> rows = {
      {"KindAndType", [&] { return pad->AddAttribute("KindAndType", tk_list, hole.Get(), sp_IN); }, tk_list,
       tk_specobject, "IfHole", sp_IN, holeType},
      {"Type", [&] { return pad->AddAttribute("Type", real.Get(), sp_OUT); }, tk_real, tk_list, "", sp_OUT, realType},
      {"KindElementTypeName",
       [&] { return pad->AddAttribute("KindElementTypeName", tk_list, tk_specobject, "IfHole", sp_NEUTRAL); },
       tk_list, tk_specobject, "IfHole", sp_NEUTRAL, nullptr},
      {"KindElement", [&] { return pad->AddAttribute("KindElement", tk_list, tk_integer, sp_IN); }, tk_list,
       tk_integer, "", sp_IN, nullptr},
      {"KindTypeName", [&] { return pad->AddAttribute("KindTypeName", tk_specobject, ZYLUnicodeString("IfHole"), sp_OUT); },
       tk_specobject, tk_list, "IfHole", sp_OUT, nullptr},
      {"Kind", [&] { return pad->AddAttribute("Kind", tk_real, sp_NEUTRAL); }, tk_real, tk_list, "", sp_NEUTRAL,
       nullptr},
      {"Copied", [&] { return pad->AddAttribute(static_cast<ZYLBaseUnknown*>(ZYLISpecAttribute_var(modelAttr).Get())); },
       tk_string, tk_list, "", sp_IN, nullptr},
  };
  for (const Row& r : rows) {
    ZYLISpecAttribute_var declared = Attribute(r._declare());
    ASSERT_TRUE(declared) << r._name;
    ZYLISpecAttribute_var found = Attribute(pad->GetAttribute(r._name));
    ASSERT_TRUE(found) << r._name;
    ZYLSpecAttribute* attribute = Impl(found);
    EXPECT_EQ(attribute, Impl(declared)) << r._name;
    EXPECT_EQ(Str(found->GetName()), r._name);
    EXPECT_EQ(found->GetType(), r._kind) << r._name;
    EXPECT_EQ(attribute->GetListType(), r._listKind) << r._name;
    EXPECT_EQ(Str(attribute->GetTypeAttr()), r._typeName) << r._name;
    EXPECT_EQ(attribute->GetDefaultQuality(), r._quality) << r._name;
    EXPECT_EQ(attribute->GetTemplate(), r._template) << r._name;
    EXPECT_EQ(attribute->GetOwner(), pad->GetSpecObject()) << r._name << " declared by the feature itself";
  }
  // The copy of an attribute is a new attribute of the feature, not the model.
  EXPECT_NE(Impl(Attribute(pad->GetAttribute("Copied"))), modelAttr);
  // Without type definition or attribute: nothing.
  EXPECT_EQ(pad->AddAttribute("NoType", tk_real, static_cast<ZYLITypeDefinition*>(nullptr), sp_IN), nullptr);
  EXPECT_EQ(pad->AddAttribute("NoType", static_cast<ZYLITypeDefinition*>(nullptr), sp_IN), nullptr);
  EXPECT_EQ(pad->AddAttribute(static_cast<ZYLBaseUnknown*>(nullptr)), nullptr);
  EXPECT_EQ(pad->GetAttribute("NoType"), nullptr);
  // A name declared already gives the attribute there.
  ZYLISpecAttribute_var again = Attribute(pad->AddAttribute("Kind", tk_real, sp_NEUTRAL));
  EXPECT_EQ(Impl(again), Impl(Attribute(pad->GetAttribute("Kind"))));
}

// ChangeFather through the interface moves a component from one father's
// attribute to another's.
TEST_F(FeatureInterface, ChangeFatherMovesTheComponent) {
  ZYLSpecObject* body = StartUp("IfBody");
  ZYLSpecAttribute* sketches = body->AddAttribute("Sketches", tk_list, tk_component);
  ZYLSpecAttribute* main = body->AddAttribute("Main", tk_component);
  ZYLSpecObject* first = body->Instanciate("First");
  ZYLSpecObject* second = body->Instanciate("Second");
  ZYLSpecObject* sketch = StartUp("IfSketch")->Instanciate("Sketch");
  first->SetSpecObject(sketches, sketch);
  ASSERT_EQ(sketch->GetFatherObject(), first);

  ZYLISpecObject_var component = Itf(sketch);
  EXPECT_EQ(component->ChangeFather("Sketches", Itf(second).Get(), "Main"), 0);
  EXPECT_EQ(sketch->GetFatherObject(), second);
  EXPECT_EQ(first->GetListSize(sketches), 0);
  EXPECT_EQ(second->GetSpecObjectPtr(main, 0), sketch);
  ZYLISpecObject_var father(component->GetFather(), ZYLAdopt);
  EXPECT_EQ(father ? father->GetSpecObject() : nullptr, second);
  // Without new father nothing moves.
  EXPECT_EQ(component->ChangeFather("Main", nullptr, "Sketches"), 0);
  EXPECT_EQ(sketch->GetFatherObject(), second);
}

// GetFeatContainer answers the container the feature lives in.
TEST_F(FeatureInterface, GetFeatContainerIsTheFeaturesContainer) {
  ZYLISpecObject_var pad = Itf(StartUp("IfBox")->Instanciate("Box"));
  ZYLBaseUnknown_var container = pad->GetFeatContainer();
  ASSERT_TRUE(container);
  ZYLIFeatPlug_var plug(container.Get());
  ASSERT_TRUE(plug);
  EXPECT_EQ(plug->GetFeatContainer(), _container);
  EXPECT_EQ(plug->FindInstanceByName(ZYLUnicodeString("Box")), pad->GetSpecObject());
}

// The interface calls the dump of the feature's class: an override replaces
// the data's dump, which the plain extension writes on "SpecError".
TEST_F(FeatureInterface, DumpIsTheFeatureClasssDump) {
  ZYLISpecObject_var special = Itf(StartUp("TstDump")->Instanciate("Special"));
  ASSERT_TRUE(special);
  EXPECT_NE(dynamic_cast<TstDumpImpl*>(special->GetImpl(1)), nullptr) << "the class of its type";
  ZYLISpecObject_var plain = Itf(StartUp("IfPlain")->Instanciate("Plain"));
  TstDumpImpl::_dumps = 0;
  TraceCapture trace;
  special->Dump();
  EXPECT_EQ(TstDumpImpl::_dumps, 1);
  plain->Dump();
  EXPECT_EQ(TstDumpImpl::_dumps, 1);
  const std::string text = trace.Text();
  EXPECT_EQ(text.find("Special"), std::string::npos) << "the override writes nothing";
  EXPECT_NE(text.find("Plain"), std::string::npos) << text;
}

// The answers about the reference, the startup and the father.
TEST_F(FeatureInterface, ReferenceQuestionsAreTheDatas) {
  ZYLSpecObject* startup = StartUp("IfRef");
  ZYLSpecObject* instance = startup->Instanciate("Inst");
  ZYLISpecObject_var feature = Itf(instance);
  EXPECT_EQ(feature->CanGetReference(), instance->CanGetReference());
  EXPECT_TRUE(feature->CanGetReference());
  for (int kind : {ZYLSpecObject::ParentReference, ZYLSpecObject::ParentStartUp, ZYLSpecObject::ParentFather}) {
    EXPECT_EQ(feature->SymbolIsLoaded(kind), instance->SymbolIsLoaded(kind)) << kind;
    EXPECT_EQ(feature->SymbolIsExternal(kind), instance->SymbolIsExternal(kind)) << kind;
  }
  EXPECT_TRUE(feature->SymbolIsLoaded(ZYLSpecObject::ParentReference));
  EXPECT_FALSE(feature->SymbolIsLoaded(ZYLSpecObject::ParentFather)) << "no father";
  _SEQUENCE_octet name, expected;
  EXPECT_EQ(feature->GetSequenceReference(name), instance->GetSequenceReference(expected));
  EXPECT_EQ(feature->GetSequenceReference(name), 1);
  EXPECT_GT(name.length(), 0u);
  EXPECT_TRUE(name == expected);
  _SEQUENCE_octet none;
  EXPECT_EQ(Itf(startup)->GetSequenceReference(none), 0) << "a startup has no reference";
}

// The form with a container and a flag: the instance is made in the given
// feature container (an empty handler: the startup's own) and keeps the
// flag's two low bits; it comes back as a new reference.
TEST_F(FeatureInterface, InstanciateInAContainerWithAFlag) {
  ZYLISpecObject_var startup = Itf(StartUp("IfPipe"));
  auto* other = new ZYLFeatContainer;
  {
    const ZYLIContainer_var there(static_cast<ZYLBaseUnknown*>(other));
    ASSERT_TRUE(there);
    const ZYLISpecObject_var far(startup->Instanciate(ZYLUnicodeString("Far"), there, 1), ZYLAdopt);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->GetSpecObject()->GetFeatContainer(), other);
    EXPECT_EQ(far->GetSpecObject()->GetReference(), startup->GetSpecObject());
    EXPECT_EQ(far->GetSpecObject()->GetLastDocToSave(), 1);
    EXPECT_EQ(far->GetName().Std(), "Far");
    const ZYLISpecObject_var near(startup->Instanciate(ZYLUnicodeString(), ZYLIContainer_var(), 6), ZYLAdopt);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->GetSpecObject()->GetFeatContainer(), _container);
    EXPECT_EQ(near->GetSpecObject()->GetLastDocToSave(), 2);
  }
  other->Release();
}

}  // namespace
