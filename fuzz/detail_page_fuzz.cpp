// The detail page parser: a title's page (after one byte that picks the
// kind whose episode list is read) cut into its kind, header lines, title
// line, synopsis and episode entries.
#include <vector>

#include "catalogue/detail/episode_list.h"
#include "catalogue/detail/title_page.h"
#include "fuzz/support/fuzz_input.h"

using lumo::fuzz::FuzzInput;
using lumo::text::Text;
namespace catalogue = lumo::catalogue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const auto kind = static_cast<catalogue::TitleKind>(input.TakeInt(1, 4));
  const Text page = input.TakeRest();
  catalogue::FindTitleKind(page);
  // The kind is looked for from byte 35000 on: the input's start is put
  // there too, so small inputs reach that search.
  catalogue::FindTitleKind(Text(35000, ' ') + page);
  const Text header = catalogue::HeaderBlock(page);
  // A page without the block's ends is read as a block itself, so the
  // readers below see the input either way.
  const Text& block = header.empty() ? page : header;
  const std::vector<Text> lines = catalogue::HeaderLines(block);
  const Text title_line = catalogue::TitleLine(lines);
  catalogue::SynopsisCaption(block);
  const Text episodes = catalogue::EpisodeBlock(kind, block);
  catalogue::MatchEpisodes(kind, episodes.empty() ? block : episodes,
                           title_line);
  return 0;
}
