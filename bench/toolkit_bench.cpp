// The cuts the page builders make on a list page, by the text routines and
// by RegexObject, beside the same cuts with std::regex.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <regex>

#include "bench/catalogue_page.h"
#include "toolkit/regex_object.h"
#include "toolkit/text_cut.h"

namespace lumo::bench {
namespace {

using text::operator""_gbk;
using text::Text;

constexpr std::size_t kPageBytes = 300 * 1024;

const Text& Page() {
  static const Text page = CatalogueListPage(kPageBytes);
  return page;
}

// The card pattern of the list builder's kind: link, title and poster.
const char kCardPattern[] =
    "<a class=\"pic\" href=\"(.+?)\" title=\"(.+?)\"><img src=\"(.+?)\"";

void SetPageCounters(benchmark::State& state, std::size_t found) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Page().size()));
  state.counters["found"] = static_cast<double>(found);
}

// The pager stands at the end: the search runs over the whole page.
void BM_TextBetween_Pager(benchmark::State& state) {
  Text cut;
  for (auto _ : state) {
    cut = toolkit::TextBetween(Page(), "<div class=#引号pager#引号>"_gbk,
                               "</div>", 0, true);
    benchmark::DoNotOptimize(cut);
  }
  SetPageCounters(state, cut.empty() ? 0 : 1);
}
BENCHMARK(BM_TextBetween_Pager);

void BM_StdRegex_Pager(benchmark::State& state) {
  const std::regex pattern("<div class=\"pager\">(.*?)</div>",
                           std::regex::icase);
  std::string cut;
  for (auto _ : state) {
    std::smatch match;
    if (std::regex_search(Page(), match, pattern)) cut = match[1].str();
    benchmark::DoNotOptimize(cut);
  }
  SetPageCounters(state, cut.empty() ? 0 : 1);
}
BENCHMARK(BM_StdRegex_Pager);

void BM_AllTextsBetween_Cards(benchmark::State& state) {
  std::vector<Text> cards;
  for (auto _ : state) {
    toolkit::AllTextsBetween(Page(), "<li class=\"item\">", "</li>", cards,
                             true);
    benchmark::DoNotOptimize(cards.data());
  }
  SetPageCounters(state, cards.size());
}
BENCHMARK(BM_AllTextsBetween_Cards);

void BM_StdRegex_Cards(benchmark::State& state) {
  const std::regex pattern("<li class=\"item\">([^]*?)</li>",
                           std::regex::icase);
  std::vector<std::string> cards;
  for (auto _ : state) {
    cards.clear();
    for (std::sregex_iterator it(Page().begin(), Page().end(), pattern), end;
         it != end; ++it) {
      cards.push_back((*it)[1].str());
    }
    benchmark::DoNotOptimize(cards.data());
  }
  SetPageCounters(state, cards.size());
}
BENCHMARK(BM_StdRegex_Cards);

// As the list builder does: case ignored, single-line, global, then every
// card's three groups read.
void BM_RegexObject_CardGroups(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) {
    toolkit::RegexObject regex;
    regex.Create(kCardPattern, Page(), false, false, true, true);
    found = regex.MatchCount();
    for (int i = 1; i <= regex.MatchCount(); ++i) {
      for (int j = 1; j <= 3; ++j) {
        benchmark::DoNotOptimize(regex.SubMatchText(i, j));
      }
    }
  }
  SetPageCounters(state, found);
}
BENCHMARK(BM_RegexObject_CardGroups);

void BM_StdRegex_CardGroups(benchmark::State& state) {
  const std::regex pattern(kCardPattern, std::regex::icase);
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (std::sregex_iterator it(Page().begin(), Page().end(), pattern), end;
         it != end; ++it, ++found) {
      for (int j = 1; j <= 3; ++j) benchmark::DoNotOptimize((*it)[j].str());
    }
  }
  SetPageCounters(state, found);
}
BENCHMARK(BM_StdRegex_CardGroups);

}  // namespace
}  // namespace lumo::bench

int main(int argc, char** argv) {
  // AllTextsBetween runs pending events after each item, as in the program.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
