// A small command for driving the stack as a host does: it records what the
// stack and the base call on it into a shared log.
#pragma once

#include <string>
#include <vector>

#include "draft/framework/CmdBase.h"

class CRecordingCommand : public CCmdBase {
 public:
  // Defaults give a level-2 command whose Begin accepts and which takes one point. A begins of 0
  // is returned from Begin, and the stack then deletes the command, logging "begin" then
  // "deleted".
  CRecordingCommand(std::vector<std::string>& log, int id, BYTE level = 2, int begins = 1, int pointCount = 1,
                    CDraftView* view = nullptr)
      : CCmdBase(id, view), log_(log), begins_(begins) {
    SetLevel(level);
    pointCount_ = pointCount;
  }
  // Logging here shows when the stack frees the command, including deletions made without End.
  ~CRecordingCommand() override { Log("deleted"); }

  int Begin(CDraftView* view) override {
    CCmdBase::Begin(view);
    Log("begin");
    return begins_;
  }
  int End(CDraftView* view) override {
    Log("end");
    return CCmdBase::End(view);
  }
  void Resume() override {
    Log("resume");
    CCmdBase::Resume();
  }
  // Each point is logged with %g, so a point (10,10) gives "1 execute (10,10)". Points are cleared
  // unless clearOnExecute is false, and the own done flag is set when doneOnExecute is true.
  void Execute(CDraftView*) override {
    std::string s = "execute";
    for (const PointRec& p : points_) s += " (" + Num(p.x) + "," + Num(p.y) + ")";
    Log(s);
    if (clearOnExecute) points_.clear();
    if (doneOnExecute) done_ = 1;
  }
  // Any number key reports itself handled and sets the typed point to (7,8).
  int OnNumberKey(CDraftView*, UINT ch, UINT, double& x, double& y) override {
    Log(std::string("own number key ") + static_cast<char>(ch));
    x = 7;
    y = 8;
    return 1;
  }
  // The key code is logged in decimal, so Enter appears as "other char 13".
  int OnOtherChar(CDraftView*, UINT ch, UINT, double&, double&) override {
    Log("other char " + std::to_string(ch));
    return 0;
  }

  const std::vector<PointRec>& Points() const { return points_; }
  const PointRec& Cursor() const { return cursor_; }
  int TabCount() const { return tabCount_; }
  int ShiftCount() const { return shiftCount_; }
  int CtrlCount() const { return ctrlCount_; }
  void SetPrompts(std::vector<CString> prompts) { prompts_ = std::move(prompts); }
  void SetOverride(const char* text) { promptOverride_ = text; }
  void SetStep(int step) { step_ = step; }
  void SetOwnDone(int done) { done_ = done; }
  DWORD SnapState() const { return snapState_; }
  const CEntityList& Boundary() const { return boundary_; }
  const CEntityList& SecondBoundary() const { return boundary2_; }

  bool clearOnExecute = true;
  bool doneOnExecute = false;

 private:
  static std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }
  // Each entry starts with the command id, as in "2 end".
  void Log(const std::string& what) { log_.push_back(std::to_string(GetId()) + " " + what); }

  // This reference must outlive the command, since the destructor still writes to it.
  std::vector<std::string>& log_;
  int begins_;
};
