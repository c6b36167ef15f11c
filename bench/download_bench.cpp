// The updater's download of a 200 MB file from a local web server, beside
// the curl command line fetching the same file in the same run, round by
// round in turn so both meet the same load on the machine.
// Norvel's side is the whole download as the updater does it: the request,
// 20480-byte reads into the temporary file, the look for a running main
// program now and then, the flush to disk, the size check and the rename
// into place. The flush is what curl does not do, so curl is timed a
// second time followed by `sync` of its file, which is the same work.
// Prints each round, the medians and their ratios.
//   build/bench/download_bench [rounds]
// The files live in a fresh folder below LUMO_BENCH_FOLDER (default: the
// system's temporary folder); the server is python3's http.server.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/process/processes.h"
#include "tests/support/temp_folder.h"
#include "updater/download/download_session.h"
#include "updater/download/main_program_ender.h"

namespace {

namespace fsys = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kFileSize = 200u * 1024 * 1024;
constexpr double kMegabytes = kFileSize / 1048576.0;

// python3 -m http.server on 127.0.0.1 serving `folder`, on a free port.
class LocalServer {
 public:
  explicit LocalServer(const std::string& folder) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start("python3", {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                               "--directory", QString::fromStdString(folder)});
    // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
    while (process_.waitForReadyRead(10000)) {
      const std::string line = process_.readLine().toStdString();
      const size_t at = line.find(" port ");
      if (at != std::string::npos) {
        port_ = std::atoi(line.c_str() + at + 6);
        break;
      }
    }
  }
  ~LocalServer() {
    process_.kill();
    process_.waitForFinished();
  }
  int port() const { return port_; }

 private:
  QProcess process_;
  int port_ = 0;
};

double Seconds(const std::function<bool()>& work, bool& ok) {
  const auto start = Clock::now();
  ok = work() && ok;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* chosen = std::getenv("LUMO_BENCH_FOLDER");
  QTemporaryDir dir((chosen ? QString::fromUtf8(chosen) : QDir::tempPath()) +
                    "/lumo-download-bench-XXXXXX");
  const std::string folder = dir.path().toStdString();
  const std::string served = folder + "/served", norvel = folder + "/norvel";
  fsys::create_directories(served);
  fsys::create_directories(norvel);
  std::string bytes(kFileSize, '\0');
  for (size_t i = 0; i < bytes.size(); i += 512) bytes[i] = static_cast<char>(i >> 9);
  bytes.replace(0, 4, "\x7f" "ELF");  // the updater puts only a program in place
  lumo::test::WriteFileBytes(served + "/Lumo", bytes);
  bytes.clear();

  LocalServer server(served);
  if (server.port() == 0) {
    std::fprintf(stderr, "the local server did not start (python3 needed)\n");
    return 1;
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/Lumo";
  lumo::process::SystemProcesses processes;
  const lumo::updater::MainProgramEnder ender(processes, norvel, "Lumo");

  const std::string curl_file = folder + "/curl-Lumo";
  const auto curl = [&] {
    fsys::remove(curl_file);
    const int code = QProcess::execute(
        "curl", {"-s", "-o", QString::fromStdString(curl_file), QString::fromStdString(url)});
    return code == 0 && fsys::file_size(curl_file) == kFileSize;
  };
  const auto curl_and_sync = [&] {
    return curl() && QProcess::execute("sync", {QString::fromStdString(curl_file)}) == 0;
  };
  const auto updater = [&] {
    fsys::remove(norvel + "/Lumo");
    lumo::updater::UpdaterState state;
    lumo::updater::DownloadSession session(
        state, {.run_folder = norvel,
                .end_main_program = [&ender] { ender.KillRunningMainProgram(); },
                .replaced_program = ender.MainProgramPath()});
    lumo::text::Text name;
    double total = 0;
    if (!session.OpenDownload(url, "Lumo", name, total)) return false;
    session.StartDownloadThread();
    session.JoinThreads();
    return state.update_finished == 1 && fsys::file_size(norvel + "/Lumo") == kFileSize;
  };

  bool ok = true;
  std::vector<double> curl_seconds, synced_seconds, norvel_seconds;
  std::printf("round  curl MB/s  curl+sync MB/s  Norvel MB/s\n");
  for (int round = 1; round <= rounds; ++round) {
    curl_seconds.push_back(Seconds(curl, ok));
    synced_seconds.push_back(Seconds(curl_and_sync, ok));
    norvel_seconds.push_back(Seconds(updater, ok));
    std::printf("%5d  %9.0f  %14.0f  %11.0f\n", round, kMegabytes / curl_seconds.back(),
                kMegabytes / synced_seconds.back(), kMegabytes / norvel_seconds.back());
  }
  if (!ok) {
    std::fprintf(stderr, "a download failed\n");
    return 1;
  }
  const double curl_median = Median(curl_seconds);
  const double synced_median = Median(synced_seconds);
  const double norvel_median = Median(norvel_seconds);
  std::printf("median: curl %.0f ms, curl+sync %.0f ms, Norvel %.0f ms: "
              "Norvel at %.2f of curl's speed, %.2f of curl+sync's\n",
              curl_median * 1000, synced_median * 1000, norvel_median * 1000,
              curl_median / norvel_median, synced_median / norvel_median);
  // The fastest round of each is the least disturbed by other work.
  const double curl_best = *std::min_element(curl_seconds.begin(), curl_seconds.end());
  const double synced_best = *std::min_element(synced_seconds.begin(), synced_seconds.end());
  const double norvel_best = *std::min_element(norvel_seconds.begin(), norvel_seconds.end());
  std::printf("best:   curl %.0f ms, curl+sync %.0f ms, Norvel %.0f ms: "
              "Norvel at %.2f of curl's speed, %.2f of curl+sync's\n",
              curl_best * 1000, synced_best * 1000, norvel_best * 1000,
              curl_best / norvel_best, synced_best / norvel_best);
  return 0;
}
