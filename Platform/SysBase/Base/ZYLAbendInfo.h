// Crash-report information: what each library tells about its own state when
// the process fails.
//
// A library derives its information from ZYLAbendInfo with an information
// kind (a small number it owns), declares that kind once with
// SetInformationSpecs (kind, owner library, and two figures the report keeps
// as given), and answers Dump with a text of its own. Every living
// information is listed by the platform; Report gathers their texts.
//
// Lifetime: an information registers itself at construction and leaves the
// list at destruction; declarations last for the process. Nothing here
// raises: Dump may answer null (no text), Report skips it.
#ifndef ZYLAbendInfo_h
#define ZYLAbendInfo_h

#include <string>

class ZYLAbendInfo {
 public:
  explicit ZYLAbendInfo(int iKind);
  virtual ~ZYLAbendInfo();
  ZYLAbendInfo(const ZYLAbendInfo&) = delete;
  ZYLAbendInfo& operator=(const ZYLAbendInfo&) = delete;

  int GetInformationKind() const { return _kind; }
  // A new text (freed with free()) or null.
  virtual char* Dump() = 0;

  // Declares (or declares again) an information kind; answers 0, or -1 for
  // a null or empty owner name.
  static int SetInformationSpecs(int iKind, const char* iOwner, int iFirst, int iSecond);
  // 0 and the declaration of the kind (the owner's name stays valid for the
  // process), or -1 when the kind was never declared.
  static int GetInformationSpecs(int iKind, const char** oOwner, int* oFirst, int* oSecond);
  // The crash report: for each living information of a declared kind, in
  // order of construction, a line "<owner> (kind <n>):" and its Dump.
  static std::string Report();

 private:
  int _kind;
};

#endif
