// The named values of a property set and the hooks of derived classes.
#include "TestPropertySetsSupport.h"
#include "ZYLProperties.h"

#include <string>

namespace {

TEST_F(PropertySetsTest, EverySetAnswersItsValuesAndOnlyTwoStoreThemselves) {
  for (const char* name : {"PsPlain", "ZYLInformations", "ZYLPreview"}) {
    TestSet set(name);
    ASSERT_TRUE(set.values) << name;
    ZYLIPersistStorage_var persistent(set.object);
    // Of these three names just PsPlain lacks the storage interface. The values of such a set are
    // written in the property-set stream, while the other two appear there by name alone.
    EXPECT_EQ(!!persistent, std::string(name) != "PsPlain") << name;
  }
  auto* notASet = new ZYLObject("PsOther", "PsNotASetRoot");
  // An object under another root has no property interface, so the query gives an empty pointer.
  EXPECT_FALSE(ZYLIProperty_var(notASet));
  notASet->Release();
}

TEST_F(PropertySetsTest, DefineKeepsOneEntryPerNameAndKind) {
  TestSet set("PsDefine");
  ZYLIProperty_var& p = set.values;
  p->define_property("n", CORBAAny(int32_t(5)));
  p->define_property("n", CORBAAny(int32_t(6)));
  EXPECT_EQ(p->get_number_of_properties(), 1u);
  EXPECT_EQ(p->get_property_value("n"), CORBAAny(int32_t(6)));

  // Another kind makes a second entry; the value read is the first one.
  p->define_property("n", CORBAAny("text"));
  EXPECT_EQ(p->get_number_of_properties(), 2u);
  EXPECT_EQ(p->get_property_value("n"), CORBAAny(int32_t(6)));
  p->define_property("n", CORBAAny("other"));
  // The second entry, at index 1 of this zero-based sequence, took the new text because name and
  // kind both match.
  EXPECT_EQ(p->get_all_properties()[1].value, CORBAAny("other"));

  EXPECT_EQ(p->get_property_value("unknown").type(), CORBAAny::tk_null);
  EXPECT_EQ(p->is_property_defined("unknown"), 0);
  EXPECT_EQ(p->is_property_defined("n"), 1);

  _SEQUENCE_PropertyName asked;
  for (const char* name : {"unknown", "n"}) asked.Append(name);
  _SEQUENCE_Property got = p->get_properties(asked);
  // An unknown name is left out of the answer rather than returned with an empty value.
  ASSERT_EQ(got.length(), 1u);
  EXPECT_EQ(got[0].name, ZYLUnicodeString("n"));

  // The first entry of the name goes first.
  p->delete_property("n");
  // The deletion took the number, so the text entry is now the first one of that name.
  EXPECT_EQ(p->get_property_value("n"), CORBAAny("other"));
  p->delete_property("unknown");
  EXPECT_EQ(p->get_number_of_properties(), 1u);
}

TEST_F(PropertySetsTest, DefinePerKindGivesTheValueBack) {
  _SEQUENCE_CORBAAny inner;
  inner.Append(CORBAAny(int16_t(-2)));
  inner.Append(CORBAAny("x"));
  const uint8_t raw[] = {1, 2, 3};
  CORBAAny sequence, octets, boolean;
  sequence << inner;
  octets << _SEQUENCE_octet(3, raw);
  boolean << CORBAAny::from_boolean(1);
  const CORBAAny values[] = {CORBAAny(int16_t(-7)), CORBAAny(int32_t(-70000)), CORBAAny(uint16_t(65535)),
                             CORBAAny(uint32_t(4000000000u)), CORBAAny(2.5), boolean, CORBAAny("abc"),
                             sequence, octets, CORBAAny(ZYLUnicodeString("\xc3\xa9t\xc3\xa9"))};
  TestSet set("PsKinds");
  _SEQUENCE_Property all;
  // The names are built from the kind number, so the ten values get ten names and none hides
  // another; the int16_t, for example, becomes v2.
  for (const CORBAAny& v : values) all.Append(Property{("v" + std::to_string(int(v.type()))).c_str(), v});
  set.values->define_properties(all);
  ASSERT_EQ(set.values->get_number_of_properties(), all.length());
  for (uint32_t i = 0; i < all.length(); ++i) {
    EXPECT_EQ(set.values->get_property_value(all[i].name), all[i].value) << i;
    EXPECT_EQ(set.values->get_property_value(all[i].name).type(), all[i].value.type()) << i;
  }
  EXPECT_EQ(set.values->get_all_properties(), all);
  // The result is the number of entries removed, and 0 once the list is empty.
  EXPECT_EQ(set.values->delete_all_properties(), int(all.length()));
  EXPECT_EQ(set.values->get_number_of_properties(), 0u);
  EXPECT_EQ(set.values->delete_all_properties(), 0);
}

// A derived class with two basic properties that records the hooks.
class BasicProps : public ZYLProperties {
 public:
  BasicProps() {
    _names.Append("B1");
    _names.Append("B2");
  }
  std::vector<std::string> log;
  // One slot takes the value of whichever basic name is set, but GetBasicProperty gives it back
  // for B1 alone; B2 reads as empty.
  CORBAAny basic;

 protected:
  void SetBasicProperty(const ZYLUnicodeString& n, const CORBAAny& v) override {
    log.push_back("set " + n.Std());
    basic = v;
  }
  CORBAAny GetBasicProperty(const ZYLUnicodeString& n) override { return n == "B1" ? basic : CORBAAny(); }
  const _SEQUENCE_PropertyName* GetBasicPropertyNames() override { return &_names; }
  void ManageUndoForProperty(const ZYLUnicodeString& n, const CORBAAny& o, const CORBAAny& v) override {
    // A log line holds the name, the old kind and the new kind. Kind 0 is an empty value, so 0>6
    // is a double being defined and 6>0 is one being deleted.
    log.push_back("undo " + n.Std() + " " + std::to_string(int(o.type())) + ">" + std::to_string(int(v.type())));
  }

 private:
  _SEQUENCE_PropertyName _names;
};

TEST_F(PropertySetsTest, BasicPropertiesComeFirstAndStayAfterDeleteAll) {
  auto* p = new BasicProps();
  EXPECT_EQ(p->delete_all_properties(), 0);  // no list yet: no hook
  _SEQUENCE_PropertyName names = p->get_all_property_names();
  ASSERT_EQ(names.length(), 2u);
  EXPECT_EQ(names[0], ZYLUnicodeString("B1"));
  // Basic names count as properties even before a value is set.
  EXPECT_EQ(p->get_number_of_properties(), 2u);

  p->define_property("B1", CORBAAny(int32_t(1)));
  p->define_property("o", CORBAAny(2.0));
  p->define_property("o", CORBAAny(3.0));
  p->delete_property("B1");  // basic names are not deleted
  EXPECT_EQ(p->is_property_defined("B2"), 1);
  names = p->get_all_property_names();
  ASSERT_EQ(names.length(), 3u);
  EXPECT_EQ(names[2], ZYLUnicodeString("o"));
  _SEQUENCE_Property all = p->get_all_properties();
  EXPECT_EQ(all[0].value, CORBAAny(int32_t(1)));
  EXPECT_EQ(p->get_property_value("B1"), CORBAAny(int32_t(1)));

  auto* copy = new BasicProps();
  *copy = *p;
  EXPECT_EQ(copy->get_property_value("o"), CORBAAny(3.0));

  p->delete_property("o");
  p->define_property("o", CORBAAny(4.0));
  // The count covers o alone: the basic properties are not in the list that is emptied.
  EXPECT_EQ(p->delete_all_properties(), 1);
  EXPECT_EQ(p->get_number_of_properties(), 2u);
  // B1 goes through the set hook and leaves no undo line. The property o is defined, changed,
  // deleted and defined again, which gives four undo lines in that order. delete_all_properties
  // adds a single line for the whole list, with an empty name and two empty values.
  EXPECT_EQ(p->log, (std::vector<std::string>{"set B1", "undo o 0>6", "undo o 6>6", "undo o 6>0", "undo o 0>6",
                                              "undo  0>0"}));
  // The copy has entries of its own: B1, B2 and o are still there after the original was emptied.
  EXPECT_EQ(copy->get_number_of_properties(), 3u);
  copy->Release();
  p->Release();
}

}  // namespace
