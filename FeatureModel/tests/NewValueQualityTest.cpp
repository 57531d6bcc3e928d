// The quality of a value that a write creates with nothing inherited: the
// attribute's for SetBoolean, SetOctet, SetString, SetExternalObject and
// SetExternalObjectName; the constructed default, neutral (0), for
// SetDouble, SetInteger and SetError. A value the feature holds already
// keeps its quality, whatever writes it.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLSpecValRoot.h"

#include <functional>
#include <vector>

namespace {

class NewValueQuality : public FeatureTest {
 protected:
  NewValueQuality() : _declaring(StartUp("NqDeclaring")), _writer(StartUp("NqWriter")) {}
  // The declaring startup and a feature of another type, with no level
  // above it: nothing is inherited when it writes the declaring startup's
  // attributes, so each write creates its value.
  ZYLSpecObject* _declaring;
  ZYLSpecObject* _writer;
};

TEST_F(NewValueQuality, OnePerSetOperationWithNothingInherited) {
  _SEQUENCE_octet name;
  name.length(2);
  name[0] = 'N';
  name[1] = '1';
  ZYLSpecObject* pointed = StartUp("NqPointed");
  struct Row {
    const char* _operation;
    int _kind;
    std::function<void(ZYLSpecObject*, ZYLSpecAttribute*)> _write;
    int _quality;
  };
  const std::vector<Row> rows = {
      {"SetDouble", tk_real, [](ZYLSpecObject* f, ZYLSpecAttribute* k) { f->SetDouble(k, 2.5); }, sp_NEUTRAL},
      {"SetInteger", tk_integer, [](ZYLSpecObject* f, ZYLSpecAttribute* k) { f->SetInteger(k, 3); }, sp_NEUTRAL},
      {"SetBoolean", tk_boolean, [](ZYLSpecObject* f, ZYLSpecAttribute* k) { f->SetBoolean(k, 1); }, sp_OUT},
      {"SetOctet", tk_octet, [](ZYLSpecObject* f, ZYLSpecAttribute* k) { f->SetOctet(k, 200); }, sp_OUT},
      {"SetString", tk_string,
       [](ZYLSpecObject* f, ZYLSpecAttribute* k) { f->SetString(k, ZYLUnicodeString("s")); }, sp_OUT},
      {"SetExternalObject", tk_external,
       [&](ZYLSpecObject* f, ZYLSpecAttribute* k) { f->SetExternalObject(k, pointed); }, sp_OUT},
      {"SetExternalObjectName", tk_external,
       [&](ZYLSpecObject* f, ZYLSpecAttribute* k) { f->SetExternalObjectName(k, name); }, sp_OUT},
      {"SetError", tk_error,
       [](ZYLSpecObject* f, ZYLSpecAttribute* k) {
         auto* error = new ZYLSpecInputError(ZYLSpecInputError::NullParameter);
         f->SetError(k, error);
         error->Release();  // the value holds it
       },
       sp_NEUTRAL},
  };
  for (const Row& r : rows) {
    const std::string attrName = std::string("Nq") + r._operation;
    ZYLSpecAttribute* key = _declaring->AddAttribute(attrName.c_str(), r._kind, tk_list, "", sp_OUT);
    ASSERT_NE(key, nullptr) << r._operation;
    ASSERT_EQ(_writer->GetValRoot(key), nullptr) << r._operation << ": nothing to inherit";
    {
      TraceCapture trace;  // the key is known on no level of the writer
      r._write(_writer, key);
      EXPECT_TRUE(Contains(trace.Text(), "Creating an unherited valroot")) << r._operation;
    }
    ZYLSpecValRoot* own = _writer->GetOwnValRoot(key);
    ASSERT_NE(own, nullptr) << r._operation;
    EXPECT_EQ(own->GetQuality(), r._quality) << r._operation;
    EXPECT_EQ(_writer->GetQuality(key), r._quality) << r._operation;
    // The declaring startup's own value is made with the declaration and
    // takes the declared quality there; a write finds it and keeps that
    // quality.
    r._write(_declaring, key);
    EXPECT_EQ(_declaring->GetQuality(key), sp_OUT) << r._operation;
  }
}

}  // namespace
