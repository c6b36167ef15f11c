// The three page requests (list, detail, search). A handler writes the
// request's target and starts it; the request is handed to the UI thread
// as a feedback event of a hidden label, whose handler runs the page
// builder, which reads the target only then.
//
// Builders process pending events while they work, so a newer builder of
// the same kind can run inside an older one. Each build takes a ticket;
// once a newer build of its kind has begun, the older one must stop
// touching shared state and leave the page to the newer one.
#pragma once

#include <array>

#include "platform/ui/window_system.h"

namespace lumo::catalogue {

struct CatalogueState;

enum class RequestKind { kList = 0, kDetail = 1, kSearch = 2 };

struct BuildTicket {
  RequestKind kind;
  unsigned generation;
};

class BuildGenerations {
 public:
  BuildTicket Begin(RequestKind kind) {
    return {kind, ++generations_[static_cast<size_t>(kind)]};
  }
  bool IsCurrent(const BuildTicket& ticket) const {
    return generations_[static_cast<size_t>(ticket.kind)] == ticket.generation;
  }
  // Overtakes every build under way, of all three kinds, so none of them
  // touches anything once it resumes.
  void StopAll() {
    for (unsigned& generation : generations_) ++generation;
  }

 private:
  std::array<unsigned, 3> generations_{};
};

// Hands a request to the UI thread through the feedback label of its kind
// ("标签_反馈", "标签_详情反馈" and "标签_搜索反馈" on the main window,
// which lives as long as the program). A request made while the main
// window is not loaded is dropped.
void StartRequest(ui::WindowSystem& windows, RequestKind kind);

// Starts the request of a page that was chosen (a list, a title, a search)
// and counts it in `state.pages_asked_for`.
void AskForPage(ui::WindowSystem& windows, CatalogueState& state, RequestKind kind);

}  // namespace lumo::catalogue
