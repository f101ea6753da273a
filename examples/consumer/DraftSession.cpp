// The drafting side of the example: compiled with ScrivelDraft's settings
// (_MBCS and the GBK execution character set: CString is CStringA and the
// texts below are GBK in the program).
#include <cstdio>
#include <string>

#include "Consumer.h"
#include "draft/construct/LineCmd.h"
#include "draft/framework/CmdStack.h"
#include "draft/host/DraftView.h"
#include "draft/host/Entity.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TabFile.h"
#include "platform/core/Charset.h"
#include "platform/odbc/Database.h"
#include "platform/odbc/Sql.h"

namespace consumer {
namespace {

// What the program prints is UTF-8.
std::string Utf8(const CStringA& gbk) { return platform::GbkToUtf8(gbk.GetString()); }

// The line command: one line from (10, 10) to (60, 10), clicked in the view.
bool DrawLine() {
  CDraftView view;  // outlives the commands the stack deletes
  view.SetClientSize(800, 600);
  view.SetSnapModes(0);
  CCmdStack stack;
  stack.Push(&view, new CLineCmd(1, &view));
  std::printf("draft: %s\n", Utf8(stack.GetPrompt()).c_str());
  stack.OnLButton(0, view.DrawingToClient(10, 10), &view);
  std::printf("draft: %s\n", Utf8(stack.GetPrompt()).c_str());
  stack.OnLButton(0, view.DrawingToClient(60, 10), &view);
  int lines = 0;
  for (CEntity* entity : *view.GetEntityList()) {
    double v[kMaxGeometryValues];
    if (entity->IsLine() && entity->GetGeometry(v) == 4) {
      std::printf("draft: a line from (%g, %g) to (%g, %g)\n", v[0], v[1], v[2], v[3]);
      ++lines;
    }
  }
  return lines == 1 && view.GetUndoCount() == 1;
}

// A file of the system data folder: the materials the table dialogs offer.
bool ReadMaterials() {
  CStringArrayA materials, comments;
  ReadTabFile(GetSystemFilePath("Table\\Material.Tab"), materials, comments);
  std::printf("system data: %s, %d materials\n", Utf8(GetSystemDataFolder()).c_str(),
              static_cast<int>(materials.GetSize()));
  return materials.GetSize() > 0;
}

// A table of the data source "Qelvo": a dBase file of its folder, made,
// filled and counted through the data source, then deleted.
bool UseDataSource() {
  try {
    CDatabase db;
    db.OpenEx("DSN=Qelvo");
    db.ExecuteSQL("CREATE TABLE consumer (名称 Char(20), 数量 Integer)");
    db.ExecuteSQL("INSERT INTO consumer VALUES ('螺栓', 4)");
    db.ExecuteSQL("INSERT INTO consumer VALUES ('垫圈', 8)");
    SQLINTEGER total = -1;
    HSTMT statement = SQL_NULL_HSTMT;
    if (SQLAllocHandle(SQL_HANDLE_STMT, db.m_hdbc, &statement) == SQL_SUCCESS) {
      SQLCHAR query[] = "SELECT sum(数量) FROM consumer";
      SQLLEN indicator = 0;
      if (SQL_SUCCEEDED(SQLExecDirect(statement, query, SQL_NTS)) && SQL_SUCCEEDED(SQLFetch(statement)))
        SQLGetData(statement, 1, SQL_C_SLONG, &total, 0, &indicator);
      SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    db.ExecuteSQL("DROP TABLE consumer");
    std::printf("data source: a table of two rows, %d pieces\n", static_cast<int>(total));
    return total == 12;
  } catch (CDBException& e) {
    std::printf("data source: %s\n", platform::Utf16ToUtf8(std::u16string_view(e.m_strError.GetString())).c_str());
    return false;
  }
}

}  // namespace

bool RunDraftSession() {
  const bool line = DrawLine();
  const bool materials = ReadMaterials();
  const bool table = UseDataSource();
  return line && materials && table;
}

}  // namespace consumer
