// Building a 30-card list page with its 30 posters from a server on
// 127.0.0.1, beside what the network alone costs: the fetch-only floor (the
// page, then the 30 posters over at most 6 connections at once, plain
// libcurl) and the same 31 addresses fetched one after the other (plain
// libcurl and our request routines). Each runs against the server as it is
// (argument 0) and with 20 ms added before every answer (argument 20),
// where fetching a few at a time matters most. At the end the build is
// given as a multiple of the floor.
//   build/bench/list_page_bench [--benchmark_repetitions=7]
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue_state.h"
#include "catalogue/list/list_page_builder.h"
#include "forms/artwork.h"
#include "forms/list_card_window_form.h"
#include "forms/main_window_form.h"
#include "platform/text/gbk.h"
#include "tests/support/fixture_server.h"
#include "tests/support/list_page_markup.h"
#include "tests/support/picture_bytes.h"
#include "toolkit/http_get_bytes_xml_http.h"
#include "toolkit/http_request_win_http.h"

namespace {

// Cards on the list page, and so the number of posters fetched; a build with any other count is
// reported as an error.
constexpr int kCards = 30;
// Passed to CURLMOPT_MAX_TOTAL_CONNECTIONS on the floor's multi handle.
constexpr long kFloorConnections = 6;

// One fixture server answering the list page and all its posters with the same added latency; each
// latency gets a Site of its own.
struct Site {
  lumo::test::FixtureServer server;
  std::string list_url;
  std::vector<std::string> addresses;  // the list page, then the posters

  explicit Site(int latency_ms) {
    // Every poster answers with the same 150 by 206 PNG bytes; only the paths differ.
    const std::string poster = lumo::test::PngBytes(150, 206);
    // Adds the latency to a response, so it is answered only after latency_ms; 0 leaves the server
    // as it is.
    const auto answer = [&](lumo::test::FixtureResponse response) {
      response.answer_after = std::chrono::milliseconds(latency_ms);
      return response;
    };
    std::vector<std::string> items;
    for (int i = 1; i <= kCards; ++i) {
      const std::string path = "/poster/" + std::to_string(i) + ".png";
      // Each poster's full URL goes into its card markup, so the builder fetches the posters from
      // this same server.
      server.Respond(path, answer(lumo::test::FixtureResponse::Ok(poster, "image/png")));
      lumo::test::ItemMarkup item;
      item.link = "/tv/" + std::to_string(i) + ".html";
      item.poster = server.Url(path);
      item.title = "剧集" + std::to_string(i);
      item.star = "主演：某某";
      items.push_back(lumo::test::ListItem(item));
    }
    // The list page is registered under the bare path, while list_url below adds a ranking and
    // page query.
    server.Respond("/dianshi/list",
                   answer(lumo::test::FixtureResponse::Ok(lumo::test::ListPage(items))));
    list_url = server.Url("/dianshi/list?rank=rankhot&pageno=1");
    // Order matters to the floor: index 0 is the list page, and 1 to kCards are the posters.
    addresses.push_back(list_url);
    for (int i = 1; i <= kCards; ++i)
      addresses.push_back(server.Url("/poster/" + std::to_string(i) + ".png"));
  }
};

// Created at first use for each latency and kept in a function-local static for the whole process,
// so all four benchmarks of one latency hit the same server.
Site& TheSite(int latency_ms) {
  static std::map<int, std::unique_ptr<Site>> sites;
  auto& site = sites[latency_ms];
  if (!site) site = std::make_unique<Site>(latency_ms);
  return *site;
}

// libcurl write callback: appends size * count bytes to the std::string given as WRITEDATA and
// returns that count, which tells libcurl that every byte was taken.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Only prepares a GET into `body`; the caller performs the request, must call curl_easy_cleanup,
// and keeps `body` alive until then.
CURL* PlainGet(const std::string& address, std::string& body) {
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  return curl;
}

void BM_BuildListPage(benchmark::State& state) {
  Site& site = TheSite(static_cast<int>(state.range(0)));
  // Points the catalogue root at the fixture server, so the builder's requests go to 127.0.0.1.
  qputenv("LUMO_CATALOGUE_ROOT", QByteArray::fromStdString(site.server.BaseUrl()));
  // The window system gets the main and card window templates, and the main window is loaded
  // before any build is timed.
  lumo::ui::WindowSystem windows(&lumo::forms::DrawPicture);
  windows.AddTemplate(lumo::forms::MainWindowForm());
  windows.AddTemplate(lumo::forms::ListCardWindowForm());
  lumo::catalogue::CatalogueState catalogue;
  lumo::catalogue::ListPageBuilder builder(windows, catalogue);
  windows.Load("MainWindow");
  // Every iteration builds the same address, which the builder reads from the catalogue state.
  catalogue.current_list_url = lumo::text::FromUtf8(site.list_url);
  for (auto _ : state) {
    builder.Build();
    // A page with the wrong card count fails the run instead of being timed as if it were whole.
    if (builder.cards().cards.size() != kCards) state.SkipWithError("the page was not built");
    // Let the old card window go, as the main loop would between builds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The page, then every poster over at most 6 connections at once.
void BM_FetchOnlyFloor(benchmark::State& state) {
  // The page is fetched alone first, and the posters only after it, because their addresses come
  // from the page.
  Site& site = TheSite(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string page;
    CURL* first = PlainGet(site.addresses[0], page);
    curl_easy_perform(first);
    curl_easy_cleanup(first);
    benchmark::DoNotOptimize(page);

    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, kFloorConnections);
    std::vector<std::string> bodies(site.addresses.size() - 1);
    std::vector<CURL*> posters;
    for (size_t i = 1; i < site.addresses.size(); ++i) {
      posters.push_back(PlainGet(site.addresses[i], bodies[i - 1]));
      curl_multi_add_handle(multi, posters.back());
    }
    // Starts at 1 so the loop is entered; curl_multi_perform sets `running` to the number of
    // transfers still active, and curl_multi_poll waits up to 100 ms between rounds instead of
    // spinning.
    int running = 1;
    while (running) {
      curl_multi_perform(multi, &running);
      if (running) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Each easy handle is removed from the multi handle before it is cleaned up, and the multi
    // handle is cleaned up last.
    for (CURL* poster : posters) {
      curl_multi_remove_handle(multi, poster);
      curl_easy_cleanup(poster);
    }
    curl_multi_cleanup(multi);
    benchmark::DoNotOptimize(bodies);
  }
}

// The same 31 addresses, one after the other with a fresh easy handle each, with no fetching side
// by side.
void BM_FetchSameAddressesWithLibcurl(benchmark::State& state) {
  Site& site = TheSite(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& address : site.addresses) {
      std::string body;
      CURL* curl = PlainGet(address, body);
      curl_easy_perform(curl);
      curl_easy_cleanup(curl);
      benchmark::DoNotOptimize(body);
    }
  }
}

// The same sequence through the program's routines: HttpRequestWinHttp for the page and
// HttpGetBytesXmlHttp for each poster, the same split the detail builder uses for a page and its
// poster.
void BM_FetchSameAddressesWithOurRoutines(benchmark::State& state) {
  Site& site = TheSite(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(lumo::toolkit::HttpRequestWinHttp(lumo::text::FromUtf8(site.addresses[0])));
    for (size_t i = 1; i < site.addresses.size(); ++i)
      benchmark::DoNotOptimize(lumo::toolkit::HttpGetBytesXmlHttp(lumo::text::FromUtf8(site.addresses[i])));
  }
}

// The build and its baselines, side by side, against one site.
void Register(int latency_ms, int iterations) {
  // Sequential runs get a quarter of the iterations, at least 1: 60 gives 15 and 12 gives 3.
  const int sequential = std::max(1, iterations / 4);
  // Fixed iteration counts and wall time are used, since the work mostly waits on the network,
  // which CPU time would not show.
  benchmark::RegisterBenchmark("BM_BuildListPage", BM_BuildListPage)
      ->Arg(latency_ms)->Unit(benchmark::kMillisecond)->Iterations(iterations)->UseRealTime();
  benchmark::RegisterBenchmark("BM_FetchOnlyFloor", BM_FetchOnlyFloor)
      ->Arg(latency_ms)->Unit(benchmark::kMillisecond)->Iterations(iterations)->UseRealTime();
  benchmark::RegisterBenchmark("BM_FetchSameAddressesWithLibcurl", BM_FetchSameAddressesWithLibcurl)
      ->Arg(latency_ms)->Unit(benchmark::kMillisecond)->Iterations(sequential)->UseRealTime();
  benchmark::RegisterBenchmark("BM_FetchSameAddressesWithOurRoutines",
                               BM_FetchSameAddressesWithOurRoutines)
      ->Arg(latency_ms)->Unit(benchmark::kMillisecond)->Iterations(sequential)->UseRealTime();
}

// Keeps the median (or only) wall time of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Iteration runs and the median aggregate are stored under the same key, so whichever of them is
  // reported last for that key is the one kept.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // The key has the form BM_BuildListPage/20, which is the form PrintRatios looks up.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median)
        times_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
    }
  }
  void PrintRatios() const {
    // Only the two latencies that main registers are looked up; a missing build time, a missing
    // floor time, or a floor of zero or less skips that line instead of dividing by it.
    for (const char* latency : {"/0", "/20"}) {
      const auto build = times_.find(std::string("BM_BuildListPage") + latency);
      const auto floor = times_.find(std::string("BM_FetchOnlyFloor") + latency);
      if (build == times_.end() || floor == times_.end() || floor->second <= 0) continue;
      // A ratio of 1.50 means the build took half again as long as fetching alone, for example 45
      // ms against 30 ms.
      std::printf("BuildListPage / fetch-only floor%s: %.2f (%.2f ms / %.2f ms)\n", latency,
                  build->second / floor->second, build->second, floor->second);
    }
  }

 private:
  // Keyed by function name, then a slash, then the argument string.
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the windows be created without a display; Qt reads this variable
  // when QApplication is constructed, so it must be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // libcurl's global setup runs once, before any easy or multi handle is made.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Register(0, 60);
  // Fewer iterations are used at 20 ms, where each one takes longer.
  Register(20, 12);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Runs after every benchmark, once the reporter holds all the times.
  reporter.PrintRatios();
  return 0;
}
