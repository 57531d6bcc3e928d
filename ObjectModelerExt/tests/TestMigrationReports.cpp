// Migration reports: the golden report (columns, long statuses, zero counts
// left out, a status added after the first row), names and texts refused,
// the element description over real entities, and the report holders.
#include "ZYLMOBuilders.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLReportMigr.h"
#include "ZYLReportServices.h"
#include "ZYLTestScratch.h"

#include <cstring>
#include <fstream>
#include <sstream>

// An element whose description the test sets.
class TestReportElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // A null _name gives a null pointer and not an empty text, which lets a test describe an element
  // without a name. GetId does the same with _id.
  std::unique_ptr<char[]> GetName() { return Text(_name); }
  ZYLUnicodeString GetType() { return ZYLUnicodeString(_type.c_str()); }
  std::unique_ptr<char[]> GetId() { return Text(_id); }
  ZYLListValZYLUnicodeString GetResult() { return _result; }
  void SetResult(const ZYLListValZYLUnicodeString& iResult) { _result = iResult; }

  // The pointer is stored and not the characters, so the text must outlive the element; the tests
  // pass literals.
  const char* _name = nullptr;
  std::string _type;
  const char* _id = nullptr;
  ZYLListValZYLUnicodeString _result;

 private:
  static std::unique_ptr<char[]> Text(const char* iText) {
    if (!iText) return nullptr;
    // The buffer has the full fixed size whatever the length of the text. The snprintf below cuts
    // a longer text to fit and still ends it with a zero. The caller owns the buffer.
    auto text = std::make_unique<char[]>(ZYLReportMigrTextBytes);
    std::snprintf(text.get(), ZYLReportMigrTextBytes, "%s", iText);
    return text;
  }
};
ZYLImplementClass(TestReportElement, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerExtTests");
ZYLBindInterface(ZYLIReportMigr, TestReportElement);

namespace {

std::string ReadFile(const std::string& iPath) {
  // Opened in binary so that line ends are compared as they were written. A file that cannot be
  // opened gives an empty string, which is why the golden text is checked for being empty before
  // use.
  std::ifstream in(iPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string GoldenFolder() {
  // The environment variable wins; without it the folder of this source file is used, as it was
  // known when the test was built.
  const char* dir = std::getenv("ZYL_TEST_SOURCE_DIR");
  return (dir ? std::string(dir) : std::filesystem::path(__FILE__).parent_path().string()) + "/golden";
}

// An element held by the test: its description and its interface.
struct Element {
  Element(const char* iName, const char* iType, const char* iId, std::initializer_list<const char*> iResults)
      : _impl(new TestReportElement) {
    _impl->_name = iName;
    _impl->_type = iType;
    _impl->_id = iId;
    for (const char* r : iResults) _impl->_result.Append(ZYLUnicodeString(r));
    // The interface handle takes its own reference, so the Release that follows leaves it as the
    // owner. _impl is a plain pointer and stays valid only as long as _itf does.
    _itf = ZYLIReportMigr_var(_impl);
    _impl->Release();
  }
  TestReportElement* _impl;
  ZYLIReportMigr_var _itf;
};

const char* const k25 = "Partially migrated: faces";       // 25 characters
const char* const k30 = "Not migrated: no geometry left";  // 30 characters

TEST(MigrationReport, GoldenFile) {
  ScratchFolder scratch;
  const std::string folder = scratch / "reports";  // not there yet: made on the way
  ScopedEnv env("ZYLReport", folder);
  ZYLListValZYLUnicodeString statuses;
  for (const char* s : {"Migrated", k25, k30}) statuses.Append(ZYLUnicodeString(s));
  ZYLReportServices report;
  // The report works on the caller's list and not on a copy: AddStatus below makes statuses grow.
  // The list is declared before the report, so it is destroyed after it.
  report.InitStatusTable(&statuses);
  ASSERT_EQ(report.InitializeRpt("migration", "/in/PART1.model", "/out/PART1.ZYLPart"), S_OK);
  const std::string path = folder + "/migration.rpt";
  EXPECT_EQ(std::string(report.GetReportPath()), path);
  report.InfoRpt("Units", "millimetres");
  report.InfoRpt("Units", nullptr);  // no block

  Element bracket("Bracket", "40 - 0", "Jele 3", {"done"});
  // The elements differ in what they lack: a name here, then an identifier with a blank result,
  // and finally a type. Only the element with an empty type is left out of the report.
  Element unnamed(nullptr, "130 - 0", "Jele 7", {"r1", "r2"});
  Element longName("VeryLongElementName123", "40 - 0", nullptr, {" "});
  Element spacer("Spacer", "40 - 0", "Jele 12", {"kept as is"});
  Element untyped("NoEntity", "", "Jele 1", {"x"});
  // Statuses are numbered from 1 in the order of the table, so 1 is Migrated and 3 is the
  // 30-character one.
  report.DetailRpt(bracket._itf, 1);
  // A status added after the first row: rows under it are counted too.
  report.AddStatus(ZYLUnicodeString("Skipped"));
  report.AddStatus(ZYLUnicodeString("Migrated"));  // already there
  // Three statuses at first plus Skipped make four; adding Migrated again changed nothing.
  ASSERT_EQ(statuses.Size(), 4);
  // A status can be given by its text as well as by its number; k25 is the second in the table.
  report.DetailRpt(unnamed._itf, ZYLUnicodeString(k25));
  report.DetailRpt(longName._itf, 3);
  report.DetailRpt(spacer._itf, ZYLUnicodeString("Skipped"));
  // Neither written nor counted.
  report.DetailRpt(untyped._itf, 1);
  // With four statuses the valid numbers are 1 to 4, so 0 and 5 lie just outside on either side.
  // An unknown text and a null element are ignored in the same way.
  report.DetailRpt(bracket._itf, 0);
  report.DetailRpt(bracket._itf, 5);
  report.DetailRpt(bracket._itf, ZYLUnicodeString("Unknown"));
  report.DetailRpt(ZYLIReportMigr_var(), 1);
  // The same element may be reported twice: this is a second row, and Migrated now counts 2.
  report.DetailRpt(bracket._itf, ZYLUnicodeString("Migrated"));
  report.WriteRpt();

  std::string golden = ReadFile(GoldenFolder() + "/MigrationReport.rpt");
  ASSERT_FALSE(golden.empty());
  // The report contains its own path, which changes with the scratch folder. The golden file holds
  // a six-character mark in its place, and it is replaced before the comparison.
  golden.replace(golden.find("@PATH@"), 6, path);
  EXPECT_EQ(ReadFile(path), golden);
}

TEST(MigrationReport, NamesAndTextsThatAreRefused) {
  ScratchFolder scratch;
  const std::string folder = scratch / "reports";
  ScopedEnv env("ZYLReport", folder);
  // As many characters as the field has bytes, which leaves no room for the closing zero: the
  // shortest text that must be refused.
  const std::string longText(ZYLReportFieldBytes, 'x');
  struct Case {
    const char* name;
    const char* input;
    HRESULT expected;
  } cases[] = {
      {"../escaped", "in", E_INVALIDARG},
      {"..\\escaped", "in", E_INVALIDARG},
      {"sub/report", "in", E_INVALIDARG},
      {"", "in", E_INVALIDARG},
      {nullptr, "in", E_INVALIDARG},
      {"fine", longText.c_str(), E_INVALIDARG},
      {"fine", nullptr, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "null");
    ZYLReportServices report;
    EXPECT_EQ(report.InitializeRpt(c.name, c.input, "out"), c.expected);
    if (c.expected != S_OK) {
      // A refused report keeps an empty path, so nothing suggests that a file was opened.
      EXPECT_STREQ(report.GetReportPath(), "");
    }
  }
  // From the reports folder, ../escaped would land one level up, in the scratch folder, so that is
  // where a stray file is looked for.
  EXPECT_FALSE(std::filesystem::exists(scratch / "escaped.rpt"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/fine.rpt"));
  // A path that does not fit its field.
  ScopedEnv deep("ZYLReport", folder + "/" + std::string(ZYLReportFieldBytes, 'd'));
  ZYLReportServices tooLong;
  EXPECT_NE(tooLong.InitializeRpt("r", "in", "out"), S_OK);
  // A null value stands for the variable not being set; without a folder the report cannot start
  // and answers E_FAIL.
  ScopedEnv none("ZYLReport", nullptr);
  ZYLReportServices noFolder;
  EXPECT_EQ(noFolder.InitializeRpt("r", "in", "out"), E_FAIL);
  noFolder.InfoRpt("label", "text");  // writes nowhere, harmlessly
  noFolder.WriteRpt();
}

TEST(MigrationReport, CopiesOwnTheirSummaryAndHoldersFreeTheirReport) {
  ScratchFolder scratch;
  ScopedEnv env("ZYLReport", scratch.Path());
  ZYLListValZYLUnicodeString statuses;
  statuses.Append(ZYLUnicodeString("Migrated"));
  // Made with new because the holder takes it over: CleanStaticSpaceReport frees it, and the test
  // must not.
  auto* report = new ZYLReportServices;
  report->InitStatusTable(&statuses);
  ASSERT_EQ(report->InitializeRpt("held", "in", "out"), S_OK);
  Element bracket("Bracket", "40 - 0", "Jele 3", {"done"});
  report->DetailRpt(bracket._itf, 1);
  {
    ZYLReportServices copy(*report);
    EXPECT_STREQ(copy.GetReportPath(), report->GetReportPath());
    // The original has counted one Migrated row. If the copy shared its summary, this row would
    // bring the figure to 2, and the text checked at the end would not be found.
    copy.DetailRpt(bracket._itf, 1);  // the copy's summary is its own (no file)
  }
  SetStaticSpaceReport(report);
  EXPECT_EQ(GetStaticSpaceReport(), report);
  // The two holders are separate: setting the space report leaves the draw one empty.
  EXPECT_EQ(GetStaticDrawReport(), nullptr);
  // The report has to be written before the holder is cleaned, since report points to a freed
  // object afterwards. The file is then read back without it.
  GetStaticSpaceReport()->WriteRpt();
  CleanStaticSpaceReport();
  EXPECT_EQ(GetStaticSpaceReport(), nullptr);
  const std::string text = ReadFile(scratch / "held.rpt");
  EXPECT_NE(text.find("Migrated                40 - 0                   1\n"), std::string::npos) << text;
  SetStaticDrawReport(new ZYLReportServices);
  CleanStaticDrawReport();
  EXPECT_EQ(GetStaticDrawReport(), nullptr);
}

class ReportMigr : public ZYLMOExtTest {};

TEST_F(ReportMigr, DescribesTheEntityBehindAnElement) {
  // Attaches the description to the element type at run time. The handles requested below depend
  // on it, for the real entity and for the loose plug alike.
  ZYLReportMigr::MetaObject()->SetExtensionOf(ZYLMOElementTypeName);
  ZYLMOModel* model = ZYLMOBuildModel();
  ZYLMOEntity* entity = ZYLMOBuildEntity(model, ZYLMOTypeSelectable, 7, "Bracket of the frame");
  ASSERT_NE(entity, nullptr);
  ZYLMOBuildModel();  // another model is current: the element's own is read
  ZYLIReportMigr_var element(entity->GetPlug());
  ASSERT_TRUE(!!element);
  std::unique_ptr<char[]> name = element->GetName();
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name.get(), "Bracket of the frame");
  // The text is the primary type, a dash and the secondary type: 40 and 7 give 40 - 7.
  EXPECT_EQ(element->GetType().Std(), "40 - 7");
  std::unique_ptr<char[]> id = element->GetId();
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(std::string(id.get()), "Jele " + std::to_string(entity->GetJele()));
  ZYLListValZYLUnicodeString result = element->GetResult();
  // Until a result is set, the element answers one blank text and not an empty list.
  ASSERT_EQ(result.Size(), 1);
  EXPECT_EQ(result[1].Std(), " ");
  ZYLListValZYLUnicodeString set;
  set.Append(ZYLUnicodeString("converted"));
  element->SetResult(set);
  EXPECT_EQ(element->GetResult(), set);

  // An element without entity: no name, no identifier, an empty type.
  auto* loose = new ZYLMOPlug(ZYLMOElementTypeName, ZYLMOElementTypeName);
  {
    // Kept in a block of its own so that the handle lets go of the plug before the test releases
    // its own reference.
    ZYLIReportMigr_var detached(loose);
    ASSERT_TRUE(!!detached);
    EXPECT_EQ(detached->GetName(), nullptr);
    EXPECT_EQ(detached->GetId(), nullptr);
    EXPECT_TRUE(detached->GetType().IsEmpty());
  }
  loose->Release();
}

}  // namespace
