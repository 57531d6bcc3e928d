// The roll: the folders where the session writes its recovery copies. The
// stand-in makes one private folder per roll under the temporary directory;
// tests may point the roll and working folders elsewhere (SetRollCS,
// SetRollWS), and such folders are left alone when the roll goes.
#ifndef ZYLRoll_h
#define ZYLRoll_h

#include <string>

class ZYLRoll {
 public:
  // The main roll; null until one is made with CreateMain.
  static ZYLRoll* GetMain();
  static ZYLRoll* CreateMain();
  // Ends the main roll: its folders and their files are deleted.
  static void DeleteMain();

  // The roll folder of the current session, and the working folder.
  const char* GetRollCS() const;
  const char* GetRollWS() const;
  // The session ended: the roll keeps its folders for the next session.
  void SessionEnd();
  int GetSessionEndCount() const { return _sessionEnds; }
  // The roll (or working) folder taken from the caller from now on; null or
  // empty gives back the private one. Answers the folder now in use.
  const char* SetRollCS(const char* iFolder);
  const char* SetRollWS(const char* iFolder);

 private:
  ZYLRoll();
  ~ZYLRoll();
  ZYLRoll(const ZYLRoll&) = delete;
  ZYLRoll& operator=(const ZYLRoll&) = delete;
  char* _rollCS = nullptr;
  char* _rollWS = nullptr;
  int _sessionEnds = 0;
  std::string _rollCSSet;
  std::string _rollWSSet;
};

#endif
