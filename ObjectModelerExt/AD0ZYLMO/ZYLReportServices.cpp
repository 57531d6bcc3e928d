/*
 * Writes a migration report row by row while counting the rows in memory for a summary at the end.
 * InitStatusTable has to come before the rows, since without a table no status is found and
 * DetailRpt writes nothing, and InitializeRpt has to open the file before any text can reach it.
 * Both forms of DetailRpt end in WriteDetail, which reads the element, lets Count raise the
 * counter of its type and status, and writes the row. WriteRpt turns the counters into the
 * summary.
 */
#include "ZYLReportServices.h"

#include "ZYLEnv.h"
#include "ZYLFileServices.h"

#include <cstring>
#include <string>

namespace {

const char* const kReportFolderVariable = "ZYLReport";
const char* const kReportExtension = ".rpt";

// Column widths of a row: the header word and the blanks after it.
constexpr int kNameWidth = 17;
constexpr int kTypeWidth = 17;
constexpr int kIdWidth = 15;
constexpr int kStatusWidth = 25;
// Blanks before each further result of a row.
constexpr int kFurtherResultIndent = 68;
// Widths of the summary's status and type columns.
constexpr int kSummaryStatusWidth = 24;
constexpr int kSummaryTypeWidth = 25;

const char* const kResultsHeader =
    "Elt_Name         Elt_Type         Elt_Id         Status                   ResultOfMigr";
const char* const kSummaryHeader = "Statut                  Type of Element          Number of Element(s)";

// The status count of the last table set or grown, by any report.
int32_t gProcessStatusCount = 0;

ZYLReportServices* gSpaceReport = nullptr;
ZYLReportServices* gDrawReport = nullptr;

// A bare file name: not empty, no folder separator.
bool IsBareFileName(const char* iName) { return iName && *iName && !std::strpbrk(iName, "/\\"); }

// Copies a text into a field when it fits with its 0; an empty text for
// null. False (the field emptied) when it does not fit.
bool CopyField(const char* iText, char (&oField)[ZYLReportFieldBytes]) {
  const char* text = iText ? iText : "";
  const size_t length = std::strlen(text);
  // A text of 255 characters still fits with its 0; one of 256 is refused rather than cut.
  if (length >= static_cast<size_t>(ZYLReportFieldBytes)) {
    oField[0] = '\0';
    return false;
  }
  std::memcpy(oField, text, length + 1);
  return true;
}

// The blanks are the distance between width and length, whichever is larger: width 17 gives 12
// blanks after 5 characters, none after 17 and 3 after 20.
int Gap(int iWidth, size_t iLength) {
  const long gap = static_cast<long>(iWidth) - static_cast<long>(iLength);
  return static_cast<int>(gap < 0 ? -gap : gap);
}

}  // namespace

ZYLReportServices::ZYLReportServices() = default;

ZYLReportServices::~ZYLReportServices() {
  if (_output.is_open()) _output.close();
}

ZYLReportServices::ZYLReportServices(const ZYLReportServices& iOther) { CopyFields(iOther); }

ZYLReportServices& ZYLReportServices::operator=(const ZYLReportServices& iOther) {
  // Assigning a report to itself must do nothing, or it would close its own file.
  if (this != &iOther) {
    if (_output.is_open()) _output.close();
    CopyFields(iOther);
  }
  return *this;
}

void ZYLReportServices::CopyFields(const ZYLReportServices& iOther) {
  _statusCount = iOther._statusCount;
  // The records are copied, so rows counted later in one report do not change the other's summary.
  _summary = iOther._summary ? std::make_unique<std::vector<Summary>>(*iOther._summary) : nullptr;
  std::memcpy(_reportPath, iOther._reportPath, sizeof _reportPath);
  std::memcpy(_inputFile, iOther._inputFile, sizeof _inputFile);
  std::memcpy(_outputFile, iOther._outputFile, sizeof _outputFile);
  // Only the pointer is copied: both reports use the caller's one list, while each keeps its own
  // _statusCount.
  _statusTable = iOther._statusTable;
  _resultsHeaderWritten = iOther._resultsHeaderWritten;
}

void ZYLReportServices::InitStatusTable(ZYLListValZYLUnicodeString* iTable) {
  _statusCount = iTable ? iTable->Size() : 0;
  gProcessStatusCount = _statusCount;
  // A null or empty list brings the count to 0 but leaves the table pointer as it was.
  if (_statusCount != 0) _statusTable = iTable;
}

void ZYLReportServices::AddStatus(const ZYLUnicodeString& iStatus) {
  // Locate answers a 1-based index, 0 when the status is absent, so a status already listed is
  // neither appended nor counted twice.
  if (!_statusTable || _statusTable->Locate(iStatus) != 0) return;
  _statusTable->Append(iStatus);
  ++_statusCount;
  gProcessStatusCount = _statusCount;
}

HRESULT ZYLReportServices::InitializeRpt(const char* iName, const char* iInputFile, const char* iOutputFile) {
  if (_output.is_open()) _output.close();
  // Emptied first, so that a refused name or a missing folder variable does not leave the path of
  // an earlier report behind.
  _reportPath[0] = '\0';
  // The name joins the report folder: a bare file name only.
  if (!IsBareFileName(iName) || !CopyField(iInputFile, _inputFile) || !CopyField(iOutputFile, _outputFile))
    return E_INVALIDARG;
  const char* folder = ZYLGetEnv(kReportFolderVariable);
  if (!folder || !*folder) return E_FAIL;
  // The result of the creation is not looked at: if the folder is still absent, the open below
  // fails and the answer is E_FAIL.
  if (ZYLGetFileInfo(folder, nullptr) != 0) ZYLCreateDirectory(folder);
  const std::string fileName = std::string(iName) + kReportExtension;
  if (ZYLMakePath(folder, fileName.c_str(), _reportPath, ZYLReportFieldBytes) != 0) {
    _reportPath[0] = '\0';
    return E_INVALIDARG;
  }
  // A successful open also clears the stream's error state, so writes tried while no file was open
  // do not block this report.
  _output.open(_reportPath, std::ios::out | std::ios::trunc);
  if (!_output.is_open()) return E_FAIL;
  _output << "HEADER \n"
          << "Report File Name       " << _reportPath << "\n"
          << "Originating Files Data \n"
          << "    Input File         " << _inputFile << "\n"
          << "    Output File        " << _outputFile << "\n"
          << "\n";
  _output.flush();
  return S_OK;
}

void ZYLReportServices::InfoRpt(const char* iLabel, const char* iText) {
  if (iLabel && iText) _output << "\n\nINFORMATIONS\n" << iLabel << "       " << iText << "\n\n";
  _output.flush();
}

const ZYLUnicodeString* ZYLReportServices::StatusAt(int32_t iStatus) const {
  // The bound is the table's size at this moment, not _statusCount, because the caller owns the
  // list and may have changed it.
  if (!_statusTable || iStatus < 1 || iStatus > _statusTable->Size()) return nullptr;
  return &(*_statusTable)[iStatus];
}

void ZYLReportServices::WriteBlanks(int iCount) {
  for (int i = 0; i < iCount; ++i) _output.put(' ');
}

void ZYLReportServices::WriteColumn(const char* iValue, int iWidth) {
  // A missing value fills its whole column, so the columns after it keep their place.
  if (!iValue) {
    WriteBlanks(iWidth);
    return;
  }
  _output << iValue;
  WriteBlanks(Gap(iWidth, std::strlen(iValue)));
}

void ZYLReportServices::Count(const ZYLUnicodeString& iType, int32_t iStatus) {
  if (!_summary) _summary = std::make_unique<std::vector<Summary>>();
  // The pointer stays valid because the vector grows only in the push_back below, after which the
  // pointer is taken again.
  Summary* record = nullptr;
  for (Summary& s : *_summary)
    if (s._type == iType) {
      record = &s;
      break;
    }
  if (!record) {
    // The process-wide count may stem from another report's table, so this size is only a start.
    // With a count of 3, a first row under status 4 makes the vector grow from 3 to 4 counters,
    // and the one at position 3 becomes 1.
    _summary->push_back(Summary{iType, std::vector<int32_t>(gProcessStatusCount > 0 ? gProcessStatusCount : 0, 0)});
    record = &_summary->back();
  }
  // A status added after the record was made: its counters grow.
  if (static_cast<size_t>(iStatus) > record->_counters.size()) record->_counters.resize(static_cast<size_t>(iStatus), 0);
  // The status is at least 1 here, since WriteDetail has already found its name through StatusAt,
  // so the subtraction cannot wrap.
  ++record->_counters[static_cast<size_t>(iStatus) - 1];
}

void ZYLReportServices::DetailRpt(const ZYLIReportMigr_var& iElement, int32_t iStatus) {
  if (iStatus < 1 || iStatus > _statusCount) return;
  WriteDetail(iElement, iStatus);
}

void ZYLReportServices::WriteDetail(const ZYLIReportMigr_var& iElement, int32_t iStatus) {
  const ZYLUnicodeString* status = StatusAt(iStatus);
  if (!iElement || !status) return;  // no element, or the caller's table shrank since
  std::unique_ptr<char[]> name = iElement->GetName();
  const ZYLUnicodeString type = iElement->GetType();
  std::unique_ptr<char[]> id = iElement->GetId();
  const ZYLListValZYLUnicodeString results = iElement->GetResult();
  // Tested before Count and before any output, so an element without a type leaves no trace in the
  // rows, the summary or the header flag.
  if (type.IsEmpty()) return;
  Count(type, iStatus);
  // Written only once a row is certain to follow; a report without rows has no results block.
  if (!_resultsHeaderWritten) {
    _output << "\n\nRESULTS\n" << kResultsHeader << "\n";
    _resultsHeaderWritten = 1;
  }
  WriteColumn(name.get(), kNameWidth);
  WriteColumn(type.ConvertToChar(), kTypeWidth);
  WriteColumn(id.get(), kIdWidth);
  WriteColumn(status->ConvertToChar(), kStatusWidth);
  // The first result continues the row after the status column; the others start their own lines
  // and need the indent.
  bool first = true;
  for (const ZYLUnicodeString& result : results) {
    if (!first) WriteBlanks(kFurtherResultIndent);
    _output << result.ConvertToChar() << "\n";
    first = false;
  }
  if (first) _output << "\n";  // no result: the row ends after its status
  _output.flush();
}

void ZYLReportServices::DetailRpt(const ZYLIReportMigr_var& iElement, const ZYLUnicodeString& iStatus) {
  // The index comes straight from the table, so this form goes to WriteDetail without the test
  // against _statusCount.
  const int32_t index = _statusTable ? _statusTable->Locate(iStatus) : 0;
  if (index == 0) return;
  WriteDetail(iElement, index);
}

void ZYLReportServices::WriteRpt() {
  if (_summary) {
    _output << "\n\nSUMMARY \n" << kSummaryHeader << "\n";
    for (const Summary& record : *_summary) {
      for (int32_t status = 1; status <= _statusCount; ++status) {
        const size_t at = static_cast<size_t>(status) - 1;
        // A record may have fewer counters than there are statuses, when statuses were added after
        // its last growth; the absent ones count as 0. With 3 statuses, counters 2, 0, 1 give two
        // lines, for statuses 1 and 3.
        const int32_t count = at < record._counters.size() ? record._counters[at] : 0;
        const ZYLUnicodeString* name = StatusAt(status);
        if (count == 0 || !name) continue;
        _output << name->ConvertToChar();
        // The length is in bytes, as with strlen in the rows, so a character of several bytes
        // takes that many places of the column.
        WriteBlanks(Gap(kSummaryStatusWidth, static_cast<size_t>(name->GetLengthInByte())));
        if (!record._type.IsEmpty()) {
          _output << record._type.ConvertToChar();
          WriteBlanks(Gap(kSummaryTypeWidth, static_cast<size_t>(record._type.GetLengthInByte())));
        }
        _output << count << "\n";
      }
    }
  }
  _output.flush();
}

void SetStaticSpaceReport(ZYLReportServices* iReport) { gSpaceReport = iReport; }
ZYLReportServices* GetStaticSpaceReport() { return gSpaceReport; }
// Clearing the holder keeps a later Get from answering a deleted report and makes a second call
// harmless, as deleting null does nothing.
void CleanStaticSpaceReport() {
  delete gSpaceReport;
  gSpaceReport = nullptr;
}

void SetStaticDrawReport(ZYLReportServices* iReport) { gDrawReport = iReport; }
ZYLReportServices* GetStaticDrawReport() { return gDrawReport; }
void CleanStaticDrawReport() {
  delete gDrawReport;
  gDrawReport = nullptr;
}
