// Building a 30-card list page with its 30 posters from a server on
// 127.0.0.1, beside fetching the same 31 addresses with plain libcurl in
// sequence: the difference is what the page build itself costs.
//   build/bench/list_page_bench
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QApplication>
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

constexpr int kCards = 30;

struct Site {
  lumo::test::FixtureServer server;
  std::string list_url;
  std::vector<std::string> addresses;  // the list page, then the posters

  Site() {
    const std::string poster = lumo::test::PngBytes(150, 206);
    std::vector<std::string> items;
    for (int i = 1; i <= kCards; ++i) {
      const std::string path = "/poster/" + std::to_string(i) + ".png";
      server.Respond(path, lumo::test::FixtureResponse::Ok(poster, "image/png"));
      lumo::test::ItemMarkup item;
      item.link = "/tv/" + std::to_string(i) + ".html";
      item.poster = server.Url(path);
      item.title = "剧集" + std::to_string(i);
      item.star = "主演：某某";
      items.push_back(lumo::test::ListItem(item));
    }
    server.Respond("/dianshi/list", lumo::test::FixtureResponse::Ok(lumo::test::ListPage(items)));
    list_url = server.Url("/dianshi/list?rank=rankhot&pageno=1");
    addresses.push_back(list_url);
    for (int i = 1; i <= kCards; ++i) addresses.push_back(server.Url("/poster/" + std::to_string(i) + ".png"));
  }
};

Site& TheSite() {
  static Site site;
  return site;
}

size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void BM_BuildListPage(benchmark::State& state) {
  Site& site = TheSite();
  qputenv("LUMO_CATALOGUE_ROOT", QByteArray::fromStdString(site.server.BaseUrl()));
  lumo::ui::WindowSystem windows(&lumo::forms::DrawPicture);
  windows.AddTemplate(lumo::forms::MainWindowForm());
  windows.AddTemplate(lumo::forms::ListCardWindowForm());
  lumo::catalogue::CatalogueState catalogue;
  lumo::catalogue::ListPageBuilder builder(windows, catalogue);
  windows.Load("MainWindow");
  catalogue.current_list_url = lumo::text::FromUtf8(site.list_url);
  for (auto _ : state) {
    builder.Build();
    if (builder.cards().cards.size() != kCards) state.SkipWithError("the page was not built");
    // Let the old card window go, as the main loop would between builds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_BuildListPage)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_FetchSameAddressesWithLibcurl(benchmark::State& state) {
  Site& site = TheSite();
  for (auto _ : state) {
    for (const std::string& address : site.addresses) {
      CURL* curl = curl_easy_init();
      std::string body;
      curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
      curl_easy_perform(curl);
      curl_easy_cleanup(curl);
      benchmark::DoNotOptimize(body);
    }
  }
}
BENCHMARK(BM_FetchSameAddressesWithLibcurl)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_FetchSameAddressesWithOurRoutines(benchmark::State& state) {
  Site& site = TheSite();
  for (auto _ : state) {
    benchmark::DoNotOptimize(lumo::toolkit::HttpRequestWinHttp(lumo::text::FromUtf8(site.addresses[0])));
    for (size_t i = 1; i < site.addresses.size(); ++i)
      benchmark::DoNotOptimize(lumo::toolkit::HttpGetBytesXmlHttp(lumo::text::FromUtf8(site.addresses[i])));
  }
}
BENCHMARK(BM_FetchSameAddressesWithOurRoutines)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
