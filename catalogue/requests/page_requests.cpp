#include "catalogue/requests/page_requests.h"

#include "catalogue/catalogue_state.h"

namespace lumo::catalogue {

void StartRequest(ui::WindowSystem& windows, RequestKind kind) {
  const char* label = nullptr;
  switch (kind) {
    case RequestKind::kList:
      label = "标签_反馈";
      break;
    case RequestKind::kSearch:
      label = "标签_搜索反馈";
      break;
    case RequestKind::kDetail:
      // The detail hand-over has a receiver of its own that lives as long
      // as the program.
      label = "标签_详情反馈";
      break;
  }
  ui::Window* main = windows.Find("MainWindow");
  if (ui::Unit* unit = main ? main->Find(label) : nullptr) unit->PostFeedback(0, 0);
}

void AskForPage(ui::WindowSystem& windows, CatalogueState& state, RequestKind kind) {
  ++state.pages_asked_for;
  StartRequest(windows, kind);
}

}  // namespace lumo::catalogue
