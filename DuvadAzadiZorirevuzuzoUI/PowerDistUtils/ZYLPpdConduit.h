// The cable pull conduit of an analysis project: the cable diameter, the
// cable pull job file chosen in the panel, and the paths of the files it
// hands to the cable pull program, the global data file "ZYLGlb" and the
// segment data file "ZYLSeg".
//
// The two data files lie in the recorder's output folder (DUD_ODT_OUT) when
// a session is replayed or captured and that variable is set, otherwise in
// the process's private temporary folder (owner only), so that no other user
// can place or read them; the given folder is used only when neither exists.
// Lifetime: owned by its project. Failures: none raised; an empty path means
// the file has no place.
#ifndef ZYLPpdConduit_h
#define ZYLPpdConduit_h

#include "ZYLUnicodeString.h"

class ZYLPpdConduit {
 public:
  ZYLPpdConduit();
  explicit ZYLPpdConduit(const ZYLUnicodeString& iDirectory);
  virtual ~ZYLPpdConduit();
  ZYLPpdConduit(const ZYLPpdConduit&) = delete;
  ZYLPpdConduit& operator=(const ZYLPpdConduit&) = delete;

  // Places the two data files (see above); an empty folder changes nothing.
  void SetEDSAPath(const ZYLUnicodeString& iDirectory);
  // Keeps the diameter as text ("%g").
  void SetCableDia(const double& iDiameter);
  // The kept diameter read back, 0 when it does not read.
  double GetCableDia() const;
  // An empty path is ignored.
  void SetJobFilePath(const ZYLUnicodeString& iPath);
  ZYLUnicodeString GetJobFilePath() const { return _jobFilePath; }
  ZYLUnicodeString GetGlobalDataLoc() const { return _globalDataPath; }
  ZYLUnicodeString GetSegmentDataLoc() const { return _segmentDataPath; }

 private:
  ZYLUnicodeString _cableDiameter;
  ZYLUnicodeString _jobFilePath;
  ZYLUnicodeString _globalDataPath;
  ZYLUnicodeString _segmentDataPath;
};

#endif
