#include "updater/check/update_decision.h"

#include "toolkit/text_cut.h"
#include "toolkit/text_list.h"
#include "updater/download/plain_file_name.h"

namespace lumo::updater {

using text::operator""_gbk;

UpdateDecision DecideUpdate(const std::vector<text::Text>& entries,
                            const text::Text& own_version,
                            const text::Text& main_program_version) {
  UpdateDecision decision;
  // A header without a file (a folder whose list did not arrive, or a
  // single file's entry) offers nothing to update from.
  if (entries.size() < 2) return decision;
  if (entries.size() == 2) {
    const std::vector<text::Text> header = toolkit::SplitText(entries[0], "|");
    const text::Text title = header.empty() ? text::Text() : header[0];
    decision.update_mode = toolkit::TextBetween(title, "_", "_", 0, true);
    decision.share_version =
        toolkit::TextBetween(title, "（"_gbk, "）"_gbk, 0, true);
  }
  if (decision.share_version == own_version ||
      decision.share_version == main_program_version) {
    decision.kind = UpdateDecision::Kind::kNoUpdate;
    return decision;
  }
  const std::vector<text::Text> fields = toolkit::SplitText(entries[1], "|");
  // A failure text stands where the file was expected.
  if (fields.size() < 2 || fields[0].empty()) return decision;
  // The name only ever names a file of the program folder; an empty one
  // is asked of the server when the download opens.
  const text::Text& name = fields[1];
  if (!name.empty() && !IsPlainFileName(name)) return decision;
  decision.kind = UpdateDecision::Kind::kUpdate;
  decision.download_link = fields[0];
  decision.shared_file_name = name;
  return decision;
}

}  // namespace lumo::updater
