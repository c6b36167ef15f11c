#include "platform/ini/ini_file.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/fs/atomic_write.h"
#include "platform/fs/paths.h"
#include "platform/fs/regular_file.h"
#include "platform/text/ascii.h"
#include "platform/text/qtext.h"

namespace lumo::ini {
namespace {

std::string_view SkipLeadingBlanks(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
    s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = SkipLeadingBlanks(s);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
    s.remove_suffix(1);
  return s;
}


// One line of the file, kept with its own line end so a rewrite changes
// nothing but the line it must.
struct Line {
  std::string text;  // without the line end
  std::string end;   // "\r\n", "\n" or "" for the last line
};

std::vector<Line> SplitLines(const std::string& bytes) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      lines.push_back({bytes.substr(start), ""});
      break;
    }
    size_t stop = lf;
    std::string end = "\n";
    if (stop > start && bytes[stop - 1] == '\r') {
      --stop;
      end = "\r\n";
    }
    lines.push_back({bytes.substr(start, stop - start), end});
    start = lf + 1;
  }
  return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line.
std::optional<std::string_view> KeyName(std::string_view line) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

std::string FilePath(const Text& file) {
  return fs::ResolveIgnoringCase(text::ToPath(file));
}

fs::FileRead ReadFile(const std::string& path, std::string& bytes) {
  return fs::ReadRegularFile(path, kLargestFile, bytes);
}

}  // namespace

Text ReadItem(const Text& file, const Text& section, const Text& key) {
  std::string_view file_name = SkipLeadingBlanks(file);
  std::string_view section_name = SkipLeadingBlanks(section);
  std::string_view key_name = SkipLeadingBlanks(key);
  if (file_name.empty() || section_name.empty() || key_name.empty()) return {};
  section_name = Trim(section_name);
  key_name = Trim(key_name);

  std::string bytes;
  if (ReadFile(FilePath(Text(file_name)), bytes) != fs::FileRead::kRead) return {};
  bool in_section = false;
  for (const Line& line : SplitLines(bytes)) {
    if (auto name = SectionName(line.text)) {
      in_section = text::EqualsIgnoringAsciiCase(*name, section_name);
      continue;
    }
    if (!in_section) continue;
    auto name = KeyName(line.text);
    if (name && text::EqualsIgnoringAsciiCase(*name, key_name)) {
      std::string_view value = Trim(std::string_view(line.text).substr(
          line.text.find('=') + 1));
      return Text(value.substr(0, kMaxValueBytes));
    }
  }
  return {};
}

bool WriteItem(const Text& file, const Text& section, const Text& key,
               const Text& value) {
  std::string_view file_name = SkipLeadingBlanks(file);
  std::string_view section_name = Trim(SkipLeadingBlanks(section));
  std::string_view key_name = Trim(SkipLeadingBlanks(key));
  if (file_name.empty() || section_name.empty() || key_name.empty())
    return false;

  const std::string path = FilePath(Text(file_name));
  std::string bytes;
  // A missing file starts empty; whatever else stands at the name and is
  // not read (a pipe, a device, a huge file) is left as it is.
  if (ReadFile(path, bytes) == fs::FileRead::kUnreadable) return false;
  std::vector<Line> lines = SplitLines(bytes);
  const std::string new_line = std::string(key_name) + "=" + value;

  // Find the section and, inside it, the key or the last item line.
  std::optional<size_t> section_at, key_at, last_item_at;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto name = SectionName(lines[i].text)) {
      if (section_at) break;  // the end of our section
      if (text::EqualsIgnoringAsciiCase(*name, section_name)) section_at = i;
      continue;
    }
    if (!section_at) continue;
    if (!Trim(lines[i].text).empty()) last_item_at = i;
    auto name = KeyName(lines[i].text);
    if (name && text::EqualsIgnoringAsciiCase(*name, key_name)) {
      key_at = i;
      break;
    }
  }

  if (key_at) {
    // Keep the key as the file spells it; only the value changes.
    std::string& line = lines[*key_at].text;
    line = std::string(Trim(line.substr(0, line.find('=')))) + "=" + value;
  } else if (section_at) {
    size_t after = last_item_at.value_or(*section_at);
    if (lines[after].end.empty()) lines[after].end = "\r\n";
    lines.insert(lines.begin() + static_cast<long>(after) + 1,
                 Line{new_line, "\r\n"});
  } else {
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = "\r\n";
    lines.push_back({"[" + std::string(section_name) + "]", "\r\n"});
    lines.push_back({new_line, "\r\n"});
  }

  std::string out;
  for (const Line& line : lines) out += line.text + line.end;
  // A larger file would read as missing from then on, and every setting
  // with it (the stores' password too): the change is not made.
  if (out.size() > kLargestFile) return false;
  return fs::WriteFileAtomically(path, out);
}

}  // namespace lumo::ini
