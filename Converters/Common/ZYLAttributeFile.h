// Writer of a part's attribute file, the text file with the extension "cmis"
// beside its VRP file:
//   "Version 1"
//   axis blocks: "**axis", 12 numbers one a line (x, y, z axes, origin in
//     millimetres, "%g"), optionally key TAB name, "**endaxis";
//   attribute blocks: "**attributes", lines `name` TAB value (a back-quote in
//     the name doubled), "**endattributes".
// Lifetime: one file at a time per writer; the destructor closes it.
// Failures: OpenAttributeFile answers -1 when the file cannot be made (path
// too long or not writable) and nothing is written; every later write is then
// refused. CloseAttributeFile answers -1 when any write or the close failed.
#ifndef ZYLAttributeFile_h
#define ZYLAttributeFile_h

#include <cstdio>
#include <memory>
#include <string>

class ZYLAttributeFile {
 public:
  ZYLAttributeFile() = default;
  ZYLAttributeFile(const ZYLAttributeFile&) = delete;
  ZYLAttributeFile& operator=(const ZYLAttributeFile&) = delete;
  ~ZYLAttributeFile();

  // The attribute path of a VRP path: everything after the last "." of its
  // name replaced by "cmis" ("cmis" appended when the name has no ".").
  static std::string AttributePath(const std::string& iVRPPath);

  int OpenAttributeFile(const std::string& iVRPPath);
  bool IsOpen() const { return _File != nullptr; }
  const std::string& Path() const { return _Path; }
  int WriteAttributeAxis(const double iNumbers[12], const char* iKey, const std::string& iName);
  int BeginAttributes();
  int WriteAttribute(const std::string& iName, const std::string& iValue);
  int EndAttributes();
  int CloseAttributeFile();

 private:
  int Put(const std::string& iLine);

  struct Closer {
    void operator()(FILE* iFile) const { fclose(iFile); }
  };
  std::unique_ptr<FILE, Closer> _File;
  std::string _Path;
  bool _Failed = false;
};

#endif
