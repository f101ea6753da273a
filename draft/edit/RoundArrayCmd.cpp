/*
 * Places copies of the selection round a centre. ProcessSelection keeps the dialog's choices in
 * members. OnProcessClick then turns each copy about the centre or, without turning, moves it so
 * the base point lands on the circle through it. Copies go straight into the view, or when asking
 * they wait each round for the user's answer; one undo record takes every kept copy of a click.
 */
#include "draft/edit/RoundArrayCmd.h"

#include <cmath>
#include <memory>

#include "draft/edit/RoundArraySetDlg.h"
#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DraftView.h"
#include "draft/host/Entity.h"
#include "draft/host/EntityList.h"
#include "draft/host/Messages.h"
#include "draft/host/UndoRecord.h"
#include "platform/core/WinConstants.h"
#include "platform/ui/Wnd.h"

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int kMask = 0x2000;
}  // namespace

CRoundArrayCmd::CRoundArrayCmd(int id) : CSelectCmdBase(id, nullptr, 0, 0, kMask, 0) {
  prompts_.resize(4);
  prompts_[2] = "输入周分布中心";
  prompts_[3] = "输入图元的基准点";
}

int CRoundArrayCmd::ProcessSelection(CDraftView* view) {
  CModalDialogScope scope(view);
  CRoundArraySetDlg dlg(nullptr);
  if (dlg.DoModal() != IDOK) {
    if (view) view->ClearSelection(nullptr);
    return 0;
  }
  count_ = dlg.GetCount();
  order_ = dlg.GetOrder();
  angleStep_ = dlg.GetAngleStep();
  askAlways_ = dlg.GetAskAlways();
  rotateObjects_ = dlg.GetRotateObjects();
  return 1;
}

int CRoundArrayCmd::OnProcessClick(CDraftView* view) {
  if (!view || points_.empty()) return 0;
  const double ox = points_[0].x, oy = points_[0].y;
  double bx = ox, by = oy, radius = 0.0, a0 = 0.0;
  if (!rotateObjects_) {
    if (points_.size() < 2) {
      done_ = 0;
      return 0;
    }
    bx = points_[1].x;
    by = points_[1].y;
    radius = GetPointDistance(bx, by, ox, oy);
    a0 = GetLineAngle(ox, oy, bx, by);
    // A base on the centre leaves no radius: the points are cut back to the centre alone and the
    // step reset so the base is asked for again.
    if (std::fabs(radius) <= tressil::kGeomTolerance) {
      ShowMessage("错误：基准点与分布中心重合！\n请重新输入图元的基准点。", MB_OK | MB_ICONSTOP);
      points_.resize(1);
      step_ = 1;
      done_ = 0;
      return 0;
    }
  }
  std::unique_ptr<CUndoRecord> record(ConstructUndoAddEntities());
  CWnd* main = AfxGetMainWnd();
  const HWND mainWindow = main ? main->GetSafeHwnd() : nullptr;
  const CEntityList& selection = *view->GetSelectionList();
  bool stopped = false, failed = false;
  // Round 0 is the selection itself, so count_ 6 gives five rounds, i = 1 to 5.
  for (int i = 1; i < count_ && !stopped && !failed; ++i) {
    if (CheckUserBreak(mainWindow)) break;
    // order_ 1 turns the other way, by negative angles.
    const double ai = order_ == 1 ? -i * angleStep_ : i * angleStep_;
    // The offset carries the base point to its place on the circle. With centre (0, 0), base (10,
    // 0), step 60 and i = 1, a0 is 0, dx is 10·cos 60 − 10 = −5 and dy is 10·sin 60 ≈ 8.66.
    const double dx = radius * std::cos((ai + a0) * kRadiansPerDegree) + ox - bx;
    const double dy = radius * std::sin((ai + a0) * kRadiansPerDegree) + oy - by;
    CEntityList round;
    for (CEntity* source : selection) {
      if (CheckUserBreak(mainWindow)) {
        stopped = true;
        break;
      }
      if (!source) {
        ShowMessage("非法内存地址", MB_OK | MB_ICONSTOP);
        failed = true;
        break;
      }
      std::unique_ptr<CEntity> copy(rotateObjects_ ? source->RotateCopy(ox, oy, ai, 1)
                                                   : source->TranslateCopy(dx, dy, 1));
      if (!copy) {
        ShowMessage("内存不足", MB_OK | MB_ICONSTOP);
        failed = true;
        break;
      }
      if (askAlways_) {
        if (copy->IsTable()) copy->SetTableKind(0);
        view->DrawEntityTemp(copy.get(), 1, 0);
        // When asking, the copy is only drawn temporarily and held in round until the answer
        // settles it.
        round.AddTail(copy.release());
      } else {
        view->AddEntityToView(copy.release(), record.get());
      }
    }
    // A round cut short by a break or a failure is asked about too: what
    // was made so far is the user's to keep, as it is without asking.
    if (round.IsEmpty()) continue;
    CStringA question;
    question.Format("需要这一项( 第 %d 项 )吗？", i);
    const int answer = ShowMessage(question.GetString(), MB_YESNOCANCEL | MB_ICONQUESTION);
    // On No, the round's temporary copies are drawn once more and deleted, and nothing of the
    // round reaches the drawing or the record.
    if (answer == IDNO) {
      for (CEntity* e : round) {
        view->DrawEntityTemp(e, 1, 1);
        delete e;
      }
      continue;
    }
    view->AddEntities(round);
    record->AddNewList(round);
    if (answer == IDCANCEL) askAlways_ = 0;  // the rest without asking
  }
  // The record is pushed after every click that got this far, holding all copies kept before any
  // break or failure.
  view->PushUndoRecord(record.release());
  ClearPoints();
  return 1;
}
