// The edition of patterns: a double-click on a rectangular, circular or
// user pattern runs an edit command holding the pattern's modify command in edit
// mode on the feature (ZYLPrtRectPatternEdit, ZYLPrtCircPatternEdit,
// ZYLPrtUserPatternEdit: ZYLIEdit on "RectPattern", "CircPattern" and
// "UserPattern");
// ZYLPrtPatternEditComp names the feature edited with any pattern, its item
// (ZYLIEditComponent on "RectPattern", "CircPattern" and "UserPattern").
#ifndef ZYLPrtPatternEdit_h
#define ZYLPrtPatternEdit_h

#include "ZYLIEdit.h"
#include "ZYLIEditComponent.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyCircularPatternCommand.h"
#include "ZYLPrtModifyRectangularPatternCommand.h"
#include "ZYLPrtModifyUserPatternCommand.h"

// Holds one modify command through its base for as long as it lives, and knows it by its exact
// type through _modify.
class ZYLPrtEditRectPatternCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditRectPatternCommand(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditRectPatternCommand() override;
  // Copying is barred because a copy would carry the same plain pointer without a reference of its
  // own.
  ZYLPrtEditRectPatternCommand(const ZYLPrtEditRectPatternCommand&) = delete;
  ZYLPrtEditRectPatternCommand& operator=(const ZYLPrtEditRectPatternCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  // The pointer is lent, not given: a caller that needs it beyond the life of this edit command
  // must take its own reference.
  ZYLPrtModifyRectangularPatternCommand* GetModifyCommand() const { return _modify; }

 private:
  // Private because it consumes the creation reference of iModify; a caller passing a command it
  // still counted on would lose that reference.
  ZYLPrtEditRectPatternCommand(const ZYLISpecObject_var& iFeature, ZYLPrtModifyRectangularPatternCommand* iModify);
  // Not counted. The base's handle keeps the command alive, and the destructor merely clears this.
  ZYLPrtModifyRectangularPatternCommand* _modify;
};

// Keeps no state between calls; whatever an edition needs lives in the command that Activate
// returns.
class ZYLPrtRectPatternEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtRectPatternEdit();
  ~ZYLPrtRectPatternEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

// Follows the same ownership scheme as the rectangular edit command, with the circular modify
// command as its typed pointer.
class ZYLPrtEditCircPatternCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditCircPatternCommand(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditCircPatternCommand() override;
  ZYLPrtEditCircPatternCommand(const ZYLPrtEditCircPatternCommand&) = delete;
  ZYLPrtEditCircPatternCommand& operator=(const ZYLPrtEditCircPatternCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyCircularPatternCommand* GetModifyCommand() const { return _modify; }

 private:
  ZYLPrtEditCircPatternCommand(const ZYLISpecObject_var& iFeature, ZYLPrtModifyCircularPatternCommand* iModify);
  ZYLPrtModifyCircularPatternCommand* _modify;
};

class ZYLPrtCircPatternEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtCircPatternEdit();
  ~ZYLPrtCircPatternEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

// Same scheme again, but it offers no accessor to its modify command, so that command is reached
// only through the base.
class ZYLPrtEditUserPatternCommand : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditUserPatternCommand(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditUserPatternCommand() override;
  ZYLPrtEditUserPatternCommand(const ZYLPrtEditUserPatternCommand&) = delete;
  ZYLPrtEditUserPatternCommand& operator=(const ZYLPrtEditUserPatternCommand&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;

 private:
  ZYLPrtEditUserPatternCommand(const ZYLISpecObject_var& iFeature, ZYLPrtModifyUserPatternCommand* iModify);
  ZYLPrtModifyUserPatternCommand* _modify;
};

class ZYLPrtUserPatternEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtUserPatternEdit();
  ~ZYLPrtUserPatternEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

// One class serves all three pattern types, since it asks only for the item through the common
// pattern interface.
class ZYLPrtPatternEditComp : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtPatternEditComp();
  ~ZYLPrtPatternEditComp() override;
  // The list is allocated for the caller and holds at most one element, the item.
  ZYLListValZYLBaseUnknown_var* GetComponent();
};

#endif
