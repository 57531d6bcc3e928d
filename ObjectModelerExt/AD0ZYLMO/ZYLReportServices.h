// The writer of one migration report: a ".rpt" text file in the folder named
// by the environment variable "ZYLReport", with a header naming the input
// and output files, information blocks, one row per migrated element and a
// summary of the elements of each type per status.
//
// Layout of the file (each line ends with "\n"):
//   "HEADER ", "Report File Name       <path>", "Originating Files Data ",
//   "    Input File         <input>", "    Output File        <output>", "";
//   per information block: "", "", "INFORMATIONS", "<label>       <text>", "";
//   before the first row: "", "", "RESULTS", the column header; a row: the
//   name, type, identifier and status in columns of 17, 17, 15 and 25
//   characters (a value of L characters is followed by |width - L| blanks, a
//   missing one by width blanks), the first result; each further result on
//   a line of its own after 68 blanks;
//   the summary: "", "", "SUMMARY ", its header, then per type met (first
//   met first) and per status with a non-zero count: the status followed by
//   |24 - L| blanks, the type (when not empty) followed by |25 - L| blanks,
//   the count.
//
// Statuses: the caller's list, kept by pointer (the caller keeps it alive;
// AddStatus appends to it), indexed from 1. Every InitStatusTable and
// AddStatus also sets one process-wide status count, which sizes the
// counters of summary records made afterwards; a record's counters grow
// when a row is counted under a status added after the record was made.
//
// Paths: the report's name must be a bare file name (no "/" or "\"): the
// file stays in the report folder, which is created (one level) when
// absent. The path, the input text and the output text are held in fields
// of ZYLReportFieldBytes bytes; a value that does not fit is refused.
//
// Lifetime: the report owns its stream and summary records; the destructor
// closes the file. A copy has the same fields, its own copy of the summary,
// and no open file.
//
// Failures: InitializeRpt answers E_INVALIDARG for a refused name or text,
// E_FAIL when the folder variable is missing or the file cannot be opened;
// nothing is written then, and later writes have no effect. The other
// operations write nothing for bad arguments (an index outside the table, a
// null element, an empty type, an unknown status name). Nothing throws.
#ifndef ZYLReportServices_h
#define ZYLReportServices_h

#include "ZYLIReportMigr.h"
#include "ZYLUnicodeString.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

// Size of the path and file-name fields, the terminating 0 included.
inline constexpr int ZYLReportFieldBytes = 256;

class ZYLReportServices {
 public:
  ZYLReportServices();
  ~ZYLReportServices();
  ZYLReportServices(const ZYLReportServices& iOther);
  ZYLReportServices& operator=(const ZYLReportServices& iOther);

  // The status count (and the process-wide one) becomes the list's size (0
  // for null); a non-empty list becomes the status table.
  void InitStatusTable(ZYLListValZYLUnicodeString* iTable);
  // Appends a status not yet in the table; nothing without a table.
  void AddStatus(const ZYLUnicodeString& iStatus);
  // Opens "<ZYLReport>/<iName>.rpt" (created or truncated) and writes the
  // header. S_OK, E_INVALIDARG or E_FAIL (see above).
  HRESULT InitializeRpt(const char* iName, const char* iInputFile, const char* iOutputFile);
  // An information block when both texts are given; flushes in every case.
  void InfoRpt(const char* iLabel, const char* iText);
  // The element's row under the status (1-based index or name), counted in
  // the summary.
  void DetailRpt(const ZYLIReportMigr_var& iElement, int32_t iStatus);
  void DetailRpt(const ZYLIReportMigr_var& iElement, const ZYLUnicodeString& iStatus);
  // The summary, when a row was counted; flushes in every case.
  void WriteRpt();

  // The report file's full path ("" before InitializeRpt succeeded).
  const char* GetReportPath() const { return _reportPath; }

 private:
  // The counts of one element type, per status (counter i for status i + 1).
  struct Summary {
    ZYLUnicodeString _type;
    std::vector<int32_t> _counters;
  };
  // A row under the status of the table at the index, and its count.
  void WriteDetail(const ZYLIReportMigr_var& iElement, int32_t iStatus);
  void Count(const ZYLUnicodeString& iType, int32_t iStatus);
  void WriteColumn(const char* iValue, int iWidth);
  void WriteBlanks(int iCount);
  // The status name of the table at the index, or null.
  const ZYLUnicodeString* StatusAt(int32_t iStatus) const;
  void CopyFields(const ZYLReportServices& iOther);

  int32_t _statusCount = 0;
  std::unique_ptr<std::vector<Summary>> _summary;
  std::ofstream _output;
  char _reportPath[ZYLReportFieldBytes] = {};
  char _inputFile[ZYLReportFieldBytes] = {};
  char _outputFile[ZYLReportFieldBytes] = {};
  ZYLListValZYLUnicodeString* _statusTable = nullptr;
  int32_t _resultsHeaderWritten = 0;
};

// The two process-wide report holders ("space" and "draw"). Set keeps the
// pointer (the report held before is not freed: its maker still owns it);
// Clean deletes the report held (made with new) and clears the holder.
void SetStaticSpaceReport(ZYLReportServices* iReport);
ZYLReportServices* GetStaticSpaceReport();
void CleanStaticSpaceReport();
void SetStaticDrawReport(ZYLReportServices* iReport);
ZYLReportServices* GetStaticDrawReport();
void CleanStaticDrawReport();

#endif
