// scrivel_consumer OUTPUT_FOLDER
//
// A program built against the installed Scrivel libraries: it opens a
// diagram document (ScrivelDiagram) and runs a drafting session
// (ScrivelDraft) in one process. Writes OUTPUT_FOLDER/consumer.drw; exits
// non-zero when a step fails. The data source "Qelvo" is the one the
// environment names (ODBCSYSINI, ODBCINI: <prefix>/etc/scrivel).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Consumer.h"
#include "platform/core/ScrivelVersion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  std::printf("Scrivel %s\n", SCRIVEL_VERSION_STRING);
  const bool diagram = consumer::OpenDiagramDocument(argv[1]);
  const bool draft = consumer::RunDraftSession();
  return diagram && draft ? 0 : 1;
}
