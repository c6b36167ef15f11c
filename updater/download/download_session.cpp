#include "updater/download/download_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/fs/atomic_write.h"
#include "platform/fs/paths.h"
#include "platform/fs/plain_file.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/write_all.h"
#include "platform/net/http_stream.h"
#include "platform/text/ascii.h"
#include "platform/text/qtext.h"
#include "updater/download/download_header.h"
#include "updater/download/offer_record.h"
#include "updater/download/plain_file_name.h"
#include "updater/download/program_start.h"
#include "updater/download/response_head.h"
#include "updater/download/server_file_name.h"

namespace lumo::updater {
namespace {

using namespace std::chrono_literals;
namespace fsys = std::filesystem;

constexpr size_t kReadSize = 20480;
constexpr size_t kReadsPerWrite = 5;
// What the transport takes from the connection at a time: as much as the
// curl command line takes, so the download keeps pace with it.
constexpr size_t kReceiveBuffer = 102400;
constexpr std::int64_t kFlushStep = 8 << 20;
constexpr auto kKillPause = 300ms;
constexpr auto kRenamePause = 350ms;
// The main program is ended before reads at most this often: a look at
// every process per 20 KB read would slow a fast transfer down many times
// over, and no program starts up within this time.
constexpr auto kEndCheckSpacing = 200ms;

// The partial file, and beside it the record of the offer it belongs to.
constexpr const char* kPartialSuffix = ".d.downloading";
constexpr const char* kRecordSuffix = ".d.downloading.offer";
// A record holds five short lines; anything larger is none.
constexpr std::uint64_t kLargestRecord = 4096;

std::int64_t FileSize(int file) {
  struct stat info {};
  return fstat(file, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

// The file's first bytes, as many as show what kind of file it is.
std::string FirstBytes(int file) {
  char bytes[kProgramMarkSize];
  const ssize_t read = pread(file, bytes, sizeof bytes, 0);
  return read > 0 ? std::string(bytes, static_cast<size_t>(read)) : std::string();
}

}  // namespace

DownloadSession::DownloadSession(UpdaterState& state, DownloadSettings settings)
    : state_(state), settings_(std::move(settings)) {}

DownloadSession::~DownloadSession() {
  stop_.Stop();
  rename_over_.Stop();
  JoinThreads();
}

void DownloadSession::JoinThreads() {
  if (download_thread_.joinable()) download_thread_.join();
  // Started by the download thread, so it is known once that has ended.
  if (kill_thread_.joinable()) kill_thread_.join();
}

bool DownloadSession::OpenDownload(const text::Text& link, const text::Text& name,
                                   text::Text& file_name, double& total_size) {
  text::Text save_name = name;
  if (save_name.empty()) save_name = QueryServerFileName(link, settings_.idle_limit);
  if (save_name.empty()) save_name = link.substr(link.rfind('/') + 1);
  file_name = save_name;
  total_size = 0;
  // Whatever names the file, it names one of the program folder.
  if (!IsPlainFileName(save_name)) {
    Fail(DownloadFailure::kNotOpened);
    return false;
  }
  const std::string folder = settings_.run_folder + "/";
  final_path_ = fs::ResolveIgnoringCase(folder + text::ToPath(save_name));
  temp_path_ = fs::ResolveIgnoringCase(folder + text::ToPath(save_name + kPartialSuffix));
  record_path_ = fs::ResolveIgnoringCase(folder + text::ToPath(save_name + kRecordSuffix));
  file_name_ = save_name;
  resume_offset_ = PartialOfThisOffer();
  const bool opened = OpenStream(link);
  total_size = QueryTotalSize();
  if (!opened) Fail(DownloadFailure::kNotOpened);
  return opened;
}

std::int64_t DownloadSession::PartialOfThisOffer() {
  // A link or anything else planted at these names is removed, never
  // followed.
  fs::RemoveAllButPlainFile(temp_path_);
  fs::RemoveAllButPlainFile(record_path_);
  const std::int64_t on_disk = fs::PlainFileSize(temp_path_);
  if (on_disk <= 0) return 0;
  // Without a record (an older build's partial file, or one of unknown
  // origin) nothing says the bytes on disk are this file's beginning.
  std::string bytes;
  if (fs::ReadRegularFile(record_path_, kLargestRecord, bytes, fs::Links::kRefuse) !=
      fs::FileRead::kRead)
    return 0;
  const std::optional<OfferRecord> record = OfferRecord::FromText(bytes);
  // Without a validator, no answer of the server could confirm that the
  // rest it sends belongs to the same file as the head on disk; without
  // the whole length, nothing but the server's later word would say where
  // that file ends.
  if (!record || !record->SameOffer(state_.offered_version, file_name_) ||
      record->Validator().empty() || record->length < 0 || on_disk > record->length) {
    return 0;
  }
  offer_ = *record;
  return on_disk;
}

void DownloadSession::DropPartial() {
  std::error_code ec;
  fsys::remove(temp_path_, ec);
  DropRecord();
}

void DownloadSession::DropRecord() {
  std::error_code ec;
  fsys::remove(record_path_, ec);
}

bool DownloadSession::StartAgain(const text::Text& link) {
  // The server's answer does not build on what is on disk: the partial
  // file and its record go, and the whole file is asked for, once.
  DropPartial();
  resume_offset_ = 0;
  offer_ = {};
  stream_.reset();
  return OpenStream(link);
}

bool DownloadSession::RestFollowsPartial(const net::HttpResponse& reply,
                                         const std::optional<ContentRange>& range) const {
  // It must say which bytes it brings ("bytes */N" does not), in one piece
  // (a multipart answer is several), starting where the partial file
  // ends, of the whole length recorded when the file's first byte came,
  // and its length must be that many bytes.
  if (!range || range->first != resume_offset_ || range->total != offer_.length) return false;
  if (text::StartsWithIgnoringAsciiCase(
          HeaderField(reply.raw_headers, "Content-Type").value_or(""), "multipart/")) {
    return false;
  }
  const auto& length = reply.body_length;
  return !length || *length - 1 == range->last - range->first;
}

bool DownloadSession::OpenStream(const text::Text& link) {
  header_block_ = DownloadHeaderBlock(resume_offset_, offer_.Validator());
  stream_ = std::make_unique<net::HttpStream>(net::HttpRequest{
      .url = text::ToUtf8(link),
      .headers = HeaderLines(header_block_),
      .timeout = settings_.idle_limit,
      .receive_buffer_bytes = kReceiveBuffer,
      .on_progress = [this](const net::TransferProgress&) { return !stop_.Stopped(); }});
  if (!stream_->Open()) {
    stream_.reset();
    return false;
  }
  const net::HttpResponse& reply = stream_->Response();
  const std::string& head = reply.raw_headers;
  const auto range = ContentRangeOf(head);
  // Nothing asked for a content coding, and coded bytes are not the
  // program: such a body is not taken, and nothing of it is kept.
  const bool takes_body = reply.status_code == 200 || reply.status_code == 206;
  if (takes_body && HasContentCoding(head)) {
    stream_.reset();
    return false;
  }
  switch (reply.status_code) {
    case 200: {
      // The whole file, also when the rest was asked for (the file has
      // changed since, or the server sends no ranges): it replaces what the
      // temporary file holds. Its length is the reply's, or the recorded
      // one when the reply confirms it is the recorded file.
      std::int64_t whole = reply.body_length.value_or(-1);
      if (whole < 0 && offer_.ConfirmedBy(head)) whole = offer_.length;
      resume_offset_ = 0;
      total_known_ = whole >= 0;
      total_ = std::max<std::int64_t>(whole, 0);
      offer_ = RecordOfReply(state_.offered_version, file_name_, whole, head);
      return true;
    }
    case 206: {
      if (resume_offset_ == 0) break;  // a part of what was never asked for
      if (!RestFollowsPartial(reply, range) || !offer_.ConfirmedBy(head))
        return StartAgain(link);
      // The file is complete at its whole length, not where this part
      // ends: a part that ends short of it leaves the file on disk for the
      // next run.
      total_known_ = true;
      total_ = offer_.length;
      return true;
    }
    case 416:
      if (resume_offset_ == 0) break;
      // Nothing follows: the temporary file holds the whole file, when it
      // has the recorded length, the server names exactly that length and
      // confirms it is the recorded file. Otherwise the temporary file is
      // no beginning of this file.
      if (range && range->first < 0 && resume_offset_ == offer_.length &&
          range->total == offer_.length && offer_.ConfirmedBy(head)) {
        already_complete_ = true;
        total_known_ = true;
        total_ = resume_offset_;
        stream_.reset();
        return true;
      }
      return StartAgain(link);
    default:
      break;
  }
  stream_.reset();
  return false;
}

double DownloadSession::QueryTotalSize() const {
  return static_cast<double>(total_known_ ? total_ : resume_offset_);
}

double DownloadSession::DownloadedBytes() const {
  return static_cast<double>(state_.downloaded_byte_count.load());
}

void DownloadSession::StartDownloadThread() {
  if (download_thread_.joinable() || (!stream_ && !already_complete_)) return;
  state_.downloaded_byte_count = resume_offset_;
  download_thread_ = std::thread([this] { DownloadThreadBody(); });
}

int DownloadSession::OpenTemporaryFile() {
  if (resume_offset_ > 0) {
    const int file = fs::OpenPlainFileForWriting(temp_path_);
    if (file >= 0 && lseek(file, 0, SEEK_END) == resume_offset_) return file;
    if (file >= 0) close(file);
    return -1;
  }
  // A new file in place of whatever stood there; its record is written
  // before its first byte (an empty partial file is never continued).
  const int file = fs::CreateNewFile(temp_path_, 0644);
  if (file >= 0 && !fs::WriteFileAtomically(record_path_, offer_.ToText())) {
    close(file);
    return -1;
  }
  return file;
}

bool DownloadSession::MakeExecutableIfWholeProgram(int file, bool read_all) {
  // On disk before the rename, so a crash cannot leave an empty program.
  const bool written = fsync(file) == 0;
  if (!read_all) return false;
  if (!written) {
    Fail(DownloadFailure::kCannotWrite);
    return false;
  }
  // A file is whole when it has its known length, or when the transfer's
  // own framing marked the end of its data. A body that simply stopped
  // where the server closed the connection proves nothing.
  if (total_known_ ? FileSize(file) != total_ : !end_marked_) {
    Fail(DownloadFailure::kWrongSize);
    return false;
  }
  if (!StartsAsProgram(FirstBytes(file))) {
    Fail(DownloadFailure::kNotAProgram);
    return false;
  }
  // Through the descriptor: the name may no longer lead to this file.
  if (fchmod(file, 0755) != 0) {
    Fail(DownloadFailure::kCannotWrite);
    return false;
  }
  return true;
}

void DownloadSession::DownloadThreadBody() {
  const int file = OpenTemporaryFile();
  if (file < 0) {
    Fail(DownloadFailure::kCannotWrite);
    return;
  }
  const bool read_all = already_complete_ || ReadToEnd(file);
  end_marked_ = stream_ && stream_->Response().body_end_marked;
  stream_.reset();
  if (MakeExecutableIfWholeProgram(file, read_all)) {
    data_complete_ = true;
    kill_thread_ = std::thread([this] { KillLoopThreadBody(); });
    PutInPlace(file);
  } else if (failure_ == DownloadFailure::kNotAProgram) {
    // A whole file that cannot start (a page, nothing) never will: it goes
    // with its record, and the next run asks for the file from the start.
    DropPartial();
  }
  close(file);
}

bool DownloadSession::ReadToEnd(int file) {
  // Reads of 20480 bytes go one after the other into a buffer of several
  // reads, which is written out when full: fewer, larger writes. Whatever
  // arrived is written out before a failure is reported.
  std::vector<char> buffer(kReadSize * kReadsPerWrite);
  size_t buffered = 0;
  std::int64_t received = 0;
  std::int64_t flushed = 0;
  const auto write_out = [&] {
    const bool written = fs::WriteAll(file, std::string_view(buffer.data(), buffered));
    buffered = 0;
    if (!written) Fail(DownloadFailure::kCannotWrite);
    return written;
  };
  while (true) {
    EndMainProgramNowAndThen();
    const long n = stream_->Read(buffer.data() + buffered, kReadSize);
    if (n <= 0) {
      if (!write_out()) return false;
      if (n == 0) return true;
      Fail(stream_->Response().timed_out ? DownloadFailure::kNoData
                                         : DownloadFailure::kBroken);
      return false;
    }
    buffered += static_cast<size_t>(n);
    received += n;
    state_.downloaded_byte_count = resume_offset_ + received;
    if (buffer.size() - buffered < kReadSize && !write_out()) return false;
    // Hands what arrived to the disk as the download goes on, so the flush
    // before the rename has little left to write.
    if (received - flushed >= kFlushStep) {
      sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);
      flushed = received;
    }
  }
}

void DownloadSession::EndMainProgramNowAndThen() {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_end_check_ < kEndCheckSpacing) return;
  last_end_check_ = now;
  if (settings_.end_main_program) settings_.end_main_program();
}

void DownloadSession::PutInPlace(int file) {
  // Retried while the update is not given up: the file may be held
  // elsewhere for a moment. The rename goes by name, and only the file
  // that was checked may take the program's place: while this updater has
  // the folder no other touches that name, and should anything else have
  // put another file there, nothing is renamed. Nor is that file ever
  // continued: its record goes, so the next run starts afresh.
  for (;;) {
    if (!fs::NamesOpenFile(temp_path_, file, fs::Links::kRefuse)) {
      DropRecord();
      Fail(DownloadFailure::kCannotWrite);
      rename_over_.Stop();
      return;
    }
    if (rename(temp_path_.c_str(), final_path_.c_str()) == 0) break;
    if (state_.update_finished != 0 || stop_.Wait(kRenamePause)) return;
  }
  DropRecord();
  std::error_code ec;
  const std::string& old_program = settings_.replaced_program;
  if (!old_program.empty() && old_program != final_path_) fsys::remove(old_program, ec);
  state_.update_finished = 1;
  rename_over_.Stop();
}

void DownloadSession::KillLoopThreadBody() {
  while (state_.update_finished == 0) {
    if (settings_.end_main_program) settings_.end_main_program();
    if (rename_over_.Wait(kKillPause)) return;
  }
}

}  // namespace lumo::updater
